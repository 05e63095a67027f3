// The transponder's own accessors, and the track operations that place and follow it.

#include "lap_craft/racetrack_transponder.hpp"

#include "lap_craft/lap_craft_core.hpp"
#include "lap_craft/racetrack.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <cmath>
#include <limits>

namespace LapCraft
{
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;

namespace
{
// Where the search for a moved transponder looks, relative to its last valid segment: mostly ahead, since
// cars drive forwards and may cover several short segments in one step, and a little behind.
constexpr int kSearchOffsets[] = {0, 1, 2, 3, 4, 5, -1, -2, -3};

bool IsWithinUnit(float value)
{
    return value >= 0.0f && value <= 1.0f;
}
} // namespace

bool RacetrackTransponder::IsOnTrack() const
{
    return IsWithinUnit(mTrackPosition.x);
}

bool RacetrackTransponder::IsInBoundaries() const
{
    return IsWithinUnit(mBoundaryPosition);
}

size_t RacetrackTransponder::GetSegmentIndex() const
{
    // A transponder never placed (along -1), or one given a broken track, has no segment to convert: the
    // conversion of a negative or non-finite float would be undefined.
    if (!(mTrackPosition.y >= 0.0f))
    {
        return 0;
    }
    if (mTrackPosition.y >= static_cast<float>(std::numeric_limits<size_t>::max()))
    {
        return std::numeric_limits<size_t>::max();
    }
    return static_cast<size_t>(mTrackPosition.y);
}

void Racetrack::RestartTransponder(RacetrackTransponder& transponder, Vector3 const& position) const
{
    transponder.mWorldPosition = position;
    transponder.mTrackPosition = ComputeTrackSpace(position, transponder.mBoundaryPosition);
    if (!transponder.IsOnTrack())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Expected RestartTransponder() to have the car placed on track.");
        return;
    }
    transponder.mIsValid = true;
    transponder.mLastValidPosition = position;
    transponder.mLastValidSegment = transponder.GetSegmentIndex();
}

bool Racetrack::MoveTransponder(RacetrackTransponder& transponder, Vector3 const& position) const
{
    const bool crossed = CheckStartFinishCrossing(transponder, position);
    transponder.mWorldPosition = position;
    transponder.mIsValid = false;
    if (!IsValidTrackData())
    {
        return crossed;
    }

    const long long edgeCount = static_cast<long long>(GetEdgeCount());
    const long long segmentCount = static_cast<long long>(GetSegmentCount());
    // Far beyond the track's end (a transponder of another track) no offset reaches a segment.
    if (!IsClosedCircuit() && transponder.mLastValidSegment > GetSegmentCount() + 3)
    {
        return crossed;
    }
    const long long lastValid = static_cast<long long>(
        IsClosedCircuit() ? transponder.mLastValidSegment % GetEdgeCount() : transponder.mLastValidSegment);
    bool hasCandidate = false;
    float bestDistance = 0.0f;
    float previousFraction = 0.0f;
    for (const int offset : kSearchOffsets)
    {
        long long candidate = lastValid + offset;
        if (IsClosedCircuit())
        {
            candidate = (candidate % edgeCount + edgeCount) % edgeCount;
        }
        else if (candidate < 0 || candidate > segmentCount - 1)
        {
            continue;
        }
        const size_t segment = static_cast<size_t>(candidate);

        const Vector2 nodeSpace = ComputeNodeSpaceFor(segment, position, transponder.mBoundaryPosition);
        if (offset == 1 && previousFraction > 1.0f && nodeSpace.y < 0.0f)
        {
            MapleGrove::Core::Debug::Log(
                "RaceTrack Error: NodeSpace is beyond previous node, without yet being in the next node.\n");
        }
        if (offset == 0)
        {
            previousFraction = nodeSpace.y;
        }

        const Vector2 trackPosition(nodeSpace.x, static_cast<float>(segment) + nodeSpace.y);
        if (IsWithinUnit(nodeSpace.x) && IsWithinUnit(nodeSpace.y))
        {
            // A car found behind its last valid segment keeps that segment: it only moves forwards.
            if (offset >= 0)
            {
                transponder.mLastValidPosition = position;
                transponder.mLastValidSegment = segment;
            }
            transponder.mIsValid = true;
            transponder.mTrackPosition = trackPosition;
            return crossed;
        }

        const float distance = (nodeSpace - Vector2(0.5f, 0.5f)).Magnitude();
        if (!hasCandidate || distance < bestDistance)
        {
            hasCandidate = true;
            bestDistance = distance;
            transponder.mTrackPosition = trackPosition;
        }
    }
    return crossed;
}

bool Racetrack::CheckStartFinishCrossing(RacetrackTransponder const& transponder, Vector3 const& position) const
{
    const float dx = position.x - GetStartPosition().x;
    const float dz = position.z - GetStartPosition().z;
    if (!(std::sqrt(dx * dx + dz * dz) < GetStartWidth()))
    {
        return false;
    }
    const bool wasBehind = (transponder.mWorldPosition - GetStartPosition()) * GetStartDirection() < 0.0f;
    const bool isPast = (position - GetStartPosition()) * GetStartDirection() >= 0.0f;
    return wasBehind && isPast;
}

Matrix4 Racetrack::ResetTransponder(RacetrackTransponder& transponder) const
{
    Matrix4 transform;
    if (!IsValidTrackData())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Expected to have valid track data.");
        return transform;
    }
    const size_t segment = transponder.mLastValidSegment;
    const Vector3 segmentStart = GetPointOnEdge(segment, kCenter);
    const Vector3 segmentEnd = GetPointOnEdge(NextSegmentIndex(segment), kCenter);
    const Vector3 middle = Core::CenterOfLineSegment(segmentStart, segmentEnd);

    // The car looks along -z, so its z axis points back down the track.
    const Vector3 backwards = (middle - segmentEnd).GetNormalized();
    const Vector3 up(0.0f, 1.0f, 0.0f);
    transform.SetBasis(0, Vector3(backwards.z, 0.0f, -backwards.x).GetNormalized());
    transform.SetBasis(1, up);
    transform.SetBasis(2, backwards);
    transform.SetPosition(middle + up);

    transponder.mIsValid = true;
    transponder.mWorldPosition = transponder.mLastValidPosition;
    transponder.mTrackPosition = Vector2(0.5f, static_cast<float>(segment) + 0.5f);
    transponder.mBoundaryPosition = 0.5f;
    return transform;
}
} // namespace LapCraft
