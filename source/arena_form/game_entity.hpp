#pragma once
// Base class of everything 3D in a race, from the car and the track to obstacles, explosions, debris and water.
//
// Its manager files it under its type names and drives it: Simulate once per fixed 10 ms step, Update and Render
// once per frame. Its position is the translation of its object-to-world transform. Being collidable, active and
// visible are separate flags. Bounding volumes are optional and serve the manager's test of entity against
// entity. Behaviors sit on a stack; just the topmost is run, the ones below wait until it is popped.
//
// Popped behaviors wait in a list and are deleted at the next deletion point: the end of Simulate, of Update and
// of the default OnCollide. A behavior that pops itself therefore outlives its own hook.

#include "arena_form/bounding_volume.hpp"
#include "arena_form/entity_behavior_interface.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <deque>
#include <list>
#include <string>
#include <vector>

namespace ArenaForm::Game
{
class EntityManager;

class Entity
{
public:
    // The empty type name; a manager's removals and spatial queries read it as every type.
    static const std::string kInvalidType;

    explicit Entity(std::string const& entityType);
    // Pops and deletes every behavior. It does not tell its manager: whoever holds it removes it first.
    virtual ~Entity();
    // Copies would share the behaviors and the manager's bookkeeping.
    Entity(Entity const&) = delete;
    Entity& operator=(Entity const&) = delete;

    // Appends the name (duplicates allowed) and re-files the entity in its manager.
    void AddEntityType(std::string const& entityType);
    // Removes every entry equal to the name and re-files the entity in its manager.
    void RemoveEntityType(std::string const& entityType);
    bool IsEntityOfType(std::string const& entityType) const;
    std::list<std::string> const& GetEntityTypes() const { return mEntityTypes; }
    EntityManager* GetEntityManager() const { return mEntityManager; }

    bool IsActive() const { return mIsActive; }
    // OnAwake or OnSleep runs when the flag changes, before it is stored.
    void SetActive(bool active);
    bool IsVisible() const { return mIsVisible; }
    void SetVisible(bool visible) { mIsVisible = visible; }
    bool IsCollidable() const { return mIsCollidable; }
    void SetCollidable(bool collidable) { mIsCollidable = collidable; }

    MapleGrove::Math::Matrix4 const& GetObjectToWorldTransform() const { return mObjectToWorld; }
    virtual void SetObjectToWorldTransform(MapleGrove::Math::Matrix4 const& objectToWorld);

    // The passes, run by the manager. An inactive entity neither simulates nor updates (nor deletes popped
    // behaviors); an invisible one is not rendered.
    void Simulate();
    void Update(float deltaTime);
    void Render() const;

    // Takes ownership; the previous top behavior is paused first, then the new one added.
    void PushBehavior(EntityBehaviorInterface* behavior);
    // Both report an empty stack.
    void PopBehavior();
    // Pops only when the given behavior is on top.
    void PopBehaviorIf(EntityBehaviorInterface* behavior);
    // Pops until the stack is empty: each behavior below the top is resumed and then removed in turn.
    void PopAllBehaviors();
    void ClearBehaviors() { PopAllBehaviors(); }
    EntityBehaviorInterface* GetActiveBehavior();
    EntityBehaviorInterface const* GetActiveBehavior() const;
    // Deletes the popped behaviors, the most recently popped first.
    void DeleteDelayedBehaviors();

    // Both append a volume centred at the offset from the entity's position and make the entity collidable.
    void AddBoundingSphere(float radius, MapleGrove::Math::Vector3 const& offset);
    void AddBoundingBox(float width, float height, float depth, MapleGrove::Math::Vector3 const& offset);
    bool HasBoundingVolume() const { return !mBoundingVolumes.empty(); }
    // Leaves the collidable flag as it is.
    void ClearBoundingVolumes() { mBoundingVolumes.clear(); }

    // Each volume is placed at the entity's position plus its offset (the transform's rotation and scale are not
    // applied). All forms are false for an entity that is not collidable; the entity form also when the other
    // entity is not.
    bool CheckCollisionWith(MapleGrove::Math::Vector3 const& point) const;
    bool CheckCollisionWith(MapleGrove::Math::Vector3 const& center, float radius) const;
    bool CheckCollisionWith(MapleGrove::Math::Vector3 const& center, float width, float height, float depth) const;
    // The volume is taken where it is: its centre is a world position.
    bool CheckCollisionWith(BoundingVolume const& volume) const;
    bool CheckCollisionWith(Entity const& other) const;

    virtual void OnSimulate() {}
    virtual void OnUpdate(float) {}
    virtual void OnRender() const {}
    // Gives the collision to the top behavior, then deletes the popped behaviors.
    virtual void OnCollide(Entity const& other);
    // After a manager added the entity.
    virtual void OnAdd() {}
    // When a manager removes the entity, before its manager is cleared.
    virtual void OnRemove() {}
    // When the entity turns inactive.
    virtual void OnSleep() {}
    // When the entity turns active.
    virtual void OnAwake() {}

private:
    friend class EntityManager;

    void PopTopBehavior();
    void NotifyTypesChanged(std::list<std::string> const& oldTypes);
    BoundingVolume PlacedVolume(BoundingVolume const& volume) const;

    std::deque<EntityBehaviorInterface*> mBehaviors;
    std::list<EntityBehaviorInterface*> mDelayedBehaviors;
    std::vector<BoundingVolume> mBoundingVolumes;
    std::list<std::string> mEntityTypes;
    MapleGrove::Math::Matrix4 mObjectToWorld;
    EntityManager* mEntityManager = nullptr;
    bool mIsCollidable = false;
    bool mIsActive = true;
    bool mIsVisible = true;
};
} // namespace ArenaForm::Game
