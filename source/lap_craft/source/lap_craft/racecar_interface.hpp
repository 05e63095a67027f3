#pragma once
// The racing kit's abstract car: where it is, how it moves, where its four wheels sit and how they are turned,
// and the controller that drives it. A physical car derives from it and keeps the state current; cameras,
// ghosts, drivers and graphics only read it.
//
// Car space: the car looks along its local -z axis, +y is up and +x its right-hand side.

#include "lap_craft/racecar_controller_interface.hpp"

#include "maple_grove/math/mg_angle.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <memory>

namespace LapCraft
{
// Only the right-hand wheels are stored; the left ones mirror them across the car's centre plane.
enum Wheel : int
{
    kFrontLeftWheel = 0,
    kFrontRightWheel = 1,
    kRearLeftWheel = 2,
    kRearRightWheel = 3,
};

constexpr int kWheelCount = 4;

class RacecarInterface
{
public:
    // Unturned at the position, at rest, with wheels of radius 1 at the car's centre and 45 degrees of
    // steering.
    explicit RacecarInterface(MapleGrove::Math::Vector3 const& position);
    RacecarInterface(RacecarInterface const&) = delete;
    RacecarInterface& operator=(RacecarInterface const&) = delete;
    // Deletes the owned controller.
    virtual ~RacecarInterface() = 0;

    // A physical car overrides these to move its body as well.
    virtual void SetTransform(MapleGrove::Math::Matrix4 const& transform);
    virtual void SetPosition(MapleGrove::Math::Vector3 const& position);
    virtual void SetLinearVelocity(MapleGrove::Math::Vector3 const& velocity);
    virtual void SetAngularVelocity(MapleGrove::Math::Vector3 const& velocity);

    // One fixed step of the wheels: spin by the forward speed and steer by the controller.
    void Simulate();

    MapleGrove::Math::Matrix4 const& GetTransform() const { return mTransform; }
    MapleGrove::Math::Vector3 GetPosition() const { return mTransform.GetPosition(); }
    // World space, metres and radians per second.
    MapleGrove::Math::Vector3 const& GetLinearVelocity() const { return mLinearVelocity; }
    MapleGrove::Math::Vector3 const& GetAngularVelocity() const { return mAngularVelocity; }

    // Never null: without a controller of its own the car reads one that never moves.
    RacecarControllerInterface& GetController();
    RacecarControllerInterface const& GetController() const;
    // The car takes the passed controller; the argument receives the previous one (possibly empty).
    void SetController(std::unique_ptr<RacecarControllerInterface>& controller);

    // Car-space centres of the front right and rear right wheels.
    void SetWheelOffset(MapleGrove::Math::Vector3 const& front, MapleGrove::Math::Vector3 const& rear);
    // The front radius must exceed 0.00001; a rear radius of 0 or less takes the front one.
    void SetWheelRadius(float front, float rear);
    MapleGrove::Math::Vector3 GetWheelOffset(Wheel const& wheel) const;
    float GetWheelRadius(Wheel const& wheel) const;
    // The wheel's centre in world space.
    MapleGrove::Math::Vector3 GetWheelPosition(Wheel const& wheel) const;
    // Where the wheel touches the ground: its centre moved down the car's up axis by the radius.
    MapleGrove::Math::Vector3 GetWheelPatchPosition(Wheel const& wheel) const;
    // Object-to-world transform of the wheel's mesh: spun, steered, moved to its place and carried by the car.
    MapleGrove::Math::Matrix4 ComputeWheelTransform(Wheel const& wheel) const;

    MapleGrove::Math::AngleType<float> GetWheelSpinAngle(Wheel const& wheel) const;
    MapleGrove::Math::AngleType<float> GetWheelSteeringAngle(Wheel const& wheel) const;
    MapleGrove::Math::AngleType<float> GetMaximumSteeringAngle() const { return mMaximumSteeringAngle; }

    // The front wheels take the angle.
    void SetSteeringAngle(MapleGrove::Math::AngleType<float> front);
    // The front wheels take front, the rear wheels the negated rear angle.
    void SetSteeringAngle(MapleGrove::Math::AngleType<float> front, MapleGrove::Math::AngleType<float> rear);
    // Spin angles add up and are never wrapped.
    void RotateWheels(MapleGrove::Math::AngleType<float> all);
    void RotateWheels(MapleGrove::Math::AngleType<float> front, MapleGrove::Math::AngleType<float> rear);
    void RotateWheels(MapleGrove::Math::AngleType<float> frontLeft, MapleGrove::Math::AngleType<float> frontRight,
                      MapleGrove::Math::AngleType<float> rearLeft, MapleGrove::Math::AngleType<float> rearRight);

protected:
    // The base step (see Simulate); a derived car may call it from its own.
    virtual void OnSimulate() = 0;

    MapleGrove::Math::Matrix4 mTransform;
    MapleGrove::Math::Vector3 mLinearVelocity;
    MapleGrove::Math::Vector3 mAngularVelocity;

private:
    struct WheelAngles
    {
        float spin = 0.0f;
        float steering = 0.0f;
    };

    MapleGrove::Math::Vector3 mFrontWheelOffset;
    MapleGrove::Math::Vector3 mRearWheelOffset;
    float mFrontWheelRadius = 1.0f;
    float mRearWheelRadius = 1.0f;
    MapleGrove::Math::AngleType<float> mMaximumSteeringAngle;
    WheelAngles mWheelAngles[kWheelCount];
    std::unique_ptr<RacecarControllerInterface> mController;
};
} // namespace LapCraft
