/*
 * Keeps the pad's axes and buttons and checks each index against the axis or button count,
 * reporting an error and reading 0 or false when it is out of range. Update copies the current
 * buttons into the previous set before the implementation refills them, so the pressed and
 * released tests compare this frame's state with the last one's.
 */
#include "ofe/express/ofe_gamepad_interface.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <cmath>

namespace OrchidForge::Express
{
bool GamepadControllerInterface::IsValidAxis(ControllerAxis const& axis)
{
    if (axis >= kAxisCount)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "ofexExternalError: Expected axis to be within range.");
        return false;
    }
    return true;
}

bool GamepadControllerInterface::IsValidButton(ControllerButton const& button)
{
    if (button >= kButtonCount)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "ofexExternalError: Expected button to be within range.");
        return false;
    }
    return true;
}

void GamepadControllerInterface::Update(float deltaTime)
{
    // Copying after the fill would make the two sets equal, so no press or release would ever be
    // seen.
    mButtonsWereDown = mButtonsDown;
    OnUpdateController(deltaTime);
}

float GamepadControllerInterface::GetAxisValue(ControllerAxis const& axis, float deadZone) const
{
    if (!IsValidAxis(axis))
    {
        return 0.0f;
    }
    const float value = mAxes[axis];
    // With a dead zone of 0.2, a value of -0.15 reads 0.
    return deadZone > std::fabs(value) ? 0.0f : value;
}

bool GamepadControllerInterface::IsButtonDown(ControllerButton const& button) const
{
    // The range check comes first, so an out-of-range index never reaches the array.
    return IsValidButton(button) && mButtonsDown[button];
}

bool GamepadControllerInterface::IsButtonPressed(ControllerButton const& button) const
{
    return IsValidButton(button) && mButtonsDown[button] && !mButtonsWereDown[button];
}

bool GamepadControllerInterface::IsButtonReleased(ControllerButton const& button) const
{
    return IsValidButton(button) && !mButtonsDown[button] && mButtonsWereDown[button];
}

void GamepadControllerInterface::SetAxisValue(ControllerAxis const& axis, float value)
{
    // An out-of-range axis reports an error and leaves every value as it was.
    if (IsValidAxis(axis))
    {
        mAxes[axis] = value;
    }
}

void GamepadControllerInterface::SetButtonDown(ControllerButton const& button, bool down)
{
    if (IsValidButton(button))
    {
        mButtonsDown[button] = down;
    }
}
} // namespace OrchidForge::Express
