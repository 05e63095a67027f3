/*
 * Owns a Bullet discrete dynamics world with its broadphase, collision configuration, dispatcher
 * and solver, plus one static terrain body and one car. CreateWorld builds these in order and
 * registers OnTick; DestroyWorld removes the car and terrain and frees the world before what it
 * was built over. Each Simulate clears the recorded contacts and steps once at the fixed time, and
 * during the step OnTick fills mContacts through RecordContacts. It then updates the car, and last
 * hands each recorded contact to both entities with mirrored normals. The add and remove hooks put
 * objects and triggers into the current Bullet world and record or clear their registration.
 */
#include "physics/bullet_physical_world.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "physics/bullet_conversions.hpp"
#include "physics/bullet_visualizer.hpp"
#include "physics/physical_entity.hpp"
#include "physics/physical_object.hpp"
#include "physics/physical_trigger.hpp"
#include "physics/triangle_mesh_shape.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;

namespace
{
// Used for both the persistent-manifold and the collision-algorithm pools.
constexpr int kContactPoolSize = 256;

// Records whether the sweep touched anything, without shortening it.
class AnyHitCallback : public btCollisionWorld::ConvexResultCallback
{
public:
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override
    {
        mHit = true;
        // Returning the current fraction leaves the sweep unshortened; only mHit is read
        // afterwards.
        return m_closestHitFraction;
    }
    bool mHit = false;
};

Physics::PhysicalEntity* EntityOf(btCollisionObject const* object)
{
    // Null for any body that has no entity, such as the terrain; RecordContacts skips those pairs.
    return static_cast<Physics::PhysicalEntity*>(object->getUserPointer());
}
} // namespace

namespace Physics
{
BulletPhysicalWorld::BulletPhysicalWorld() = default;

BulletPhysicalWorld::~BulletPhysicalWorld()
{
    if (IsWorldValid())
    {
        DestroyWorld();
    }
}

void BulletPhysicalWorld::CreateWorld(WorldInitializer const& initializer)
{
    if (IsWorldValid())
    {
        // A second create is reported and ignored, and the existing world stays.
        TriggerError(__FILE__, __LINE__, "Error: World already created, destroy it first!");
        return;
    }
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    // A race has one car among a few hundred obstacles at most, so a few hundred contacts at once; the default
    // pools are sized for thousands and are resident for the whole race. Beyond the pools Bullet allocates.
    btDefaultCollisionConstructionInfo construction;
    construction.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    mConfiguration = std::make_unique<btDefaultCollisionConfiguration>(construction);
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfiguration.get());
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                       mConfiguration.get());
    // this becomes the world's user info, which OnTick reads back. false registers a post-tick
    // callback, so contacts are read after the solver has run.
    mWorld->setInternalTickCallback(&BulletPhysicalWorld::OnTick, this, false);
    // Gravity points down -y.
    mWorld->setGravity(btVector3(0, -GetPhysicalWorldParameters().gravity, 0));

    // A terrain with no indices adds no terrain body.
    if (!initializer.terrain.mIndices.empty())
    {
        OnAddTerrainCollider(initializer.terrain);
    }
    mRacecars[0].CreateRacecar(*mWorld);

    theBulletVisualizer.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
    mWorld->setDebugDrawer(&theBulletVisualizer);
}

void BulletPhysicalWorld::DestroyWorld()
{
    // Runs even without a world, so registrations are always dropped.
    RemoveAllRegistered();
    if (!IsWorldValid())
    {
        return;
    }
    // The car's body and vehicle must leave the world before it is freed.
    mRacecars[0].DestroyRacecar(*mWorld);
    DestroyTerrain();
    // The entries hold entity pointers and reports from the world about to go.
    mContacts.clear();
    mWorld.reset();
    mSolver.reset();
    mDispatcher.reset();
    mConfiguration.reset();
    mBroadphase.reset();
}

void BulletPhysicalWorld::DestroyTerrain()
{
    if (mTerrainBody)
    {
        // Removed before it is freed, while the world still holds it.
        mWorld->removeRigidBody(mTerrainBody.get());
    }
    mTerrainBody.reset();
    mTerrainMotionState.reset();
    mTerrainShape.reset();
}

void BulletPhysicalWorld::ResetCarPhysics()
{
    if (IsWorldValid())
    {
        mRacecars[0].ResetPhysics(*mWorld);
    }
}

void BulletPhysicalWorld::Simulate()
{
    if (!IsWorldValid())
    {
        return;
    }
    // Cleared before the step, so only this step's contacts are dispatched.
    mContacts.clear();
    // One internal step at most, of kFixedTime; OnTick runs inside it.
    mWorld->stepSimulation(kFixedTime, 1, kFixedTime);
    mRacecars[0].Simulate(*mWorld);

    for (const RecordedContact& contact : mContacts)
    {
        // Skipped when either side is not collidable at dispatch time.
        if (!contact.a->IsCollidable() || !contact.b->IsCollidable())
        {
            continue;
        }
        const ContactReport& report = contact.report;
        // a gets the normal and force as recorded; b gets both negated, with the same impulse.
        // Each handler reads the collision that was set just before it.
        SetCurrentCollision(report.normal, report.force, report.impulse);
        contact.a->CollideWith(*contact.b);
        SetCurrentCollision(-report.normal, -report.force, report.impulse);
        contact.b->CollideWith(*contact.a);
    }
}

void BulletPhysicalWorld::OnTick(btDynamicsWorld* world, float)
{
    auto* self = static_cast<BulletPhysicalWorld*>(world->getWorldUserInfo());
    if (self == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "InternalError: The BulletPhysicalWorld was improperly set.");
        return;
    }
    self->RecordContacts();
}

void BulletPhysicalWorld::RecordContacts()
{
    const int manifolds = mDispatcher->getNumManifolds();
    for (int index = 0; index < manifolds; ++index)
    {
        const btPersistentManifold* manifold = mDispatcher->getManifoldByIndexInternal(index);
        PhysicalEntity* a = EntityOf(manifold->getBody0());
        PhysicalEntity* b = EntityOf(manifold->getBody1());
        const int count = manifold->getNumContacts();
        // Needs an entity on both bodies and at least one contact point.
        if (a == nullptr || b == nullptr || count == 0)
        {
            continue;
        }
        // Most pairs do not involve the car, so the track's type is only looked up for those that do.
        const bool isCar = a->IsEntityOfType("RacecarEntity") || b->IsEntityOfType("RacecarEntity");
        const bool isCarOnTrack =
            isCar && (a->IsEntityOfType("RacetrackEntity") || b->IsEntityOfType("RacetrackEntity"));

        // A manifold holds at most MANIFOLD_CACHE_SIZE points, so count fits.
        ContactPoint points[MANIFOLD_CACHE_SIZE];
        for (int point = 0; point < count; ++point)
        {
            const btManifoldPoint& contact = manifold->getContactPoint(point);
            points[point].distance = contact.getDistance();
            points[point].appliedImpulse = contact.getAppliedImpulse();
            points[point].normal = FromBullet(contact.m_normalWorldOnB);
        }
        // SelectContact decides whether the pair is reported and with what normal, force and
        // impulse.
        const ContactReport report = SelectContact(points, static_cast<size_t>(count), isCarOnTrack);
        if (report.isReported)
        {
            mContacts.push_back(RecordedContact{a, b, report});
        }
    }
}

PhysicalRacecarInterface const& BulletPhysicalWorld::GetRacecar(std::size_t const& index) const
{
    TriggerErrorIf(!IsWorldValid(), __FILE__, __LINE__, "Error: The physical world has not been created.");
    // A bad index is reported, but car 0 is still returned.
    TriggerErrorIf(index != 0, __FILE__, __LINE__, "Error: There is one racecar, expected index 0 not %zu.", index);
    return mRacecars[0];
}

PhysicalRacecarInterface& BulletPhysicalWorld::GetRacecar(std::size_t const& index)
{
    TriggerErrorIf(!IsWorldValid(), __FILE__, __LINE__, "Error: The physical world has not been created.");
    TriggerErrorIf(index != 0, __FILE__, __LINE__, "Error: There is one racecar, expected index 0 not %zu.", index);
    return mRacecars[0];
}

bool BulletPhysicalWorld::TestIntersection(Capsule const& capsule) const
{
    if (!IsWorldValid())
    {
        return false;
    }
    // The capsule is tested as a sphere of its radius swept from start to end with no rotation;
    // the allowed penetration is 0.
    const btSphereShape sphere(capsule.radius);
    const btTransform from(btMatrix3x3::getIdentity(), ToBullet(capsule.start));
    const btTransform to(btMatrix3x3::getIdentity(), ToBullet(capsule.end));
    AnyHitCallback callback;
    mWorld->convexSweepTest(&sphere, from, to, callback, 0.0f);
    return callback.mHit;
}

void BulletPhysicalWorld::OnAddTerrainCollider(Core::MeshCollider const& collider)
{
    if (!IsWorldValid())
    {
        TriggerError(__FILE__, __LINE__, "The BulletWorld does not exist yet.");
        return;
    }
    // One terrain per world: a second one replaces the first.
    DestroyTerrain();
    mTerrainShape = std::make_unique<TriangleMeshShape>(collider);
    mTerrainMotionState = std::make_unique<btDefaultMotionState>(btTransform::getIdentity());
    // Mass 0 and zero inertia make the terrain static.
    mTerrainBody =
        std::make_unique<btRigidBody>(0.0f, mTerrainMotionState.get(), &mTerrainShape->GetShape(), btVector3(0, 0, 0));
    mTerrainBody->setFriction(0.2f);
    mWorld->addRigidBody(mTerrainBody.get());
}

void BulletPhysicalWorld::OnAddPhysicalObject(PhysicalObject& object)
{
    TriggerErrorIf(!IsWorldValid(), __FILE__, __LINE__, "The BulletWorld does not exist yet.");
    TriggerErrorIf(object.GetBody() == nullptr, __FILE__, __LINE__, "Expected PhysicalObject to have a rigid body.");
    if (!IsWorldValid() || object.GetBody() == nullptr)
    {
        return;
    }
    mWorld->addRigidBody(object.GetBody());
    // The stored world lets removal check that the object belongs to this simulation.
    object.SetRegistration(mWorld.get());
}

// Without a simulation there is nothing to take the body out of: the object only forgets its registration.
void BulletPhysicalWorld::OnRemovePhysicalObject(PhysicalObject& object)
{
    // Only an object registered with this world and still active is taken out of it.
    if (IsWorldValid() && object.GetWorld() == mWorld.get())
    {
        TriggerErrorIf(object.GetBody() == nullptr, __FILE__, __LINE__,
                       "Expected PhysicalObject to have a rigid body.");
        if (object.GetBody() != nullptr && object.IsActive())
        {
            mWorld->removeRigidBody(object.GetBody());
        }
    }
    object.SetRegistration(nullptr);
}

void BulletPhysicalWorld::OnAddPhysicalTrigger(PhysicalTrigger& trigger)
{
    TriggerErrorIf(!IsWorldValid(), __FILE__, __LINE__, "The BulletWorld does not exist yet.");
    TriggerErrorIf(trigger.GetGhost() == nullptr, __FILE__, __LINE__,
                   "Expected PhysicalTrigger to have a GhostObject.");
    if (!IsWorldValid() || trigger.GetGhost() == nullptr)
    {
        return;
    }
    // Filter group static, mask all but static: the trigger meets dynamic bodies only.
    mWorld->addCollisionObject(trigger.GetGhost(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    trigger.SetRegistration(mWorld.get());
}

void BulletPhysicalWorld::OnRemovePhysicalTrigger(PhysicalTrigger& trigger)
{
    // Only a trigger registered with this world and still active is taken out of it.
    if (IsWorldValid() && trigger.GetWorld() == mWorld.get())
    {
        TriggerErrorIf(trigger.GetGhost() == nullptr, __FILE__, __LINE__,
                       "Expected PhysicalTrigger to have a GhostObject.");
        if (trigger.GetGhost() != nullptr && trigger.IsActive())
        {
            mWorld->removeCollisionObject(trigger.GetGhost());
        }
    }
    trigger.SetRegistration(nullptr);
}
} // namespace Physics
