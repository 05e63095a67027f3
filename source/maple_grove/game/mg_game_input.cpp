/*
 * Passes the game's keyboard and mouse queries to the application input layer, and adds vector
 * forms of the mouse calls that convert between integer pixels and floats.
 */
#include "maple_grove/game/mg_game_input.hpp"

#include "maple_grove/application/mg_input.hpp"

#include <cmath>

namespace MapleGrove::Game::Input
{
bool IsKeyPressed(Application::Key const& key)
{
    return Application::Input::IsKeyPressed(key);
}

bool IsKeyReleased(Application::Key const& key)
{
    return Application::Input::IsKeyReleased(key);
}

bool IsKeyDown(Application::Key const& key)
{
    return Application::Input::IsKeyDown(key);
}

void GetMousePosition(int* x, int* y)
{
    Application::Input::GetMousePosition(x, y);
}

bool GetMouseMovement(int* dx, int* dy)
{
    return Application::Input::GetMouseMovement(dx, dy);
}

void SetMousePosition(int x, int y)
{
    Application::Input::SetMousePosition(x, y);
}

Math::Vector2 GetMousePosition()
{
    // Zero before the call, so the vector is defined even if the platform writes nothing.
    int x = 0;
    int y = 0;
    Application::Input::GetMousePosition(&x, &y);
    return Math::Vector2(static_cast<float>(x), static_cast<float>(y));
}

Math::Vector2 GetMouseMovement()
{
    int dx = 0;
    int dy = 0;
    // The platform's bool result is dropped here; callers that need it use the pointer form.
    Application::Input::GetMouseMovement(&dx, &dy);
    return Math::Vector2(static_cast<float>(dx), static_cast<float>(dy));
}

void SetMousePosition(Math::Vector2 const& position)
{
    // Rounds 10.5 to 11 and -10.5 to -11.
    Application::Input::SetMousePosition(static_cast<int>(std::lround(position.x)),
                                         static_cast<int>(std::lround(position.y)));
}
} // namespace MapleGrove::Game::Input
