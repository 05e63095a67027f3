/*
 * Passes the address to SDL_OpenURL, whose zero return means the desktop accepted it.
 */
#include "core/implementation/sdl/core_sdl_open_url.hpp"

#include <SDL2/SDL_misc.h>

namespace Core::Implementation
{
bool OpenUrlWithDesktop(std::string const& url)
{
    return SDL_OpenURL(url.c_str()) == 0;
}
} // namespace Core::Implementation
