// Where a parallax backdrop draws its layers: the scroll value times each layer's speed, wrapped into one layer
// size and repeated over the target area, and nothing at all at a vanishing scale.

#include "maple_grove/express/graphics/mgx_parallax_backdrop.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Graphics::Sprite;
using MapleGrove::Math::Vector2;
using MapleGroveExpress::Graphics::ParallaxBackdrop;

namespace
{
// The suite writes its textures once into a directory shared by every test and deletes it after
// the last one. The positions show the wide layer repeating every 200 units and the square one
// every 256.
class ParallaxBackdropTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new TestSupport::TemporaryDirectory();
        TestSupport::WriteCellTexture(folder->File("wide.png"), 200, 100, 100);
        TestSupport::WriteCellTexture(folder->File("square.png"), 256, 256, 128);
        TestSupport::WriteCellTexture(folder->File("narrow.png"), 99, 300, 33);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    static std::vector<float> Xs(std::vector<Vector2> const& positions)
    {
        std::vector<float> xs;
        for (Vector2 const& position : positions)
        {
            xs.push_back(position.x);
        }
        return xs;
    }

    static inline TestSupport::TemporaryDirectory* folder = nullptr;
};

TEST_F(ParallaxBackdropTest, ARowWrapsIntoOneLayerWidthAndFillsTheArea)
{
    ParallaxBackdrop backdrop(ParallaxBackdrop::kRepeatX);
    backdrop.ResetTargetArea(640.0f, 480.0f);
    backdrop.AddParallaxLayer(folder->File("wide.png"), 0.5f, Vector2(0.0f, 20.0f));
    backdrop.AddParallaxLayer(folder->File("wide.png"), 1.0f, Vector2(0.0f, 0.0f));

    backdrop.SetPosition(300.0f, 0.0f);
    EXPECT_EQ((std::vector<float>{-50.0f, 150.0f, 350.0f, 550.0f}), Xs(backdrop.ComputeLayerPositions(0)));
    EXPECT_FLOAT_EQ(20.0f, backdrop.ComputeLayerPositions(0)[0].y) << "no repeat along y";

    backdrop.SetPosition(-1000.0f, 0.0f);
    // At full speed, -1000 is five whole widths of 200, so the row starts exactly at 0.
    EXPECT_FLOAT_EQ(0.0f, backdrop.ComputeLayerPositions(1).front().x);

    // At scale 2 the area is half as wide in the backdrop's own units.
    backdrop.SetPosition(300.0f, 0.0f);
    backdrop.SetScale(2.0f);
    // With the area at 640 / 2 = 320 units, the tile at 350 is no longer needed.
    EXPECT_EQ((std::vector<float>{-50.0f, 150.0f}), Xs(backdrop.ComputeLayerPositions(0)));
}

TEST_F(ParallaxBackdropTest, BothAxesTileTheAreaAndAColumnWrapsAnyScrollValue)
{
    // At speed 0 the scroll has no effect. Tiles of 256 start at the -56 offset, and the third row
    // still starts before 480 at 456, so a 3 by 3 grid covers the area with x changing fastest.
    ParallaxBackdrop tiled(ParallaxBackdrop::kRepeatXY);
    tiled.ResetTargetArea(640.0f, 480.0f);
    tiled.AddParallaxLayer(folder->File("square.png"), 0.0f, Vector2(-56.0f, -56.0f));
    const std::vector<Vector2> positions = tiled.ComputeLayerPositions(0);
    ASSERT_EQ(9u, positions.size());
    const float places[] = {-56.0f, 200.0f, 456.0f};
    for (size_t index = 0; index < positions.size(); ++index)
    {
        EXPECT_FLOAT_EQ(places[index % 3], positions[index].x);
        EXPECT_FLOAT_EQ(places[index / 3], positions[index].y);
    }

    ParallaxBackdrop column(ParallaxBackdrop::kRepeatY);
    column.ResetTargetArea(640.0f, 480.0f);
    column.AddParallaxLayer(folder->File("square.png"), 1.0f, Vector2(10.0f, 0.0f));
    // Huge, negative and exact-multiple scrolls must all wrap to a first tile within one height
    // above the area, with at most 3 tiles to cover 480.
    for (float scroll : {1.0e7f, -1.0e7f, 123456789.0f, 256.0f})
    {
        column.SetPosition(0.0f, scroll);
        const std::vector<Vector2> placed = column.ComputeLayerPositions(0);
        ASSERT_FALSE(placed.empty());
        EXPECT_LE(placed.front().y, 0.0f) << scroll;
        EXPECT_GE(placed.front().y, -256.0f) << scroll;
        EXPECT_FLOAT_EQ(10.0f, placed.front().x);
        EXPECT_LE(placed.size(), 3u);
    }

    ParallaxBackdrop still(ParallaxBackdrop::kNoRepeat);
    still.AddParallaxLayer(folder->File("square.png"), 2.0f, Vector2(5.0f, 6.0f));
    still.SetPosition(10.0f, 10.0f);
    // Without repeat there is one position, offset plus position times speed: 5 + 10 * 2 = 25 and
    // 6 + 10 * 2 = 26.
    EXPECT_EQ((std::vector<Vector2>{Vector2(25.0f, 26.0f)}), still.ComputeLayerPositions(0));
}

TEST_F(ParallaxBackdropTest, AVanishingScaleDrawsNothingAndSmallLayersAreRefused)
{
    ParallaxBackdrop backdrop(ParallaxBackdrop::kRepeatXY);
    backdrop.AddParallaxLayer(folder->File("square.png"), 1.0f, Vector2(0.0f, 0.0f));
    // A near-zero and a zero scale both give no positions, and Render is run at each one as well.
    for (float scale : {0.00001f, 0.0f})
    {
        backdrop.SetScale(scale, 1.0f);
        EXPECT_TRUE(backdrop.ComputeLayerPositions(0).empty());
        backdrop.Render();
    }

    TestSupport::ErrorRecorder errors;
    // The narrow texture is refused with one message, and the backdrop keeps only its first layer.
    backdrop.AddParallaxLayer(folder->File("narrow.png"), 1.0f, Vector2(0.0f, 0.0f));
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgExternalError: ParallaxBackdrop requires all layer sprites to be at least 100px wide and tall.",
              errors.messages[0]);
    EXPECT_EQ(1u, backdrop.GetLayers().size());
}
} // namespace
