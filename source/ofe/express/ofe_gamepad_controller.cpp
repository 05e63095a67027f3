/*
 * Turns InputActions into the gamepad's axis values and button states. Each axis has two action
 * slots, a negative one and a positive one; for the four stick axes each slot uses its own
 * converter held in private data. OnUpdateController reads every slot and button action once per
 * call and sets the values that the base interface reports. The trigger axes read only their first
 * slot.
 */
#include "ofe/express/ofe_gamepad_controller.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "ofe/implementation/ofe_combined_axis_signal_converter.hpp"

#include <array>

namespace ofeImplementation
{
namespace
{
// Axes 0 to 3 are sticks; axes from 4 up to kAxisCount are triggers.
constexpr int kStickAxisCount = 4;
} // namespace

struct GamepadControllerData
{
    GamepadControllerData()
    {
        for (int axis = 0; axis < kStickAxisCount; ++axis)
        {
            // Every stick axis gets its own pair of converters, built once and owned here.
            negativeConverters[axis] = std::make_unique<CombinedAxisSignalConverter>(0.49f, 0.0f);
            positiveConverters[axis] = std::make_unique<CombinedAxisSignalConverter>(0.51f, 1.0f);
        }
    }

    // One converter per half of each stick axis: a ramp shared between actions would let one held key speed up
    // or hold back another.
    std::array<std::unique_ptr<CombinedAxisSignalConverter>, kStickAxisCount> negativeConverters;
    std::array<std::unique_ptr<CombinedAxisSignalConverter>, kStickAxisCount> positiveConverters;
    // The negative half of axis a at 2a, the positive half at 2a + 1. Declared after the converters they point
    // at, so they go first.
    std::array<MapleGrove::Game::InputAction, 2 * OrchidForge::Express::GamepadControllerInterface::kAxisCount>
        axisActions;
    // One action per button, indexed by button number.
    std::array<MapleGrove::Game::InputAction, OrchidForge::Express::GamepadControllerInterface::kButtonCount>
        buttonActions;
};
} // namespace ofeImplementation

namespace OrchidForge::Express
{
GamepadController::GamepadController() : mData(std::make_unique<ofeImplementation::GamepadControllerData>()) {}

GamepadController::~GamepadController() = default;

void GamepadController::UseHalfConverters(ControllerAxis const& axis)
{
    // Trigger axes get no converter here, so their actions keep the one they came with.
    if (axis < ofeImplementation::kStickAxisCount)
    {
        // The actions hold plain pointers to converters owned by this data, so they stay valid
        // while the controller lives.
        mData->axisActions[2 * axis].SetInputSignalConverter(mData->negativeConverters[axis].get());
        mData->axisActions[2 * axis + 1].SetInputSignalConverter(mData->positiveConverters[axis].get());
    }
}

void GamepadController::SetAxisAction(ControllerAxis const& axis, MapleGrove::Game::InputAction const& action)
{
    // An out-of-range axis is ignored silently, while the two-action overload reports an error for
    // any axis past the sticks.
    if (axis >= kAxisCount)
    {
        return;
    }
    // The same action goes into both halves, and each half then gets its own converter.
    mData->axisActions[2 * axis] = action;
    mData->axisActions[2 * axis + 1] = action;
    UseHalfConverters(axis);
}

void GamepadController::SetAxisAction(ControllerAxis const& axis, MapleGrove::Game::InputAction const& negative,
                                      MapleGrove::Game::InputAction const& positive)
{
    if (axis >= ofeImplementation::kStickAxisCount)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__,
            "ofexExternalError: Expected Left/Right Trigger axis to have a single action; non-combined axis.");
        return;
    }
    mData->axisActions[2 * axis] = negative;
    mData->axisActions[2 * axis + 1] = positive;
    UseHalfConverters(axis);
}

void GamepadController::SetButtonAction(ControllerButton const& button, MapleGrove::Game::InputAction const& action)
{
    if (button < kButtonCount)
    {
        mData->buttonActions[button] = action;
    }
}

// The frame time is not used.
void GamepadController::OnUpdateController(float)
{
    for (ControllerAxis axis = 0; axis < kAxisCount; ++axis)
    {
        const float negative = mData->axisActions[2 * axis].GetAnalogValue();
        const float positive = mData->axisActions[2 * axis + 1].GetAnalogValue();
        // The value is positive minus negative: 0.7 on the negative half and 0 on the positive
        // half give -0.7. Trigger axes get this too, but the loop below overwrites them.
        SetAxisValue(axis, (1.0f - negative) + positive - 1.0f);
    }
    // The triggers read their own 0..1.
    for (ControllerAxis axis = ofeImplementation::kStickAxisCount; axis < kAxisCount; ++axis)
    {
        // Only slot 2a is read, the slot the single-action SetAxisAction fills.
        SetAxisValue(axis, mData->axisActions[2 * axis].GetAnalogValue());
    }
    for (ControllerButton button = 0; button < kButtonCount; ++button)
    {
        // Sets each button's down state from its action for this update.
        SetButtonDown(button, mData->buttonActions[button].IsDown());
    }
}
} // namespace OrchidForge::Express
