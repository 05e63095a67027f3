#pragma once
// Keyboard and mouse for game code: the platform's input state, with positions as vectors.

#include "maple_grove/application/mg_key.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace MapleGrove::Game::Input
{
bool IsKeyPressed(Application::Key const& key);
bool IsKeyReleased(Application::Key const& key);
bool IsKeyDown(Application::Key const& key);

void GetMousePosition(int* x, int* y);
bool GetMouseMovement(int* dx, int* dy);
void SetMousePosition(int x, int y);

// Window pixels, origin at the top left, y down.
Math::Vector2 GetMousePosition();
Math::Vector2 GetMouseMovement();
// Each component rounded to the nearest pixel, halves away from zero.
void SetMousePosition(Math::Vector2 const& position);
} // namespace MapleGrove::Game::Input
