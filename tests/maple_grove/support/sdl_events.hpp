#pragma once
// Keyboard and mouse events made up as SDL delivers them, for tests that feed the framework's input as the
// realtime loop does.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

namespace TestSupport
{
inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event MotionEvent(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A press or release of any button, with no place.
inline SDL_Event ButtonEvent(Uint32 type, Uint8 button)
{
    SDL_Event event = {};
    event.type = type;
    event.button.button = button;
    return event;
}

// The left button at the pointer's place, as the platform reports it.
inline SDL_Event LeftButtonEvent(Uint32 type, int x = 0, int y = 0)
{
    SDL_Event event = ButtonEvent(type, SDL_BUTTON_LEFT);
    event.button.x = x;
    event.button.y = y;
    return event;
}
} // namespace TestSupport
