// A sprite sheet loaded from its file draws its named sprites from the right cells of its texture.

#include "graphics_window.hpp"

#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Graphics::AnimatedSprite;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::theSpriteManager;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// A 64-pixel square target holds one 32-pixel cell drawn at (10, 20) with empty space around it.
constexpr int kSize = 64;

class SpriteSheetGlTest : public GraphicsWindowTest
{
};

TEST_F(SpriteSheetGlTest, NamedSpritesDrawTheirCells)
{
    // Registered sheets keep their textures for the whole run, and a later context rebuild reloads them from
    // their files: the folder stays until the program ends.
    static TestSupport::TemporaryDirectory folder;
    // The texture is 128 by 64 with 32-pixel cells. The drawing check below expects each cell's
    // red to be CellRed(cell) and its green 255 minus that.
    TestSupport::WriteCellTexture(folder.File("cells.png"), 128, 64, 32);
    // Each grid cell is 32 by 32. "bolt" is column 3, row 1. "walker" starts at index 0, and its
    // "walk" sequence shows frames 2 and 5.
    TestSupport::WriteFile(folder.File("sheet.json"), R"({
        "version": 2,
        "texture": ")" + folder.File("cells.png") + R"(",
        "sprite_maps": [ { "name": "grid", "width": 32, "height": 32 } ],
        "sprites": [
            { "name": "bolt", "sprite_map": "grid", "map_column": 3, "map_row": 1 },
            { "name": "walker", "sprite_map": "grid", "map_index": 0,
              "animations": [ { "name": "walk", "sequence": { "sprite_map": "grid", "frames": [ 2, 5 ] } } ] }
        ]
    })");
    // Sprites below name the sheet by the key "gl_cells" and their sprite names inside it.
    ASSERT_TRUE(theSpriteManager.LoadSpriteSheetFromFile("gl_cells", folder.File("sheet.json")));

    // Each case pairs the cell whose colours must appear with a function that draws one sprite
    // into the bound target.
    const struct
    {
        char const* name;
        int cell;
        void (*draw)();
    } cases[] = {
        {"sprite of a map cell", 7,
         []
         {
             // With four 32-pixel columns in the 128-pixel width, column 3 of row 1 is cell 1 * 4
             // + 3 = 7.
             Sprite sprite("gl_cells", "bolt");
             sprite.SetPosition(10.0f, 20.0f);
             sprite.Render();
         }},
        {"animated sprite after one step", 5,
         []
         {
             AnimatedSprite sprite("gl_cells", "walker");
             // Arguments are not looping, forward, and 0.1 s per frame. The first update after a
             // start steps at once, so the 0.01 s update moves from frame 2 to frame 5.
             sprite.PlayAnimation("walk", false, true, 0.1f);
             sprite.Update(0.01f);
             sprite.SetPosition(10.0f, 20.0f);
             sprite.Render();
         }},
    };
    for (auto const& test : cases)
    {
        // Each case gets a fresh target, so nothing drawn by the previous case remains.
        RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
        target.BindRenderTarget();
        Renderer::BeginDraw();
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        test.draw();
        target.UnbindRenderTarget();
        const std::vector<uint8> image = ReadTexture(target.GetTextureHandle());

        for (int y = 0; y < kSize; ++y)
        {
            for (int x = 0; x < kSize; ++x)
            {
                uint8 const* pixel = &image[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
                // The sprite covers 32 pixels from its position: x 10 to 41, y 20 to 51.
                const bool inside = x >= 10 && x < 42 && y >= 20 && y < 52;
                if (!inside)
                {
                    ASSERT_EQ(pixel[3], 0) << test.name << " at " << x << ", " << y;
                    continue;
                }
                // The colours identify which texture cell was drawn, not just that something was.
                ASSERT_EQ(pixel[0], TestSupport::CellRed(test.cell)) << test.name << " at " << x << ", " << y;
                ASSERT_EQ(pixel[1], 255 - TestSupport::CellRed(test.cell)) << test.name;
                ASSERT_EQ(pixel[3], 255) << test.name;
            }
        }
    }
}
} // namespace
