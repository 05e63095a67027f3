#pragma once
// The registry behind the per-frame network update.
//
// Every network object (the HTTP request updater, socket connections) derives from NetworkUpdatable: it joins
// the registry when constructed and leaves it when destroyed, and is advanced once per network update.

#include "maple_grove/core/mg_defines.hpp"

#include <vector>

namespace mgImplementation
{
class NetworkUpdatable : public MapleGrove::Core::Noncopyable
{
public:
    NetworkUpdatable();
    virtual ~NetworkUpdatable();

    // Called once per network update with the frame time, in registration order.
    virtual void OnUpdateNetworking(float deltaTime) = 0;

    // Distinguishes this registration from an earlier object that lived at the same address.
    MapleGrove::uint64 GetRegistrationNumber() const { return mRegistrationNumber; }

private:
    MapleGrove::uint64 mRegistrationNumber;
};

// Every registered object in construction order. It is never destroyed, so an object that outlives the static
// objects at process exit can still leave it.
std::vector<NetworkUpdatable*>& theUpdatableObjects();

// Advances every object registered when the pass starts. An object registered during the pass is first called
// in the next one; an object that leaves during the pass (its own update deleting it, or a callback deleting
// another one) is not called again.
void UpdateNetworking(float deltaTime);
} // namespace mgImplementation
