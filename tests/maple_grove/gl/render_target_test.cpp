// Drawing sprites and shapes into off-screen targets and reading the pixels back.

#include "graphics_window.hpp"

#include "maple_grove/application/mg_window_properties.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "support/test_support.hpp"

#include <algorithm>
#include <array>
#include <cmath>

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::ColorPalette;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

namespace
{
using Pixel = std::array<uint8, 4>;

// A packed 0xAARRGGBB image as the texture manager takes it.
TextureHandle MakeTexture(int width, int height, MapleGrove::uint32 (*colorAt)(int x, int y))
{
    std::vector<MapleGrove::uint32> argb;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            argb.push_back(colorAt(x, y));
        }
    }
    return theTextureManager.CreateTextureFromPixelData(reinterpret_cast<uint8 const*>(argb.data()),
                                                        static_cast<MapleGrove::uint16>(width),
                                                        static_cast<MapleGrove::uint16>(height));
}

class RenderTargetGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override
    {
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
    }

    // The target's pixel at (x, y) counted from its top-left corner, as drawn.
    static Pixel At(std::vector<uint8> const& image, int size, int x, int y)
    {
        const size_t index = (static_cast<size_t>(size - 1 - y) * size + x) * 4;
        return {image[index], image[index + 1], image[index + 2], image[index + 3]};
    }

    static void Begin(RenderTarget const& target)
    {
        target.BindRenderTarget();
        Renderer::BeginDraw();
    }
};

TEST_F(RenderTargetGlTest, SpritesAndShapesLandPixelExact)
{
    // 16 x 16, black and white cells of 8 x 8: drawn unscaled, every pixel centre is a texel centre.
    const TextureHandle checker = MakeTexture(16, 16,
                                              [](int x, int y) -> MapleGrove::uint32
                                              { return ((x / 8) + (y / 8)) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
    // 16 x 8, green on the left half and blue on the right.
    const TextureHandle halves =
        MakeTexture(16, 8, [](int x, int) -> MapleGrove::uint32 { return x < 8 ? 0xFF00FF00u : 0xFF0000FFu; });

    RenderTarget target(64, 64, MapleGrove::Graphics::kColorTarget);
    Begin(target);
    Sprite checkerSprite(checker, 0, 0, 0, 0);
    checkerSprite.SetPosition(4.0f, 4.0f);
    checkerSprite.Render();
    MapleGrove::Graphics::BoxShape box(16.0f, 8.0f, Color(ColorPalette(4)), Vector2(40.0f, 8.0f));
    box.Render();
    Sprite flipped(halves, 0, 0, 0, 0);
    flipped.SetPosition(8.0f, 40.0f);
    flipped.SetFlippedHorizontally(true);
    flipped.Render();
    // A tinted sprite of one white cell takes the colour.
    Sprite tinted(checker, 8, 0, 8, 8);
    tinted.SetPosition(40.0f, 40.0f);
    tinted.SetColor(Color(0xFFFFFF00u));
    tinted.Render();
    target.UnbindRenderTarget();

    const std::vector<uint8> image = ReadTexture(target.GetTextureHandle());
    ASSERT_EQ(image.size(), 64u * 64u * 4u);
    struct Point
    {
        int x, y;
        Pixel expected;
    };
    const Point points[] = {
        {0, 0, {255, 255, 255, 0}},                                   // cleared: white with alpha 0
        {4, 4, {0, 0, 0, 255}},                                       // checker top-left cell, black
        {11, 11, {0, 0, 0, 255}},      {12, 4, {255, 255, 255, 255}}, // top-right cell, white
        {4, 12, {255, 255, 255, 255}},                                // bottom-left cell
        {19, 19, {0, 0, 0, 255}},                                     // bottom-right cell, last pixel
        {20, 20, {255, 255, 255, 0}},                                 // just outside the sprite
        {40, 8, {255, 0, 0, 255}},                                    // box corner
        {55, 15, {255, 0, 0, 255}},                                   // opposite corner, inside
        {56, 8, {255, 255, 255, 0}},                                  // right of the box
        {40, 16, {255, 255, 255, 0}},                                 // below the box
        {9, 44, {0, 0, 255, 255}},                                    // flipped: blue on the left now
        {22, 44, {0, 255, 0, 255}},                                   // and green on the right
        {44, 44, {255, 255, 0, 255}},                                 // tinted yellow
        {48, 44, {255, 255, 255, 0}},                                 // the cell is 8 wide
    };
    for (Point const& point : points)
    {
        EXPECT_EQ(At(image, 64, point.x, point.y), point.expected) << "at " << point.x << ", " << point.y;
    }

    theTextureManager.DestroyTexture(checker);
    theTextureManager.DestroyTexture(halves);
}

TEST_F(RenderTargetGlTest, TargetsHaveTheirTexturesAndGiveThemBack)
{
    {
        RenderTarget colour(512, 256, MapleGrove::Graphics::kColorTarget);
        EXPECT_TRUE(colour.GetTextureHandle().IsValid());
        EXPECT_FALSE(colour.GetDepthTextureHandle().IsValid());
        EXPECT_FLOAT_EQ(colour.GetAspectRatio(), 2.0f);
        EXPECT_FALSE(colour.IsTextureValid());

        RenderTarget depth(32, 32, MapleGrove::Graphics::kDepthTarget);
        EXPECT_FALSE(depth.GetTextureHandle().IsValid());
        EXPECT_TRUE(depth.GetDepthTextureHandle().IsValid());

        RenderTarget both(32, 16, MapleGrove::Graphics::kColorAndDepthTarget);
        EXPECT_TRUE(both.GetTextureHandle().IsValid());
        EXPECT_TRUE(both.GetDepthTextureHandle().IsValid());
        EXPECT_EQ(mgImplementation::mgiRenderTargets.size(), 3u);

        // Back on the screen afterwards, with the window's viewport.
        Begin(both);
        both.UnbindRenderTarget();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], MapleGrove::Graphics::ScreenWidth());
        EXPECT_EQ(viewport[3], MapleGrove::Graphics::ScreenHeight());
        GLint frameBuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
        EXPECT_EQ(frameBuffer, 0);
    }
    EXPECT_TRUE(mgImplementation::mgiRenderTargets.empty());
}

// Shapes need no texture, so the sprites and shapes of one list, in turn, still go out as one draw, each over
// what came before it; the list's drawing is complete when its Render returns.
TEST_F(RenderTargetGlTest, SpritesAndShapesInTurnShareOneDraw)
{
    const TextureHandle checker = MakeTexture(16, 16,
                                              [](int x, int y) -> MapleGrove::uint32
                                              { return ((x / 8) + (y / 8)) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
    MapleGrove::Graphics::GraphicList list;
    for (float x : {0.0f, 32.0f})
    {
        Sprite* sprite = new Sprite(checker, 0, 0, 0, 0);
        sprite->SetPosition(x, 0.0f);
        list.AddGraphic(sprite);
        list.AddGraphic(new MapleGrove::Graphics::BoxShape(8.0f, 8.0f, Color(ColorPalette(x == 0.0f ? 4 : 8)),
                                                           Vector2(x + 4.0f, 4.0f)));
    }
    RenderTarget target(64, 64, MapleGrove::Graphics::kColorTarget);
    Begin(target);
    const size_t drawsBefore = Renderer::GetDrawCount();
    list.Render();
    EXPECT_EQ(Renderer::GetDrawCount() - drawsBefore, 1u);
    target.UnbindRenderTarget();

    const std::vector<uint8> image = ReadTexture(target.GetTextureHandle());
    struct Point
    {
        int x, y;
        Pixel expected;
    };
    const Point points[] = {
        {0, 0, {0, 0, 0, 255}},        {12, 4, {255, 255, 255, 255}}, {5, 5, {255, 0, 0, 255}},
        {11, 11, {255, 0, 0, 255}},    {12, 12, {0, 0, 0, 255}},      {36, 4, {0, 0, 255, 255}},
        {44, 4, {255, 255, 255, 255}}, {20, 4, {255, 255, 255, 0}},
    };
    for (Point const& point : points)
    {
        EXPECT_EQ(At(image, 64, point.x, point.y), point.expected) << "at " << point.x << ", " << point.y;
    }
    theTextureManager.DestroyTexture(checker);
}

// Drawing into a target leaves premultiplied pixels; reading them back (when the target keeps its pixels) must
// not multiply them again, and drawing the target's texture shows the colour first drawn.
TEST_F(RenderTargetGlTest, TranslucentPixelsKeepTheirColourThroughATarget)
{
    // Red at alpha 128: stored as (128, 0, 0, 128).
    const TextureHandle translucent = MakeTexture(1, 1, [](int, int) -> MapleGrove::uint32 { return 0x80FF0000u; });
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "pixels kept" : "pixels not kept");
        RenderTarget target(8, 8, MapleGrove::Graphics::kColorTarget);
        target.ManagePixelData(keep);
        Begin(target);
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        Sprite sprite(translucent, 0, 0, 0, 0);
        sprite.SetScale(8.0f);
        sprite.Render();
        target.UnbindRenderTarget();
        const Pixel stored = At(ReadTexture(target.GetTextureHandle()), 8, 3, 3);
        EXPECT_NEAR(stored[0], 128, 1);
        EXPECT_EQ(stored[1], 0);
        EXPECT_NEAR(stored[3], 128, 1);

        RenderTarget screen(8, 8, MapleGrove::Graphics::kColorTarget);
        Begin(screen);
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
        Sprite(target.GetTextureHandle(), 0, 0, 0, 0).Render();
        screen.UnbindRenderTarget();
        const Pixel shown = At(ReadTexture(screen.GetTextureHandle()), 8, 3, 3);
        EXPECT_NEAR(shown[0], 128, 1);
        EXPECT_EQ(shown[1], 0);
        EXPECT_EQ(shown[3], 255);
    }
    theTextureManager.DestroyTexture(translucent);
}

TEST_F(RenderTargetGlTest, KeptPixelsSurviveAContextRebuildAtFullDepthPrecision)
{
    RenderTarget colour(16, 16, MapleGrove::Graphics::kColorTarget);
    colour.ManagePixelData(true);
    RenderTarget depth(16, 16, MapleGrove::Graphics::kDepthTarget);
    depth.ManagePixelData(true);
    // Keeps pixels but never drew: nothing to put back, and no report for it.
    RenderTarget idle(8, 8, MapleGrove::Graphics::kColorTarget);
    idle.ManagePixelData(true);

    Begin(colour);
    MapleGrove::Graphics::BoxShape(8.0f, 16.0f, Color(ColorPalette(8)), Vector2(0.0f, 0.0f)).Render();
    colour.UnbindRenderTarget();
    EXPECT_TRUE(colour.IsTextureValid());

    // Depth 0.3 lands at window depth 0.35: 22937 of 65535, between two 8-bit steps (22873 and 23130).
    Begin(depth);
    MapleGrove::Graphics::BoxShape deep(16.0f, 16.0f, Color(), Vector2(0.0f, 0.0f));
    deep.SetDepth(0.3f);
    deep.Render();
    depth.UnbindRenderTarget();

    const std::vector<uint8> before = ReadTexture(colour.GetTextureHandle());
    EXPECT_EQ(At(before, 16, 2, 2), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(before, 16, 12, 2), (Pixel{0, 0, 0, 0})) << "the clear colour premultiplied when read back";

    TestSupport::ErrorRecorder recorder;
    MapleGrove::Application::WindowProperties properties;
    properties.mVerticalSync = false;
    application->SetWindowProperties(properties);
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();

    EXPECT_TRUE(colour.IsTextureValid());
    EXPECT_EQ(ReadTexture(colour.GetTextureHandle()), before);

    std::vector<MapleGrove::uint16> depths(16 * 16);
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(depth.GetDepthTextureHandle()));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depths.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture());
    EXPECT_TRUE(depth.IsTextureValid());
    EXPECT_NEAR(depths[5 * 16 + 5], 22937, 2);
}
} // namespace

namespace
{
GLint MinFilterOf(TextureHandle const& texture)
{
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(texture));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

// The width of a mipmap level, 0 when the texture has no such level.
GLint LevelWidthOf(TextureHandle const& texture, GLint level)
{
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

// The first texel of a mipmap level of a colour texture.
Pixel FirstTexelOfLevel(TextureHandle const& texture, GLint level, int levelSize)
{
    std::vector<uint8> pixels(static_cast<size_t>(levelSize) * levelSize * 4);
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(texture));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

// A target's colour texture is made as level 0 alone, sampled without mipmaps (no storage for smaller levels that
// nothing samples); asked for them, it makes them after every unbind.
TEST_F(RenderTargetGlTest, MipmapsFollowTheSwitchAfterEveryUnbind)
{
    RenderTarget target(16, 16, MapleGrove::Graphics::kColorTarget);
    const auto drawRed = [&target]
    {
        Begin(target);
        MapleGrove::Graphics::BoxShape(16.0f, 16.0f, Color(ColorPalette(4)), Vector2(0.0f, 0.0f)).Render();
        target.UnbindRenderTarget();
    };
    EXPECT_EQ(MinFilterOf(target.GetTextureHandle()), GL_LINEAR);
    EXPECT_EQ(LevelWidthOf(target.GetTextureHandle(), 1), 0);

    drawRed();
    EXPECT_EQ(MinFilterOf(target.GetTextureHandle()), GL_LINEAR);
    EXPECT_EQ(LevelWidthOf(target.GetTextureHandle(), 1), 0) << "no smaller levels made";
    EXPECT_EQ(FirstTexelOfLevel(target.GetTextureHandle(), 0, 16), (Pixel{255, 0, 0, 255}));

    target.SetMipmap(true);
    drawRed();
    EXPECT_EQ(MinFilterOf(target.GetTextureHandle()), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(FirstTexelOfLevel(target.GetTextureHandle(), 1, 8), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(FirstTexelOfLevel(target.GetTextureHandle(), 4, 1), (Pixel{255, 0, 0, 255}));
    theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture());
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Without kept pixels nothing is ever uploaded, so no type reports a valid texture; kept pixels go at once when
// the target stops keeping them.
TEST_F(RenderTargetGlTest, KeptPixelsDecideTextureValidity)
{
    for (const auto type : {MapleGrove::Graphics::kColorTarget, MapleGrove::Graphics::kDepthTarget,
                            MapleGrove::Graphics::kColorAndDepthTarget})
    {
        RenderTarget target(8, 8, type);
        Begin(target);
        target.UnbindRenderTarget();
        EXPECT_FALSE(target.IsTextureValid()) << type;
    }

    RenderTarget kept(8, 8, MapleGrove::Graphics::kColorAndDepthTarget);
    kept.ManagePixelData(true);
    Begin(kept);
    kept.UnbindRenderTarget();
    EXPECT_TRUE(kept.IsTextureValid());
    mgImplementation::RenderTargetData const& data = *mgImplementation::mgiRenderTargets.back();
    EXPECT_EQ(data.colorPixels.size(), 8u * 8u * 4u);
    EXPECT_EQ(data.depthPixels.size(), 8u * 8u);
    kept.ManagePixelData(false);
    EXPECT_TRUE(data.colorPixels.empty());
    EXPECT_TRUE(data.depthPixels.empty());
}
} // namespace

// A copy onto the window puts the target's pixels there as they are, over what was drawn before, and stretches
// them when the window's rectangle is larger.
TEST_F(RenderTargetGlTest, ColourCopiedToTheScreenReplacesItsPixels)
{
    const auto windowPixel = [](int x, int y)
    {
        Pixel pixel{};
        glReadPixels(x, mgImplementation::mgiActualWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixel.data());
        return pixel;
    };
    RenderTarget target(32, 32, MapleGrove::Graphics::kColorTarget);
    Begin(target);
    // Opaque everywhere: a dark grey ground with a red square at (8, 8)-(16, 16) and a half-covering green one.
    MapleGrove::Graphics::BoxShape ground(32.0f, 32.0f, Color(0xFF202020u), Vector2(0.0f, 0.0f));
    ground.Render();
    MapleGrove::Graphics::BoxShape red(8.0f, 8.0f, Color(0xFFFF0000u), Vector2(8.0f, 8.0f));
    red.Render();
    MapleGrove::Graphics::BoxShape green(8.0f, 8.0f, Color(0x8000FF00u), Vector2(20.0f, 20.0f));
    green.Render();
    target.UnbindRenderTarget();

    struct Case
    {
        int scale;
        int x, y;
        Pixel expected;
    };
    const Case cases[] = {
        {1, 0, 0, {32, 32, 32, 255}},  {1, 8, 8, {255, 0, 0, 255}},   {1, 15, 15, {255, 0, 0, 255}},
        {1, 16, 16, {32, 32, 32, 255}}, {1, 23, 23, {16, 144, 16, 255}}, {2, 20, 20, {255, 0, 0, 255}},
        {2, 10, 10, {32, 32, 32, 255}}, {2, 46, 46, {16, 144, 16, 255}},
    };
    for (Case const& c : cases)
    {
        // What the window held is replaced, not blended with.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        target.CopyColorToScreen(static_cast<MapleGrove::Graphics::PixelSpace>(32 * c.scale),
                                 static_cast<MapleGrove::Graphics::PixelSpace>(32 * c.scale));
        const Pixel pixel = windowPixel(c.x, c.y);
        for (size_t channel = 0; channel < 4; ++channel)
        {
            EXPECT_NEAR(pixel[channel], c.expected[channel], 2)
                << "scale " << c.scale << " at " << c.x << ", " << c.y << " channel " << channel;
        }
    }
}

// A new target's textures hold every byte 255 (white with full alpha, the farthest depth) before anything is drawn,
// and making it leaves the clear values, the masks, the viewport and the framebuffer binding as they were.
TEST_F(RenderTargetGlTest, ANewTargetHoldsOnesBeforeAnyDrawing)
{
    for (const MapleGrove::Graphics::TargetType type : {MapleGrove::Graphics::kColorTarget,
                                                         MapleGrove::Graphics::kDepthTarget,
                                                         MapleGrove::Graphics::kColorAndDepthTarget})
    {
        SCOPED_TRACE(static_cast<int>(type));
        glClearColor(0.25f, 0.5f, 0.75f, 0.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glViewport(1, 2, 30, 40);
        RenderTarget target(24, 20, type);

        if (target.GetTextureHandle().IsValid())
        {
            const std::vector<uint8> colour = ReadTexture(target.GetTextureHandle());
            EXPECT_EQ(std::count(colour.begin(), colour.end(), uint8(255)), static_cast<long>(colour.size()));
        }
        if (target.GetDepthTextureHandle().IsValid())
        {
            std::vector<MapleGrove::uint16> depth(24 * 20, 0);
            glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(target.GetDepthTextureHandle()));
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depth.data());
            theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture(), 0);
            glBindTexture(GL_TEXTURE_2D, 0);
            EXPECT_EQ(std::count(depth.begin(), depth.end(), MapleGrove::uint16(65535)), 24 * 20);
        }
        else
        {
            // The depth renderbuffer, read through the target's framebuffer.
            target.BindRenderTargetKeepingContents();
            std::vector<float> depth(24 * 20, 0.0f);
            glReadPixels(0, 0, 24, 20, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
            target.UnbindRenderTarget();
            EXPECT_EQ(std::count(depth.begin(), depth.end(), 1.0f), 24 * 20);
            glViewport(1, 2, 30, 40);
        }

        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f}));
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        EXPECT_EQ(mask[3], GL_FALSE);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{1, 2, 30, 40}));
        GLint frameBuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
        EXPECT_EQ(frameBuffer, 0);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, MapleGrove::Graphics::ScreenWidth(), MapleGrove::Graphics::ScreenHeight());
}

// A picture of one-pixel black and white columns drawn at two thirds of its size reads the level its footprint
// asks for, as plain trilinear filtering does: each pixel mixes the full-size image (bilinear) with the next
// level (an even grey) by the fraction log2(1.5). A sampler leaning towards the full-size image swings wider.
TEST_F(RenderTargetGlTest, MinifiedStripesSpreadAsTrilinearSamplingDoes)
{
    const TextureHandle stripes =
        MakeTexture(48, 48, [](int x, int) -> MapleGrove::uint32 { return x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
    RenderTarget target(32, 32, MapleGrove::Graphics::kColorTarget);
    Begin(target);
    Sprite sprite(stripes, 0, 0, 0, 0);
    sprite.SetScale(2.0f / 3.0f);
    sprite.Render();
    Renderer::EndDraw();
    target.UnbindRenderTarget();
    const std::vector<uint8> image = ReadTexture(target.GetTextureHandle());

    const float levelWeight = std::log2(1.5f);
    const auto texel = [](int x) { return x % 2 == 0 ? 0.0f : 255.0f; };
    int lowest = 255;
    int highest = 0;
    for (int x = 1; x < 31; ++x)
    {
        // The pixel's centre in texels of the full-size image, and the bilinear read there.
        const float u = (static_cast<float>(x) + 0.5f) * 1.5f - 0.5f;
        const int left = static_cast<int>(std::floor(u));
        const float t = u - static_cast<float>(left);
        const float full = texel(left) * (1.0f - t) + texel(left + 1) * t;
        const float expected = full * (1.0f - levelWeight) + 127.5f * levelWeight;
        const int red = At(image, 32, x, 16)[0];
        EXPECT_NEAR(red, expected, 10.0f) << "column " << x;
        lowest = std::min(lowest, red);
        highest = std::max(highest, red);
    }
    EXPECT_GE(lowest, 90);
    EXPECT_LE(highest, 166);
    theTextureManager.DestroyTexture(stripes);
}
