#pragma once
// Reading the window's framebuffer.

#include "maple_grove/core/mg_defines.hpp"

namespace mgImplementation
{
// width x height RGBA bytes of the screen framebuffer, bottom row first, rows tightly packed;
// the framebuffer bound for reading stays bound.
void ReadScreenPixels(int width, int height, MapleGrove::uint8* pixels);
} // namespace mgImplementation
