// Entering full screen from a window, as a game does it in the middle of a frame: what the display shows while
// the graphics come back and after each frame presented from then on, read from the display itself, holds nothing
// of the window's last picture, which would otherwise stand in the top left corner of the larger window on black.
// The pictures are left in the screenshots folder.

#include "graphics_window.hpp"

#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// Last: the display's headers define words as macros that the others use as names.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
using namespace MapleGrove::Application;
using Rgb = std::array<unsigned char, 3>;

constexpr Rgb kBlack = {0, 0, 0};
// The window's picture before the change, and every frame drawn after it.
constexpr MapleGrove::uint32 kOldPicture = 0xFFFF00FFu;
constexpr Rgb kOldRgb = {255, 0, 255};
constexpr MapleGrove::uint32 kNewPicture = 0xFF00C000u;
constexpr Rgb kNewRgb = {0, 192, 0};

// What the display shows of the window, as the display has it: rows from the top.
struct Picture
{
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture ReadTheDisplay(std::string const& name)
{
    Picture picture;
    picture.name = name;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(mgImplementation::GetSdlWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
    {
        return picture;
    }
    Display* display = info.info.x11.display;
    // On the window's own connection, after every request it made, the presented frames among them.
    XSync(display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    XImage* image =
        XGetImage(display, info.info.x11.window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        return picture;
    }
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const auto channel = [pixel](unsigned long mask)
            {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0)
                {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<unsigned char>((pixel >> shift) & mask & 0xFF);
            };
            picture.pixels.push_back({channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return picture;
}

void Save(Picture const& picture)
{
    const std::filesystem::path folder = ZINGO_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    stbi_flip_vertically_on_write(0);
    stbi_write_png((folder / picture.name).c_str(), picture.width, picture.height, 3, picture.pixels.data(),
                   picture.width * 3);
}

// One frame as a game draws it: the screen cleared, then a box over the whole window at its present size.
void DrawFrame(MapleGrove::uint32 colour)
{
    mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
    mgImplementation::Renderer::BeginDraw();
    MapleGrove::Graphics::FullScreenQuad(MapleGrove::Graphics::Color(colour)).Render();
    mgImplementation::Renderer::EndDraw();
}

// Draws the old picture for some frames, changes the window to full screen in the middle of the next one and
// then draws the new picture; the display is read while the graphics come back and before each later frame.
class FullScreenEntryHandler : public GraphicsTestSupport::GraphicsContextHandler
{
public:
    static constexpr int kFramesBefore = 5;
    static constexpr int kFramesAfter = 5;

    void OnCreateGraphicsContext() override
    {
        GraphicsContextHandler::OnCreateGraphicsContext();
        if (mChanging)
        {
            pictures.push_back(ReadTheDisplay("full_screen_entry_0_while_the_graphics_come_back.png"));
        }
    }
    void OnRealtimeUpdate() override
    {
        ++mTicks;
        if (mTicks <= kFramesBefore)
        {
            DrawFrame(kOldPicture);
            return;
        }
        if (mTicks == kFramesBefore + 1)
        {
            beforeTheChange = ReadTheDisplay("full_screen_entry_before.png");
            mChanging = true;
            application->SetWindowProperties(WindowProperties(kFullScreen));
            mChanging = false;
        }
        else
        {
            const int frame = mTicks - kFramesBefore - 1;
            pictures.push_back(ReadTheDisplay("full_screen_entry_" + std::to_string(frame) + "_after_frame_" +
                                              std::to_string(frame) + ".png"));
            if (frame == kFramesAfter)
            {
                application->Close();
                return;
            }
        }
        DrawFrame(kNewPicture);
    }

    RealtimeApplication* application = nullptr;
    Picture beforeTheChange;
    std::vector<Picture> pictures;

private:
    int mTicks = 0;
    bool mChanging = false;
};

TEST(FullScreenEntryTest, NoFrameShownAfterTheChangeHoldsTheWindowsLastPicture)
{
    FullScreenEntryHandler handler;
    RealtimeApplication application(handler);
    handler.application = &application;
    application.Open();
    ASSERT_NE(nullptr, mgImplementation::GetSdlWindow());
    SDL_DisplayMode screen = {};
    ASSERT_EQ(0, SDL_GetDesktopDisplayMode(0, &screen));
    ASSERT_LT(mgImplementation::mgiActualWindowWidth, screen.w) << "the window starts smaller than the screen";
    application.Run();

    const Picture& before = handler.beforeTheChange;
    ASSERT_EQ(1280, before.width) << "the display could not be read";
    Save(before);
    EXPECT_EQ(kOldRgb, before.At(before.width / 2, before.height / 2)) << "the old picture on the display";

    ASSERT_EQ(size_t(FullScreenEntryHandler::kFramesAfter + 1), handler.pictures.size());
    for (Picture const& picture : handler.pictures)
    {
        SCOPED_TRACE(picture.name);
        ASSERT_EQ(screen.w, picture.width);
        ASSERT_EQ(screen.h, picture.height);
        Save(picture);
        // Black, or a whole new frame: one colour from corner to corner, nowhere the old picture.
        const Rgb colour = picture.At(0, 0);
        EXPECT_TRUE(colour == kBlack || colour == kNewRgb)
            << int(colour[0]) << " " << int(colour[1]) << " " << int(colour[2]);
        int oldPixels = 0;
        int otherPixels = 0;
        for (Rgb const& pixel : picture.pixels)
        {
            oldPixels += pixel == kOldRgb;
            otherPixels += pixel != colour;
        }
        EXPECT_EQ(0, oldPixels);
        EXPECT_EQ(0, otherPixels);
    }
    EXPECT_EQ(kNewRgb, handler.pictures.back().At(screen.w - 1, screen.h - 1)) << "the new frames are shown";
}
} // namespace
