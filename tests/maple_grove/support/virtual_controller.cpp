/*
 * Attaches an SDL virtual game controller for a test and sets its axes and buttons. The
 * constructor and HasRealControllers each take a reference on the joystick subsystem and release
 * it when done, so the subsystem stays up while any controller lives. Unplug finds the device by
 * its instance id and detaches it, and the destructor then closes the joystick and drops its
 * reference.
 */
#include "support/virtual_controller.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace TestSupport
{
namespace
{
// The joystick layer stays up while a test holds controllers, so they survive the framework disconnecting.
void StartJoysticks()
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    {
        throw std::runtime_error(std::string("no joystick layer: ") + SDL_GetError());
    }
}
} // namespace

VirtualController::VirtualController(int axes, int buttons)
{
    StartJoysticks();
    // The controller is attached with no hats. The returned device index is used only to open the
    // joystick, whose instance id is kept for later lookups.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, 0);
    if (index < 0)
    {
        throw std::runtime_error(std::string("cannot attach a virtual controller: ") + SDL_GetError());
    }
    mJoystick = SDL_JoystickOpen(index);
    if (mJoystick == nullptr)
    {
        throw std::runtime_error(std::string("cannot open the virtual controller: ") + SDL_GetError());
    }
    mInstance = SDL_JoystickInstanceID(mJoystick);
    mPlugged = true;
}

VirtualController::~VirtualController()
{
    // Unplug does nothing the second time, so a controller a test already unplugged is not
    // detached twice.
    Unplug();
    SDL_JoystickClose(mJoystick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualController::SetAxis(int axis, Sint16 value)
{
    SDL_JoystickSetVirtualAxis(mJoystick, axis, value);
}

void VirtualController::SetButton(int button, bool down)
{
    SDL_JoystickSetVirtualButton(mJoystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualController::Unplug()
{
    if (!mPlugged)
    {
        return;
    }
    // Detaching needs the current device index, so the index holding this instance is looked up.
    // If none does, nothing is detached and the controller is still marked unplugged.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
    {
        if (SDL_JoystickGetDeviceInstanceID(index) == mInstance)
        {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
    mPlugged = false;
}

bool VirtualController::HasRealControllers()
{
    StartJoysticks();
    int real = 0;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
    {
        // Virtual devices, including any a test attached, are not counted.
        real += SDL_JoystickIsVirtual(index) ? 0 : 1;
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return real > 0;
}
} // namespace TestSupport
