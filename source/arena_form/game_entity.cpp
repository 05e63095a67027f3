/*
 * Implements the entity: its type list, the active flag, the three passes, the behavior stack and
 * the volume tests. A type change copies the old list and hands it to the manager so it can
 * re-file the entity. Each pass runs the top behavior's hook before the entity's own. Simulate and
 * Update then delete the behaviors popped meanwhile, which PopTopBehavior only queues. Collision
 * tests place each stored volume at the transform's translation and leave the shape test to
 * BoundingVolume.
 */
#include "arena_form/game_entity.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace ArenaForm::Game
{
EntityBehaviorInterface::~EntityBehaviorInterface() {}

const std::string Entity::kInvalidType = "";

Entity::Entity(std::string const& entityType)
{
    // At construction no manager is set, so nothing is notified; AddEntity files the entity under
    // its types later.
    AddEntityType(entityType);
}

Entity::~Entity()
{
    PopAllBehaviors();
    DeleteDelayedBehaviors();
}

void Entity::AddEntityType(std::string const& entityType)
{
    // The old list is copied before the change so the manager can take the entity out of the names
    // it was filed under.
    const std::list<std::string> oldTypes = mEntityTypes;
    mEntityTypes.push_back(entityType);
    NotifyTypesChanged(oldTypes);
}

void Entity::RemoveEntityType(std::string const& entityType)
{
    const std::list<std::string> oldTypes = mEntityTypes;
    mEntityTypes.remove(entityType);
    NotifyTypesChanged(oldTypes);
}

void Entity::NotifyTypesChanged(std::list<std::string> const& oldTypes)
{
    if (mEntityManager != nullptr)
    {
        mEntityManager->EntityTypeChanged(*this, oldTypes);
    }
}

bool Entity::IsEntityOfType(std::string const& entityType) const
{
    return std::find(mEntityTypes.begin(), mEntityTypes.end(), entityType) != mEntityTypes.end();
}

void Entity::SetActive(bool active)
{
    if (active != mIsActive)
    {
        if (active)
        {
            OnAwake();
        }
        else
        {
            OnSleep();
        }
    }
    mIsActive = active;
}

void Entity::SetObjectToWorldTransform(Matrix4 const& objectToWorld)
{
    mObjectToWorld = objectToWorld;
}

void Entity::Simulate()
{
    if (!mIsActive)
    {
        return;
    }
    // The behavior runs before the entity's own hook. The deletion comes last, so a behavior that
    // popped itself during either hook is still alive while both run.
    if (EntityBehaviorInterface* behavior = GetActiveBehavior())
    {
        behavior->OnSimulate();
    }
    OnSimulate();
    DeleteDelayedBehaviors();
}

void Entity::Update(float deltaTime)
{
    if (!mIsActive)
    {
        return;
    }
    if (EntityBehaviorInterface* behavior = GetActiveBehavior())
    {
        behavior->OnUpdate(deltaTime);
    }
    OnUpdate(deltaTime);
    DeleteDelayedBehaviors();
}

void Entity::Render() const
{
    if (!mIsVisible)
    {
        return;
    }
    // Render is const and has no deletion point; a behavior popped here waits for the next
    // Simulate, Update or OnCollide.
    if (EntityBehaviorInterface const* behavior = GetActiveBehavior())
    {
        behavior->OnRender();
    }
    OnRender();
}

void Entity::OnCollide(Entity const& other)
{
    if (EntityBehaviorInterface* behavior = GetActiveBehavior())
    {
        behavior->OnCollide(other);
    }
    DeleteDelayedBehaviors();
}

void Entity::PushBehavior(EntityBehaviorInterface* behavior)
{
    if (!mBehaviors.empty())
    {
        // The old top is paused before the push, so it is still the active behavior during its
        // OnPause; the new one is already on top in its OnAdd.
        mBehaviors.back()->OnPause();
    }
    mBehaviors.push_back(behavior);
    behavior->OnAdd();
}

void Entity::PopBehavior()
{
    mg_error_if(mBehaviors.empty(), "mgExternalError: There is no behavior to pop off.");
    // mg_error_if only reports, so the empty stack still has to be guarded here.
    if (!mBehaviors.empty())
    {
        PopTopBehavior();
    }
}

void Entity::PopBehaviorIf(EntityBehaviorInterface* behavior)
{
    mg_error_if(mBehaviors.empty(), "mgExternalError: There is no behavior to pop off.");
    if (!mBehaviors.empty() && mBehaviors.back() == behavior)
    {
        PopTopBehavior();
    }
}

void Entity::PopAllBehaviors()
{
    while (!mBehaviors.empty())
    {
        PopTopBehavior();
    }
}

void Entity::PopTopBehavior()
{
    EntityBehaviorInterface* popped = mBehaviors.back();
    // The behavior is still on the stack, and still the active one, while its OnRemove runs.
    popped->OnRemove();
    // OnRemove may itself have pushed or popped: take off exactly the behavior that was told.
    const auto position = std::find(mBehaviors.rbegin(), mBehaviors.rend(), popped);
    // Nothing was found to take off, so nothing is queued and nothing is resumed.
    if (position == mBehaviors.rend())
    {
        return;
    }
    // A reverse iterator's base points one past its element; std::next first steps the reverse
    // iterator, so base lands on the popped behavior itself.
    mBehaviors.erase(std::next(position).base());
    // Queued rather than deleted, because the caller may be a hook of the popped behavior itself.
    mDelayedBehaviors.push_back(popped);
    if (!mBehaviors.empty())
    {
        mBehaviors.back()->OnResume();
    }
}

void Entity::DeleteDelayedBehaviors()
{
    while (!mDelayedBehaviors.empty())
    {
        EntityBehaviorInterface* behavior = mDelayedBehaviors.back();
        mDelayedBehaviors.pop_back();
        delete behavior;
    }
}

EntityBehaviorInterface* Entity::GetActiveBehavior()
{
    return mBehaviors.empty() ? nullptr : mBehaviors.back();
}

EntityBehaviorInterface const* Entity::GetActiveBehavior() const
{
    return mBehaviors.empty() ? nullptr : mBehaviors.back();
}

void Entity::AddBoundingSphere(float radius, Vector3 const& offset)
{
    BoundingVolume sphere(radius);
    sphere.SetCenter(offset);
    mBoundingVolumes.push_back(sphere);
    // Adding a volume turns collision back on, even after SetCollidable(false).
    mIsCollidable = true;
}

void Entity::AddBoundingBox(float width, float height, float depth, Vector3 const& offset)
{
    BoundingVolume box(width, height, depth);
    box.SetCenter(offset);
    mBoundingVolumes.push_back(box);
    mIsCollidable = true;
}

BoundingVolume Entity::PlacedVolume(BoundingVolume const& volume) const
{
    BoundingVolume placed = volume;
    // Only the translation is read: an entity at (10,0,5) with a volume offset of (0,1,0) gives a
    // centre of (10,1,5).
    placed.SetCenter(mObjectToWorld.GetPosition() + volume.GetCenter());
    return placed;
}

bool Entity::CheckCollisionWith(Vector3 const& point) const
{
    // Stops at the first volume that hits; an entity with no volumes is never hit.
    return mIsCollidable &&
           std::any_of(mBoundingVolumes.begin(), mBoundingVolumes.end(),
                       [&](BoundingVolume const& volume) { return PlacedVolume(volume).CheckCollisionWith(point); });
}

bool Entity::CheckCollisionWith(BoundingVolume const& volume) const
{
    return mIsCollidable &&
           std::any_of(mBoundingVolumes.begin(), mBoundingVolumes.end(),
                       [&](BoundingVolume const& ours) { return PlacedVolume(ours).CheckCollisionWith(volume); });
}

bool Entity::CheckCollisionWith(Vector3 const& center, float radius) const
{
    BoundingVolume sphere(radius);
    sphere.SetCenter(center);
    return CheckCollisionWith(sphere);
}

bool Entity::CheckCollisionWith(Vector3 const& center, float width, float height, float depth) const
{
    BoundingVolume box(width, height, depth);
    box.SetCenter(center);
    return CheckCollisionWith(box);
}

bool Entity::CheckCollisionWith(Entity const& other) const
{
    if (!mIsCollidable || !other.mIsCollidable)
    {
        return false;
    }
    // Each of our placed volumes is handed to the other entity, which places its own in turn, so
    // every pair of volumes can meet: 2 and 3 volumes make up to 6 tests.
    return std::any_of(mBoundingVolumes.begin(), mBoundingVolumes.end(),
                       [&](BoundingVolume const& ours) { return other.CheckCollisionWith(PlacedVolume(ours)); });
}
} // namespace ArenaForm::Game
