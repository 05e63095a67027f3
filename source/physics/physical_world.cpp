/*
 * Keeps the lists of bodies and triggers a physics world has registered and hands each change to
 * the world's hooks. Pointer overloads also record the item as managed, and removal deletes only
 * managed items. The current contact is shared through static fields, and the world parameters
 * live in one process-wide record.
 */
#include "physics/physical_world.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "physics/physical_object.hpp"
#include "physics/physical_trigger.hpp"

#include <algorithm>

using MapleGrove::Core::Error::TriggerErrorIf;
using MapleGrove::Math::Vector3;

namespace
{
// Built on first use, like the car parameters.
Physics::PhysicalWorldParameters& TheWorldParameters()
{
    static Physics::PhysicalWorldParameters parameters;
    return parameters;
}

// Erases the first entry; true when there was one.
template <typename T> bool EraseFirst(std::vector<T*>& list, T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
    {
        return false;
    }
    list.erase(found);
    return true;
}

// Takes the item out of the simulation, drops its registration and deletes it when the registry owned it.
template <typename T, typename RemoveFromSimulation>
void Unregister(T* item, std::vector<T*>& registered, std::vector<T*>& managed, RemoveFromSimulation remove)
{
    // The simulation hook runs even for an item that was never registered.
    remove(*item);
    // The && short-circuits: the managed list is searched only when the item was registered, and
    // an item added by reference is never deleted. Each call erases one entry, so an item added
    // twice needs two removals.
    if (EraseFirst(registered, item) && EraseFirst(managed, item))
    {
        delete item;
    }
}
} // namespace

namespace Physics
{
// Shared by every world; each SetCurrentCollision overwrites the previous contact.
Vector3 PhysicalWorldInterface::sCollisionNormal;
Vector3 PhysicalWorldInterface::sCollisionForce;
float PhysicalWorldInterface::sCollisionImpulse = 0.0f;

void SetPhysicalWorldParameters(PhysicalWorldParameters const& parameters)
{
    TheWorldParameters() = parameters;
}

PhysicalWorldParameters const& GetPhysicalWorldParameters()
{
    return TheWorldParameters();
}

PhysicalWorldInterface::~PhysicalWorldInterface() = default;

void PhysicalWorldInterface::AddPhysicalObject(PhysicalObject& object)
{
    // The list is updated before the hook, so the hook already sees the object among the
    // registered ones.
    mObjects.push_back(&object);
    OnAddPhysicalObject(object);
}

void PhysicalWorldInterface::AddPhysicalObject(PhysicalObject* object)
{
    TriggerErrorIf(object == nullptr, __FILE__, __LINE__, "Expected physicalObject to be a valid PhysicalObject.");
    if (object == nullptr)
    {
        return;
    }
    // Recorded as managed first, then registered through the reference overload, so removal
    // deletes it.
    mManagedObjects.push_back(object);
    AddPhysicalObject(*object);
}

void PhysicalWorldInterface::RemovePhysicalObject(PhysicalObject* object)
{
    TriggerErrorIf(object == nullptr, __FILE__, __LINE__, "Expected physicalObject to be a valid PhysicalObject.");
    if (object != nullptr)
    {
        Unregister(object, mObjects, mManagedObjects, [this](PhysicalObject& item) { OnRemovePhysicalObject(item); });
    }
}

void PhysicalWorldInterface::AddPhysicalTrigger(PhysicalTrigger& trigger)
{
    mTriggers.push_back(&trigger);
    OnAddPhysicalTrigger(trigger);
}

void PhysicalWorldInterface::AddPhysicalTrigger(PhysicalTrigger* trigger)
{
    TriggerErrorIf(trigger == nullptr, __FILE__, __LINE__,
                   "Expected managed physicalTrigger to be a valid PhysicalTrigger.");
    if (trigger == nullptr)
    {
        return;
    }
    mManagedTriggers.push_back(trigger);
    AddPhysicalTrigger(*trigger);
}

void PhysicalWorldInterface::RemovePhysicalTrigger(PhysicalTrigger* trigger)
{
    TriggerErrorIf(trigger == nullptr, __FILE__, __LINE__, "Expected physicalTrigger to be a valid PhysicalTrigger.");
    if (trigger != nullptr)
    {
        Unregister(trigger, mTriggers, mManagedTriggers,
                   [this](PhysicalTrigger& item) { OnRemovePhysicalTrigger(item); });
    }
}

void PhysicalWorldInterface::RemoveAllRegistered()
{
    // Triggers go before objects. Each removal erases one entry, so the loops end even with
    // duplicates, and managed items are deleted along the way.
    while (!mTriggers.empty())
    {
        RemovePhysicalTrigger(mTriggers.back());
    }
    while (!mObjects.empty())
    {
        RemovePhysicalObject(mObjects.back());
    }
}

void PhysicalWorldInterface::SetCurrentCollision(Vector3 const& normal, Vector3 const& force, float impulse)
{
    // Set before the entities' CollideWith calls, so they can read the contact that caused them.
    sCollisionNormal = normal;
    sCollisionForce = force;
    sCollisionImpulse = impulse;
}
} // namespace Physics
