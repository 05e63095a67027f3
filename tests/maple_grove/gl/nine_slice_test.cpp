// Nine-slice panels drawn into an off-screen target: corners keep their size as the panel grows, the edges and
// the centre stretch over what is left.

#include "graphics_window.hpp"

#include "maple_grove/express/graphics/mgx_nine_slice.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

#include <array>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint32;
using MapleGrove::uint8;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;
using MapleGroveExpress::Graphics::NineSlice;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// These tests check that a NineSlice panel, built from a 48 x 48 texture of nine differently
// coloured 16 x 16 cells, draws its corners one to one and stretches its edges and centre. SetUp
// builds that texture and TearDown destroys it, so each Draw runs between the two. Draw renders a
// panel of the given size at (4, 6) into a fresh 128 x 128 off-screen target and returns its
// pixels. SliceAt maps a drawn pixel back to the slice whose colour it holds.
constexpr int kSize = 128;

// Slice i (row by row) is a 16 x 16 cell of red 20 * (i + 1), green 7, blue 200 - 20 * i.
uint32 SliceColor(int slice)
{
    // Slice 0 gives red 20 and blue 200, and slice 8 gives red 180 and blue 40. Red differs for
    // every slice, so no two slices share a colour.
    return 0xFF000000u | (uint32(20 * (slice + 1)) << 16) | (7u << 8) | uint32(200 - 20 * slice);
}

class NineSliceGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override
    {
        std::vector<uint32> argb(48 * 48);
        for (int y = 0; y < 48; ++y)
        {
            for (int x = 0; x < 48; ++x)
            {
                // Row-major slice index: texel (20, 35) lies in cell row 2, column 1, so it gets
                // slice 7.
                argb[size_t(y) * 48 + x] = SliceColor((y / 16) * 3 + x / 16);
            }
        }
        texture = theTextureManager.CreateTextureFromPixelData(reinterpret_cast<uint8 const*>(argb.data()), 48, 48);
    }
    void TearDown() override { theTextureManager.DestroyTexture(texture); }

    std::vector<uint8> Draw(MapleGrove::uint16 width, MapleGrove::uint16 height)
    {
        std::array<Sprite, 9> slices{
            Sprite(texture, 0, 0, 16, 16),  Sprite(texture, 16, 0, 16, 16),  Sprite(texture, 32, 0, 16, 16),
            Sprite(texture, 0, 16, 16, 16), Sprite(texture, 16, 16, 16, 16), Sprite(texture, 32, 16, 16, 16),
            Sprite(texture, 0, 32, 16, 16), Sprite(texture, 16, 32, 16, 16), Sprite(texture, 32, 32, 16, 16)};
        NineSlice panel(slices, width, height);
        panel.SetPosition(4.0f, 6.0f);
        RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        // With no camera, the checks below treat panel coordinates as the target's pixel
        // coordinates.
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
        target.BindRenderTarget();
        Renderer::BeginDraw();
        // Clearing to transparent black leaves alpha 0 outside the panel, which the last check
        // relies on.
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        panel.Render();
        target.UnbindRenderTarget();
        return ReadTexture(target.GetTextureHandle());
    }

    // Which slice's colour the drawn pixel at (x, y) has; -1 for none (empty or blended).
    static int SliceAt(std::vector<uint8> const& image, int x, int y)
    {
        // The read-back rows run bottom-up, so y is flipped; y = 6 reads row 121.
        uint8 const* pixel = &image[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
        for (int slice = 0; slice < 9; ++slice)
        {
            const uint32 color = SliceColor(slice);
            // Green and alpha must match exactly, so a pixel blended between two slices matches
            // none and yields -1.
            if (pixel[0] == ((color >> 16) & 0xFF) && pixel[1] == 7 && pixel[2] == (color & 0xFF) && pixel[3] == 255)
            {
                return slice;
            }
        }
        return -1;
    }

    TextureHandle texture;
};

TEST_F(NineSliceGlTest, CornersKeepTheirSizeAsThePanelGrows)
{
    const struct
    {
        MapleGrove::uint16 width, height;
    } sizes[] = {{48, 48}, {110, 90}};
    for (auto const& size : sizes)
    {
        const std::vector<uint8> image = Draw(size.width, size.height);
        const int left = 4;
        const int top = 6;
        // Right and bottom are exclusive. For 110 x 90 they are 114 and 96.
        const int right = left + size.width;
        const int bottom = top + size.height;
        // Every corner is exactly its 16 x 16 slice, drawn one to one.
        const struct
        {
            int slice, x, y;
        } corners[] = {{0, left, top}, {2, right - 16, top}, {6, left, bottom - 16}, {8, right - 16, bottom - 16}};
        for (auto const& corner : corners)
        {
            for (int y = corner.y; y < corner.y + 16; ++y)
            {
                for (int x = corner.x; x < corner.x + 16; ++x)
                {
                    ASSERT_EQ(SliceAt(image, x, y), corner.slice) << size.width << " at " << x << ", " << y;
                }
            }
        }
        // The middles of the stretched cells show their slices; nothing lies outside the panel.
        const int middleX = (left + right) / 2;
        // For 110 x 90 the middle is (59, 51), well inside the stretched cells.
        const int middleY = (top + bottom) / 2;
        EXPECT_EQ(SliceAt(image, middleX, top + 8), 1) << size.width;
        EXPECT_EQ(SliceAt(image, left + 8, middleY), 3) << size.width;
        EXPECT_EQ(SliceAt(image, middleX, middleY), 4) << size.width;
        EXPECT_EQ(SliceAt(image, right - 8, middleY), 5) << size.width;
        EXPECT_EQ(SliceAt(image, middleX, bottom - 8), 7) << size.width;
        // This reads the alpha just past the bottom-right corner, at (115, 97) for 110 x 90, which
        // must still be clear.
        EXPECT_EQ(image[(static_cast<size_t>(kSize - 1 - (bottom + 1)) * kSize + right + 1) * 4 + 3], 0);
    }
}
} // namespace
