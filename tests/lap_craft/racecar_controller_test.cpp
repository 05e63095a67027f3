// The controller state a car reads: clamped setters, button edges, resets, and the player's controller fed
// through real input actions by keys and by a virtual game controller.

#include "lap_craft/racecar_controller_interface.hpp"

#include "game_support/racecar_controller_model.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "support/test_support.hpp"
#include "support/virtual_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using namespace MapleGrove::Application;
using LapCraft::NullRacecarController;
using LapCraft::PlayerRacecarController;
using LapCraft::RacecarControllerInterface;
using LapCraft::RacecarInputActions;
using namespace GameTestSupport;

// A controller whose buttons the test holds down or lets go; the next update reads them.
class ScriptedController : public RacecarControllerInterface
{
public:
    void Hold(MapleGrove::uint8 button, bool isDown) { held[button] = isDown; }

    int resets = 0;

protected:
    void OnResetControls() override { ++resets; }
    void OnUpdateControls() override
    {
        for (MapleGrove::uint8 button = 0; button < 32; ++button)
        {
            SetActionButton(button, held[button]);
        }
    }

private:
    bool held[32] = {};
};

TEST(RacecarControllerTest, NewControllerIsCentredAndReleased)
{
    NullRacecarController controller;
    // The centre is stored as 32767 of 0..65535, so the percentage reads 32767/65535*2-1 =
    // -1/65535, about -0.0000153. That is just left of zero, not exactly 0.
    EXPECT_NEAR(-0.0000153f, controller.GetSteeringPercentage(), 1e-7f);
    EXPECT_LT(controller.GetSteeringPercentage(), 0.0f);
    EXPECT_EQ(32767, SteeringValue(controller));
    EXPECT_FLOAT_EQ(0.0f, controller.GetThrottlePercentage());
    EXPECT_FLOAT_EQ(0.0f, controller.GetBrakePercentage());
    EXPECT_FLOAT_EQ(0.0f, controller.GetClutchPercentage());
    EXPECT_FLOAT_EQ(0.0f, controller.GetHandbrakePercentage());
}

TEST(RacecarControllerTest, SettersClampToTheirRanges)
{
    // One input is fed to all five setters. Each case gives the stored steering value (0..65535,
    // centre 32767) and pedal value (0..255) expected back.
    struct Case
    {
        float percentage;
        int steering;
        int pedal;
    };
    // The expected values match truncation: 0.5 steers to (1.5/2)*65535 = 49151.25, stored as
    // 49151, and pedals to 127.5, stored as 127; -0.1 steers to 0.45*65535 = 29490.75, stored as
    // 29490. Out-of-range and infinite inputs clamp to the ends, and NaN reads as the low end for
    // both.
    const Case cases[] = {
        {0.0f, 32767, 0},  {-1.0f, 0, 0}, {1.0f, 65535, 255}, {2.0f, 65535, 255},     {0.5f, 49151, 127},
        {-0.1f, 29490, 0}, {-5.0f, 0, 0}, {NAN, 0, 0},        {INFINITY, 65535, 255},
    };
    for (const Case& entry : cases)
    {
        // Each case gets a fresh controller, so one case's clamped state cannot carry into the
        // next.
        NullRacecarController controller;
        controller.SetSteeringPercentage(entry.percentage);
        controller.SetThrottlePercentage(entry.percentage);
        controller.SetBrakePercentage(entry.percentage);
        controller.SetClutchPercentage(entry.percentage);
        controller.SetHandbrakePercentage(entry.percentage);
        EXPECT_EQ(entry.steering, SteeringValue(controller)) << entry.percentage;
        EXPECT_EQ(entry.pedal, PedalValue(controller.GetThrottlePercentage())) << entry.percentage;
        EXPECT_EQ(entry.pedal, PedalValue(controller.GetBrakePercentage())) << entry.percentage;
        EXPECT_EQ(entry.pedal, PedalValue(controller.GetClutchPercentage())) << entry.percentage;
        EXPECT_EQ(entry.pedal, PedalValue(controller.GetHandbrakePercentage())) << entry.percentage;
    }
}

TEST(RacecarControllerTest, ButtonIsPressedOnlyInTheUpdateItWentDown)
{
    ScriptedController controller;
    controller.Hold(3, true);
    // This is the first update after the hold, so the button reads as down and pressed, since it
    // was up in the previous update.
    controller.UpdateControls();
    EXPECT_TRUE(controller.IsActionButtonDown(3));
    EXPECT_TRUE(controller.IsActionButtonPressed(3));
    EXPECT_FALSE(controller.IsActionButtonDown(2));

    // The input has not changed, so the button stays down but the press edge is gone.
    controller.UpdateControls();
    EXPECT_TRUE(controller.IsActionButtonDown(3));
    EXPECT_FALSE(controller.IsActionButtonPressed(3));

    controller.Hold(3, false);
    controller.Hold(31, true);
    controller.UpdateControls();
    EXPECT_FALSE(controller.IsActionButtonDown(3));
    EXPECT_TRUE(controller.IsActionButtonPressed(31));
    // A button index outside 0..31 reads as not down.
    EXPECT_FALSE(controller.IsActionButtonDown(32)) << "there are only 32 buttons";
}

TEST(RacecarControllerTest, ResetKeepsHeldButtonsUnlessAskedToClearThem)
{
    ScriptedController controller;
    controller.Hold(2, true);
    // These are set directly before the update; ScriptedController's update writes only buttons,
    // so these values last until the reset.
    controller.SetThrottlePercentage(1.0f);
    controller.SetSteeringPercentage(1.0f);
    controller.UpdateControls();

    // A reset without clearing recentres steering and zeros the pedals, keeps the button state,
    // and calls OnResetControls once.
    controller.ResetControls(false);
    EXPECT_EQ(1, controller.resets);
    EXPECT_EQ(32767, SteeringValue(controller));
    EXPECT_FLOAT_EQ(0.0f, controller.GetThrottlePercentage());
    EXPECT_TRUE(controller.IsActionButtonDown(2));
    // Button 2 was already down before the reset, so this update sees no up-to-down edge.
    controller.UpdateControls();
    EXPECT_FALSE(controller.IsActionButtonPressed(2)) << "held through the restart";

    // Clearing drops button 2 to up, so holding it again reads as a fresh press.
    controller.ResetControls(true);
    EXPECT_FALSE(controller.IsActionButtonDown(2));
    controller.Hold(2, true);
    controller.UpdateControls();
    EXPECT_TRUE(controller.IsActionButtonPressed(2));
}

TEST(RacecarControllerTest, NullControllerNeverMoves)
{
    NullRacecarController controller;
    // Resets alternate between clearing and keeping buttons. The null controller's update sets
    // nothing, so its state stays at the reset values.
    for (int update = 0; update < 10; ++update)
    {
        controller.UpdateControls();
        controller.ResetControls(update % 2 == 0);
    }
    EXPECT_EQ(32767, SteeringValue(controller));
    EXPECT_FLOAT_EQ(0.0f, controller.GetThrottlePercentage());
    EXPECT_FLOAT_EQ(0.0f, controller.GetBrakePercentage());
    EXPECT_FALSE(controller.IsActionButtonDown(0));
}

// Keys go into the shared keyboard state as the platform layer puts them there; one simulate pass of the
// input actions and one controller update make a step.
class PlayerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This clears any shared input state an earlier test may have left and starts a frame
        // before any key is sent.
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
    }
    // Clearing again here stops keys held at the end of a test from reaching the next one.
    void TearDown() override { mgImplementation::ResetInputState(); }

    // The input actions are advanced by a 0.01 second step first, then the controller reads what
    // that pass produced.
    static void Step(RacecarControllerInterface& controller)
    {
        mgImplementation::SimulateInputActions(0.01f);
        controller.UpdateControls();
    }
};

TEST_F(PlayerControllerTest, KeysRampTheSteeringAndPedalsStepByStep)
{
    PlayerRacecarController controller;
    // These expected levels are advanced by Ramp alongside the controller and compared against it
    // at every step, in fixed-point form.
    float throttle = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    // W held for 60 steps, LeftArrow from step 20 to 40, D from step 25 on.
    for (int step = 0; step < 80; ++step)
    {
        const bool throttleDown = step < 60;
        const bool leftDown = step >= 20 && step < 40;
        // From step 25 to 39 both steering directions are held, so the expected steering combines
        // a left and a right level at once.
        const bool rightDown = step >= 25;
        (throttleDown ? mgImplementation::OnPressKey : mgImplementation::OnReleaseKey)(kW);
        (leftDown ? mgImplementation::OnPressKey : mgImplementation::OnReleaseKey)(kLeftArrow);
        (rightDown ? mgImplementation::OnPressKey : mgImplementation::OnReleaseKey)(kD);
        Step(controller);

        // Ramp is given the same 0.01 step that Step gave the input actions, so the expected and
        // actual levels advance together.
        throttle = Ramp(throttle, throttleDown, 0.01f);
        left = Ramp(left, leftDown, 0.01f);
        right = Ramp(right, rightDown, 0.01f);
        // ASSERT stops at the first step that differs, so the failure names that step rather than
        // every one after it.
        ASSERT_EQ(FixedPedal(throttle), PedalValue(controller.GetThrottlePercentage())) << "step " << step;
        ASSERT_EQ(FixedSteering(left, right), SteeringValue(controller)) << "step " << step;
        ASSERT_FLOAT_EQ(0.0f, controller.GetBrakePercentage());
    }
    // Fifty additions of 0.02 fall a hair short of 1 in floats; the next step clamps to full lock.
    EXPECT_EQ(65535, SteeringValue(controller)) << "right held long enough reaches full lock";
}

TEST_F(PlayerControllerTest, ClutchHandbrakeAndButtonsFollowTheirKeysAtOnce)
{
    PlayerRacecarController controller;
    mgImplementation::OnPressKey(kLeftControl);
    mgImplementation::OnPressKey(kLeftShift);
    mgImplementation::OnPressKey(kR);
    Step(controller);
    // Clutch and handbrake reach full in a single step, while throttle and steering ramp.
    EXPECT_FLOAT_EQ(1.0f, controller.GetClutchPercentage());
    EXPECT_FLOAT_EQ(1.0f, controller.GetHandbrakePercentage());
    // R maps to action button 2, which reads as pressed in its first step; button 0 is still up.
    EXPECT_TRUE(controller.IsActionButtonPressed(2));
    EXPECT_FALSE(controller.IsActionButtonDown(0));

    // A is both steer left and action button 0.
    mgImplementation::OnPressKey(kA);
    Step(controller);
    EXPECT_TRUE(controller.IsActionButtonPressed(0));
    // R is still held, so button 2 is down but no longer a new press.
    EXPECT_FALSE(controller.IsActionButtonPressed(2));
    // One step of ramp is enough to move steering past -0.01 to the left.
    EXPECT_LT(controller.GetSteeringPercentage(), -0.01f);

    mgImplementation::OnReleaseKey(kLeftControl);
    mgImplementation::OnReleaseKey(kR);
    Step(controller);
    // Releasing Left Control drops the clutch to zero in the same step.
    EXPECT_FLOAT_EQ(0.0f, controller.GetClutchPercentage());
    EXPECT_FALSE(controller.IsActionButtonDown(2));
}

TEST_F(PlayerControllerTest, ResetDropsTheRampBackToZero)
{
    PlayerRacecarController controller;
    // Up Arrow drives the throttle, as W does in the earlier test.
    mgImplementation::OnPressKey(kUpArrow);
    float level = 0.0f;
    for (int step = 0; step < 10; ++step)
    {
        Step(controller);
        level = Ramp(level, true, 0.01f);
    }
    EXPECT_EQ(FixedPedal(level), PedalValue(controller.GetThrottlePercentage()));
    // The reset zeros the throttle even though Up Arrow is still held.
    controller.ResetControls(false);
    EXPECT_FLOAT_EQ(0.0f, controller.GetThrottlePercentage());
    Step(controller);
    // The ramp restarts from zero, so one 0.01 step after the reset gives 0.02, the same as from a
    // fresh start.
    EXPECT_EQ(FixedPedal(0.02f), PedalValue(controller.GetThrottlePercentage()));
}

TEST_F(PlayerControllerTest, NewActionsReplaceTheDefaultBindings)
{
    PlayerRacecarController controller;
    // Default-constructed actions carry no bindings; only the throttle and button 2 get one here.
    RacecarInputActions actions;
    actions.mThrottle.AddBinding(kT);
    actions.mActionButtons[2].AddBinding(kB);
    // SetInputActions replaces every default binding; 0.1 is the deadzone argument, as in the
    // deadzone test.
    controller.SetInputActions(actions, 0.1f);

    mgImplementation::OnPressKey(kW);
    mgImplementation::OnPressKey(kLeftControl);
    Step(controller);
    EXPECT_FLOAT_EQ(0.0f, controller.GetThrottlePercentage()) << "W is no longer bound";
    EXPECT_FLOAT_EQ(0.0f, controller.GetClutchPercentage()) << "the clutch is left unbound";

    // The curve power does not shape a key's ramp.
    mgImplementation::OnPressKey(kT);
    mgImplementation::OnPressKey(kB);
    Step(controller);
    // T ramps as W did under the defaults, with one step giving 0.02.
    EXPECT_EQ(FixedPedal(0.02f), PedalValue(controller.GetThrottlePercentage()));
    EXPECT_TRUE(controller.IsActionButtonPressed(2));
}

TEST_F(PlayerControllerTest, DeadzoneAboveFourTenthsIsReported)
{
    struct Case
    {
        float deadzone;
        bool reported;
    };
    // These are the boundary cases: 0.4 itself and 0 pass silently, while 0.41 is reported once.
    for (const Case& entry : {Case{0.4f, false}, Case{0.0f, false}, Case{0.41f, true}})
    {
        // The recorder is made before the controller so it catches the report from
        // SetInputActions. A fresh one per case keeps the counts from adding up.
        TestSupport::ErrorRecorder errors;
        PlayerRacecarController controller;
        controller.SetInputActions(RacecarInputActions(), entry.deadzone);
        ASSERT_EQ(entry.reported ? 1u : 0u, errors.messages.size()) << entry.deadzone;
        if (entry.reported)
        {
            EXPECT_EQ("This doesn't seem like a reasonable deadzone.", errors.messages[0]);
        }
    }
}

class PlayerControllerAxisTest : public PlayerControllerTest
{
protected:
    void SetUp() override
    {
        PlayerControllerTest::SetUp();
        // The test needs the virtual gamepad to be the only connected device, which the later
        // connect count checks.
        if (TestSupport::VirtualController::HasRealControllers())
        {
            GTEST_SKIP() << "this machine has controllers of its own";
        }
    }
    void TearDown() override
    {
        // This releases the virtual gamepad so later tests start with no connected devices.
        MapleGrove::System::Unstable::theInputDeviceManager.DisconnectFromDevices();
        PlayerControllerTest::TearDown();
    }
};

TEST_F(PlayerControllerAxisTest, SticksGoThroughTheDeadzoneAndCurve)
{
    using MapleGrove::System::Unstable::theInputDeviceManager;
    TestSupport::VirtualController gamepad(3, 0);
    // Axis 0 starts centred and axis 1 at its lowest raw value, where the trigger rests.
    gamepad.SetAxis(0, 0);
    gamepad.SetAxis(1, -32768);
    // Exactly one device must connect: the virtual gamepad.
    ASSERT_EQ(1, theInputDeviceManager.ConnectWithDevices());
    theInputDeviceManager.PollInputDevices();

    // One stick steers both ways; a trigger that rests at 0 is the throttle.
    RacecarInputActions actions;
    // Left and right steering share axis 0; the direction of deflection decides which of them
    // reads non-zero.
    actions.mSteerLeft.AddAnalogBinding(0, 0, false);
    actions.mSteerRight.AddAnalogBinding(0, 0, false);
    actions.mThrottle.AddAnalogBinding(0, 1, false);
    PlayerRacecarController controller;
    controller.SetInputActions(actions, 0.125f);

    struct Case
    {
        Sint16 stick;
        Sint16 trigger;
        float left;  // after the dead zone 0.25..0.96 and the square root
        float right; // likewise
        float throttle;
    };
    // Worked example: 16384/65535 is about 0.25001, doubled 0.50002. Then 1 - 0.50002 - 0.25 =
    // 0.24998, divided by 0.71 is about 0.3521, and the square root is about 0.5934 to the left.
    const float halfLeft = std::sqrt((1.0f - 2.0f * (16384.0f / 65535.0f) - 0.25f) / 0.71f);
    // In the third case the trigger at raw 0 maps to 32768/65535, about 0.50001; minus 0.125 is
    // 0.37501, divided by 0.855 is about 0.4386, with a root of about 0.6623. In the last case raw
    // -28000 maps to 4768/65535, about 0.073, which is below 0.125. Stick 2000 is about 0.061 of
    // full deflection, below 0.25.
    const Case cases[] = {
        {-16384, -32768, halfLeft, 0.0f, 0.0f},
        {-32768, 32767, 1.0f, 0.0f, 1.0f},
        {32767, 0, 0.0f, 1.0f, std::sqrt((32768.0f / 65535.0f - 0.125f) / 0.855f)},
        // Inside the dead zone: a stick barely off centre and a trigger barely pressed do nothing.
        {2000, -28000, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& entry : cases)
    {
        gamepad.SetAxis(0, entry.stick);
        gamepad.SetAxis(1, entry.trigger);
        // Polling after setting the axes lets the input actions read the new values in the
        // following Step.
        theInputDeviceManager.PollInputDevices();
        Step(controller);
        // A tolerance of one unit of the fixed-point value absorbs float rounding through the
        // curve.
        EXPECT_NEAR(FixedSteering(entry.left, entry.right), SteeringValue(controller), 1)
            << entry.stick << " " << entry.trigger;
        EXPECT_NEAR(FixedPedal(entry.throttle), PedalValue(controller.GetThrottlePercentage()), 1)
            << entry.stick << " " << entry.trigger;
    }
}
} // namespace
