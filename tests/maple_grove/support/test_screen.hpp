#pragma once
// The screen the window tests run on: `make test` gives them a virtual one of their own, of 1920 x 1080
// (scripts/with-virtual-display.sh). Run on another display, a developer's own that `make test WATCH_TESTS=1` shows
// them on, a test that needs the screen's size skips and says why, rather than fail.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace TestSupport
{
constexpr int kTestScreenWidth = 1920;
constexpr int kTestScreenHeight = 1080;

enum class ScreenNeed
{
    kExactly, // the test's results are the screen's size, as a full-screen window's
    kAtLeast, // the test's window of that size must fit on the screen whole
};

// Why a test that needs a screen of width x height cannot run on this one; empty when it can, or when there is no
// screen to tell (the test then fails as it would without this check).
inline std::string ScreenMismatch(int width, int height, ScreenNeed need)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return "";
    }
    // With no display to reach, the library falls back to a windowless driver whose made-up screen says nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_DisplayMode screen{};
    const bool known = driver != "offscreen" && driver != "dummy" && SDL_GetDesktopDisplayMode(0, &screen) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const bool fits = need == ScreenNeed::kExactly ? screen.w == width && screen.h == height
                                                   : screen.w >= width && screen.h >= height;
    if (!known || fits)
    {
        return "";
    }
    return "the screen is " + std::to_string(screen.w) + " x " + std::to_string(screen.h) + "; this test needs " +
           (need == ScreenNeed::kExactly ? "one of " : "one of at least ") + std::to_string(width) + " x " +
           std::to_string(height) + ", as make test's virtual screen is";
}
} // namespace TestSupport

// Skips the test, saying why, unless the screen is the tests' own 1920 x 1080 (kExactly) or holds a window of that
// size (kAtLeast). In a test's body or its fixture's SetUp.
#define SKIP_UNLESS_ON_THE_TEST_SCREEN(need)                                                                           \
    if (const std::string zingoScreenMismatch = TestSupport::ScreenMismatch(                                           \
            TestSupport::kTestScreenWidth, TestSupport::kTestScreenHeight, TestSupport::ScreenNeed::need);             \
        zingoScreenMismatch.empty())                                                                                   \
    {                                                                                                                  \
    }                                                                                                                  \
    else                                                                                                               \
        GTEST_SKIP() << zingoScreenMismatch
