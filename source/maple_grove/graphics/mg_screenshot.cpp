/*
 * Writes the window's pixels to a PNG file. The file name comes from the wall-clock time, the
 * pixels are read from the current framebuffer, and stb_image_write encodes them. The GIF capture
 * calls have empty bodies.
 */
#include "maple_grove/graphics/mg_screenshot.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_string.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

#include <stb_image_write.h>

#include <ctime>
#include <vector>

namespace mgImplementation
{
std::string ScreenshotFileName(std::chrono::system_clock::time_point const& when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[64];
    std::strftime(name, sizeof(name), "%Y%m%d_%H%M%S_screenshot", &local);
    // The seconds go through strftime in local time, and the milliseconds come from the full
    // microsecond count. For example, 5,042,317 µs since the epoch gives 5042 ms, and 5042 % 1000
    // = 42, so the name ends "screenshot42.png".
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
    const unsigned int milliseconds = static_cast<unsigned int>((micros / 1000) % 1000);
    return std::string(name) + MapleGrove::Core::ToString(milliseconds) + ".png";
}
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
void GifPerformCapture(float, bool, GifOutputSize const&) {}

void GifCaptureCleanup() {}
} // namespace MapleGrove::Graphics

namespace MapleGrove::Graphics::Unstable
{
void TakeScreenshot()
{
    SaveScreenshot(mgImplementation::ScreenshotFileName(std::chrono::system_clock::now()));
}

bool SaveScreenshot(std::string const& fileName)
{
    // Without a renderer there is no framebuffer to read, so the call reports and writes no file.
    if (!mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgExternalError: A screenshot needs an open window with its graphics "
                                              "context.");
        return false;
    }
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    // Four bytes per pixel, matching the RGBA rows that ReadScreenPixels fills and that
    // stbi_write_png reads with a stride of width * 4.
    std::vector<uint8> pixels(static_cast<size_t>(width) * height * 4);
    mgImplementation::ReadScreenPixels(width, height, pixels.data());
    // The framebuffer's first row is the bottom of the window.
    stbi_flip_vertically_on_write(1);
    // stb_image_write keeps the flip flag globally, so it stays set for later writes through the
    // library.
    const int written = stbi_write_png(fileName.c_str(), width, height, 4, pixels.data(), width * 4);
    MapleGrove::Core::Debug::LogIf(written == 0, "mgExternalWarning: Unable to write the screenshot \"%s\".\n",
                                   fileName.c_str());
    return written != 0;
}
} // namespace MapleGrove::Graphics::Unstable
