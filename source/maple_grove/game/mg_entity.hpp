#pragma once
// The framework's 2D game object.
//
// An entity is a graphic list that its manager simulates once per fixed step and updates once per frame. What
// it does is delegated to a stack of behaviors of which only the top one runs: pushing pauses the one below,
// popping resumes it. Popped behaviors are deleted at the end of the entity's next simulate step (or with the
// entity), never during the call that popped them, so a behavior may pop itself. Type names file the entity in
// its manager; bounding circles and boxes, placed at offsets from its position, make it collidable.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "maple_grove/math/unstable/mgu_bounding_volume.hpp"

#include <deque>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace MapleGrove::Game
{
class Entity;
class EntityManager;

// One piece of an entity's conduct. Every hook does nothing by default.
class EntityBehaviorInterface : public MapleGrove::Core::Noncopyable
{
public:
    explicit EntityBehaviorInterface(Entity& entity) : mEntity(entity) {}
    virtual ~EntityBehaviorInterface() = 0;

    virtual void OnAdd() {}
    virtual void OnRemove() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnSimulate() {}
    virtual void OnUpdate(float) {}
    virtual void OnRender() const {}
    virtual void OnCollide(Entity const&) {}

protected:
    Entity& mEntity;
};

class Entity : public MapleGrove::Graphics::GraphicList
{
public:
    // The type of an entity without types, and the name that addresses every entity in a manager's queries.
    static const std::string kInvalidType;

    explicit Entity(std::string const& entityType);
    ~Entity() override = 0;

    void AddEntityType(std::string const& type);
    // Removes every occurrence of the type.
    void RemoveEntityType(std::string const& type);
    // The first type, or kInvalidType when there is none.
    std::string const& GetEntityType() const;
    std::list<std::string> const& GetEntityTypes() const { return mEntityTypes; }
    bool IsEntityOfType(std::string const& type) const;
    EntityManager* GetEntityManager() const { return mEntityManager; }

    // Takes ownership; the previous top behavior is paused.
    void PushBehavior(EntityBehaviorInterface* behavior);
    void PopBehavior();
    // Pops only when the given behavior is on top.
    void PopBehaviorIf(EntityBehaviorInterface* behavior);
    void PopAllBehaviors();
    void ClearBehaviors() { PopAllBehaviors(); }
    EntityBehaviorInterface* GetActiveBehavior();
    EntityBehaviorInterface const* GetActiveBehavior() const;

    // Runs OnSimulate while the entity is active.
    void Simulate();

    void AddBoundingCircle(float radius, MapleGrove::Math::Vector2 const& offset);
    void AddBoundingBox(float width, float height, MapleGrove::Math::Vector2 const& offset);
    void ClearBoundingVolumes();
    bool HasBoundingVolume() const { return !mBoundingVolumes.empty(); }
    // A volume and its offset from the entity's position, in the order added.
    using PlacedVolume = std::pair<MapleGrove::Math::Unstable::BoundingVolume, MapleGrove::Math::Vector2>;
    std::vector<PlacedVolume> const& GetBoundingVolumes() const { return mBoundingVolumes; }
    bool IsCollidable() const { return mIsCollidable; }
    void SetCollidable(bool collidable) { mIsCollidable = collidable; }

    // Whether a placed volume holds the point; false without volumes. The collidable flag is not consulted.
    bool CheckCollisionWith(MapleGrove::Math::Vector2 const& point) const;
    // Whether a placed volume overlaps the circle; without volumes, whether the circle holds the position.
    bool CheckCollisionWith(MapleGrove::Math::Vector2 const& center, float radius) const;
    // The same with a box.
    bool CheckCollisionWith(MapleGrove::Math::Vector2 const& center, float width, float height) const;
    // False unless both are collidable; then whether any two placed volumes overlap.
    bool CheckCollisionWith(Entity const& other) const;

    void OnUpdate(float deltaTime) override;
    void OnRender() const override;

    virtual void OnSimulate();
    // Draws the bounding volumes; a hook for debug views, never called by the framework.
    virtual void OnDebugRender() const;
    virtual void OnCollide(Entity const& other);
    virtual void OnAdd() {}
    virtual void OnRemove() {}

private:
    friend class EntityManager;

    void ReallyPopBehavior();
    void DeletePoppedBehaviors();
    void NotifyTypesChanged(std::list<std::string> const& oldTypes);
    bool AnyPlacedVolume(MapleGrove::Math::Unstable::BoundingVolume const& other,
                         MapleGrove::Math::Vector2 const& otherCenter) const;

    std::deque<EntityBehaviorInterface*> mBehaviors;
    std::list<EntityBehaviorInterface*> mPoppedBehaviors;
    std::vector<PlacedVolume> mBoundingVolumes;
    std::list<std::string> mEntityTypes;
    EntityManager* mEntityManager = nullptr;
    bool mIsCollidable = false;
};
} // namespace MapleGrove::Game
