#pragma once
// The per-frame network update: the frame loop calls it once per frame, after the fixed steps. Asynchronous
// HTTP transfers and socket connections advance only here, and their callbacks run from inside this call.

namespace MapleGrove::Network::Unstable
{
void UpdateNetworking(float deltaTime);
} // namespace MapleGrove::Network::Unstable
