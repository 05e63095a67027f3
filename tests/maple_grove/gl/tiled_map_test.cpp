// A Tiled map written by the test, loaded and drawn into an off-screen target: the tiles of both tilesets show,
// each layer draws one batch per texture, and the broken maps of the accepted form are refused.

#include "graphics_window.hpp"

#include "maple_grove/game/extensions/tiled_map_loader.hpp"
#include "maple_grove/game/implementation/mgi_tile_system_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"
#include "support/tiled_map_files.hpp"

#include <algorithm>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Game::TileSystem;
using MapleGrove::Game::Extensions::LoadTileSystemFromTiled;
using MapleGrove::Graphics::RenderTarget;
namespace Renderer = mgImplementation::Renderer;

namespace
{
constexpr int kSize = 128;

class TiledMapGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override { TestSupport::WriteTiledImages(folder.Path()); }

    std::string WriteMap(std::string const& layers)
    {
        const std::string file = folder.File("map.json");
        TestSupport::WriteFile(
            file, TestSupport::TiledMap(4, 2, layers, TestSupport::TiledTileSets("ground.png", "props.png")));
        return file;
    }

    std::vector<uint8> Draw(TileSystem const& tiles)
    {
        RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
        target.BindRenderTarget();
        Renderer::BeginDraw();
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        Renderer::Flush();
        const size_t drawsBefore = Renderer::GetDrawCount();
        tiles.Render();
        Renderer::Flush();
        drawCount = Renderer::GetDrawCount() - drawsBefore;
        target.UnbindRenderTarget();
        return ReadTexture(target.GetTextureHandle());
    }

    // Red and green of the drawn pixel at (x, y) from the top left; the target's first row is its bottom one.
    static std::pair<int, int> RedGreenAt(std::vector<uint8> const& image, int x, int y)
    {
        uint8 const* pixel = &image[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
        return {pixel[0], pixel[1]};
    }

    static std::pair<int, int> CellColor(int cell)
    {
        return {static_cast<uint8>(TestSupport::CellRed(cell)), static_cast<uint8>(255 - TestSupport::CellRed(cell))};
    }

    TestSupport::TemporaryDirectory folder;
    size_t drawCount = 0;
};

TEST_F(TiledMapGlTest, TilesOfBothTilesetsDrawWithOneBatchPerTexture)
{
    // Ids of both tilesets interleaved, with empty cells between: "ground" cells are placed 16 pixels apart,
    // "props" cells 32, each by its own tileset's frame size.
    const std::string file = WriteMap(TestSupport::TiledTileLayer("floor", 4, 2, {100, 0, 0, 101, 0, 1, 0, 104}));
    TileSystem tiles;
    ASSERT_TRUE(LoadTileSystemFromTiled(tiles, file));
    const std::vector<uint8> image = Draw(tiles);

    mgImplementation::TileSystemRenderer const* floor = tiles.FindRenderer("floor");
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ(2u, floor->GetBatches().size());
    EXPECT_EQ(2u, drawCount) << "one draw per texture";

    EXPECT_EQ(CellColor(99), RedGreenAt(image, 8, 8)) << "id 100: ground tile 99";
    EXPECT_EQ(CellColor(0), RedGreenAt(image, 24, 24)) << "id 1: ground tile 0 at column 1, row 1";
    EXPECT_EQ(CellColor(0), RedGreenAt(image, 100, 8)) << "id 101: props tile 0 at column 3";
    EXPECT_EQ(CellColor(3), RedGreenAt(image, 100, 40)) << "id 104: props tile 3 at column 3, row 1";
    EXPECT_EQ(0, image[(static_cast<size_t>(kSize - 1 - 8) * kSize + 24) * 4 + 3]) << "an empty cell draws nothing";

    // A hidden layer is not drawn at all.
    tiles.SetLayerVisible("floor", false);
    const std::vector<uint8> hidden = Draw(tiles);
    EXPECT_EQ(0u, drawCount);
    EXPECT_TRUE(std::all_of(hidden.begin(), hidden.end(), [](uint8 byte) { return byte == 0; }));
}

TEST_F(TiledMapGlTest, AFlippedTileAndAMissingOpacityAreRefused)
{
    TestSupport::ErrorRecorder errors;
    TileSystem tiles;
    EXPECT_FALSE(LoadTileSystemFromTiled(
        tiles, WriteMap(TestSupport::TiledTileLayer("floor", 4, 2, {1, 2147483749LL, 0, 0, 0, 0, 0, 0}))));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ(0u, errors.messages.back().find("mgDataError: TileIndex is out of range."));

    EXPECT_FALSE(LoadTileSystemFromTiled(
        tiles, WriteMap(TestSupport::TiledTileLayer("floor", 4, 2, {1, 1, 1, 1, 1, 1, 1, 1}, "\"visible\": true"))));
    EXPECT_EQ("mgInternalError: Expected Tiled map \"" + folder.File("map.json") +
                  "\" layer \"floor\" to have \"opacity\" field set to 1.",
              errors.messages.back());
    EXPECT_TRUE(tiles.GetLayerOrder().empty());
}
} // namespace
