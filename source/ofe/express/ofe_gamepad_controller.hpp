#pragma once
// The engine's game pad over framework input actions: any key, controller button or controller axis an action
// can bind drives an axis or a button. A stick axis is built from two halves (two keys, two buttons, or the two
// halves of one analog axis), each with a dead zone around the centre.
#include "ofe/express/ofe_gamepad_interface.hpp"

#include "maple_grove/game/mg_input_action.hpp"

#include <memory>

namespace ofeImplementation
{
struct GamepadControllerData;
}

namespace OrchidForge::Express
{
class GamepadController : public GamepadControllerInterface
{
public:
    // Nothing bound: every axis reads 0 and every button up.
    GamepadController();
    ~GamepadController() override;
    GamepadController(GamepadController const&) = delete;
    GamepadController& operator=(GamepadController const&) = delete;

    // Both halves of the axis take the action; a stick axis then reads the action's analog axis as -1..+1, a
    // trigger axis (4 or 5) keeps the action's own converter and reads its 0..1.
    void SetAxisAction(ControllerAxis const& axis, MapleGrove::Game::InputAction const& action);
    // One action per half, for two keys or two buttons; refused for the triggers.
    void SetAxisAction(ControllerAxis const& axis, MapleGrove::Game::InputAction const& negative,
                       MapleGrove::Game::InputAction const& positive);
    void SetButtonAction(ControllerButton const& button, MapleGrove::Game::InputAction const& action);

protected:
    void OnUpdateController(float deltaTime) override;

private:
    void UseHalfConverters(ControllerAxis const& axis);

    std::unique_ptr<ofeImplementation::GamepadControllerData> mData;
};
} // namespace OrchidForge::Express
