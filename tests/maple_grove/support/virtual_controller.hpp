#pragma once
// A controller that exists only in SDL's joystick layer: tests plug it in, move its axes, press its buttons
// and unplug it, and the framework reads it like any real device.

#include <SDL2/SDL_joystick.h>

namespace TestSupport
{
class VirtualController
{
public:
    VirtualController(int axes, int buttons);
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // SDL's range: -32768..32767. The framework sees the new state at its next poll.
    void SetAxis(int axis, Sint16 value);
    void SetButton(int button, bool down);
    // Takes the controller away as if its cable were pulled.
    void Unplug();

    // Whether the machine has controllers of its own, which would take device numbers before ours.
    static bool HasRealControllers();

private:
    SDL_Joystick* mJoystick = nullptr;
    SDL_JoystickID mInstance = -1;
    bool mPlugged = false;
};
} // namespace TestSupport
