/*
 * Keeps the entity list, an index of entities by type, and the owned entities that are deleted on
 * removal. Each added entity also becomes a graphic, so updates and drawing reach it through the
 * graphic list. During OnSimulate and OnUpdate, removals are only marked and are carried out when
 * the pass ends, so the lists are not changed while they are being walked. OnSimulate steps every
 * entity, then tests each pair of collidable entities once.
 */
#include "maple_grove/game/mg_entity_manager.hpp"

#include <algorithm>

namespace MapleGrove::Game
{
using MapleGrove::Math::Vector2;

EntityManager::EntityManager() = default;

EntityManager::~EntityManager() {}

void EntityManager::AddEntity(Entity* entity)
{
    // The pointer form takes ownership, and the entity is deleted when removed. The reference form
    // below leaves ownership with the caller.
    ReallyAddEntity(*entity, true);
}

void EntityManager::AddEntity(Entity& entity)
{
    ReallyAddEntity(entity, false);
}

void EntityManager::ReallyAddEntity(Entity& entity, bool owned)
{
    mg_error_if(entity.mEntityManager != nullptr,
                "mgExternalError: Cannot add this entity to an entity manager, it is already being managed.");
    if (entity.mEntityManager != nullptr)
    {
        // Filing it in two managers would leave the other one with a dangling entity.
        return;
    }
    if (owned)
    {
        mOwnedEntities.push_back(&entity);
    }
    mEntities.push_back(&entity);
    // An empty old list means the entity is only filed, under each of its current types.
    EntityTypeChanged(entity, {});
    AddGraphic(entity);
    // The manager is set before OnAdd, so the entity can already reach its manager in that hook.
    entity.mEntityManager = this;
    entity.OnAdd();
}

void EntityManager::RemoveEntity(Entity* entity)
{
    // The flag is false while a pass runs, so a removal asked for during simulate or update waits
    // for the end of the pass.
    if (mRemoveImmediately)
    {
        ReallyRemoveEntity(entity);
    }
    else
    {
        // A set, so marking the same entity twice still removes it once.
        mMarkedForRemoval.insert(entity);
    }
}

void EntityManager::RemoveEntities(std::string const& type)
{
    for (Entity* entity : mEntities)
    {
        // kInvalidType matches every entity.
        if (type == Entity::kInvalidType || entity->IsEntityOfType(type))
        {
            mMarkedForRemoval.insert(entity);
        }
    }
    if (mRemoveImmediately)
    {
        RemoveMarkedEntities();
    }
}

void EntityManager::ReallyRemoveEntity(Entity* entity)
{
    if (std::find(mEntities.begin(), mEntities.end(), entity) == mEntities.end())
    {
        // Not (or no longer) ours: removing twice must not delete twice.
        return;
    }
    RemoveGraphic(entity);
    mEntities.remove(entity);
    // Unfiles the entity under its current types; EntityTypeChanged has kept the index in step
    // with them.
    for (std::string const& type : entity->GetEntityTypes())
    {
        mEntitiesByType[type].remove(entity);
    }
    entity->OnRemove();
    // Cleared before any delete, so an entity that is not owned can be added to a manager again.
    entity->mEntityManager = nullptr;
    const auto owned = std::find(mOwnedEntities.begin(), mOwnedEntities.end(), entity);
    if (owned != mOwnedEntities.end())
    {
        mOwnedEntities.erase(owned);
        delete entity;
    }
}

void EntityManager::RemoveMarkedEntities()
{
    // Taken out first: an entity's OnRemove may ask for further removals.
    while (!mMarkedForRemoval.empty())
    {
        // Each entity is erased from the set before it is removed, so removals marked inside
        // OnRemove are still handled by this loop.
        Entity* entity = *mMarkedForRemoval.begin();
        mMarkedForRemoval.erase(mMarkedForRemoval.begin());
        ReallyRemoveEntity(entity);
    }
}

std::list<Entity*> EntityManager::GetEntitiesByType(std::string const& type) const
{
    const auto found = mEntitiesByType.find(type);
    // Returns a copy, so callers may keep it while entities are added or removed.
    return found == mEntitiesByType.end() ? std::list<Entity*>() : found->second;
}

template <typename Test>
std::list<Entity*> EntityManager::CollectEntities(std::string const& type, bool onlyCollidable, Test const& test) const
{
    std::list<Entity*> found;
    const std::list<Entity*> candidates = type == Entity::kInvalidType ? mEntities : GetEntitiesByType(type);
    for (Entity* entity : candidates)
    {
        if ((!onlyCollidable || entity->IsCollidable()) && test(*entity))
        {
            found.push_back(entity);
        }
    }
    return found;
}

std::list<Entity*> EntityManager::GetEntitiesAt(Vector2 const& point, std::string const& type,
                                                bool onlyCollidable) const
{
    return CollectEntities(type, onlyCollidable,
                           [&](Entity const& entity) { return entity.CheckCollisionWith(point); });
}

std::list<Entity*> EntityManager::GetEntitiesWithin(Vector2 const& center, float radius, std::string const& type,
                                                    bool onlyCollidable) const
{
    return CollectEntities(type, onlyCollidable,
                           [&](Entity const& entity) { return entity.CheckCollisionWith(center, radius); });
}

std::list<Entity*> EntityManager::GetEntitiesWithin(Vector2 const& center, float width, float height,
                                                    std::string const& type, bool onlyCollidable) const
{
    return CollectEntities(type, onlyCollidable,
                           [&](Entity const& entity) { return entity.CheckCollisionWith(center, width, height); });
}

void EntityManager::EntityTypeChanged(Entity& entity, std::list<std::string> const& oldTypes)
{
    for (std::string const& type : oldTypes)
    {
        mEntitiesByType[type].remove(&entity);
    }
    for (std::string const& type : entity.GetEntityTypes())
    {
        mEntitiesByType[type].push_back(&entity);
    }
}

void EntityManager::OnSimulate()
{
    // Defers removals so the iterators of both loops stay valid.
    mRemoveImmediately = false;
    // Entities added during the pass are appended behind the running position and simulated in this pass.
    for (auto entity = mEntities.begin(); entity != mEntities.end(); ++entity)
    {
        (*entity)->Simulate();
    }
    for (auto first = mEntities.begin(); first != mEntities.end(); ++first)
    {
        if (!(*first)->IsCollidable())
        {
            continue;
        }
        // Each unordered pair is tested once. For example, 4 collidable entities give 6 tests.
        for (auto second = std::next(first); second != mEntities.end(); ++second)
        {
            if (!(*second)->IsCollidable())
            {
                continue;
            }
            mg_error_if(*first == *second, "mgInternalError: Should never do collision against the same entity.");
            // Both entities of an overlapping pair are told, each about the other.
            if (*first != *second && (*first)->CheckCollisionWith(**second))
            {
                (*first)->OnCollide(**second);
                (*second)->OnCollide(**first);
            }
        }
    }
    mRemoveImmediately = true;
    // Now that the pass is over, the marked entities are removed and owned ones are deleted.
    RemoveMarkedEntities();
}

void EntityManager::OnUpdate(float deltaTime)
{
    mRemoveImmediately = false;
    // The graphic list updates each entity, because every entity was added as a graphic.
    GraphicList::OnUpdate(deltaTime);
    mRemoveImmediately = true;
    RemoveMarkedEntities();
}
} // namespace MapleGrove::Game
