/*
 * Builds, drives and reads back the car's Bullet body: a compound chassis, a rigid body, a
 * raycaster and a raycast vehicle with six wheels. CreateRacecar must run before most other calls,
 * since the force, steering, wheel and axle methods dereference the chassis or vehicle without a
 * check. SetActive adds the vehicle and chassis to the world or removes them, and the build always
 * leaves the car out of the world. Simulate copies the chassis state into the base interface, and
 * the setters write to both the interface and the chassis, so the two agree. Wheel indices 0 to 3
 * are the driven, steered and ground-checked wheels, and 4 and 5 are the bumpers.
 */
#include "physics/bullet_physical_racecar.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "physics/bullet_conversions.hpp"
#include "physics/physical_racecar_parameters.hpp"
#include "physics/physical_world.hpp"
#include "physics/vehicle_raycaster.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <LinearMath/btDefaultMotionState.h>

#include <cmath>

using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// Wheels 0 to 3 take engine force, brakes and friction and count for ground contact; the bumpers 4
// and 5 are left out.
constexpr int kDrivenWheels = 4;
constexpr int kWheels = 6;
// Threshold below which a length or a torque amount counts as zero.
constexpr float kTolerance = 0.00001f;
} // namespace

namespace Physics
{
BulletPhysicalRacecar::BulletPhysicalRacecar() : PhysicalRacecarInterface(Vector3()) {}

BulletPhysicalRacecar::~BulletPhysicalRacecar()
{
    DestroyBulletObjects();
}

// The vehicle refers to the chassis and the raycaster, the chassis to its shape and motion state.
void BulletPhysicalRacecar::DestroyBulletObjects()
{
    mVehicle.reset();
    mRaycaster.reset();
    mChassis.reset();
    mMotionState.reset();
    // The compound shape refers to both boxes, so it goes before them.
    mChassisShape.reset();
    mNoseBox.reset();
    mMainBox.reset();
}

void BulletPhysicalRacecar::CreateRacecar(btDynamicsWorld& world)
{
    // A car still in its world leaves it before its Bullet objects go.
    SetActive(false);
    // This must also come before mWorld is reassigned, because removal uses the world the car was
    // added to.
    DestroyBulletObjects();
    mWorld = &world;

    const PhysicalRacecarParameters& parameters = GetPhysicalRacecarParameters();
    const Vector3 c = parameters.centerOfMassOffset;
    // Kept for GetCenterOfMass, because the parameters can change before the next build.
    mCenterOfMassOffset = c;
    const Vector3& o = parameters.chassisOffset;
    const float width = parameters.chassisSize.x;
    const float height = parameters.chassisSize.y;
    const float length = parameters.chassisSize.z;
    const float s = parameters.scale;

    // Half extents. With length 4, the main box is 3 long and is centred 0.5 toward +z, so it
    // spans z from -1 to 2 around c + o.
    mMainBox = std::make_unique<btBoxShape>(btVector3(width / 2, height / 2, 0.75f * length / 2));
    // With length 4, the nose is 1 long and is centred at -1.5 (the 0.03·s shift aside), so it
    // spans -2 to -1 and meets the main box at the front.
    mNoseBox = std::make_unique<btBoxShape>(btVector3(width / 2, 0.6f * height / 2, 0.25f * length / 2));
    const btTransform mainPlace(btMatrix3x3::getIdentity(),
                                btVector3(c.x + o.x, c.y + o.y, c.z + o.z + 0.125f * length));
    // Tilted 15 degrees about x so that the nose's front (-z) end rises.
    const btMatrix3x3 noseTilt(1, 0, 0, 0, 0.9659258f, -0.2588191f, 0, 0.2588191f, 0.9659258f);
    const btTransform nosePlace(noseTilt,
                                btVector3(c.x + o.x, c.y + o.y - 0.025f * s, c.z + o.z - 0.375f * length + 0.03f * s));
    // The argument false turns off the children's AABB tree, which two children do not need; 2 is
    // the starting child capacity.
    mChassisShape = std::make_unique<btCompoundShape>(false, 2);
    mChassisShape->addChildShape(mainPlace, mMainBox.get());
    mChassisShape->addChildShape(nosePlace, mNoseBox.get());

    btVector3 inertia(0, 0, 0);
    // Inertia comes from a temporary box built from inertiaBox (half extents), not from the
    // compound, so the inertia can be tuned apart from the collision shape.
    btBoxShape(ToBullet(parameters.inertiaBox)).calculateLocalInertia(parameters.mass, inertia);
    mMotionState = std::make_unique<btDefaultMotionState>(btTransform(btMatrix3x3::getIdentity(), btVector3(0, 5, 0)));
    mChassis = std::make_unique<btRigidBody>(parameters.mass, mMotionState.get(), mChassisShape.get(), inertia);
    mChassis->setFriction(0.8f);

    mRaycaster = std::make_unique<VehicleRaycaster>(world, *mChassis);
    // frontTuning is the vehicle's base tuning; each wheel gets its own tuning in addWheel below.
    mVehicle = std::make_unique<btRaycastVehicle>(parameters.frontTuning, mChassis.get(), mRaycaster.get());
    // Right axis x, up axis y, forward axis z.
    mVehicle->setCoordinateSystem(0, 1, 2);

    // Only an even left/right split is handled. Otherwise the error is reported, and the build
    // goes on with symmetric wheels.
    TriggerErrorIf(std::fabs(0.5f - parameters.leftRightSplit) > kTolerance, __FILE__, __LINE__,
                   "Error: left/right dist expected to be 50/50 at this time.");

    const float h = parameters.trackWidth / 2;
    // Example: wheelbase 3 and frontRearSplit 0.4 give f = 1.8 and r = 1.2, so the front axle sits
    // at c.z - 1.8 and the rear axle at c.z + 1.2, because forward is -z.
    const float f = (1.0f - parameters.frontRearSplit) * parameters.wheelbase;
    const float r = parameters.frontRearSplit * parameters.wheelbase;
    const float y = c.y + parameters.wheelConnectionHeight;
    const btVector3 down(0, -1, 0);
    const btVector3 axle(-1, 0, 0);
    struct Wheel
    {
        btVector3 connection;
        bool isRear;
        bool isFront;
    };
    // The order here fixes the wheel indices 0 to 5 that every other method relies on.
    const Wheel wheels[kWheels] = {
        {btVector3(c.x + h, y, c.z - f), false, true},
        {btVector3(c.x - h, y, c.z - f), false, true},
        {btVector3(c.x + h, y, c.z + r), true, false},
        {btVector3(c.x - h, y, c.z + r), true, false},
        {btVector3(c.x + h, y + 0.205f * s, c.z - f - 0.3f * s), false, false},
        {btVector3(c.x - h, y + 0.205f * s, c.z - f - 0.3f * s), false, false},
    };
    for (const Wheel& wheel : wheels)
    {
        // Rear wheels take the rear rest length, radius and tuning. The front and bumper wheels
        // take the front ones, and only the front pair is flagged as front wheels.
        mVehicle->addWheel(wheel.connection, down, axle,
                           wheel.isRear ? parameters.rearSuspensionRestLength : parameters.frontSuspensionRestLength,
                           wheel.isRear ? parameters.rearWheelRadius : parameters.frontWheelRadius,
                           wheel.isRear ? parameters.rearTuning : parameters.frontTuning, wheel.isFront);
    }
    // The bumper wheels carry the nose on their suspension but never grip.
    mVehicle->getWheelInfo(4).m_frictionSlip = 0.0f;
    mVehicle->getWheelInfo(5).m_frictionSlip = 0.0f;
    // Writes wheels 0 to 3 only, so the bumpers keep zero friction.
    SetTireFriction(parameters.frontTireFriction, parameters.rearTireFriction);
    SetDamping(parameters.linearDamping, parameters.angularDamping);

    // Offsets of the +x wheels relative to the centre of mass, without the connection height.
    SetWheelOffset(Vector3(h, 0, -f), Vector3(h, 0, r));
    SetWheelRadius(parameters.frontWheelRadius, parameters.rearWheelRadius);
}

void BulletPhysicalRacecar::ResetPhysics(btDynamicsWorld& world)
{
    // Taken before the rebuild because the new chassis starts at (0, 5, 0) at rest; the saved
    // values are applied while the car is out of the world, and then it is put back.
    const Matrix4 transform = mTransform;
    const Vector3 linearVelocity = mLinearVelocity;
    const Vector3 angularVelocity = mAngularVelocity;
    const bool wasActive = mIsActive;
    SetActive(false);
    CreateRacecar(world);
    SetTransform(transform);
    SetLinearVelocity(linearVelocity);
    SetAngularVelocity(angularVelocity);
    SetActive(wasActive);
}

void BulletPhysicalRacecar::DestroyRacecar(btDynamicsWorld&)
{
    // Only leaves the world; the Bullet objects stay until the next build or the destructor.
    SetActive(false);
}

void BulletPhysicalRacecar::Simulate(btDynamicsWorld& world)
{
    // Nothing to do before the first build.
    if (!mVehicle)
    {
        return;
    }
    // The world's step already updated the vehicle as an action; the second update shapes the ride height and
    // the feel the car was tuned with. A car taken out of the world is left alone: its suspension would push a
    // chassis that nothing moves, which would leap with the gathered speed when put back.
    if (mIsActive)
    {
        mVehicle->updateSuspension(kFixedTime);
        mVehicle->updateAction(&world, kFixedTime);
    }
    // Only wheels 0 to 3 count, so a car resting on its bumpers is not on the ground.
    mIsOnGround = CountWheelsOnGround() > 0;

    // Calls the base setters so that the values are not written back into the chassis, which the
    // overrides would do.
    RacecarInterface::SetTransform(FromBullet(mChassis->getWorldTransform()));
    RacecarInterface::SetAngularVelocity(FromBullet(mChassis->getAngularVelocity()));
    RacecarInterface::SetLinearVelocity(FromBullet(mChassis->getLinearVelocity()));
}

void BulletPhysicalRacecar::SetTransform(Matrix4 const& transform)
{
    RacecarInterface::SetTransform(transform);
    // Before a build, only the interface's transform is stored.
    if (mChassis)
    {
        mChassis->setWorldTransform(ToBullet(transform));
    }
}

void BulletPhysicalRacecar::SetPosition(Vector3 const& position)
{
    RacecarInterface::SetPosition(position);
    if (mChassis)
    {
        // The base setter updated the position inside mTransform, so the whole transform is pushed
        // to the chassis.
        mChassis->setWorldTransform(ToBullet(mTransform));
    }
}

void BulletPhysicalRacecar::SetLinearVelocity(Vector3 const& velocity)
{
    // Without a chassis the error is reported, and the interface's velocity is not changed either.
    TriggerErrorIf(!mChassis, __FILE__, __LINE__, "Expected a valid bullet body.");
    if (!mChassis)
    {
        return;
    }
    mChassis->setLinearVelocity(ToBullet(velocity));
    RacecarInterface::SetLinearVelocity(velocity);
}

void BulletPhysicalRacecar::SetAngularVelocity(Vector3 const& velocity)
{
    TriggerErrorIf(!mChassis, __FILE__, __LINE__, "Expected a valid bullet body.");
    if (!mChassis)
    {
        return;
    }
    mChassis->setAngularVelocity(ToBullet(velocity));
    RacecarInterface::SetAngularVelocity(velocity);
}

void BulletPhysicalRacecar::SetActive(bool active)
{
    // A repeated state, a missing world or a missing chassis does nothing, so before the first
    // build mIsActive stays false.
    if (active == mIsActive || mWorld == nullptr || !mChassis)
    {
        return;
    }
    if (active)
    {
        mWorld->addVehicle(mVehicle.get());
        mWorld->addRigidBody(mChassis.get());
        // The car never sleeps: its driving model moves it by velocity every step.
        mChassis->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        mWorld->removeVehicle(mVehicle.get());
        mWorld->removeRigidBody(mChassis.get());
    }
    mIsActive = active;
}

float BulletPhysicalRacecar::GetMass() const
{
    return GetPhysicalRacecarParameters().mass;
}

Matrix4 BulletPhysicalRacecar::GetTireToWorldTransform(std::size_t const& wheel) const
{
    // No range check; indices 0 to 5 are valid.
    return FromBullet(mVehicle->getWheelInfo(static_cast<int>(wheel)).m_worldTransform);
}

// The conversions turn the vectors by the chassis's rotation only: a force has no position to translate.
void BulletPhysicalRacecar::ApplyForce(Vector3 const& force)
{
    mChassis->applyCentralForce(mChassis->getWorldTransform().getBasis() * ToBullet(force));
}

void BulletPhysicalRacecar::ApplyForce(Vector3 const& force, Vector3 const& position)
{
    const btMatrix3x3& basis = mChassis->getWorldTransform().getBasis();
    // The position is turned but not moved, so it is read as an offset from the chassis origin in
    // the car's axes.
    mChassis->applyForce(basis * ToBullet(force), basis * ToBullet(position));
}

void BulletPhysicalRacecar::ApplyStrangeTorque(Vector3 const& torque)
{
    const btMatrix3x3& basis = mChassis->getWorldTransform().getBasis();
    // Basis columns are the car's local axes in world space.
    const btVector3 x = basis.getColumn(0);
    const btVector3 y = basis.getColumn(1);
    const btVector3 z = basis.getColumn(2);
    // Each component is a couple of equal and opposite forces at unit arms.
    const auto couple = [this](float amount, btVector3 const& force, btVector3 const& arm)
    {
        // Amounts at or below kTolerance apply nothing.
        if (std::fabs(amount) > kTolerance)
        {
            // Forces -a·F at +arm and a·F at -arm give a torque of -2a·(arm × F) and no net force.
            // So torque.x = 1 gives 2 about local +x, while y and z come out as -2 times their
            // value about local y and z.
            mChassis->applyForce(-amount * force, arm);
            mChassis->applyForce(amount * force, -arm);
        }
    };
    couple(torque.x, y, z);
    couple(torque.y, x, z);
    couple(torque.z, y, x);
}

void BulletPhysicalRacecar::ApplyTorqueWS(Vector3 const& torque)
{
    // Already in world space, so it is not rotated.
    mChassis->applyTorque(ToBullet(torque));
}

void BulletPhysicalRacecar::SetSteeringAngle(MapleGrove::Math::AngleType<float> const& angle)
{
    // Both front wheels get the same negated angle; there is no Ackermann difference.
    mVehicle->setSteeringValue(-angle.AsRadians(), 0);
    mVehicle->setSteeringValue(-angle.AsRadians(), 1);
}

void BulletPhysicalRacecar::SetEnginePower(float power)
{
    for (int wheel = 0; wheel < kDrivenWheels; ++wheel)
    {
        // Negated so that a positive power drives along -z; the bumpers get no engine force.
        mVehicle->applyEngineForce(-power, wheel);
    }
}

void BulletPhysicalRacecar::SetBrakingPower(float power)
{
    for (int wheel = 0; wheel < kDrivenWheels; ++wheel)
    {
        mVehicle->setBrake(power, wheel);
    }
}

void BulletPhysicalRacecar::SetTireFriction(float front, float rear)
{
    mVehicle->getWheelInfo(0).m_frictionSlip = front;
    mVehicle->getWheelInfo(1).m_frictionSlip = front;
    mVehicle->getWheelInfo(2).m_frictionSlip = rear;
    mVehicle->getWheelInfo(3).m_frictionSlip = rear;
}

void BulletPhysicalRacecar::SetDamping(float linear, float angular)
{
    mChassis->setDamping(linear, angular);
}

// Example: left (-0.8, 0, -1.8) and right (0.8, 0, -1.8) give delta (1.6, 0, 0), direction (1, 0,
// 0) and centre (0, 0, -1.8). Coincident wheels give a zero direction.
Axle BulletPhysicalRacecar::AxleOf(int rightWheel, int leftWheel) const
{
    const btVector3 right = mVehicle->getWheelInfo(rightWheel).m_worldTransform.getOrigin();
    const btVector3 left = mVehicle->getWheelInfo(leftWheel).m_worldTransform.getOrigin();
    const Vector3 delta = FromBullet(right - left);
    const float length = delta.Magnitude();
    Axle axle;
    axle.direction = length > kTolerance ? delta / length : Vector3();
    axle.center = FromBullet(left) + delta / 2;
    return axle;
}

Axle BulletPhysicalRacecar::GetFrontAxle() const
{
    return AxleOf(0, 1);
}

Axle BulletPhysicalRacecar::GetRearAxle() const
{
    return AxleOf(2, 3);
}

bool BulletPhysicalRacecar::IsWheelOnGround(std::size_t const& wheel) const
{
    // Reports the error and answers false for the bumpers and beyond.
    TriggerErrorIf(wheel >= kDrivenWheels, __FILE__, __LINE__, "Too many tires.");
    if (wheel >= kDrivenWheels)
    {
        return false;
    }
    return mVehicle->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

int BulletPhysicalRacecar::CountWheelsOnGround() const
{
    int count = 0;
    for (int wheel = 0; wheel < kDrivenWheels; ++wheel)
    {
        count += mVehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact ? 1 : 0;
    }
    return count;
}

Vector3 BulletPhysicalRacecar::GroundNormal() const
{
    // Sums the normals whatever each wheel's contact flag is.
    btVector3 sum(0, 0, 0);
    for (int wheel = 0; wheel < kDrivenWheels; ++wheel)
    {
        sum += mVehicle->getWheelInfo(wheel).m_raycastInfo.m_contactNormalWS;
    }
    const Vector3 normal = FromBullet(sum);
    return normal.Magnitude() > kTolerance ? normal.GetNormalized() : normal;
}

void BulletPhysicalRacecar::SetPhysicalEntity(PhysicalEntity* entity)
{
    if (!mChassis)
    {
        TriggerError(__FILE__, __LINE__, "Expected the PhysicalObject to have a valid bullet body.");
        return;
    }
    // The world's contact recording reads this pointer back; a chassis without it is skipped
    // there.
    mChassis->setUserPointer(entity);
}
} // namespace Physics
