#pragma once
// The physics world as game code sees it: a registry of bodies and triggers, the one car body, a fixed step of
// 0.01 s, and contact dispatch. After each step both entities of a reported contact get an OnCollide call; while
// it runs, the static getters give that contact's normal, force and impulse (normal and force negated for the
// second entity of the pair).
//
// Objects and triggers added by reference stay the caller's; those handed over by pointer are deleted when they
// are removed. Destroying the simulation removes every registered object and trigger (deleting the handed-over
// ones); removing one afterwards, or before any simulation exists, only clears its registration, so owners can
// clean up after the race in any order.

#include "core/mesh_collider.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>
#include <vector>

namespace Physics
{
class PhysicalObject;
class PhysicalRacecarInterface;
class PhysicalTrigger;

// The length of every physics step, in seconds.
constexpr float kFixedTime = 0.01f;

struct PhysicalWorldParameters
{
    // Gravity points down the y axis with this magnitude.
    float gravity = 15.0f;
};
// Read when a simulation is created.
void SetPhysicalWorldParameters(PhysicalWorldParameters const& parameters);
PhysicalWorldParameters const& GetPhysicalWorldParameters();

struct WorldInitializer
{
    // Static terrain; the game passes an empty one and registers the track as a body of its own.
    Core::MeshCollider terrain;
};

// The argument of the swept-sphere test.
struct Capsule
{
    MapleGrove::Math::Vector3 start;
    MapleGrove::Math::Vector3 end;
    float radius = 0.0f;
};

class PhysicalWorldInterface
{
public:
    PhysicalWorldInterface() = default;
    virtual ~PhysicalWorldInterface() = 0;
    PhysicalWorldInterface(PhysicalWorldInterface const&) = delete;
    PhysicalWorldInterface& operator=(PhysicalWorldInterface const&) = delete;

    virtual void CreateWorld(WorldInitializer const& initializer) = 0;
    // Implementations run RemoveAllRegistered first.
    virtual void DestroyWorld() = 0;
    // Rebuilds the car body from the current parameters.
    virtual void ResetCarPhysics() = 0;
    // One fixed step with contact dispatch.
    virtual void Simulate() = 0;
    virtual void DebugRender() const {}
    virtual PhysicalRacecarInterface const& GetRacecar(std::size_t const& index) const = 0;
    virtual PhysicalRacecarInterface& GetRacecar(std::size_t const& index) = 0;
    // Whether a sphere swept along the capsule touches any body or trigger.
    virtual bool TestIntersection(Capsule const& capsule) const = 0;

    void AddPhysicalObject(PhysicalObject& object);
    void AddPhysicalObject(PhysicalObject* object);
    void RemovePhysicalObject(PhysicalObject* object);
    void AddPhysicalTrigger(PhysicalTrigger& trigger);
    void AddPhysicalTrigger(PhysicalTrigger* trigger);
    void RemovePhysicalTrigger(PhysicalTrigger* trigger);
    void AddTerrainCollider(Core::MeshCollider const& collider) { OnAddTerrainCollider(collider); }

    // The contact being dispatched; meaningful inside an OnCollide called by the world's step.
    static MapleGrove::Math::Vector3 const& GetCollisionNormal() { return sCollisionNormal; }
    static MapleGrove::Math::Vector3 const& GetCollisionForce() { return sCollisionForce; }
    static float GetCollisionImpulse() { return sCollisionImpulse; }

protected:
    virtual void OnAddTerrainCollider(Core::MeshCollider const& collider) = 0;
    virtual void OnAddPhysicalObject(PhysicalObject& object) = 0;
    virtual void OnRemovePhysicalObject(PhysicalObject& object) = 0;
    virtual void OnAddPhysicalTrigger(PhysicalTrigger& trigger) = 0;
    virtual void OnRemovePhysicalTrigger(PhysicalTrigger& trigger) = 0;

    // Removes every registered object and trigger, the last registered first.
    void RemoveAllRegistered();
    static void SetCurrentCollision(MapleGrove::Math::Vector3 const& normal, MapleGrove::Math::Vector3 const& force,
                                    float impulse);

private:
    std::vector<PhysicalObject*> mObjects;
    std::vector<PhysicalObject*> mManagedObjects;
    std::vector<PhysicalTrigger*> mTriggers;
    std::vector<PhysicalTrigger*> mManagedTriggers;

    static MapleGrove::Math::Vector3 sCollisionNormal;
    static MapleGrove::Math::Vector3 sCollisionForce;
    static float sCollisionImpulse;
};
} // namespace Physics
