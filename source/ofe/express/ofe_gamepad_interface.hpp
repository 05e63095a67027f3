#pragma once
// A small game pad for the engine's ready-made cameras: six axes (0 and 1 the first stick, 2 and 3 the second,
// 4 and 5 the left and right triggers) and eight buttons with edge tests, filled once a frame by an
// implementation.
#include "maple_grove/core/mg_defines.hpp"

#include <array>

namespace OrchidForge::Express
{
class GamepadControllerInterface
{
public:
    using ControllerAxis = MapleGrove::uint8;
    using ControllerButton = MapleGrove::uint8;
    static constexpr ControllerAxis kAxisCount = 6;
    static constexpr ControllerButton kButtonCount = 8;

    GamepadControllerInterface() = default;
    virtual ~GamepadControllerInterface() = default;

    // Keeps every button's state for the edge tests, then lets the implementation fill the pad. Once a frame,
    // before the pad is read.
    void Update(float deltaTime);

    // 0 when the dead zone is greater than the value's magnitude (a magnitude equal to it passes).
    float GetAxisValue(ControllerAxis const& axis, float deadZone) const;
    bool IsButtonDown(ControllerButton const& button) const;
    // Down now and not at the previous update.
    bool IsButtonPressed(ControllerButton const& button) const;
    // Up now and down at the previous update.
    bool IsButtonReleased(ControllerButton const& button) const;

    void SetAxisValue(ControllerAxis const& axis, float value);
    void SetButtonDown(ControllerButton const& button, bool down);

protected:
    virtual void OnUpdateController(float deltaTime) = 0;

private:
    static bool IsValidAxis(ControllerAxis const& axis);
    static bool IsValidButton(ControllerButton const& button);

    std::array<float, kAxisCount> mAxes{};
    std::array<bool, kButtonCount> mButtonsDown{};
    std::array<bool, kButtonCount> mButtonsWereDown{};
};
} // namespace OrchidForge::Express
