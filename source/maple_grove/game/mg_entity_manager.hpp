#pragma once
// Holds the entities of a scene: in the order added, filed by type name, simulated once per fixed step (every
// entity, then the collision tests between pairs) and updated once per frame.
//
// An entity removed in the middle of a pass stays until that pass is over, so hooks may safely remove their own
// entity or any other. The manager takes over an entity handed to it as a pointer and deletes it on removal; one
// handed over as a reference stays the caller's. Each entity is also added as a borrowed child graphic, which is
// how it gets drawn.

#include "maple_grove/game/mg_entity.hpp"

#include <list>
#include <map>
#include <set>
#include <string>

namespace MapleGrove::Game
{
class EntityManager : public MapleGrove::Graphics::GraphicList
{
public:
    EntityManager();
    // Entities still in it are neither removed nor deleted: call ClearEntities first to have them go.
    ~EntityManager() override = 0;

    void AddEntity(Entity* entity);
    void AddEntity(Entity& entity);
    void RemoveEntity(Entity* entity);
    // Every entity of the type, or every entity for Entity::kInvalidType.
    void RemoveEntities(std::string const& type);
    void ClearEntities() { RemoveEntities(Entity::kInvalidType); }

    std::list<Entity*> GetAllEntities() const { return mEntities; }
    // Only the entities filed under the type; the empty name finds those that have the empty type.
    std::list<Entity*> GetEntitiesByType(std::string const& type) const;
    // For these queries the empty type name means every entity.
    std::list<Entity*> GetEntitiesAt(MapleGrove::Math::Vector2 const& point, std::string const& type,
                                     bool onlyCollidable) const;
    std::list<Entity*> GetEntitiesWithin(MapleGrove::Math::Vector2 const& center, float radius, std::string const& type,
                                         bool onlyCollidable) const;
    std::list<Entity*> GetEntitiesWithin(MapleGrove::Math::Vector2 const& center, float width, float height,
                                         std::string const& type, bool onlyCollidable) const;

    void Simulate() { OnSimulate(); }
    // Re-files the entity after its types changed from oldTypes.
    void EntityTypeChanged(Entity& entity, std::list<std::string> const& oldTypes);

    void OnUpdate(float deltaTime) override;
    virtual void OnSimulate();

private:
    void ReallyAddEntity(Entity& entity, bool owned);
    void ReallyRemoveEntity(Entity* entity);
    void RemoveMarkedEntities();
    template <typename Test>
    std::list<Entity*> CollectEntities(std::string const& type, bool onlyCollidable, Test const& test) const;

    std::list<Entity*> mEntities;
    std::list<Entity*> mOwnedEntities;
    std::set<Entity*> mMarkedForRemoval;
    std::map<std::string, std::list<Entity*>> mEntitiesByType;
    bool mRemoveImmediately = true;
};
} // namespace MapleGrove::Game
