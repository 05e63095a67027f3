// Texts drawn into an off-screen target: coverage inside the text's box only, colours premultiplied once, the
// vertical gradient, and the images rebuilt with the graphics context.

#include "graphics_window.hpp"

#include "maple_grove/application/mg_window_properties.hpp"
#include "maple_grove/graphics/implementation/mgi_font.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

#include <array>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Graphics::Text;
namespace Renderer = mgImplementation::Renderer;

namespace
{
constexpr int kSize = 128;
using Pixel = std::array<uint8, 4>;

// The target is built with the fixture, and SetUp binds and clears it before every test. Each test
// draws and then calls Finish to read the image back.
class TextGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override
    {
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
        target.BindRenderTarget();
        Renderer::BeginDraw();
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    }

    // This unbinds the target SetUp bound. Tests that draw nothing still call it; the
    // context-rebuild test calls it before anything else.
    std::vector<uint8> Finish()
    {
        target.UnbindRenderTarget();
        return ReadTexture(target.GetTextureHandle());
    }

    // The pixel at (x, y) from the target's top-left corner, as drawn.
    static Pixel At(std::vector<uint8> const& image, int x, int y)
    {
        // Rows are read bottom first. Pixel (5, 0) sits at ((127 * 128) + 5) * 4.
        const size_t index = (static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4;
        return {image[index], image[index + 1], image[index + 2], image[index + 3]};
    }

    // The coverage image held by the text's GL texture, first row at the top.
    static std::vector<uint8> ReadCoverage(Text const& text)
    {
        // The record gives the GL texture name and its size in texels.
        auto const* record = text.GetTextData();
        // One byte per texel, because the image is read as GL_RED.
        std::vector<uint8> pixels(size_t(record->textureWidth) * record->textureHeight);
        glBindTexture(GL_TEXTURE_2D, record->textureName);
        // Alignment 1 packs rows with no padding. With the default of 4, a 37-texel row would take
        // 40 bytes and overrun the buffer. The default is restored right after.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The raw bind to 0 bypassed the texture manager. Binding the invalid texture brings its
        // record of the bound unit back in step with GL, so a later bind of the texture it thought
        // was bound is not skipped.
        MapleGrove::Graphics::theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture());
        return pixels;
    }

    RenderTarget target{kSize, kSize, MapleGrove::Graphics::kColorTarget};
};

TEST_F(TextGlTest, CoverageLiesOnlyInsideTheTextsBox)
{
    Text text("W0g!", 30.0f);
    text.SetPosition(20.0f, 30.0f);
    text.Render();
    const std::vector<uint8> image = Finish();

    const int right = 20 + text.GetPixelWidth();
    const int bottom = 30 + text.GetPixelHeight();
    // The box must lie inside the target, or the outside check would miss part of it.
    ASSERT_LT(right, kSize);
    int covered = 0;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const Pixel pixel = At(image, x, y);
            if (x < 20 || x >= right || y < 30 || y >= bottom)
            {
                // Antialiased or not, no pixel outside the text's box may have any alpha.
                ASSERT_EQ(pixel[3], 0) << "coverage outside the box at " << x << ", " << y;
            }
            else if (pixel == Pixel{255, 255, 255, 255})
            {
                ++covered;
            }
        }
    }
    EXPECT_GT(covered, 100);
}

TEST_F(TextGlTest, TranslucentColourIsPremultipliedOnce)
{
    Text text("IIII", 40.0f);
    text.SetColor(Color(0.5f, 1.0f, 0.0f, 0.0f));
    text.Render();
    const std::vector<uint8> image = Finish();

    // Fully covered pixels of half-transparent red: premultiplied once gives red 128 with alpha 128.
    int full = 0;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const Pixel pixel = At(image, x, y);
            // Half alpha is 0.5 * 255 = 127.5, so 129 allows for rounding. Premultiplying twice
            // would drop red to about 64 and fail the check at 128.
            ASSERT_LE(pixel[3], 129);
            ASSERT_EQ(pixel[1], 0);
            if (pixel[3] >= 127)
            {
                EXPECT_NEAR(pixel[0], 128, 1);
                ++full;
            }
        }
    }
    EXPECT_GT(full, 20);
}

TEST_F(TextGlTest, GradientRunsFromTopColourToBottomColour)
{
    Text text("IIII", 60.0f);
    text.SetColor(Color(1.0f, 1.0f, 0.0f, 0.0f), Color(1.0f, 0.0f, 0.0f, 1.0f));
    text.Render();
    const std::vector<uint8> image = Finish();

    // The stems of the I run from near the top of the box to the baseline: redder above, bluer below.
    int firstRow = -1;
    int lastRow = -1;
    int column = -1;
    // Rows are scanned from the top for the first opaque pixel. Finding one stops both loops.
    for (int y = 0; y < text.GetPixelHeight() && column < 0; ++y)
    {
        for (int x = 0; x < text.GetPixelWidth(); ++x)
        {
            if (At(image, x, y)[3] == 255)
            {
                firstRow = y;
                column = x;
                break;
            }
        }
    }
    ASSERT_GE(column, 0);
    // The scan walks down that column while it stays opaque, to find the stem's lowest fully
    // covered row.
    for (int y = firstRow; y < text.GetPixelHeight() && At(image, column, y)[3] == 255; ++y)
    {
        lastRow = y;
    }
    // A stem over 20 rows tall puts its two ends far enough apart for their colours to differ
    // measurably.
    ASSERT_GT(lastRow - firstRow, 20);
    const Pixel top = At(image, column, firstRow);
    const Pixel bottom = At(image, column, lastRow);
    EXPECT_GT(top[0], top[2]);
    EXPECT_GT(bottom[2], bottom[0]);
    EXPECT_GT(top[0], bottom[0]);
}

TEST_F(TextGlTest, SameTextKeepsItsTextureAndAChangeMakesANewOne)
{
    Text text("Lap 1", 25.0f);
    auto const* record = text.GetTextData();
    ASSERT_NE(record->textureName, 0u);
    const auto memory = MapleGrove::Graphics::theTextureManager.ComputeMemoryUsage();
    // This counter of rendered text images shows whether setting the text drew a new image.
    const auto rendered = mgImplementation::mgiTextImagesRendered;

    // Setting an identical string keeps the same record and renders nothing.
    text.SetText("Lap 1");
    EXPECT_EQ(text.GetTextData(), record);
    EXPECT_EQ(mgImplementation::mgiTextImagesRendered, rendered);

    // A different string renders exactly one new image. Its texture is live, and total texture
    // memory is unchanged.
    text.SetText("Lap 2");
    EXPECT_EQ(mgImplementation::mgiTextImagesRendered, rendered + 1);
    EXPECT_EQ(glIsTexture(text.GetTextData()->textureName), GL_TRUE);
    EXPECT_EQ(MapleGrove::Graphics::theTextureManager.ComputeMemoryUsage(), memory);
    Finish();
}

TEST_F(TextGlTest, ContextRebuildGivesEveryTextANewTextureWithTheSamePixels)
{
    Finish();
    Text first("Zingo", 30.0f);
    // The empty text ends up with no text data after the rebuild, unlike the other two.
    Text second("", 20.0f);
    Text third("Dash!", 18.0f);
    const std::vector<uint8> firstPixels = ReadCoverage(first);
    const std::vector<uint8> thirdPixels = ReadCoverage(third);
    const auto memory = MapleGrove::Graphics::theTextureManager.ComputeMemoryUsage();

    // The handler counts created contexts. Changing vertical sync through the window properties
    // must make the window build a new one.
    const int contextsBefore = handler->contextsCreated;
    MapleGrove::Application::WindowProperties properties;
    properties.mVerticalSync = false;
    application->SetWindowProperties(properties);
    ASSERT_EQ(handler->contextsCreated, contextsBefore + 1) << "the window did not rebuild its context";

    // After the rebuild, memory use matches and each non-empty text's coverage is byte-for-byte
    // the same.
    EXPECT_EQ(MapleGrove::Graphics::theTextureManager.ComputeMemoryUsage(), memory);
    EXPECT_EQ(second.GetTextData(), nullptr);
    for (Text const* text : {&first, &third})
    {
        ASSERT_NE(text->GetTextData(), nullptr);
        EXPECT_EQ(glIsTexture(text->GetTextData()->textureName), GL_TRUE);
    }
    EXPECT_EQ(ReadCoverage(first), firstPixels);
    EXPECT_EQ(ReadCoverage(third), thirdPixels);
}
} // namespace
