/*
 * Wraps one Bullet rigid body. A shape class calls CreateBody once in its constructor; the physics
 * world then records the world through SetRegistration, after which SetActive adds or removes the
 * body. Every accessor except SetSleeping and SetGravityScale dereferences the body, so it must be
 * called only after CreateBody.
 */
#include "physics/physical_object.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "physics/bullet_conversions.hpp"
#include "physics/physical_entity.hpp"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace Physics
{
// The mass is only stored for GetMass; the body takes its own mass from CreateBody.
PhysicalObject::PhysicalObject(float mass) : mMass(mass) {}

// mBody is declared after mShape and mMotionState, so it is destroyed first, before the shape and
// motion state it points to.
PhysicalObject::~PhysicalObject() = default;

void PhysicalObject::CreateBody(float mass, std::unique_ptr<btCollisionShape> shape)
{
    // The shape is moved in before the body is built, so the pointer the body keeps refers to
    // memory this object owns.
    mShape = std::move(shape);
    CreateBody(mass, *mShape);
}

void PhysicalObject::CreateBody(float mass, btCollisionShape& shape)
{
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes a static body; its inertia stays zero.
    if (mass != 0.0f)
    {
        shape.calculateLocalInertia(mass, inertia);
    }
    // The body reads its starting transform from the motion state when it is constructed.
    mMotionState = std::make_unique<btDefaultMotionState>(btTransform::getIdentity());
    // The body keeps raw pointers to the motion state and the shape; both must outlive it.
    mBody = std::make_unique<btRigidBody>(mass, mMotionState.get(), &shape, inertia);
}

void PhysicalObject::SetRegistration(btDynamicsWorld* world)
{
    mWorld = world;
    // Being registered means being in the world, so registration also marks the object active.
    mIsActive = world != nullptr;
}

void PhysicalObject::SetActive(bool active)
{
    // An unregistered object, or a request for the state it already has, changes nothing.
    if (mWorld == nullptr || active == mIsActive)
    {
        return;
    }
    // Forces gathered before the switch are dropped, so they are not applied after it.
    mBody->clearForces();
    if (active)
    {
        mWorld->addRigidBody(mBody.get());
    }
    else
    {
        mWorld->removeRigidBody(mBody.get());
    }
    mIsActive = active;
}

void PhysicalObject::SetSleeping(bool sleeping)
{
    if (!mBody)
    {
        return;
    }
    if (sleeping)
    {
        mBody->clearForces();
        mBody->setActivationState(ISLAND_SLEEPING);
    }
    else
    {
        // ACTIVE_TAG still lets Bullet put the body back to sleep once it comes to rest.
        mBody->setActivationState(ACTIVE_TAG);
    }
}

Matrix4 PhysicalObject::GetObjectToWorldTransform() const
{
    return FromBullet(mBody->getWorldTransform());
}

void PhysicalObject::SetObjectToWorldTransform(Matrix4 const& objectToWorld)
{
    mBody->setWorldTransform(ToBullet(objectToWorld));
}

Vector3 PhysicalObject::GetVelocity() const
{
    return FromBullet(mBody->getLinearVelocity());
}

Vector3 PhysicalObject::GetVelocityXZ() const
{
    Vector3 velocity = GetVelocity();
    // Example: a velocity (3, -9.8, 4) becomes (3, 0, 4).
    velocity.y = 0.0f;
    return velocity;
}

void PhysicalObject::SetLinearVelocity(Vector3 const& velocity)
{
    mBody->setLinearVelocity(ToBullet(velocity));
}

void PhysicalObject::SetAngularVelocity(Vector3 const& velocity)
{
    mBody->setAngularVelocity(ToBullet(velocity));
}

void PhysicalObject::SetFriction(float friction)
{
    mBody->setFriction(friction);
}

void PhysicalObject::SetDamping(float linear, float angular)
{
    mBody->setDamping(linear, angular);
}

void PhysicalObject::SetGravityScale(float scale)
{
    // Both cases are reported, and the guard below still returns if execution continues after the
    // report.
    MapleGrove::Core::Error::TriggerErrorIf(!mBody, __FILE__, __LINE__, "There is no body for this physical object.");
    MapleGrove::Core::Error::TriggerErrorIf(mWorld == nullptr, __FILE__, __LINE__,
                                            "The body has not been added to the bullet world yet.");
    if (!mBody || mWorld == nullptr)
    {
        return;
    }
    // Example: a world gravity of (0, -9.81, 0) with scale 0.5 gives the body (0, -4.905, 0).
    mBody->setGravity(mWorld->getGravity() * scale);
}

void PhysicalObject::SetPhysicalEntity(PhysicalEntity* entity)
{
    mBody->setUserPointer(entity);
}
} // namespace Physics
