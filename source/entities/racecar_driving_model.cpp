// The car's driving model: every fixed step the car reads its controller and sets the car body's velocity and a
// small yaw itself; the physics world then integrates, collides and suspends the body as usual.

#include "entities/racecar_entity.hpp"
#include "entities/racecar_tuning.hpp"
#include "renderer/racecar_audio.hpp"

#include "lap_craft/racecar_controller_interface.hpp"
#include "maple_grove/math/mg_angle.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <algorithm>
#include <cmath>

using namespace RacecarTuning;
using MapleGrove::Game::GameTimer;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// The action button that asks for a reset.
constexpr MapleGrove::uint8 kResetButton = 2;

// Near-zero vectors give zero, so a stopped car has no direction of travel.
Vector3 NormalizedOrZero(Vector3 const& vector)
{
    const float length = vector.Magnitude();
    return length > kTolerance ? vector / length : Vector3();
}

// A turn by the angle about the car's own up axis; a positive angle turns its forward (-z) towards +x.
Matrix4 YawRotation(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Matrix4(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
}
} // namespace

void RacecarEntity::SimulateWhilePaused()
{
    LapCraft::RacecarControllerInterface& controller = mPhysicalRacecar.GetController();
    // Controls are read and a reset request is noted even while paused; the request is only
    // flagged here.
    controller.UpdateControls();
    if (controller.IsActionButtonPressed(kResetButton))
    {
        mResetRequested = true;
    }
}

void RacecarEntity::OnSimulate()
{
    // This runs first, so the controls are fresh for the rest of the step.
    SimulateWhilePaused();
    PhysicalEntity::OnSimulate();
    mInvulnerableTimer.DecrementStep();

    SimulateFizzics();

    const LapCraft::RacecarControllerInterface& controller = mPhysicalRacecar.GetController();
    const Vector3 position = mPhysicalRacecar.GetPosition();
    // The race starts on the first of three signs: throttle, speed, or distance from the start.
    // The launch window opens at that moment.
    if (!mIsRacing && (controller.GetThrottlePercentage() > kRaceStartThrottle ||
                       mPhysicalRacecar.GetLinearVelocity().Magnitude() > kRaceStartSpeed ||
                       (position - mStartPosition).Magnitude() > kRaceStartDistance))
    {
        mIsRacing = true;
        mLaunchTimer = kLaunchWindow;
    }
    if (mIsRacing && !mIsFinished)
    {
        // The race clock counts up without limit until the finish.
        mRaceTimer.IncrementStep(GameTimer::Infinity());
    }

    // The entity's up axis as last matched to the car body.
    const Vector3 worldUp(0, 1, 0);
    const Vector3 carUp = GetObjectToWorldTransform().GetBasis(1);
    const float tilt = MapleGrove::Math::Vector3AngleBetween(&worldUp, &carUp).AsRadians();
    // The car counts as upside down with at most one wheel down and a tilt beyond
    // kUpsideDownAngle. Held for kUpsideDownTime, this costs a life and stands the car up; any
    // other step restarts the count.
    if (mPhysicalRacecar.CountWheelsOnGround() <= 1 && tilt > kUpsideDownAngle)
    {
        if (mUpsideDownTimer.IncrementStep(kUpsideDownTime))
        {
            LoseLifeAndExplodeShell(true);
            mUpsideDownTimer = GameTimer::Zero();
        }
    }
    else
    {
        mUpsideDownTimer = GameTimer::Zero();
    }

    // The raw input, also before the race starts, so the wheels turn at the start line.
    mPhysicalRacecar.SetSteeringAngle(
        MapleGrove::Math::Degrees(controller.GetSteeringPercentage() * kMaximumSteeringAngle));
}

void RacecarEntity::SimulateFizzics()
{
    const LapCraft::RacecarControllerInterface& controller = mPhysicalRacecar.GetController();
    float steering = controller.GetSteeringPercentage();
    float throttle = controller.GetThrottlePercentage();
    float brake = controller.GetBrakePercentage();
    const Vector3 u = mPhysicalRacecar.GetLinearVelocity();

    // Any throttle from 0.2 drives as full throttle until the first release after the start.
    if (!mLaunchTimer.IsZero())
    {
        mLaunchTimer.DecrementStep();
        // A throttle below kLaunchThrottle ends the launch boost for the rest of the race.
        if (throttle < kLaunchThrottle)
        {
            mLaunchTimer = GameTimer::Zero();
        }
        else
        {
            throttle = 1.0f;
        }
    }

    // Speed is compared in miles per hour from here on.
    const float speed = u.Magnitude() * kMetersPerSecondToMilesPerHour;
    const bool isFast = speed >= kSlipSpeed;
    mOilTimer.DecrementStep();
    // The car slips only while the oil timer runs and it is at or above kSlipSpeed.
    const bool isSlipping = !mOilTimer.IsZero() && isFast;
    const float grip = isSlipping ? kOilSlickGrip : 1.0f;

    // Before the start, after the finish or when wrecked, the inputs are zeroed, but grip and the
    // lateral correction below still apply.
    if (!mIsRacing || mIsFinished || mLives == 0)
    {
        steering = throttle = brake = 0.0f;
    }

    Vector3 v = u;
    const Vector3 direction = NormalizedOrZero(u);

    mThrottleCutTimer.DecrementStep();
    if (!mThrottleCutTimer.IsZero() && isFast)
    {
        // Each step removes kThrottleCutSlowDown percent of the velocity; a value of 10 keeps 90%.
        v = v - v * (kThrottleCutSlowDown * 0.01f);
        throttle = 0.0f;
    }

    const Matrix4 carToWorld = mPhysicalRacecar.GetTransform();
    const Vector3 backward = carToWorld.GetBasis(2);
    // Basis 2 is the car's +z, so -(direction . backward) is the forward share of motion, and
    // anything below kBackwards counts as backwards.
    const bool isMovingBackwards = -(direction * backward) < kBackwards;

    // Whether to turn reads the raw input, so a car that has not started still needs it; how far reads the
    // input as the race allows it.
    if (std::fabs(controller.GetSteeringPercentage()) > kMinimumSteering && mPhysicalRacecar.IsOnGround() &&
        std::hypot(v.x, v.z) > kMinimumTurningSpeed)
    {
        // The turn rate grows linearly up to kFullTurnSpeed, so half that speed gives half the
        // yaw. It is reversed when moving backwards.
        const float slowTurn = speed > kFullTurnSpeed ? 1.0f : speed / kFullTurnSpeed;
        const float yaw = steering * kYawRate * (isMovingBackwards ? -1.0f : 1.0f) * slowTurn * kStepSeconds;
        // Multiplying on the left turns the car about its own up axis and keeps its position.
        mPhysicalRacecar.SetTransform(YawRotation(yaw) * carToWorld);
    }

    const int wheelsOnGround = mPhysicalRacecar.CountWheelsOnGround();
    const float reverse = isMovingBackwards ? kReverseFactor : 1.0f;
    // Throttle pushes forward (minus backward) in proportion to the wheels on the ground, so an
    // airborne car gets no push.
    v = v + backward * (-kThrottleAcceleration * wheelsOnGround * grip * throttle * kStepSeconds);
    // Braking pushes along backward, scaled by kReverseFactor once the car already moves
    // backwards.
    v = v + backward * (kBrakeAcceleration * wheelsOnGround * grip * brake * reverse * kStepSeconds);

    if (mIsFinished)
    {
        v = v - v * (kFinishedSlowDown * 0.01f);
    }
    // Lifting off the throttle below kDriftEndThrottle ends a drift.
    if (throttle < kDriftEndThrottle)
    {
        mIsDrifting = false;
    }

    if (!isSlipping)
    {
        // This is the horizontal direction at right angles to the car's length.
        const Vector3 side = NormalizedOrZero(Vector3(backward.z, 0, -backward.x));
        const float limit = mIsDrifting ? kDriftLateral : kGripLateral;
        const float lateral = side * v;
        // A lateral speed above the threshold starts a drift and one below it ends a drift;
        // exactly at the threshold the state is kept.
        if (std::fabs(lateral) > kDriftThreshold)
        {
            mIsDrifting = true;
        }
        else if (std::fabs(lateral) < kDriftThreshold)
        {
            mIsDrifting = false;
        }
        // At most the limit of sideways speed is removed each step: a lateral speed of 3 with a
        // limit of 1 leaves 2, which is what lets a drift slide.
        v = v - side * std::clamp(lateral, -limit, limit);
    }

    LeaveSkidMarksAndOilMarks(NormalizedOrZero(v), mIsDrifting, isSlipping);

    mVelocity = v;
    mPhysicalRacecar.SetLinearVelocity(v);
    // The wheels never push the car themselves.
    mPhysicalRacecar.SetTireFriction(0.0f, 0.0f);
    // Oil lowers both dampings by the grip factor; with no wheel down, a fixed angular damping is
    // used instead.
    mPhysicalRacecar.SetDamping(theRacecarParameters.linearDamping * grip,
                                wheelsOnGround > 0 ? theRacecarParameters.angularDamping * grip
                                                   : kAirborneAngularDamping);

    const Vector3 position = mPhysicalRacecar.GetPosition();
    // The splash plays once until ResetCar clears mHasSplashed.
    if (position.y < kWaterHeight && !mHasSplashed)
    {
        RacecarAudio::PlayOneOff("contact_water", position);
        mHasSplashed = true;
    }

    // Only wheels from index 2 on emit drift smoke, and each is started or stopped only when its
    // state changes.
    for (int rear = 2; rear < kWheelCount; ++rear)
    {
        OrchidForge::ParticleEmitter& smoke = mWheels[rear]->tireDrift;
        if (mIsDrifting && !smoke.IsEmitting())
        {
            smoke.StartEmitter();
        }
        else if (!mIsDrifting && smoke.IsEmitting())
        {
            smoke.StopEmitter();
        }
    }
}

// Returns true only on the step the direction switches. While reversing, a throttle above 0.5 at a
// speed of 0.5 or less switches back at once. Otherwise a brake above 0.5 at a speed below 0.5,
// held longer than kReverseSwitchDelay, switches into reverse.
bool RacecarEntity::SimulateReverseSwitchLogic(LapCraft::RacecarControllerInterface const& controller, float speed)
{
    const float throttle = controller.GetThrottlePercentage();
    if (mIsReversing)
    {
        if (throttle > 0.5f && speed <= 0.5f)
        {
            mIsReversing = false;
            mReverseTimer = GameTimer::Zero();
            return true;
        }
        // In this branch the timer is never advanced; it is only kept while throttle and speed are
        // both above 0.5.
        if (!(throttle > 0.5f && speed > 0.5f))
        {
            mReverseTimer = GameTimer::Zero();
        }
        return false;
    }
    if (speed < 0.5f && controller.GetBrakePercentage() > 0.5f)
    {
        mReverseTimer.IncrementStep(GameTimer::Infinity());
        if (mReverseTimer.GetElapsedTime() > kReverseSwitchDelay.GetElapsedTime())
        {
            mIsReversing = true;
            mReverseTimer = GameTimer::Zero();
            return true;
        }
        return false;
    }
    // Any break in the brake-at-rest condition restarts the delay from zero.
    mReverseTimer = GameTimer::Zero();
    return false;
}
