/*
 * Keeps the registry of network objects and runs the update pass over it. Each object adds its
 * pointer when constructed and removes it when destroyed. UpdateNetworking copies every pointer
 * with its registration number before calling anyone, then calls an entry only while that same
 * registration is still listed, so objects that callbacks create or destroy are neither called
 * early nor called through a freed pointer.
 */
#include "maple_grove/network/unstable/implementation/mgi_network_updatable.hpp"

#include <algorithm>

namespace mgImplementation
{
namespace
{
// Starts at 1 and only grows, so two registrations never share a number even when an address is
// reused.
MapleGrove::uint64 theNextRegistrationNumber = 1;
bool theUpdateIsRunning = false;

struct PassEntry
{
    NetworkUpdatable* object;
    MapleGrove::uint64 registrationNumber;
};

bool IsStillRegistered(const PassEntry& entry)
{
    const auto& objects = theUpdatableObjects();
    // Only a registered pointer is read: an object that left may already be freed.
    return std::find(objects.begin(), objects.end(), entry.object) != objects.end() &&
           entry.object->GetRegistrationNumber() == entry.registrationNumber;
}
} // namespace

std::vector<NetworkUpdatable*>& theUpdatableObjects()
{
    static auto* objects = new std::vector<NetworkUpdatable*>();
    return *objects;
}

NetworkUpdatable::NetworkUpdatable() : mRegistrationNumber(theNextRegistrationNumber++)
{
    theUpdatableObjects().push_back(this);
}

NetworkUpdatable::~NetworkUpdatable()
{
    auto& objects = theUpdatableObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

void UpdateNetworking(float deltaTime)
{
    // A nested pass could delete an object the outer pass is still inside of.
    mg_error_if(theUpdateIsRunning, "mgExternalError: UpdateNetworking must not be called from a network callback.");
    if (theUpdateIsRunning)
    {
        return;
    }

    const auto& objects = theUpdatableObjects();
    if (objects.empty())
    {
        return;
    }
    std::vector<PassEntry> pass;
    pass.reserve(objects.size());
    for (auto* object : objects)
    {
        pass.push_back({object, object->GetRegistrationNumber()});
    }

    // Resets the flag on every way out of the pass, an exception from a callback included.
    struct RunningFlag
    {
        RunningFlag() { theUpdateIsRunning = true; }
        ~RunningFlag() { theUpdateIsRunning = false; }
    } running;

    for (const auto& entry : pass)
    {
        if (IsStillRegistered(entry))
        {
            entry.object->OnUpdateNetworking(deltaTime);
        }
    }
}
} // namespace mgImplementation
