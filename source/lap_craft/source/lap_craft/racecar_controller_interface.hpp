#pragma once
// What a car reads from whoever drives it: a steering position, four pedals and 32 action buttons, refreshed
// once per simulation step. The car never looks at input devices itself.

#include "lap_craft/lap_craft_core.hpp"

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/game/mg_input_action.hpp"

namespace LapCraft
{
class RacecarControllerInterface
{
public:
    // The state exactly as kept, for recorders that must reproduce it bit for bit.
    struct RawState
    {
        MapleGrove::uint32 actionBits = 0;
        MapleGrove::uint16 steering = 0;
        MapleGrove::uint8 throttle = 0;
        MapleGrove::uint8 brake = 0;
        MapleGrove::uint8 clutch = 0;
        MapleGrove::uint8 handbrake = 0;
    };

    // One below the arithmetic middle of 0..65535, so "centred" reads a hair left of 0.
    static constexpr MapleGrove::uint16 kCenterSteeringValue = 0x7FFF;

    RacecarControllerInterface() = default;
    virtual ~RacecarControllerInterface() = 0;

    // Centres the steering and releases the pedals; the buttons are cleared only when asked, so a button
    // held through a restart does not count as a new press.
    void ResetControls(bool clearButtons);
    // Remembers the buttons as they were, then refreshes the state.
    void UpdateControls();

    // -1 full left .. +1 full right.
    float GetSteeringPercentage() const;
    // 0 released .. 1 fully pressed.
    float GetThrottlePercentage() const;
    float GetBrakePercentage() const;
    float GetClutchPercentage() const;
    float GetHandbrakePercentage() const;

    // Values outside the ranges above are clamped to them.
    void SetSteeringPercentage(float percentage);
    void SetThrottlePercentage(float percentage);
    void SetBrakePercentage(float percentage);
    void SetClutchPercentage(float percentage);
    void SetHandbrakePercentage(float percentage);

    // Button index 0..31.
    bool IsActionButtonDown(MapleGrove::uint8 button) const;
    // Down now and up before the latest update.
    bool IsActionButtonPressed(MapleGrove::uint8 button) const;

    RawState GetRawState() const;

protected:
    virtual void OnResetControls() {}
    virtual void OnUpdateControls() = 0;

    void SetActionButton(MapleGrove::uint8 button, bool isDown);
    // Replaces the whole state; the previous buttons stay as the latest update left them.
    void SetRawState(RawState const& state);

private:
    MapleGrove::uint32 mActionBits = 0;
    MapleGrove::uint32 mPreviousActionBits = 0;
    MapleGrove::uint16 mSteeringValue = kCenterSteeringValue;
    MapleGrove::uint8 mThrottleValue = 0;
    MapleGrove::uint8 mBrakeValue = 0;
    MapleGrove::uint8 mClutchValue = 0;
    MapleGrove::uint8 mHandbrakeValue = 0;
};

// The controller of a car nobody drives: it never moves.
class NullRacecarController : public RacecarControllerInterface
{
protected:
    void OnUpdateControls() override {}
};

// The 38 actions a player drives with; the game binds them from the settings.
struct RacecarInputActions
{
    static constexpr int kActionButtonCount = 32;

    MapleGrove::Game::InputAction mSteerLeft;
    MapleGrove::Game::InputAction mSteerRight;
    MapleGrove::Game::InputAction mThrottle;
    MapleGrove::Game::InputAction mBrake;
    MapleGrove::Game::InputAction mClutch;
    MapleGrove::Game::InputAction mHandbrake;
    MapleGrove::Game::InputAction mActionButtons[kActionButtonCount];
};

// Fills the state from the player's actions. Steering, throttle and brake pass through the controller's own
// converters: keys and buttons ramp, axes go through a dead zone and a square-root curve.
class PlayerRacecarController : public RacecarControllerInterface
{
public:
    // Bound to the keyboard: arrows, WASD and the AZERTY letters; clutch and handbrake on the left
    // control and shift keys; action buttons 0, 1 and 2 on A, Z and R.
    PlayerRacecarController();
    // The actions point at this controller's converters: a copy would leave them pointing at the original.
    PlayerRacecarController(PlayerRacecarController const&) = delete;
    PlayerRacecarController& operator=(PlayerRacecarController const&) = delete;

    // Takes over copies of the actions and fits the converters to what each action is bound to; a dead zone
    // above 0.4 is reported.
    void SetInputActions(RacecarInputActions const& actions, float deadzone);

protected:
    void OnResetControls() override;
    void OnUpdateControls() override;

private:
    void AttachConverters();

    RacecarInputActions mInputActions;
    Core::SteeringSignalConverter mSteerLeftConverter;
    Core::SteeringSignalConverter mSteerRightConverter;
    Core::SignalConverter mThrottleConverter;
    Core::SignalConverter mBrakeConverter;
};

// Fits a converter to an axis (the given limits) or to a key or button (0.02 to 0.98).
void SetupAnalogDeadzone(bool isAnalog, Core::SignalConverter& converter, float lower, float upper);
} // namespace LapCraft
