#pragma once
// Saving the window's contents as a PNG named after the local date and time. The game takes none; the framework
// offers it. An animated-GIF capture is declared and does nothing.

#include "maple_grove/core/mg_defines.hpp"

#include <chrono>
#include <string>

namespace MapleGrove::Graphics
{
enum GifOutputSize : int32
{
    kGifFullSize = 0,
    kGifHalfSize = 1,
    kGifQuarterSize = 2,
};

// Do nothing.
void GifPerformCapture(float seconds, bool loop, GifOutputSize const& outputSize);
void GifCaptureCleanup();
} // namespace MapleGrove::Graphics

namespace MapleGrove::Graphics::Unstable
{
// Reads the window's pixels and writes them, top row first, to "<date>_<time>_screenshot<ms>.png" in the working
// directory. Two shots within one millisecond share the name; the second overwrites the first.
void TakeScreenshot();
// Writes the window's pixels as a PNG under the given name; false, with a warning logged, when it cannot.
bool SaveScreenshot(std::string const& fileName);
} // namespace MapleGrove::Graphics::Unstable

namespace mgImplementation
{
// "%Y%m%d_%H%M%S_screenshot" of the local time, the milliseconds within the second without leading zeros, ".png".
std::string ScreenshotFileName(std::chrono::system_clock::time_point const& when);
} // namespace mgImplementation
