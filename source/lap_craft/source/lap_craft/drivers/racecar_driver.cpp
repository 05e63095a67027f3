/*
 * Steers a computer car along a closed circuit's racing line, one step at a time. Simulate first
 * writes cruising throttle and centred steering. When the transponder is valid, it then takes the
 * current waypoint from the transponder's segment. It steers toward that waypoint and sets the
 * throttle by how straight the car faces a point further ahead. The only state kept between steps
 * is the current waypoint index.
 */
#include "lap_craft/drivers/racecar_driver.hpp"

#include "lap_craft/drivers/programatic_racecar_controller.hpp"
#include "lap_craft/racecar_interface.hpp"
#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_transponder.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace LapCraft
{
using MapleGrove::Math::Vector3;

namespace
{
// The throttle left in place when the step returns early, for no edges or a reached waypoint.
constexpr float kCruisingThrottle = 0.6f;
// Closer than this the waypoint counts as reached and the next one is taken.
constexpr float kWaypointReachedDistance = 5.0f;
// Edges past the transponder's segment that the car aims at; e.g. segment 9 on a 10-edge track
// gives waypoint (9 + 2) % 10 = 1.
constexpr size_t kWaypointLead = 2;
// Edges past the current waypoint for the point that sets the throttle.
constexpr size_t kLookAheadLead = 4;
// Cosines between the heading and the look-ahead point: below the first the car eases off, above the second it
// goes flat out, in between the throttle rises linearly.
constexpr float kEasedCosine = 0.9f;
constexpr float kFlatOutCosine = 0.99f;
// Above this cosine the car counts as pointing at the waypoint, and steering stays centred.
constexpr float kStraightAheadCosine = 0.9999f;
// Guards the division by distance and decides the steering side: a dot product not above it steers
// -1.
constexpr float kSideTolerance = 0.00001f;
} // namespace

RacecarDriver::RacecarDriver() = default;

RacecarDriver::~RacecarDriver() = default;

void RacecarDriver::Simulate(ProgramaticRacecarController& controller, RacecarInterface const& car,
                             Racetrack const& track, RacetrackTransponder const& transponder)
{
    controller.SetThrottlePercentage(kCruisingThrottle);
    controller.SetSteeringPercentage(0.0f);
    const size_t edgeCount = track.GetEdgeCount();
    if (edgeCount == 0)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Error: Implementation assumes full circuit.");
        return;
    }

    if (transponder.IsValid())
    {
        // Without a valid transponder the previous waypoint is kept, and only reaching it advances
        // it.
        mCurrentWaypoint = (transponder.GetSegmentIndex() + kWaypointLead) % edgeCount;
    }
    const Vector3 position = car.GetPosition();
    const Vector3 toWaypoint = GetWaypointPosition(mCurrentWaypoint, track) - position;
    const float distance = toWaypoint.Magnitude();
    // A vector this short is left unnormalised rather than divided by nearly zero.
    const Vector3 towards = distance > kSideTolerance ? toWaypoint / distance : toWaypoint;
    // Reaching the waypoint moves on to the next edge and leaves this step at cruising throttle
    // and centred steering. With a valid transponder, the next step recomputes the waypoint from
    // the segment anyway.
    if (distance < kWaypointReachedDistance)
    {
        GotoNextWaypoint(track);
        return;
    }

    // The car looks along its -z axis; steer by the direction halfway between where it moves and where it points.
    const Vector3 backwards = car.GetTransform().GetBasis(2);
    // The average of the direction of motion and the facing direction; e.g. moving along -z while
    // pointing along -z gives heading (0, 0, -1).
    const Vector3 heading = (car.GetLinearVelocity().GetNormalized() - backwards).GetNormalized();
    if (towards * heading < kStraightAheadCosine)
    {
        // Perpendicular to the heading in the ground plane; only the sign of its dot product with
        // towards is used.
        const Vector3 rightSide = Vector3(-heading.z, 0.0f, heading.x).GetNormalized();
        controller.SetSteeringPercentage(towards * rightSide > kSideTolerance ? 1.0f : -1.0f);
    }

    MapleGrove::Core::Error::TriggerErrorIf(!track.IsClosedCircuit(), __FILE__, __LINE__,
                                            "Error: Implementation assumes full circuit.");
    const Vector3 lookAhead = GetWaypointPosition((mCurrentWaypoint + kLookAheadLead) % edgeCount, track);
    // Cosine between the car's forward axis (the negated basis z) and the direction to the
    // look-ahead point.
    const float cosine = (lookAhead - position).GetNormalized() * -backwards;
    if (cosine < kEasedCosine)
    {
        controller.SetThrottlePercentage(0.5f);
    }
    else if (cosine > kFlatOutCosine)
    {
        controller.SetThrottlePercentage(1.0f);
    }
    else
    {
        // Linear ramp from 0.5 to 1.0; e.g. cosine 0.945 gives 0.5 + 0.5 × 0.045 / 0.09 = 0.75.
        controller.SetThrottlePercentage(0.5f + 0.5f * (cosine - kEasedCosine) / (kFlatOutCosine - kEasedCosine));
    }
}

Vector3 RacecarDriver::GetWaypointPosition(size_t index, Racetrack const& track) const
{
    return track.GetPointOnEdge(index, Racetrack::kRacingLine);
}

void RacecarDriver::GotoNextWaypoint(Racetrack const& track)
{
    mCurrentWaypoint = GetNextWaypointIndex(track);
}

size_t RacecarDriver::GetNextWaypointIndex(Racetrack const& track) const
{
    MapleGrove::Core::Error::TriggerErrorIf(!track.IsClosedCircuit(), __FILE__, __LINE__,
                                            "Error: This is not yet implemented for section based racing.");
    // An empty track gives 0 instead of a modulo by zero.
    return track.GetEdgeCount() == 0 ? 0 : (mCurrentWaypoint + 1) % track.GetEdgeCount();
}
} // namespace LapCraft
