#pragma once
// Owns or borrows the 3D entities of a scene and drives them. Each fixed 10 ms step it simulates all of them and
// then tests every pair of collidable entities for overlapping bounding volumes; its update and render passes
// run once per frame. Entities are kept in the order added, which is the order of every pass, and filed by type
// name.
//
// An entity added by pointer is owned and deleted when removed; one added by reference stays the caller's.
// Removals asked for during the simulate or update pass wait for the end of that pass (after the pair test), so an
// entity keeps simulating, colliding and updating until then and may remove itself from its own hooks.

#include "arena_form/bounding_volume.hpp"
#include "arena_form/game_entity.hpp"
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <list>
#include <map>
#include <set>
#include <string>

namespace ArenaForm::Game
{
class EntityManager : public MapleGrove::Core::Noncopyable
{
public:
    EntityManager();
    // Owned entities still held are deleted and borrowed ones forgotten, without OnRemove: call ClearEntities
    // first to have them told.
    virtual ~EntityManager();

    // Both take effect at once, also during a pass; an entity added during the simulate pass is simulated in it.
    // A null entity, or one that already has a manager, is reported and not added.
    void AddEntity(Entity* entity);
    void AddEntity(Entity& entity);
    void RemoveEntity(Entity* entity);
    // Every entity of the type; Entity::kInvalidType means every entity.
    void RemoveEntities(std::string const& entityType);
    void ClearEntities() { RemoveEntities(Entity::kInvalidType); }

    // Called by an entity whose type list changed from oldTypes while it is held here.
    void EntityTypeChanged(Entity& entity, std::list<std::string> const& oldTypes);

    std::list<Entity*> GetAllEntities() const { return mEntities; }
    // The entities filed under the name, in the order they were filed. The empty name is looked up like any other.
    std::list<Entity*> GetEntitiesByType(std::string const& entityType) const;

    // Spatial queries over every entity (the empty type) or those of the type, in that order. Entities that are
    // not collidable never pass the volume tests, whatever onlyCollidable says.
    std::list<Entity*> GetEntitiesAt(MapleGrove::Math::Vector3 const& point, std::string const& entityType,
                                     bool onlyCollidable) const;
    std::list<Entity*> GetEntitiesWithin(BoundingVolume const& volume, std::string const& entityType,
                                         bool onlyCollidable) const;
    std::list<Entity*> GetEntitiesWithin(MapleGrove::Math::Vector3 const& center, float radius,
                                         std::string const& entityType, bool onlyCollidable) const;
    std::list<Entity*> GetEntitiesWithin(MapleGrove::Math::Vector3 const& center, float width, float height,
                                         float depth, std::string const& entityType, bool onlyCollidable) const;

    void Simulate() { OnSimulate(); }
    void Update(float deltaTime) { OnUpdate(deltaTime); }
    void Render() const { OnRender(); }

    virtual void OnSimulate();
    virtual void OnUpdate(float deltaTime);
    // Removals asked for while drawing take effect at once.
    virtual void OnRender() const;

private:
    void AddEntity(Entity* entity, bool owned);
    void RemoveNow(Entity* entity);
    void RemoveMarkedEntities();
    void RunPairTest();
    template <typename Test>
    std::list<Entity*> CollectEntities(std::string const& entityType, bool onlyCollidable, Test const& test) const;

    std::list<Entity*> mEntities;
    std::list<Entity*> mOwnedEntities;
    std::set<Entity*> mMarkedForRemoval;
    std::map<std::string, std::list<Entity*>> mEntitiesByType;
    bool mRemoveImmediately = true;
};
} // namespace ArenaForm::Game
