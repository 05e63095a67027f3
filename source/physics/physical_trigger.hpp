#pragma once
// A volume that finds overlapping bodies without pushing them: a Bullet ghost object flagged for no contact
// response. The trigger is not polled: the physics world reports every penetrating overlap as OnCollide calls on
// the trigger's entity and the other body's entity, every step while it lasts.
//
// Registered by the world, a trigger pairs only with dynamic bodies (filter group static, mask all but static):
// never with the track and never with other triggers. Turned off and on again with SetActive it is re-added with
// the default filter and then also pairs with static bodies. It must be removed from the world before it is
// destroyed.

#include "maple_grove/math/mg_matrix.hpp"

#include <memory>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace Physics
{
class PhysicalEntity;

class PhysicalTrigger
{
public:
    PhysicalTrigger();
    virtual ~PhysicalTrigger();
    PhysicalTrigger(PhysicalTrigger const&) = delete;
    PhysicalTrigger& operator=(PhysicalTrigger const&) = delete;

    // Only while registered with a world; see above for the filter.
    void SetActive(bool active);
    bool IsActive() const { return mIsActive; }
    void Simulate() {}

    MapleGrove::Math::Matrix4 GetObjectToWorldTransform() const;
    void SetObjectToWorldTransform(MapleGrove::Math::Matrix4 const& objectToWorld);
    // Without an entity the trigger reports nothing.
    void SetPhysicalEntity(PhysicalEntity* entity);

    btCollisionObject* GetGhost() const { return mGhost.get(); }
    btCollisionWorld* GetWorld() const { return mWorld; }
    // Called by the physics world when it adds (a world) or removes (null) the ghost.
    void SetRegistration(btCollisionWorld* world);

protected:
    // For the shape classes: the ghost at the identity transform, with a shape the trigger keeps or one the
    // subclass keeps alive as long as the trigger.
    void CreateGhost(std::unique_ptr<btCollisionShape> shape);
    void CreateGhost(btCollisionShape& shape);

private:
    std::unique_ptr<btCollisionShape> mShape;
    std::unique_ptr<btCollisionObject> mGhost;
    btCollisionWorld* mWorld = nullptr;
    bool mIsActive = false;
};
} // namespace Physics
