// Shadowed text drawn into an off-screen target: four shadow copies at the offset, the text itself on top.

#include "graphics_window.hpp"

#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

#include <algorithm>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::Graphic;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Graphics::Text;
using MapleGroveExpress::Graphics::ShadowedText;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// The target is 128 by 128 pixels, and both the drawn image and the coverage lookup use this value
// as width and height.
constexpr int kSize = 128;
// Colours take alpha first, then red, green and blue. The text is opaque red and the shadow opaque
// blue, so the red and blue channels tell text and shadow apart.
const Color kRed(1.0f, 1.0f, 0.0f, 0.0f);
const Color kBlue(1.0f, 0.0f, 0.0f, 1.0f);

class ShadowedTextGlTest : public GraphicsWindowTest
{
protected:
    // Both the plain text and the shadowed text go through here at the same position, so the mask
    // and the image line up pixel for pixel. The per-pixel comparison depends on that.
    static std::vector<uint8> Draw(Graphic& graphic)
    {
        graphic.SetPosition(30.0f, 30.0f);
        RenderTarget target(kSize, kSize, MapleGrove::Graphics::kColorTarget);
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
        target.BindRenderTarget();
        Renderer::BeginDraw();
        // Clearing to all zero means every pixel the graphic leaves untouched reads alpha 0.
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        graphic.Render();
        target.UnbindRenderTarget();
        return ReadTexture(target.GetTextureHandle());
    }

    static uint8 const* At(std::vector<uint8> const& image, int x, int y)
    {
        // ReadTexture's first row is the bottom one, so y from the top selects row kSize - 1 - y.
        // For example, (0, 0) starts at byte 127 * 128 * 4.
        return &image[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
    }
};

TEST_F(ShadowedTextGlTest, ShadowCopiesSitAtTheOffsetUnderTheText)
{
    Text plain("Hi!", 30.0f);
    // The plain text's alpha channel serves as a mask of where the glyphs lie.
    const std::vector<uint8> mask = Draw(plain);
    // Positions outside the target count as uncovered, so copies shifted past an edge never index
    // outside the image.
    const auto coverage = [&mask](int x, int y)
    { return x >= 0 && y >= 0 && x < kSize && y < kSize ? At(mask, x, y)[3] : 0; };

    // With offset 0 all four copies sit under the text, so no pixel may be shadow only.
    for (MapleGrove::uint16 offset : {MapleGrove::uint16(2), MapleGrove::uint16(0)})
    {
        ShadowedText shadowed("Hi!", 30.0f, "", kBlue);
        shadowed.SetShadowOffset(offset);
        shadowed.SetColor(kRed);
        EXPECT_EQ(shadowed.GetPixelWidth(), plain.GetPixelWidth());
        const std::vector<uint8> image = Draw(shadowed);

        int shadowOnly = 0;
        for (int y = 0; y < kSize; ++y)
        {
            for (int x = 0; x < kSize; ++x)
            {
                uint8 const* pixel = At(image, x, y);
                const int o = offset;
                // A pixel belongs to a shadow copy when the plain text covers it moved back
                // diagonally. With o = 2, pixel (35, 35) is shadow if the text covers (33, 33),
                // (37, 33), (33, 37) or (37, 37).
                const int copies[4] = {coverage(x - o, y - o), coverage(x + o, y - o), coverage(x - o, y + o),
                                       coverage(x + o, y + o)};
                const int strongestCopy = *std::max_element(copies, copies + 4);
                if (coverage(x, y) == 255)
                {
                    ASSERT_EQ(pixel[0], 255) << "the text is on top at " << x << ", " << y;
                    ASSERT_EQ(pixel[2], 0);
                }
                else if (coverage(x, y) == 0 && strongestCopy == 255)
                {
                    // Partly covered pixels at glyph edges fall into no branch and go unchecked.
                    ASSERT_EQ(pixel[2], 255) << "shadow at " << x << ", " << y;
                    ++shadowOnly;
                }
                else if (strongestCopy == 0)
                {
                    ASSERT_EQ(pixel[2], 0) << "stray shadow at " << x << ", " << y;
                }
            }
        }
        if (offset == 0)
        {
            EXPECT_EQ(shadowOnly, 0);
        }
        else
        {
            // With offset 2, more than 50 pixels must show shadow alone.
            EXPECT_GT(shadowOnly, 50);
        }
    }
}

TEST_F(ShadowedTextGlTest, GradientColoursTheTextAndNotTheShadow)
{
    ShadowedText shadowed("II", 60.0f, "", kBlue);
    shadowed.SetColor(kRed, Color(1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(shadowed.GetBottomColor().GetColorABGR(), Color(1.0f, 0.0f, 1.0f, 0.0f).GetColorABGR());
    // A single colour resets the bottom colour as well, and neither call touches the shadow
    // colour.
    shadowed.SetColor(kRed);
    EXPECT_EQ(shadowed.GetBottomColor().GetColorABGR(), kRed.GetColorABGR());
    EXPECT_EQ(shadowed.GetShadowColor().GetColorABGR(), kBlue.GetColorABGR());
}
} // namespace
