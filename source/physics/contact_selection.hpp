#pragma once
// Which contact of a pair of bodies the physics world reports, and whether it reports one at all.
//
// The points of one contact manifold are walked in order; a point is selected when it penetrates deeper than the
// last selected one (distance 0 or less), or when it carries a larger impulse. The report carries the last
// selected point. The car's ordinary contact with the track (a normal within 60 degrees of up) is not reported:
// only a wall or edge point among them makes the pair report. Every other pair reports any selected point.

#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>

namespace Physics
{
struct ContactPoint
{
    float distance = 0.0f;
    float appliedImpulse = 0.0f;
    // The world normal on the second body.
    MapleGrove::Math::Vector3 normal;
};

struct ContactReport
{
    bool isReported = false;
    MapleGrove::Math::Vector3 normal;
    // normal x (impulse / the fixed step).
    MapleGrove::Math::Vector3 force;
    float impulse = 0.0f;
};

ContactReport SelectContact(ContactPoint const* points, std::size_t count, bool isCarOnTrack);
} // namespace Physics
