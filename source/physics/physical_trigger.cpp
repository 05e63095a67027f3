/*
 * Wraps one Bullet ghost object used as a trigger volume. A shape class calls CreateGhost once;
 * the physics world records the world through SetRegistration, after which SetActive adds or
 * removes the ghost. The transform and entity calls dereference the ghost, so they need
 * CreateGhost first.
 */
#include "physics/physical_trigger.hpp"

#include "physics/bullet_conversions.hpp"
#include "physics/physical_entity.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace Physics
{
PhysicalTrigger::PhysicalTrigger() = default;

// mGhost is declared after mShape, so it is destroyed before the shape it points to.
PhysicalTrigger::~PhysicalTrigger() = default;

void PhysicalTrigger::CreateGhost(std::unique_ptr<btCollisionShape> shape)
{
    // The shape is stored before the ghost is built, so the ghost's shape pointer refers to memory
    // this trigger owns.
    mShape = std::move(shape);
    CreateGhost(*mShape);
}

void PhysicalTrigger::CreateGhost(btCollisionShape& shape)
{
    mGhost = std::make_unique<btGhostObject>();
    mGhost->setCollisionShape(&shape);
    // The flag is ORed in, keeping the ghost's existing flags, so Bullet detects overlaps but
    // applies no response.
    mGhost->setCollisionFlags(mGhost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

void PhysicalTrigger::SetRegistration(btCollisionWorld* world)
{
    mWorld = world;
    // Registration means being in the world, so it also marks the trigger active.
    mIsActive = world != nullptr;
}

void PhysicalTrigger::SetActive(bool active)
{
    // An unregistered trigger, or a request for the current state, changes nothing.
    if (mWorld == nullptr || active == mIsActive)
    {
        return;
    }
    if (active)
    {
        mWorld->addCollisionObject(mGhost.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    else
    {
        mWorld->removeCollisionObject(mGhost.get());
    }
    mIsActive = active;
}

MapleGrove::Math::Matrix4 PhysicalTrigger::GetObjectToWorldTransform() const
{
    return FromBullet(mGhost->getWorldTransform());
}

void PhysicalTrigger::SetObjectToWorldTransform(MapleGrove::Math::Matrix4 const& objectToWorld)
{
    mGhost->setWorldTransform(ToBullet(objectToWorld));
}

void PhysicalTrigger::SetPhysicalEntity(PhysicalEntity* entity)
{
    mGhost->setUserPointer(entity);
}
} // namespace Physics
