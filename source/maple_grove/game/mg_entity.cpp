/*
 * Implements the entity's type list, its behavior stack and its collision tests. Each change to
 * the type list passes the old list to the manager, which unfiles the entity under the old types
 * and files it under the new ones. Popped behaviors move to a separate list and are deleted only
 * in OnSimulate or the destructor. Collision tests place each bounding volume at the entity's
 * position plus its offset.
 */
#include "maple_grove/game/mg_entity.hpp"

#include "maple_grove/game/mg_entity_manager.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"

#include <algorithm>

namespace MapleGrove::Game
{
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Unstable::BoundingVolume;

EntityBehaviorInterface::~EntityBehaviorInterface() {}

// GetEntityType returns this by reference, so it has to be an object that outlives every caller.
const std::string Entity::kInvalidType = "";

Entity::Entity(std::string const& entityType)
{
    // No manager is set yet at construction, so the type change notifies nobody.
    AddEntityType(entityType);
}

Entity::~Entity()
{
    // Pops from the top down: each popped behavior gets OnRemove, and the one below it gets
    // OnResume. Only then are all of them deleted.
    PopAllBehaviors();
    DeletePoppedBehaviors();
}

void Entity::AddEntityType(std::string const& type)
{
    // The copy is taken before the change so the manager can unfile the entity under the old
    // types. For example, with types {a, b}, adding c unfiles it from a and b, then files it under
    // a, b and c.
    const std::list<std::string> oldTypes = mEntityTypes;
    mEntityTypes.push_back(type);
    NotifyTypesChanged(oldTypes);
}

void Entity::RemoveEntityType(std::string const& type)
{
    const std::list<std::string> oldTypes = mEntityTypes;
    // std::list::remove drops every equal element.
    mEntityTypes.remove(type);
    NotifyTypesChanged(oldTypes);
}

void Entity::NotifyTypesChanged(std::list<std::string> const& oldTypes)
{
    if (mEntityManager != nullptr)
    {
        mEntityManager->EntityTypeChanged(*this, oldTypes);
    }
}

std::string const& Entity::GetEntityType() const
{
    return mEntityTypes.empty() ? kInvalidType : mEntityTypes.front();
}

bool Entity::IsEntityOfType(std::string const& type) const
{
    return std::find(mEntityTypes.begin(), mEntityTypes.end(), type) != mEntityTypes.end();
}

void Entity::PushBehavior(EntityBehaviorInterface* behavior)
{
    // The old top is paused before the new behavior goes on. OnAdd runs after the push, so inside
    // OnAdd the new behavior is already the active one.
    if (!mBehaviors.empty())
    {
        mBehaviors.back()->OnPause();
    }
    mBehaviors.push_back(behavior);
    behavior->OnAdd();
}

void Entity::PopBehavior()
{
    // This only reports the error; the check below then makes a pop on an empty stack do nothing.
    mg_error_if(mBehaviors.empty(), "mgExternalError: There is no behavior to pop off.");
    if (!mBehaviors.empty())
    {
        ReallyPopBehavior();
    }
}

void Entity::PopBehaviorIf(EntityBehaviorInterface* behavior)
{
    mg_error_if(mBehaviors.empty(), "mgExternalError: There is no behavior to pop off.");
    // Compares pointers only, so a behavior can pop itself without removing one pushed above it.
    if (!mBehaviors.empty() && mBehaviors.back() == behavior)
    {
        ReallyPopBehavior();
    }
}

void Entity::PopAllBehaviors()
{
    while (!mBehaviors.empty())
    {
        ReallyPopBehavior();
    }
}

void Entity::ReallyPopBehavior()
{
    EntityBehaviorInterface* popped = mBehaviors.back();
    // OnRemove runs while the behavior is still on top. It is kept in the popped list, not
    // deleted, so a behavior that pops itself from within one of its own hooks stays alive until
    // that hook returns.
    popped->OnRemove();
    mPoppedBehaviors.push_back(popped);
    mBehaviors.pop_back();
    if (!mBehaviors.empty())
    {
        // The behavior now on top is resumed, matching the pause it got when the popped one was
        // pushed.
        mBehaviors.back()->OnResume();
    }
}

void Entity::DeletePoppedBehaviors()
{
    // The most recently popped first.
    while (!mPoppedBehaviors.empty())
    {
        delete mPoppedBehaviors.back();
        mPoppedBehaviors.pop_back();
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

void Entity::Simulate()
{
    if (IsActive())
    {
        OnSimulate();
    }
}

void Entity::OnSimulate()
{
    // Runs the top behavior, then frees everything popped since the last step, including behaviors
    // popped during this call.
    if (EntityBehaviorInterface* behavior = GetActiveBehavior())
    {
        behavior->OnSimulate();
    }
    DeletePoppedBehaviors();
}

void Entity::OnUpdate(float deltaTime)
{
    if (EntityBehaviorInterface* behavior = GetActiveBehavior())
    {
        behavior->OnUpdate(deltaTime);
    }
    // The behavior updates before the entity's graphics.
    GraphicList::OnUpdate(deltaTime);
}

void Entity::OnRender() const
{
    if (EntityBehaviorInterface const* behavior = GetActiveBehavior())
    {
        behavior->OnRender();
    }
    GraphicList::OnRender();
}

void Entity::OnCollide(Entity const& other)
{
    if (EntityBehaviorInterface* behavior = GetActiveBehavior())
    {
        behavior->OnCollide(other);
    }
}

void Entity::OnDebugRender() const
{
    using namespace MapleGrove::Graphics;
    // One color when collidable, another when not.
    const Color color(mIsCollidable ? 0x80FF0000u : 0x8000FF00u);
    for (const PlacedVolume& placed : mBoundingVolumes)
    {
        const BoundingVolume& volume = placed.first;
        if (volume.IsCircle())
        {
            CircleShape circle(volume.GetRadius(), color, placed.second, 30);
            // Centers the shape on its position, and draws it at depth 1.
            circle.SetOrigin(kAnchorCenter, Vector2(0.0f, 0.0f));
            circle.SetDepth(1.0f);
            circle.Render();
        }
        else
        {
            BoxShape box(volume.GetWidth(), volume.GetHeight(), color, placed.second);
            box.SetOrigin(kAnchorCenter, Vector2(0.0f, 0.0f));
            box.SetDepth(1.0f);
            box.Render();
        }
    }
}

void Entity::AddBoundingCircle(float radius, Vector2 const& offset)
{
    mBoundingVolumes.emplace_back(BoundingVolume(radius), offset);
    // Adding any volume sets the collidable flag. ClearBoundingVolumes clears it, and
    // SetCollidable can change it independently.
    mIsCollidable = true;
}

void Entity::AddBoundingBox(float width, float height, Vector2 const& offset)
{
    mBoundingVolumes.emplace_back(BoundingVolume(width, height), offset);
    mIsCollidable = true;
}

void Entity::ClearBoundingVolumes()
{
    mBoundingVolumes.clear();
    mIsCollidable = false;
}

bool Entity::CheckCollisionWith(Vector2 const& point) const
{
    // For example, at position (10, 5) with offset (2, 0), a volume is tested centered on (12, 5).
    return std::any_of(mBoundingVolumes.begin(), mBoundingVolumes.end(),
                       [&](PlacedVolume const& placed)
                       { return placed.first.CheckCollisionWith(GetPosition() + placed.second, point); });
}

bool Entity::AnyPlacedVolume(BoundingVolume const& other, Vector2 const& otherCenter) const
{
    return std::any_of(mBoundingVolumes.begin(), mBoundingVolumes.end(),
                       [&](PlacedVolume const& placed)
                       { return placed.first.CheckCollisionWith(GetPosition() + placed.second, other, otherCenter); });
}

bool Entity::CheckCollisionWith(Vector2 const& center, float radius) const
{
    const BoundingVolume circle(radius);
    // Without volumes, the entity counts as a point at its position.
    return HasBoundingVolume() ? AnyPlacedVolume(circle, center) : circle.CheckCollisionWith(center, GetPosition());
}

bool Entity::CheckCollisionWith(Vector2 const& center, float width, float height) const
{
    const BoundingVolume box(width, height);
    return HasBoundingVolume() ? AnyPlacedVolume(box, center) : box.CheckCollisionWith(center, GetPosition());
}

bool Entity::CheckCollisionWith(Entity const& other) const
{
    // A collidable entity with no volumes still returns false, because the loop below has nothing
    // to test.
    if (!mIsCollidable || !other.mIsCollidable)
    {
        return false;
    }
    // Tests every volume of the other entity against every volume of this one, and stops at the
    // first overlap.
    return std::any_of(other.mBoundingVolumes.begin(), other.mBoundingVolumes.end(),
                       [&](PlacedVolume const& theirs)
                       { return AnyPlacedVolume(theirs.first, other.GetPosition() + theirs.second); });
}
} // namespace MapleGrove::Game
