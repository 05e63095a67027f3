/*
 * Keeps a car's controls as fixed-point integers (16-bit steering, 8-bit pedals, a 32-bit button
 * mask) and converts them to and from the float ranges the car reads. UpdateControls snapshots the
 * buttons and then lets the subclass refill the state through the setters, so a press reads as
 * pressed until the following update. PlayerRacecarController fills the state from input actions
 * whose steering, throttle and brake pass through converters it holds as members. The actions
 * point at those converters, which AttachConverters sets again after every replacement of the
 * actions.
 */
#include "lap_craft/racecar_controller_interface.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace LapCraft
{
using MapleGrove::uint16;
using MapleGrove::uint8;

namespace
{
// 0..1 onto 0..maximum, truncated. Below 0 gives 0, above 1 the maximum; NaN, which no comparison would
// catch, gives 0 rather than an undefined conversion.
template <typename T> T ToFixedScale(float percentage, T maximum)
{
    // Values are truncated: 0.5 of 255 is 127.5 and stores 127.
    if (!(percentage > 0.0f))
    {
        return 0;
    }
    return static_cast<T>(std::min(percentage, 1.0f) * static_cast<float>(maximum));
}

constexpr float kMaximumDeadzone = 0.4f;
// Limits for an action on a key or button, whose ramp runs the whole 0..1.
constexpr float kDigitalLowerLimit = 0.02f;
constexpr float kDigitalUpperLimit = 0.98f;
// The steering top limit sits below the digital one, so a stick half reaches 1 above 0.96. A curve
// power of 0.5 is a square root.
constexpr float kSteeringUpperLimit = 0.96f;
constexpr float kPedalLowerLimit = 0.125f;
constexpr float kCurvePower = 0.5f;
} // namespace

RacecarControllerInterface::~RacecarControllerInterface() = default;

void RacecarControllerInterface::ResetControls(bool clearButtons)
{
    // Both masks are cleared, so after the next update a button still held reads as a fresh press,
    // because the snapshot then holds nothing.
    if (clearButtons)
    {
        mActionBits = 0;
        mPreviousActionBits = 0;
    }
    mSteeringValue = kCenterSteeringValue;
    mThrottleValue = 0;
    mBrakeValue = 0;
    mClutchValue = 0;
    mHandbrakeValue = 0;
    OnResetControls();
}

void RacecarControllerInterface::UpdateControls()
{
    // The snapshot must come before OnUpdateControls. Taken after it, the previous and current
    // masks would match and IsActionButtonPressed would never be true.
    mPreviousActionBits = mActionBits;
    OnUpdateControls();
}

float RacecarControllerInterface::GetSteeringPercentage() const
{
    // 0 gives -1 and 65535 gives +1; the centre value 32767 gives about -0.0000153.
    return static_cast<float>(mSteeringValue) / 65535.0f * 2.0f - 1.0f;
}

float RacecarControllerInterface::GetThrottlePercentage() const
{
    return static_cast<float>(mThrottleValue) / 255.0f;
}

float RacecarControllerInterface::GetBrakePercentage() const
{
    return static_cast<float>(mBrakeValue) / 255.0f;
}

float RacecarControllerInterface::GetClutchPercentage() const
{
    return static_cast<float>(mClutchValue) / 255.0f;
}

float RacecarControllerInterface::GetHandbrakePercentage() const
{
    return static_cast<float>(mHandbrakeValue) / 255.0f;
}

void RacecarControllerInterface::SetSteeringPercentage(float percentage)
{
    // -1 maps to 0 and +1 to 65535. 0 maps to 32767.5, which truncates to 32767, the centre value.
    mSteeringValue = ToFixedScale<uint16>(percentage * 0.5f + 0.5f, 65535);
}

void RacecarControllerInterface::SetThrottlePercentage(float percentage)
{
    mThrottleValue = ToFixedScale<uint8>(percentage, 255);
}

void RacecarControllerInterface::SetBrakePercentage(float percentage)
{
    mBrakeValue = ToFixedScale<uint8>(percentage, 255);
}

void RacecarControllerInterface::SetClutchPercentage(float percentage)
{
    mClutchValue = ToFixedScale<uint8>(percentage, 255);
}

void RacecarControllerInterface::SetHandbrakePercentage(float percentage)
{
    mHandbrakeValue = ToFixedScale<uint8>(percentage, 255);
}

bool RacecarControllerInterface::IsActionButtonDown(uint8 button) const
{
    // Buttons 32 and above read as up. The check also keeps the shift below the width of the
    // 32-bit mask, beyond which a shift is undefined.
    return button < 32 && (mActionBits >> button & 1u) != 0;
}

bool RacecarControllerInterface::IsActionButtonPressed(uint8 button) const
{
    return IsActionButtonDown(button) && (mPreviousActionBits >> button & 1u) == 0;
}

RacecarControllerInterface::RawState RacecarControllerInterface::GetRawState() const
{
    RawState state;
    state.actionBits = mActionBits;
    state.steering = mSteeringValue;
    state.throttle = mThrottleValue;
    state.brake = mBrakeValue;
    state.clutch = mClutchValue;
    state.handbrake = mHandbrakeValue;
    return state;
}

void RacecarControllerInterface::SetRawState(RawState const& state)
{
    mActionBits = state.actionBits;
    mSteeringValue = state.steering;
    mThrottleValue = state.throttle;
    mBrakeValue = state.brake;
    mClutchValue = state.clutch;
    mHandbrakeValue = state.handbrake;
}

void RacecarControllerInterface::SetActionButton(uint8 button, bool isDown)
{
    const MapleGrove::uint32 bit = 1u << button;
    mActionBits = isDown ? (mActionBits | bit) : (mActionBits & ~bit);
}

// The left converter reads the stick from 0.5 down to 0, the right one from 0.5 up to 1. Until
// SetInputActions runs, the converters keep limits 0 and 1 and stay linear. A and Z each drive
// both a movement action and an action button.
PlayerRacecarController::PlayerRacecarController() : mSteerLeftConverter(0.5f, 0.0f), mSteerRightConverter(0.5f, 1.0f)
{
    using namespace MapleGrove::Application;
    for (Key key : {kLeftArrow, kA, kQ})
    {
        mInputActions.mSteerLeft.AddBinding(key);
    }
    for (Key key : {kRightArrow, kD})
    {
        mInputActions.mSteerRight.AddBinding(key);
    }
    for (Key key : {kUpArrow, kW, kZ})
    {
        mInputActions.mThrottle.AddBinding(key);
    }
    for (Key key : {kDownArrow, kS})
    {
        mInputActions.mBrake.AddBinding(key);
    }
    mInputActions.mClutch.AddBinding(kLeftControl);
    mInputActions.mHandbrake.AddBinding(kLeftShift);
    mInputActions.mActionButtons[0].AddBinding(kA);
    mInputActions.mActionButtons[1].AddBinding(kZ);
    mInputActions.mActionButtons[2].AddBinding(kR);
    AttachConverters();
}

void PlayerRacecarController::SetInputActions(RacecarInputActions const& actions, float deadzone)
{
    // This is only reported; a larger dead zone is still applied.
    MapleGrove::Core::Error::TriggerErrorIf(deadzone > kMaximumDeadzone, __FILE__, __LINE__,
                                            "This doesn't seem like a reasonable deadzone.");
    // Bindings, state and converter of every action, in order; the converters are ours again below.
    mInputActions = actions;

    // A half axis spans half the stick, so the dead zone doubles in half-axis units: 0.1 of the
    // stick becomes 0.2.
    SetupAnalogDeadzone(mInputActions.mSteerLeft.IsAnalog(), mSteerLeftConverter, 2.0f * deadzone, kSteeringUpperLimit);
    SetupAnalogDeadzone(mInputActions.mSteerRight.IsAnalog(), mSteerRightConverter, 2.0f * deadzone,
                        kSteeringUpperLimit);
    SetupAnalogDeadzone(mInputActions.mThrottle.IsAnalog(), mThrottleConverter, kPedalLowerLimit, kDigitalUpperLimit);
    SetupAnalogDeadzone(mInputActions.mBrake.IsAnalog(), mBrakeConverter, kPedalLowerLimit, kDigitalUpperLimit);
    // All four get the square-root curve whatever they are bound to. A key ramp at 0.5 therefore
    // passes the limits as 0.5 and leaves as about 0.707.
    Core::SignalConverter* const converters[] = {&mSteerLeftConverter, &mSteerRightConverter, &mThrottleConverter,
                                                 &mBrakeConverter};
    for (Core::SignalConverter* converter : converters)
    {
        converter->SetCurvePower(kCurvePower);
    }
    AttachConverters();
}

void PlayerRacecarController::OnResetControls()
{
    // Only the four converted actions ramp, so only their levels are dropped.
    mSteerLeftConverter.Reset();
    mSteerRightConverter.Reset();
    mThrottleConverter.Reset();
    mBrakeConverter.Reset();
}

void PlayerRacecarController::OnUpdateControls()
{
    // The sum works out to right minus left: left 0.6 with right 0 steers -0.6.
    const float left = mInputActions.mSteerLeft.GetAnalogValue();
    const float right = mInputActions.mSteerRight.GetAnalogValue();
    // Both halves held cancel out; neither leaves the steering centred.
    SetSteeringPercentage((1.0f - left) + right - 1.0f);
    SetThrottlePercentage(mInputActions.mThrottle.GetAnalogValue());
    SetBrakePercentage(mInputActions.mBrake.GetAnalogValue());
    // Clutch and handbrake get no converter from this class, so their values arrive exactly as the
    // actions give them.
    SetClutchPercentage(mInputActions.mClutch.GetAnalogValue());
    SetHandbrakePercentage(mInputActions.mHandbrake.GetAnalogValue());
    for (int button = 0; button < RacecarInputActions::kActionButtonCount; ++button)
    {
        SetActionButton(static_cast<uint8>(button), mInputActions.mActionButtons[button].IsDown());
    }
}

void PlayerRacecarController::AttachConverters()
{
    mInputActions.mSteerLeft.SetInputSignalConverter(&mSteerLeftConverter);
    mInputActions.mSteerRight.SetInputSignalConverter(&mSteerRightConverter);
    mInputActions.mThrottle.SetInputSignalConverter(&mThrottleConverter);
    mInputActions.mBrake.SetInputSignalConverter(&mBrakeConverter);
}

void SetupAnalogDeadzone(bool isAnalog, Core::SignalConverter& converter, float lower, float upper)
{
    if (isAnalog)
    {
        converter.SetDeadzone(lower, upper);
    }
    else
    {
        converter.SetDeadzone(kDigitalLowerLimit, kDigitalUpperLimit);
    }
}
} // namespace LapCraft
