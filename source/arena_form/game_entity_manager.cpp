/*
 * Implements the manager with four containers: a list of held entities in the order added, a list
 * of the owned ones, a map from type name to entities and a set of entities waiting for removal.
 * AddEntity files an entity and points it at this manager. RemoveNow undoes all of that, tells the
 * entity, and deletes it if owned. The simulate and update passes turn immediate removal off, so
 * requests made during them only mark entities, and they drain the marks at the end. Spatial
 * queries filter a copy of the held or filed entities through an entity test.
 */
#include "arena_form/game_entity_manager.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

using MapleGrove::Math::Vector3;

namespace ArenaForm::Game
{
EntityManager::EntityManager() = default;

EntityManager::~EntityManager()
{
    // Borrowed entities may outlive the manager: they must not keep pointing at it.
    for (Entity* entity : mEntities)
    {
        entity->mEntityManager = nullptr;
    }
    // Owned entities are deleted here without OnRemove, and their manager pointer was already
    // cleared above.
    for (Entity* entity : mOwnedEntities)
    {
        delete entity;
    }
}

void EntityManager::AddEntity(Entity* entity)
{
    AddEntity(entity, true);
}

void EntityManager::AddEntity(Entity& entity)
{
    AddEntity(&entity, false);
}

void EntityManager::AddEntity(Entity* entity, bool owned)
{
    mg_error_if(entity == nullptr, "mgExternalError: Invalid entity was added to EntityManager...");
    if (entity == nullptr)
    {
        return;
    }
    mg_error_if(entity->mEntityManager != nullptr,
                "mgExternalError: Cannot add this entity to an entity manager, it is already being managed.");
    if (entity->mEntityManager != nullptr)
    {
        // Filing it twice would leave a manager holding an entity that another one deletes.
        return;
    }
    // Only entities added by pointer are listed as owned; RemoveNow deletes just those.
    if (owned)
    {
        mOwnedEntities.push_back(entity);
    }
    mEntities.push_back(entity);
    // An empty old list files the entity under all its current names. The manager pointer is set
    // after that and before OnAdd, so OnAdd sees its manager.
    EntityTypeChanged(*entity, {});
    entity->mEntityManager = this;
    entity->OnAdd();
}

void EntityManager::RemoveEntity(Entity* entity)
{
    if (mRemoveImmediately)
    {
        RemoveNow(entity);
    }
    else
    {
        // The set collapses repeated requests for one entity into a single removal.
        mMarkedForRemoval.insert(entity);
    }
}

void EntityManager::RemoveEntities(std::string const& entityType)
{
    // operator[] leaves an empty list under an unknown name. The pointers are copied into the set
    // before any removal, so later changes to that list do not matter.
    const std::list<Entity*>& candidates = entityType == Entity::kInvalidType ? mEntities : mEntitiesByType[entityType];
    mMarkedForRemoval.insert(candidates.begin(), candidates.end());
    if (mRemoveImmediately)
    {
        RemoveMarkedEntities();
    }
}

void EntityManager::RemoveNow(Entity* entity)
{
    // An entity removed at once is no longer waiting for the end of a pass.
    mMarkedForRemoval.erase(entity);
    const auto held = std::find(mEntities.begin(), mEntities.end(), entity);
    if (entity == nullptr || held == mEntities.end())
    {
        // Not held (any more): a second removal must neither tell it again nor delete it twice.
        return;
    }
    mEntities.erase(held);
    for (std::string const& entityType : entity->GetEntityTypes())
    {
        // The entity is unfiled under its current names, which EntityTypeChanged has kept matching
        // the ones it is filed under.
        mEntitiesByType[entityType].remove(entity);
    }
    entity->OnRemove();
    entity->mEntityManager = nullptr;
    // A borrowed entity is left alive for its caller, now with no manager.
    const auto owned = std::find(mOwnedEntities.begin(), mOwnedEntities.end(), entity);
    if (owned != mOwnedEntities.end())
    {
        mOwnedEntities.erase(owned);
        delete entity;
    }
}

void EntityManager::RemoveMarkedEntities()
{
    // One at a time: an entity's OnRemove may ask for further removals.
    while (!mMarkedForRemoval.empty())
    {
        // The set orders by pointer value, so marked entities go in address order, not in the
        // order they were added or marked.
        RemoveNow(*mMarkedForRemoval.begin());
    }
}

void EntityManager::EntityTypeChanged(Entity& entity, std::list<std::string> const& oldTypes)
{
    for (std::string const& entityType : oldTypes)
    {
        // list::remove takes out every copy, and the current names are then appended: going from
        // {a} to {a, b} moves the entity to the back of the list for a.
        mEntitiesByType[entityType].remove(&entity);
    }
    for (std::string const& entityType : entity.GetEntityTypes())
    {
        mEntitiesByType[entityType].push_back(&entity);
    }
}

std::list<Entity*> EntityManager::GetEntitiesByType(std::string const& entityType) const
{
    const auto found = mEntitiesByType.find(entityType);
    // Uses find rather than operator[], so a lookup in this const method creates no entry; the
    // caller gets a copy.
    return found == mEntitiesByType.end() ? std::list<Entity*>() : found->second;
}

template <typename Test>
std::list<Entity*> EntityManager::CollectEntities(std::string const& entityType, bool onlyCollidable,
                                                  Test const& test) const
{
    std::list<Entity*> found;
    const std::list<Entity*> candidates =
        entityType == Entity::kInvalidType ? mEntities : GetEntitiesByType(entityType);
    for (Entity* entity : candidates)
    {
        if ((entity->IsCollidable() || !onlyCollidable) && test(*entity))
        {
            found.push_back(entity);
        }
    }
    return found;
}

std::list<Entity*> EntityManager::GetEntitiesAt(Vector3 const& point, std::string const& entityType,
                                                bool onlyCollidable) const
{
    return CollectEntities(entityType, onlyCollidable,
                           [&](Entity const& entity) { return entity.CheckCollisionWith(point); });
}

std::list<Entity*> EntityManager::GetEntitiesWithin(BoundingVolume const& volume, std::string const& entityType,
                                                    bool onlyCollidable) const
{
    return CollectEntities(entityType, onlyCollidable,
                           [&](Entity const& entity) { return entity.CheckCollisionWith(volume); });
}

std::list<Entity*> EntityManager::GetEntitiesWithin(Vector3 const& center, float radius, std::string const& entityType,
                                                    bool onlyCollidable) const
{
    BoundingVolume sphere(radius);
    sphere.SetCenter(center);
    return GetEntitiesWithin(sphere, entityType, onlyCollidable);
}

std::list<Entity*> EntityManager::GetEntitiesWithin(Vector3 const& center, float width, float height, float depth,
                                                    std::string const& entityType, bool onlyCollidable) const
{
    BoundingVolume box(width, height, depth);
    box.SetCenter(center);
    return GetEntitiesWithin(box, entityType, onlyCollidable);
}

void EntityManager::OnSimulate()
{
    mRemoveImmediately = false;
    // Entities added meanwhile are appended behind the running position and simulated in this pass.
    for (Entity* entity : mEntities)
    {
        entity->Simulate();
    }
    // The flag stays off through the pair test, so removals asked for from OnCollide are also only
    // marked.
    RunPairTest();
    mRemoveImmediately = true;
    RemoveMarkedEntities();
}

void EntityManager::RunPairTest()
{
    // A pair meets only through bounding volumes on both sides. Entities that collide through the physics world
    // alone (a race's track, car and obstacles) have none and are passed over before any pair is tried.
    for (auto first = mEntities.begin(); first != mEntities.end(); ++first)
    {
        if (!(*first)->IsCollidable() || !(*first)->HasBoundingVolume())
        {
            continue;
        }
        // The inner loop starts after the outer entity, so each unordered pair is tried once: 4
        // entities give at most 6 pairs.
        for (auto second = std::next(first); second != mEntities.end(); ++second)
        {
            Entity* a = *first;
            Entity* b = *second;
            if (!b->IsCollidable() || !b->HasBoundingVolume())
            {
                continue;
            }
            mg_error_if(a == b, "ArenaForm Internal Error: Should never do collision against the same entity.");
            if (a != b && a->CheckCollisionWith(*b))
            {
                // Both sides hear of the collision, the one added earlier first; entities added by
                // these hooks are appended and reached later in this same loop.
                a->OnCollide(*b);
                b->OnCollide(*a);
            }
        }
    }
}

void EntityManager::OnUpdate(float deltaTime)
{
    mRemoveImmediately = false;
    for (Entity* entity : mEntities)
    {
        entity->Update(deltaTime);
    }
    mRemoveImmediately = true;
    RemoveMarkedEntities();
}

void EntityManager::OnRender() const
{
    for (Entity const* entity : mEntities)
    {
        entity->Render();
    }
}
} // namespace ArenaForm::Game
