/*
 * Builds window property records: the defaults, and a variant for each window mode.
 */
#include "maple_grove/application/mg_window_properties.hpp"

namespace MapleGrove::Application
{
WindowProperties::WindowProperties()
    : mWindowWidth(1280), mWindowHeight(720), mWindowPositionX(100), mWindowPositionY(100), mWindowMode(kWindowed),
      mVerticalSync(true)
{
}

// Delegates to the default first, so vertical sync stays on. Only a non-windowed mode zeroes size
// and position: kFullScreen gives 0 x 0 at (0, 0).
WindowProperties::WindowProperties(WindowMode const& mode) : WindowProperties()
{
    mWindowMode = mode;
    if (mode != kWindowed)
    {
        mWindowWidth = 0;
        mWindowHeight = 0;
        mWindowPositionX = 0;
        mWindowPositionY = 0;
    }
}
} // namespace MapleGrove::Application
