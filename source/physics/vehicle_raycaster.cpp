/*
 * Casts each wheel ray through the world's closest-hit test, using a callback that skips the
 * chassis at the broadphase. The hit counts only when it is a rigid body with contact response;
 * then the vehicle's result is filled and that body is returned.
 */
#include "physics/vehicle_raycaster.hpp"

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace
{
class ClosestExceptChassis : public btCollisionWorld::ClosestRayResultCallback
{
public:
    ClosestExceptChassis(btVector3 const& from, btVector3 const& to, btCollisionObject const& chassis)
        : ClosestRayResultCallback(from, to), mChassis(chassis)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Comparing the proxy's client object with the chassis drops it before any narrow-phase
        // test; every other object goes through the usual filter-group check.
        return proxy->m_clientObject != &mChassis && ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    btCollisionObject const& mChassis;
};
} // namespace

namespace Physics
{
VehicleRaycaster::VehicleRaycaster(btDynamicsWorld& world, btCollisionObject const& chassis)
    : mWorld(world), mChassis(chassis)
{
}

void* VehicleRaycaster::castRay(btVector3 const& from, btVector3 const& to, btVehicleRaycasterResult& result)
{
    ClosestExceptChassis ray(from, to, mChassis);
    mWorld.rayTest(from, to, ray);
    if (!ray.hasHit())
    {
        return nullptr;
    }
    // As the default: only a rigid body that responds to contacts carries a wheel; a trigger stops the ray too.
    const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
    if (body == nullptr || !body->hasContactResponse())
    {
        return nullptr;
    }
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet's vehicle treats a non-null return as a wheel contact. The distance fraction runs
    // from 0 at the ray's start to 1 at its end.
    return const_cast<btRigidBody*>(body);
}
} // namespace Physics
