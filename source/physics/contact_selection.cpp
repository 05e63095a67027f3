/*
 * Picks, in one pass over a manifold's points, the point the physics world reports and decides
 * whether the pair reports at all. The running depth and impulse of the last selected point are
 * the bar the next point must beat, and each selected point overwrites the whole report. With no
 * points the default, unreported report comes back.
 */
#include "physics/contact_selection.hpp"

#include "physics/physical_world.hpp"

#include <algorithm>
#include <cmath>

using MapleGrove::Math::Vector3;

namespace
{
// Normals tilted further from up than this count as walls or edges, not ground.
constexpr float kSteepestGround = 1.0471976f; // 60 degrees

// Radians between the normal and +y; a near-zero normal returns 0, so it counts as ground.
float AngleFromUp(Vector3 const& normal)
{
    const float length = normal.Magnitude();
    if (length <= 0.00001f)
    {
        return 0.0f;
    }
    return std::acos(std::clamp(normal.y / length, -1.0f, 1.0f));
}
} // namespace

namespace Physics
{
ContactReport SelectContact(ContactPoint const* points, std::size_t count, bool isCarOnTrack)
{
    ContactReport report;
    bool groundOnly = true;
    // Starting above zero lets the first penetrating point always count as deeper.
    float distance = 1.0f;
    float impulse = 0.0f;
    for (std::size_t index = 0; index < count; ++index)
    {
        const ContactPoint& point = points[index];
        // Example: after a point at -0.01, a point at -0.02 is selected even with a smaller
        // impulse; a point at +0.01 is only selected by a larger impulse.
        const bool deeper = point.distance <= 0.0f && point.distance < distance;
        if (!deeper && !(point.appliedImpulse > impulse))
        {
            continue;
        }
        report.normal = point.normal;
        report.force = point.normal * (point.appliedImpulse / kFixedTime);
        report.impulse = point.appliedImpulse;
        // Once cleared, groundOnly never becomes true again, so one steep point anywhere makes the
        // pair report.
        if (!isCarOnTrack || AngleFromUp(point.normal) > kSteepestGround)
        {
            groundOnly = false;
        }
        distance = point.distance;
        impulse = point.appliedImpulse;
    }
    report.isReported = !groundOnly;
    return report;
}
} // namespace Physics
