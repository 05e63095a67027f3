// The development cameras driven by a pad set by hand (and keys and the pointer for the flying camera): the
// dome's circle and ranges, the drone's damping, speed cap, turn limits and target lock, the flying camera's
// keys, reset and mouse look.

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/math/mg_math.hpp"
#include "ofe/express/ofe_dome_camera.hpp"
#include "ofe/express/ofe_drone_camera.hpp"
#include "ofe/express/ofe_flying_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Math::kPi;
using MapleGrove::Math::kTwoPi;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
using OrchidForge::Express::DomeCamera;
using OrchidForge::Express::DroneCamera;
using OrchidForge::Express::FlyingCamera;
using OrchidForge::Express::GamepadControllerInterface;
namespace Keys = MapleGrove::Application;

namespace
{
// Leaves OnUpdateController empty, so whatever SetAxisValue and SetButtonDown write stays in the
// pad until the test changes it, and the cameras read those values as they stand.
class HandPad : public GamepadControllerInterface
{
protected:
    void OnUpdateController(float) override {}
};

// Compares component by component, so a failure names the axis that differs; the default tolerance
// of 0.0001 suits unit directions, and callers widen it where many updates add up rounding error.
void ExpectVector(Vector3 const& expected, Vector3 const& actual, float tolerance = 0.0001f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Returns the angle in degrees; the cosine is clamped to [-1, 1] because rounding can push the dot
// product of nearly parallel vectors just past 1, where acos gives NaN.
float AngleBetween(Vector3 const& a, Vector3 const& b)
{
    const float dot = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.Magnitude() * b.Magnitude());
    return std::acos(MapleGrove::Math::Clamp(dot, -1.0f, 1.0f)) * 180.0f / kPi;
}

TEST(DomeCameraTest, CirclesItsTargetWithinItsRanges)
{
    HandPad pad;
    // The test expects the start height and radius to be the middles of the two ranges: (-2 + 5) /
    // 2 = 1.5 and (1 + 5) / 2 = 3.
    DomeCamera dome(-2.0f, 5.0f, 1.0f, 5.0f);
    EXPECT_FLOAT_EQ(1.5f, dome.GetHeight());
    EXPECT_FLOAT_EQ(3.0f, dome.GetRadius());
    dome.Update(0.1f, pad);
    ExpectVector(Vector3(0.0f, 1.5f, 3.0f), dome.mPosition);
    // At angle zero the camera sits on +Z at (0, 1.5, 3) and looks back at the origin; that
    // offset's length is sqrt(1.5² + 3²) = sqrt(11.25), hence the divisor.
    ExpectVector(Vector3(0.0f, -1.5f, -3.0f) * (1.0f / std::sqrt(11.25f)), dome.mForward);

    // Sets angle 0, height 2 and radius 4 directly, so with the target moved to (1, 0, 0) the
    // position is the target plus (0, 2, 4).
    dome.HackerySetOptions(MapleGrove::Math::Radians(0.0f), 2.0f, 4.0f);
    dome.SetTarget(Vector3(1.0f, 0.0f, 0.0f));
    dome.Update(0.1f, pad);
    ExpectVector(Vector3(1.0f, 2.0f, 4.0f), dome.mPosition);

    // Four seconds of full turn: 2 pi, with the angle kept within +-2 pi throughout.
    pad.SetAxisValue(0, 1.0f);
    for (int update = 0; update < 40; ++update)
    {
        dome.Update(0.1f, pad);
        ASSERT_LE(std::fabs(dome.GetAngle()), kTwoPi);
        // After ten updates one second has passed, a quarter of the turn, and the camera has swung
        // from +Z to +X: target (1, 0, 0) plus radius 4 along X gives (5, 2, 0).
        if (update == 9)
        {
            ExpectVector(Vector3(1.0f + 4.0f, 2.0f, 0.0f), dome.mPosition, 0.001f);
        }
    }
    // Only the sine is checked, so the test holds whether the final angle is 0 or has landed on
    // plus or minus 2 pi.
    EXPECT_NEAR(0.0f, std::sin(dome.GetAngle()), 0.001f);

    pad.SetAxisValue(0, 0.0f);
    pad.SetAxisValue(5, 1.0f);
    pad.SetAxisValue(3, -1.0f);
    // A ten-second update drives both values far past their ranges, so they end on the clamps:
    // height at its maximum 5, radius at its minimum 1.
    dome.Update(10.0f, pad);
    EXPECT_FLOAT_EQ(5.0f, dome.GetHeight());
    EXPECT_FLOAT_EQ(1.0f, dome.GetRadius());
}

class DroneCameraTest : public ::testing::Test
{
protected:
    // Presses a button for one update of no time (a pad filled by hand is written after its Update).
    void Toggle(DroneCamera& drone, GamepadControllerInterface::ControllerButton button)
    {
        pad.Update(0.0f);
        pad.SetButtonDown(button, true);
        drone.Update(0.0f, pad);
        // Updating the pad again before clearing the button lets the release be seen against the
        // pressed state, so the press lasts exactly the one drone update.
        pad.Update(0.0f);
        pad.SetButtonDown(button, false);
    }

    HandPad pad;
};

TEST_F(DroneCameraTest, StartsAboveTheOriginLookingAtIt)
{
    DroneCamera drone;
    // The forward vector points from (10, 15, 10) at the origin, and 10² + 15² + 10² = 425 gives
    // that offset's squared length.
    ExpectVector(Vector3(10.0f, 15.0f, 10.0f), drone.mPosition);
    ExpectVector(Vector3(-10.0f, -15.0f, -10.0f) * (1.0f / std::sqrt(425.0f)), drone.mForward);
    EXPECT_TRUE(drone.IsBoosting());
    EXPECT_FALSE(drone.IsTargetLocked());
}

TEST_F(DroneCameraTest, DampingHoldsTheSpeedFarBelowTheCapAndTheCapFollowsTheBoost)
{
    DroneCamera drone;
    drone.HackerySetOptions(250.0f, 0.7853982f, 0.8f, 5.0f);
    // The drone starts boosting, so one press of button 3 turns the boost off before the unboosted
    // speed is measured.
    Toggle(drone, 3);
    ASSERT_FALSE(drone.IsBoosting());
    drone.mForward = Vector3(0.0f, 0.0f, -1.0f);
    pad.SetAxisValue(1, 1.0f);
    for (int update = 0; update < 60; ++update)
    {
        drone.Update(1.0f / 60.0f, pad);
    }
    // With damping 0.8 the speed settles where the test expects, at (250 / 60) / 0.8 ≈ 5.21, far
    // below the cap of 250.
    EXPECT_NEAR((250.0f / 60.0f) / 0.8f, drone.GetVelocity().Magnitude(), 0.001f);
    EXPECT_LT(drone.GetVelocity().z, 0.0f) << "along the view";

    // Without damping one long update reaches the cap: top speed, times 5 with the boost.
    drone.HackerySetOptions(250.0f, 0.7853982f, 0.0f, 5.0f);
    drone.Update(10.0f, pad);
    EXPECT_FLOAT_EQ(250.0f, drone.GetVelocity().Magnitude());
    // A second press turns the boost back on, and the cap becomes 250 × 5 = 1250.
    Toggle(drone, 3);
    drone.Update(10.0f, pad);
    EXPECT_FLOAT_EQ(1250.0f, drone.GetVelocity().Magnitude());
}

TEST_F(DroneCameraTest, TurnRatesAreLimitedOnlyFromAboveAndTheDeadZonePassesItsEdge)
{
    DroneCamera drone;
    const float turnRate = 7.853982f;
    pad.SetAxisValue(2, 1.0f);
    for (int update = 0; update < 50; ++update)
    {
        drone.Update(0.001f, pad);
    }
    // Fifty updates of a millisecond at full right stick are enough to reach the limit, and the
    // rate stops exactly there.
    EXPECT_FLOAT_EQ(turnRate, drone.GetYawRate());
    pad.SetAxisValue(2, -1.0f);
    for (int update = 0; update < 200; ++update)
    {
        drone.Update(0.001f, pad);
    }
    // Two hundred updates at full left stick carry the rate to five times the limit below zero,
    // and the test expects it there: the limit is applied only to positive rates.
    EXPECT_NEAR(-5.0f * turnRate, drone.GetYawRate(), 0.001f);

    DroneCamera still;
    pad.SetAxisValue(2, 0.0f);
    // A fresh drone isolates axis 4 from the earlier yaw; 0.2 sits inside the dead zone and moves
    // nothing, while 0.25, at its edge, already counts and moves the drone down.
    pad.SetAxisValue(4, 0.2f);
    still.Update(0.1f, pad);
    EXPECT_FLOAT_EQ(0.0f, still.GetVelocity().Magnitude()) << "0.2 is inside the dead zone";
    pad.SetAxisValue(4, 0.25f);
    still.Update(0.1f, pad);
    EXPECT_LT(still.GetVelocity().y, 0.0f) << "0.25 passes it";
}

TEST_F(DroneCameraTest, TheTargetLockFacesTheTargetWhateverTheTurns)
{
    DroneCamera drone;
    drone.SetTarget(Vector3(5.0f, 0.0f, -20.0f));
    Toggle(drone, 2);
    ASSERT_TRUE(drone.IsTargetLocked());
    pad.SetAxisValue(0, 1.0f);
    pad.SetAxisValue(2, 1.0f);
    pad.SetAxisValue(3, -0.7f);
    for (int update = 0; update < 20; ++update)
    {
        drone.Update(0.05f, pad);
        // Checked after every update, not only at the end: with the lock on, forward is the
        // normalized direction from the current position to the target even while axes 0, 2 and 3
        // keep moving and turning the drone.
        ExpectVector(OrchidForge::NormalizedOrZero(Vector3(5.0f, 0.0f, -20.0f) - drone.mPosition), drone.mForward);
    }
}

class FlyingCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Key state is process-wide, so each test starts and ends with no keys held and a fresh
        // frame, and presses cannot leak between tests.
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
    }
    void TearDown() override
    {
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
    }

    HandPad pad;
};

TEST_F(FlyingCameraTest, KeysAndTheStickAddUpAndAreClamped)
{
    FlyingCamera flying;
    flying.SetMovementSpeed(10.0f);
    mgImplementation::OnPressKey(Keys::kW);
    mgImplementation::OnPressKey(Keys::kS);
    // W and S pressed together cancel, so a one-second update leaves the camera at the origin.
    flying.Update(1.0f, pad);
    ExpectVector(Vector3(0.0f, 0.0f, 0.0f), flying.mPosition);

    mgImplementation::OnReleaseKey(Keys::kS);
    pad.SetAxisValue(1, 0.5f);
    // W plus axis 1 at 0.5 would give 1.5; at speed 10 for one second the camera moves exactly 10
    // along -Z, the direction it starts facing.
    flying.Update(1.0f, pad);
    // Move clamps to 1.
    ExpectVector(Vector3(0.0f, 0.0f, -10.0f), flying.mPosition);

    mgImplementation::OnReleaseKey(Keys::kW);
    pad.SetAxisValue(1, 0.0f);
    mgImplementation::OnPressKey(Keys::kD);
    // D strafes along +X: half a second at speed 10 is 5.
    flying.Update(0.5f, pad);
    ExpectVector(Vector3(5.0f, 0.0f, -10.0f), flying.mPosition);
    mgImplementation::OnReleaseKey(Keys::kD);

    // L turns right at half a turn a second; I tilts up.
    mgImplementation::OnPressKey(Keys::kL);
    flying.Update(0.5f, pad);
    // Half a turn a second for half a second is a quarter turn, taking forward from -Z to +X.
    ExpectVector(Vector3(1.0f, 0.0f, 0.0f), flying.mForward);
    mgImplementation::OnReleaseKey(Keys::kL);
    mgImplementation::OnPressKey(Keys::kI);
    flying.Update(0.25f, pad);
    ExpectVector(Vector3(std::sqrt(0.5f), std::sqrt(0.5f), 0.0f), flying.mForward);
    mgImplementation::OnReleaseKey(Keys::kI);

    mgImplementation::OnPressKey(Keys::kAlt);
    mgImplementation::OnPressKey(Keys::kR);
    flying.Update(0.1f, pad);
    // Alt with R resets the view, and the test expects the reset forward to be +Z.
    ExpectVector(Vector3(0.0f, 0.0f, 1.0f), flying.mForward);
}

TEST_F(FlyingCameraTest, APointerHeldRightOfTheCentreKeepsTurningWithoutJumpMouse)
{
    FlyingCamera flying;
    flying.SetJumpMouse(false);
    flying.SetFreeLook(true);
    const Vector2 center = MapleGrove::Graphics::ScreenCenter();
    // With jump mouse off the pointer is not pulled back to the centre, so a pointer held 10
    // pixels to the right keeps turning the view on every update.
    flying.JumpMouseTo(center);
    mgImplementation::UpdateMousePosition(static_cast<int>(center.x) + 10, static_cast<int>(center.y));
    Vector3 before = flying.mForward;
    for (int update = 0; update < 3; ++update)
    {
        flying.Update(0.01f, pad);
        // Each 0.01 s update with that 10-pixel offset turns the view by 4.5 degrees.
        EXPECT_NEAR(4.5f, AngleBetween(before, flying.mForward), 0.01f);
        EXPECT_GT(flying.mForward.x, before.x) << "moving right turns right";
        before = flying.mForward;
    }

    // Pointer below the centre tilts the view down.
    mgImplementation::UpdateMousePosition(static_cast<int>(center.x), static_cast<int>(center.y) + 10);
    flying.Update(0.01f, pad);
    EXPECT_LT(flying.mForward.y, 0.0f);
}
} // namespace
