/*
 * Turns framework keys and pointer actions into SDL events pushed onto the platform's queue, so
 * the event loop handles them as it would real input. A key is found by scanning the
 * scancode-to-key table, and the left mouse button goes out as a pointer move followed by a button
 * event.
 */
#include "implementation/sdl/sdl_input_injection.hpp"

#include "maple_grove/application/mg_input.hpp"

#include <SDL2/SDL.h>

namespace ZingoDash::Implementation
{
bool InjectKey(MapleGrove::Application::Key const& key, bool down)
{
    // Mouse buttons are keys of the framework too, but arrive as button events.
    if (key == MapleGrove::Application::kLeftMouse)
    {
        int x = 0;
        int y = 0;
        // A button event needs a position; the mouse's present spot is used, so the click does not
        // move the pointer.
        SDL_GetMouseState(&x, &y);
        InjectLeftMouse(float(x), float(y), down);
        return true;
    }
    // Linear search of the table; if several scancodes map to the same key, the first one reached
    // is sent.
    for (auto const& [scancode, mapped] : mgImplementation::mgiVirtualCodesToKey)
    {
        if (mapped == key)
        {
            SDL_Event event = {};
            event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
            SDL_PushEvent(&event);
            return true;
        }
    }
    return false;
}

void InjectPointerMove(float x, float y)
{
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Sint32>(x);
    motion.motion.y = static_cast<Sint32>(y);
    SDL_PushEvent(&motion);
}

void InjectLeftMouse(float x, float y, bool down)
{
    // The motion event is queued first, so the pointer is at the click's spot before the button
    // changes.
    InjectPointerMove(x, y);

    SDL_Event button = {};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.x = static_cast<Sint32>(x);
    button.button.y = static_cast<Sint32>(y);
    SDL_PushEvent(&button);
}
} // namespace ZingoDash::Implementation
