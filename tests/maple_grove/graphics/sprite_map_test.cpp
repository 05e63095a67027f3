// Sprite maps and animation sequences cut from them: grid counts, cells by index and location, and what a cell
// off the texture gives.

#include "maple_grove/graphics/mg_animated_sprite.hpp"
#include "maple_grove/graphics/mg_sprite_map.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Graphics::AnimationSequence;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::SpriteMap;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;

namespace
{
class SpriteMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 256 x 64 pixels of one 32-bit value each, handed over as bytes, four per pixel; each
        // test gets a fresh texture that TearDown destroys.
        const std::vector<MapleGrove::uint32> pixels(256 * 64, 0xFF336699u);
        texture = theTextureManager.CreateTextureFromPixelData(
            reinterpret_cast<MapleGrove::uint8 const*>(pixels.data()), 256, 64);
    }
    void TearDown() override { theTextureManager.DestroyTexture(texture); }

    TextureHandle texture;
};

TEST_F(SpriteMapTest, GridCountsFollowFrameSizeAndOffset)
{
    // Columns are the width left after the x offset over the frame width, rounded down: (256 - 10)
    // / 64 gives 3; rows are 64 over the frame height, so 16-high frames give 4 even when no
    // column fits, and each refused width adds the listed reports.
    const struct
    {
        char const* name;
        PixelSpace frameWidth, frameHeight, offsetX, offsetY;
        size_t columns, rows;
        size_t reports;
    } cases[] = {
        {"64 x 64 frames", 64, 64, 0, 0, 4, 1, 0},
        {"32 x 32 frames", 32, 32, 0, 0, 8, 2, 0},
        {"offset x 10", 64, 64, 10, 0, 3, 1, 0},
        {"frame as wide as the texture", 256, 16, 0, 0, 1, 4, 0},
        {"frame wider than the texture", 300, 16, 0, 0, 0, 4, 5},
        {"frame of no width", 0, 16, 0, 0, 0, 4, 3},
        {"offset leaving no room", 64, 64, 200, 0, 0, 1, 3},
    };
    for (auto const& test : cases)
    {
        TestSupport::ErrorRecorder errors;
        // The two zeros sit where a nonzero value is refused as spacing, as the spacing test
        // shows.
        const SpriteMap map(texture, test.frameWidth, test.frameHeight, 0, 0, test.offsetX, test.offsetY);
        EXPECT_EQ(map.GetColumnCount(), test.columns) << test.name;
        EXPECT_EQ(map.GetRowCount(), test.rows) << test.name;
        EXPECT_EQ(map.GetIndexCount(), test.columns * test.rows) << test.name;
        EXPECT_EQ(errors.messages.size(), test.reports) << test.name;
    }
}

TEST_F(SpriteMapTest, CellsByIndexAndLocation)
{
    // With the 16-pixel offset, (256 - 16) / 32 = 7.5 gives 7 columns; index 6 is left 16 + 6 * 32
    // = 208, index 7 wraps to row 1 at left 16, and location (2, 1) is 16 + 2 * 32 = 80, top 32.
    const SpriteMap map(texture, 32, 32, 0, 0, 16, 0);
    ASSERT_EQ(map.GetColumnCount(), 7u);
    const struct
    {
        SpriteFrame frame;
        PixelSpace left, top;
    } cases[] = {
        {map.GetSpriteFrameAtIndex(0), 16, 0},
        {map.GetSpriteFrameAtIndex(6), 208, 0},
        {map.GetSpriteFrameAtIndex(7), 16, 32},
        {map.GetSpriteFrameAtLocation(2, 1), 80, 32},
    };
    for (auto const& test : cases)
    {
        EXPECT_EQ(test.frame.GetPixelLeft(), test.left);
        EXPECT_EQ(test.frame.GetPixelTop(), test.top);
        EXPECT_EQ(test.frame.GetPixelWidth(), 32);
        // Texel values are pixel values over the texture size: left / 256, and height 32 / 64 =
        // 0.5.
        EXPECT_FLOAT_EQ(test.frame.GetTexelLeft(), test.left / 256.0f);
        EXPECT_FLOAT_EQ(test.frame.GetTexelHeight(), 0.5f);
        EXPECT_EQ(test.frame.GetTextureHandle(), texture);
    }
}

TEST_F(SpriteMapTest, CellOffTheTextureIsReportedAndEmpty)
{
    // 64 x 64 frames give a 4 x 1 grid, so index 5 falls on row 1, top 64, and column 4 at left
    // 256, both off the texture.
    const SpriteMap map(texture, 64, 64, 0, 0, 0, 0);
    const struct
    {
        char const* name;
        SpriteFrame (*lookUp)(SpriteMap const&);
        char const* message;
    } cases[] = {
        {"index past the grid", [](SpriteMap const& m) { return m.GetSpriteFrameAtIndex(5); },
         "mgExternalError: Expected frameY location to allow frame (height) to fit on texture."},
        {"column past the grid", [](SpriteMap const& m) { return m.GetSpriteFrameAtLocation(4, 0); },
         "mgExternalError: Expected frameX location to allow frame (width) to fit on texture."},
        {"row beyond PixelSpace", [](SpriteMap const& m) { return m.GetSpriteFrameAtLocation(0, 5000000000u); },
         "mgInternalError: Expected frameY value to fall within PixelSpace range."},
    };
    for (auto const& test : cases)
    {
        TestSupport::ErrorRecorder errors;
        const SpriteFrame frame = test.lookUp(map);
        // Each bad lookup reports exactly once and returns an empty frame with an invalid handle.
        ASSERT_EQ(errors.messages.size(), 1u) << test.name;
        EXPECT_EQ(errors.messages[0], test.message) << test.name;
        EXPECT_FALSE(frame.GetTextureHandle().IsValid()) << test.name;
        EXPECT_EQ(frame.GetPixelWidth(), 0) << test.name;
    }
}

TEST_F(SpriteMapTest, SpacingIsRefusedEvenWhenFramesWouldFit)
{
    TestSupport::ErrorRecorder errors;
    // 16-pixel frames with a spacing of 1 would fit on the texture, yet the spacing alone is
    // reported.
    const SpriteMap map(texture, 16, 16, 1, 0, 0, 0);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "mgInternalError: Currently SpriteMap does not support spacing between the SpriteFrames.");
}

TEST_F(SpriteMapTest, SequencesTakeCellsInOrderAndStopAtTheEndOfTheGrid)
{
    const SpriteMap map(texture, 64, 64, 0, 0, 0, 0);
    const struct
    {
        char const* name;
        AnimationSequence sequence;
        std::vector<PixelSpace> lefts;
        size_t reports;
    } cases[] = {
        {"start and count", AnimationSequence(map, 1, 3), {64, 128, 192}, 0},
        {"count 0", AnimationSequence(map, 3, 0), {}, 0},
        {"indices in their order, repeated", AnimationSequence(map, std::vector<size_t>{3, 1, 1}), {192, 64, 64}, 0},
    };
    for (auto const& test : cases)
    {
        std::vector<PixelSpace> lefts;
        for (size_t i = 0; i < test.sequence.GetFrameCount(); ++i)
        {
            lefts.push_back(test.sequence.GetFrame(i).GetPixelLeft());
        }
        // Start 1 with count 3 gives lefts 64, 128, 192; count 0 gives an empty sequence; listed
        // indices keep their order and repeats.
        EXPECT_EQ(lefts, test.lefts) << test.name;
    }

    // Past the grid one report stops the sequence; an index past the sequence gives an empty frame.
    TestSupport::ErrorRecorder errors;
    // Start 2 on the 4-cell grid takes cells 2 and 3, then index 4 is past the grid: one report,
    // and the sequence ends at 2 frames.
    const AnimationSequence cut(map, 2, 60000);
    EXPECT_EQ(cut.GetFrameCount(), 2u);
    EXPECT_EQ(errors.messages.size(), 1u);
    // Frame 2 of a 2-frame sequence adds the range report checked next and gives a width-0 frame.
    EXPECT_EQ(cut.GetFrame(2).GetPixelWidth(), 0);
    EXPECT_EQ(errors.messages.back(),
              "mgExternalError: Expected frameIndex to be within range: (0 <= frameIndex < frameCount");
}
} // namespace
