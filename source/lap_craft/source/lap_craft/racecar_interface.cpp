/*
 * Holds the state all cars share and turns it into wheel poses for readers. Simulate hands off to
 * the pure virtual OnSimulate, whose base body spins the four wheels by the forward speed and
 * copies the controller's steering onto the front pair. Every wheel query is built from per-axle
 * offsets and radii plus the spin and steering in mWheelAngles, the only per-wheel state. A car
 * without a controller of its own reads one of two function-local null controllers.
 */
#include "lap_craft/racecar_interface.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace LapCraft
{
using MapleGrove::Math::AngleType;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Below this a wheel radius was never set: the spin would divide by (almost) nothing.
constexpr float kSmallestWheelRadius = 0.001f;
// Each OnSimulate call advances the spin as if this many seconds had passed, whatever time really
// elapsed between calls.
constexpr float kFixedStepSeconds = 0.01f;

// The controllers of cars without one of their own. The writable one is shared by every such car, the const
// one only ever read.
NullRacecarController& SharedNullController()
{
    // Function-local static: constructed on first call and kept until program end, so the returned
    // reference never dangles.
    static NullRacecarController controller;
    return controller;
}

NullRacecarController const& ReadOnlyNullController()
{
    // A separate const instance, so the const GetController never gives out the writable one.
    static const NullRacecarController controller;
    return controller;
}

bool IsFrontWheel(Wheel const& wheel)
{
    return wheel == kFrontLeftWheel || wheel == kFrontRightWheel;
}

bool IsLeftWheel(Wheel const& wheel)
{
    return wheel == kFrontLeftWheel || wheel == kRearLeftWheel;
}
} // namespace

RacecarInterface::RacecarInterface(Vector3 const& position) : mMaximumSteeringAngle(MapleGrove::Math::Degrees(45.0f))
{
    mTransform.SetPosition(position);
}

RacecarInterface::~RacecarInterface() = default;

void RacecarInterface::SetTransform(Matrix4 const& transform)
{
    mTransform = transform;
}

void RacecarInterface::SetPosition(Vector3 const& position)
{
    mTransform.SetPosition(position);
}

void RacecarInterface::SetLinearVelocity(Vector3 const& velocity)
{
    mLinearVelocity = velocity;
}

void RacecarInterface::SetAngularVelocity(Vector3 const& velocity)
{
    mAngularVelocity = velocity;
}

void RacecarInterface::Simulate()
{
    // Non-virtual entry point. OnSimulate is pure virtual yet has a body, so each derived car must
    // override it but can still run this base step through RacecarInterface::OnSimulate().
    OnSimulate();
}

void RacecarInterface::OnSimulate()
{
    // Checked before the divisions below. The default radius of 1 passes; a front radius such as
    // 0.0005, which SetWheelRadius accepts, is reported here.
    MapleGrove::Core::Error::TriggerErrorIf(
        mFrontWheelRadius < kSmallestWheelRadius || mRearWheelRadius < kSmallestWheelRadius, __FILE__, __LINE__,
        "Error: The wheel radius is not set. Call SetWheelRadius().");

    // Positive when moving along the car's forward (-z) axis.
    const float forwardSpeed = -(mTransform.GetBasis(2) * mLinearVelocity);
    // Spin per call is speed / radius * step: 20 m/s on a 0.5 m wheel gives 40 rad/s, so 0.4 rad.
    // Reversing gives a negative speed and turns the wheels back.
    const float frontSpin = forwardSpeed / mFrontWheelRadius * kFixedStepSeconds;
    const float rearSpin = forwardSpeed / mRearWheelRadius * kFixedStepSeconds;
    RotateWheels(MapleGrove::Math::Radians(frontSpin), MapleGrove::Math::Radians(rearSpin));

    // Only the front pair follows the controller; rear steering keeps what SetSteeringAngle last
    // gave it. A percentage of 0.5 with the default 45 degrees gives about 0.393 rad.
    const float steering = GetController().GetSteeringPercentage() * mMaximumSteeringAngle.AsRadians();
    mWheelAngles[kFrontLeftWheel].steering = steering;
    mWheelAngles[kFrontRightWheel].steering = steering;
}

RacecarControllerInterface& RacecarInterface::GetController()
{
    if (mController)
    {
        return *mController;
    }
    return SharedNullController();
}

RacecarControllerInterface const& RacecarInterface::GetController() const
{
    if (mController)
    {
        return *mController;
    }
    return ReadOnlyNullController();
}

void RacecarInterface::SetController(std::unique_ptr<RacecarControllerInterface>& controller)
{
    // Swapping rather than moving hands the old controller, or an empty pointer, back through the
    // argument, so the caller decides its lifetime.
    mController.swap(controller);
}

void RacecarInterface::SetWheelOffset(Vector3 const& front, Vector3 const& rear)
{
    mFrontWheelOffset = front;
    mRearWheelOffset = rear;
}

void RacecarInterface::SetWheelRadius(float front, float rear)
{
    // Written as a negated comparison so a NaN radius, which fails every comparison, is reported
    // too.
    MapleGrove::Core::Error::TriggerErrorIf(!(front > 0.00001f), __FILE__, __LINE__,
                                            "Error: Expected frontWheelRadius to be greater than 0.0f");
    mFrontWheelRadius = front;
    // SetWheelRadius(0.3f, 0.0f) stores 0.3 for both axles.
    mRearWheelRadius = rear > 0.0f ? rear : front;
}

Vector3 RacecarInterface::GetWheelOffset(Wheel const& wheel) const
{
    Vector3 offset = IsFrontWheel(wheel) ? mFrontWheelOffset : mRearWheelOffset;
    if (IsLeftWheel(wheel))
    {
        // Mirroring flips the sign of x, the car's right: a front offset of (0.8, 0.3, -1.4) puts
        // the front-left wheel at (-0.8, 0.3, -1.4).
        offset.x = -offset.x;
    }
    return offset;
}

float RacecarInterface::GetWheelRadius(Wheel const& wheel) const
{
    return IsFrontWheel(wheel) ? mFrontWheelRadius : mRearWheelRadius;
}

Vector3 RacecarInterface::GetWheelPosition(Wheel const& wheel) const
{
    return mTransform.TransformCoordinate(GetWheelOffset(wheel));
}

Vector3 RacecarInterface::GetWheelPatchPosition(Wheel const& wheel) const
{
    // Moves along the car's own up axis rather than world y, so on a tilted car the patch stays
    // below the wheel in car space.
    return GetWheelPosition(wheel) - mTransform.GetBasis(1) * GetWheelRadius(wheel);
}

Matrix4 RacecarInterface::ComputeWheelTransform(Wheel const& wheel) const
{
    const Matrix4 spin = MapleGrove::Math::CreateRotationX(mWheelAngles[wheel].spin);
    // The steering turns the wheel in car space, before the car's transform carries it: about the car-space up
    // axis. The car's world up axis would be turned by the car's rotation a second time, which tilts the wheels
    // of a car that is not upright.
    const Vector3 carUp(0.0f, 1.0f, 0.0f);
    Matrix4 steer;
    MapleGrove::Math::MatrixCreateRotationA(&steer, &carUp, mWheelAngles[wheel].steering);
    const Matrix4 place = MapleGrove::Math::CreateTranslation(GetWheelOffset(wheel));
    // Applied left to right: spin about the wheel's x axis first, then steering, then the mirrored
    // offset, and the car's transform last.
    return spin * steer * place * mTransform;
}

AngleType<float> RacecarInterface::GetWheelSpinAngle(Wheel const& wheel) const
{
    return MapleGrove::Math::Radians(mWheelAngles[wheel].spin);
}

AngleType<float> RacecarInterface::GetWheelSteeringAngle(Wheel const& wheel) const
{
    return MapleGrove::Math::Radians(mWheelAngles[wheel].steering);
}

void RacecarInterface::SetSteeringAngle(AngleType<float> front)
{
    mWheelAngles[kFrontLeftWheel].steering = front.AsRadians();
    mWheelAngles[kFrontRightWheel].steering = front.AsRadians();
}

void RacecarInterface::SetSteeringAngle(AngleType<float> front, AngleType<float> rear)
{
    SetSteeringAngle(front);
    mWheelAngles[kRearLeftWheel].steering = -rear.AsRadians();
    mWheelAngles[kRearRightWheel].steering = -rear.AsRadians();
}

void RacecarInterface::RotateWheels(AngleType<float> all)
{
    // Each overload fans out to the four-wheel one, the only writer of spin.
    RotateWheels(all, all, all, all);
}

void RacecarInterface::RotateWheels(AngleType<float> front, AngleType<float> rear)
{
    RotateWheels(front, front, rear, rear);
}

void RacecarInterface::RotateWheels(AngleType<float> frontLeft, AngleType<float> frontRight, AngleType<float> rearLeft,
                                    AngleType<float> rearRight)
{
    mWheelAngles[kFrontLeftWheel].spin += frontLeft.AsRadians();
    mWheelAngles[kFrontRightWheel].spin += frontRight.AsRadians();
    mWheelAngles[kRearLeftWheel].spin += rearLeft.AsRadians();
    mWheelAngles[kRearRightWheel].spin += rearRight.AsRadians();
}
} // namespace LapCraft
