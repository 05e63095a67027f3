#include "maple_grove/application/implementation/sdl/mgi_sdl_input_events.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/core/mg_debug.hpp"

namespace mgImplementation
{
namespace
{
using namespace MapleGrove::Application;

// SDL scancodes name physical key positions, as the framework's key codes do, so a binding stays on the same
// key whatever the keyboard layout.
void SetKeyFromScancode(SDL_Scancode const& scancode, bool down)
{
    const auto found = mgiVirtualCodesToKey.find(static_cast<int>(scancode));
    if (found == mgiVirtualCodesToKey.end())
    {
        return;
    }
    if (down)
    {
        OnPressKey(found->second);
    }
    else
    {
        OnReleaseKey(found->second);
    }
}

// The lock states are toggles the system keeps, not keys: they follow the modifier state of every key event.
void FollowLockStates(Uint16 modifiers)
{
    const auto follow = [](Key const& key, bool engaged) { engaged ? OnPressKey(key) : OnReleaseKey(key); };
    follow(kCapsLockModifier, (modifiers & KMOD_CAPS) != 0);
    follow(kNumberLockModifier, (modifiers & KMOD_NUM) != 0);
    follow(kScrollLockModifier, (modifiers & KMOD_SCROLL) != 0);
}

Key KeyForMouseButton(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return kLeftMouse;
    case SDL_BUTTON_RIGHT:
        return kRightMouse;
    default:
        return kMouse3;
    }
}
} // namespace

bool ProcessInputEvent(SDL_Event const& event)
{
    switch (event.type)
    {
    // Modifier keys arrive as key events of their own here, so the either-side modifiers follow them at once
    // rather than with the next other key.
    case SDL_KEYDOWN:
        MapleGrove::Core::Debug::Log("flags: %#010x   keycode: %d\n", static_cast<unsigned int>(event.key.keysym.mod),
                                     static_cast<int>(event.key.keysym.scancode));
        // The lock states first: the event's modifiers are those in force for this very key, which a letter
        // typed with caps lock on reads as it goes down.
        FollowLockStates(event.key.keysym.mod);
        if (event.key.repeat == 0)
        {
            SetKeyFromScancode(event.key.keysym.scancode, true);
            CheckKeyModifiers();
        }
        return true;

    case SDL_KEYUP:
        if (event.key.repeat == 0)
        {
            SetKeyFromScancode(event.key.keysym.scancode, false);
            CheckKeyModifiers();
        }
        FollowLockStates(event.key.keysym.mod);
        return true;

    case SDL_MOUSEBUTTONDOWN:
        OnPressKey(KeyForMouseButton(event.button.button));
        return true;

    case SDL_MOUSEBUTTONUP:
        OnReleaseKey(KeyForMouseButton(event.button.button));
        return true;

    case SDL_MOUSEMOTION:
        // SDL already reports window pixels from the top left with y down: nothing to flip.
        UpdateMousePosition(event.motion.x, event.motion.y);
        return true;

    case SDL_MOUSEWHEEL:
    {
        float notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        {
            notches = -notches;
        }
        const int delta = static_cast<int>(notches * 120.0f);
        UpdateMouseWheelDelta(delta);
        MapleGrove::Core::Debug::Log("Scroll wheel: %d\n", delta);
        return true;
    }

    default:
        return false;
    }
}
} // namespace mgImplementation
