#pragma once
// The car body on Bullet's raycast vehicle. The chassis is a compound of two boxes, the body and a nose tilted up
// by 15 degrees, and it rides on six ray-cast wheels: the front pair steers, the rear pair does not, and a bumper
// pair mounted higher and further forward than the front axle has no grip and only lifts the nose over kerbs.
// Wheel indices: 0 front +x, 1 front -x, 2 rear +x, 3 rear -x, 4 bumper +x, 5 bumper -x.
//
// The physics world embeds one car and builds it with each simulation it creates; the car is built inactive, at
// (0, 5, 0), from the process-wide parameters. Building again replaces every Bullet object of the car.

#include "physics/physical_racecar_interface.hpp"

#include <memory>

class btBoxShape;
class btCompoundShape;
class btDefaultMotionState;
class btDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;

namespace Physics
{
class VehicleRaycaster;

class BulletPhysicalRacecar : public PhysicalRacecarInterface
{
public:
    BulletPhysicalRacecar();
    ~BulletPhysicalRacecar() override;

    // Called by the physics world.
    void CreateRacecar(btDynamicsWorld& world);
    // Rebuilds the car from the current parameters at its place and speed, active as it was. The chassis loses
    // its entity link; the caller sets it again.
    void ResetPhysics(btDynamicsWorld& world);
    // Takes the car out of the world, which is about to go.
    void DestroyRacecar(btDynamicsWorld& world);
    // After each world step: one more vehicle update while the car is in the world, then the chassis state is
    // copied into the car's transform and velocities.
    void Simulate(btDynamicsWorld& world);

    void SetTransform(MapleGrove::Math::Matrix4 const& transform) override;
    void SetPosition(MapleGrove::Math::Vector3 const& position) override;
    void SetLinearVelocity(MapleGrove::Math::Vector3 const& velocity) override;
    void SetAngularVelocity(MapleGrove::Math::Vector3 const& velocity) override;

    void SetActive(bool active) override;
    bool IsActive() const { return mIsActive; }
    // The process-wide parameters' mass, which the chassis takes at the next build.
    float GetMass() const override;
    MapleGrove::Math::Matrix4 GetTireToWorldTransform(std::size_t const& wheel) const override;
    MapleGrove::Math::Vector3 GetCenterOfMass() const override { return mCenterOfMassOffset; }
    void ApplyForce(MapleGrove::Math::Vector3 const& force) override;
    void ApplyForce(MapleGrove::Math::Vector3 const& force, MapleGrove::Math::Vector3 const& position) override;
    void ApplyStrangeTorque(MapleGrove::Math::Vector3 const& torque) override;
    void ApplyTorqueWS(MapleGrove::Math::Vector3 const& torque) override;
    // Wheels 0 and 1 get the negated angle.
    void SetSteeringAngle(MapleGrove::Math::AngleType<float> const& angle) override;
    // Wheels 0 to 3; a positive power drives along the car's forward -z axis.
    void SetEnginePower(float power) override;
    void SetBrakingPower(float power) override;
    // Wheels 0 and 1, then 2 and 3; the bumper wheels never grip.
    void SetTireFriction(float front, float rear) override;
    void SetDamping(float linear, float angular) override;
    Axle GetFrontAxle() const override;
    Axle GetRearAxle() const override;
    bool IsOnGround() const override { return mIsOnGround; }
    // Wheels 0 to 3; a higher index is reported.
    bool IsWheelOnGround(std::size_t const& wheel) const override;
    int CountWheelsOnGround() const override;
    // The sum of the four wheels' contact normals, normalised unless it counts as zero.
    MapleGrove::Math::Vector3 GroundNormal() const override;
    void SetPhysicalEntity(PhysicalEntity* entity) override;

    btRigidBody* GetChassis() const { return mChassis.get(); }
    btRaycastVehicle* GetVehicle() const { return mVehicle.get(); }

private:
    void DestroyBulletObjects();
    Axle AxleOf(int rightWheel, int leftWheel) const;

    std::unique_ptr<btBoxShape> mMainBox;
    std::unique_ptr<btBoxShape> mNoseBox;
    std::unique_ptr<btCompoundShape> mChassisShape;
    std::unique_ptr<btDefaultMotionState> mMotionState;
    std::unique_ptr<btRigidBody> mChassis;
    std::unique_ptr<VehicleRaycaster> mRaycaster;
    std::unique_ptr<btRaycastVehicle> mVehicle;
    btDynamicsWorld* mWorld = nullptr;
    MapleGrove::Math::Vector3 mCenterOfMassOffset;
    bool mIsOnGround = false;
    bool mIsActive = false;
};
} // namespace Physics
