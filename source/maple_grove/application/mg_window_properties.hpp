#pragma once
// What the application asks of its window: content size and position, windowed or full screen, vertical sync.

#include "maple_grove/core/mg_defines.hpp"

namespace MapleGrove::Application
{
// 0 is windowed; any other value is full screen over the main screen.
enum WindowMode : int32
{
    kWindowed = 0,
    kFullScreen = 1,
};

struct WindowProperties
{
    // 1280 x 720 at (100, 100), windowed, vertical sync on.
    WindowProperties();
    // The default for windowed; a full-screen record has size and position 0, since the screen decides them.
    explicit WindowProperties(WindowMode const& mode);

    int16 mWindowWidth;
    int16 mWindowHeight;
    int16 mWindowPositionX;
    int16 mWindowPositionY;
    WindowMode mWindowMode;
    bool mVerticalSync;
};
} // namespace MapleGrove::Application
