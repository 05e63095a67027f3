/*
 * Passes the public per-frame update and its frame time straight to the implementation's update.
 */
#include "maple_grove/network/unstable/mg_network_update.hpp"

#include "maple_grove/network/unstable/implementation/mgi_network_updatable.hpp"

namespace MapleGrove::Network::Unstable
{
void UpdateNetworking(float deltaTime)
{
    mgImplementation::UpdateNetworking(deltaTime);
}
} // namespace MapleGrove::Network::Unstable
