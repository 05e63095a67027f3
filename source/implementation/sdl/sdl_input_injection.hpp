#pragma once
// Input as the player's devices deliver it: events queued with the platform, taken in by the loop before the
// next frame like any real key press or click. Used only by the test hooks.

#include "maple_grove/application/mg_key.hpp"

namespace ZingoDash::Implementation
{
// False for a key the platform has no code for.
bool InjectKey(MapleGrove::Application::Key const& key, bool down);
// Moves the pointer to the window pixel and presses or releases the left button there.
void InjectLeftMouse(float x, float y, bool down);
// Moves the pointer to the window pixel.
void InjectPointerMove(float x, float y);
} // namespace ZingoDash::Implementation
