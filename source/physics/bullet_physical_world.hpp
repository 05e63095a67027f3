#pragma once
// The physics world over Bullet's discrete dynamics world. One lives in the race simulation, which the gameplay
// scene keeps for its whole life: opening a race builds the simulation, every fixed step runs this world right
// after the entities' simulate pass, and closing the race tears the simulation down. The holder embeds the one
// car body, rebuilt with every simulation.
//
// Contacts are recorded by Bullet's tick callback at the end of each step and dispatched after the car's own
// update, outside Bullet: an OnCollide handler may add or remove bodies, but must not destroy an entity named by
// a contact of the same step.

#include "physics/bullet_physical_racecar.hpp"
#include "physics/contact_selection.hpp"
#include "physics/physical_world.hpp"

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace Physics
{
class PhysicalEntity;
class TriangleMeshShape;

class BulletPhysicalWorld : public PhysicalWorldInterface
{
public:
    BulletPhysicalWorld();
    // Destroys a simulation its owner left behind.
    ~BulletPhysicalWorld() override;

    // Reports a simulation that already exists. Gravity comes from the world parameters; a terrain with at least
    // one index becomes a static body; the car is built inactive.
    void CreateWorld(WorldInitializer const& initializer) override;
    void DestroyWorld() override;
    void ResetCarPhysics() override;
    void Simulate() override;
    // Index 0 is the only car.
    PhysicalRacecarInterface const& GetRacecar(std::size_t const& index) const override;
    PhysicalRacecarInterface& GetRacecar(std::size_t const& index) override;
    bool TestIntersection(Capsule const& capsule) const override;

    bool IsWorldValid() const { return mWorld != nullptr; }
    btDiscreteDynamicsWorld* GetBulletWorld() const { return mWorld.get(); }
    BulletPhysicalRacecar& GetBulletRacecar() { return mRacecars[0]; }

protected:
    void OnAddTerrainCollider(Core::MeshCollider const& collider) override;
    void OnAddPhysicalObject(PhysicalObject& object) override;
    void OnRemovePhysicalObject(PhysicalObject& object) override;
    void OnAddPhysicalTrigger(PhysicalTrigger& trigger) override;
    void OnRemovePhysicalTrigger(PhysicalTrigger& trigger) override;

private:
    struct RecordedContact
    {
        PhysicalEntity* a;
        PhysicalEntity* b;
        ContactReport report;
    };

    static void OnTick(btDynamicsWorld* world, float timeStep);
    void RecordContacts();
    void DestroyTerrain();

    std::vector<RecordedContact> mContacts;
    // The terrain's own copy and body; they live as long as the Bullet world.
    std::unique_ptr<TriangleMeshShape> mTerrainShape;
    std::unique_ptr<btRigidBody> mTerrainBody;
    std::unique_ptr<btDefaultMotionState> mTerrainMotionState;
    // Declared so that the world goes before what it was built over.
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btDefaultCollisionConfiguration> mConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    BulletPhysicalRacecar mRacecars[1];
};
} // namespace Physics
