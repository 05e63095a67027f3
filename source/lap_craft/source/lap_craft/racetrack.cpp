/*
 * Builds a track from cross-section edges and maps world positions to track coordinates. Edges
 * arrive through AddSegmentEdge, directly or from the JSON arrays LoadRacetrack reads;
 * SetClosedCircuit, when wanted, must come before FinalizeTrack, which records the start data and
 * locks the track. Position queries need a locked track with at least two edges: ComputeTrackSpace
 * picks the segment with the nearest midpoint, measures the position inside it with
 * ComputeNodeSpaceFor and retries one neighbouring segment when the position falls before or past
 * it. NextSegmentIndex and PreviousSegmentIndex serve edges and segments alike and report stepping
 * off an end-to-end track.
 */
#include "lap_craft/racetrack.hpp"

#include "lap_craft/lap_craft_core.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"

#include <limits>

namespace LapCraft
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;

namespace
{
// Only a reporting threshold for SetClosedCircuit.
constexpr size_t kMinimumCircuitEdges = 5;

// GetPointOnEdge returns by reference, so its fallback needs storage that outlives the call;
// default construction gives the zero vector.
const Vector3 kNoPoint;

// Where the point lies along the line from start to end, in units of that line's length.
float ProjectedFraction(Vector3 const& point, Vector3 const& start, Vector3 const& end)
{
    const Vector3 line = end - start;
    // Dot products: point (2,0,0) on a line from the origin to (4,0,0) gives 8 / 16 = 0.5; values
    // below 0 or above 1 lie beyond the ends.
    return ((point - start) * line) / (line * line);
}

// Points along the direction of travel when the edge's left point lies to the left of it.
Vector3 EdgePerpendicular(SegmentEdge const& edge)
{
    // With left (-5,0,0) and right (5,0,0) the result is (0,0,-10), the -z travel direction; its
    // length is the edge width, but callers read only the sign of dot products with it.
    return (Flatten(edge.left) - Flatten(edge.right)) ^ Vector3(0.0f, 1.0f, 0.0f);
}
} // namespace

Racetrack::Racetrack() = default;

Racetrack::~Racetrack() = default;

void Racetrack::Clear()
{
    // Clearing the file name lets LoadRacetrack load the same path again after a Clear.
    mTrackFile.clear();
    mEdges.clear();
    mStartPosition = Vector3();
    mStartDirection = Vector3();
    mStartWidth = 0.0f;
    mIsLocked = false;
    mIsClosedCircuit = false;
}

void Racetrack::AddSegmentEdge(Vector3 const& farLeft, Vector3 const& left, Vector3 const& racingLine,
                               Vector3 const& right, Vector3 const& farRight, bool userFlag)
{
    if (mIsLocked)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__,
            "Error: Cannot modify the racetrack as the object is locked, use Clear() to clear and unlock the track.");
        return;
    }
    SegmentEdge edge;
    edge.left = left;
    edge.farLeft = farLeft;
    edge.right = right;
    edge.farRight = farRight;
    // Kept in three dimensions; FindClosestSegment measures from these centres without flattening.
    edge.center = Core::CenterOfLineSegment(left, right);
    edge.racingLine = racingLine;
    edge.userFlag = userFlag;
    mEdges.push_back(edge);
}

size_t Racetrack::GetSegmentCount() const
{
    // Six edges make five segments; a closed circuit's sixth, last-to-first segment is counted
    // only by SearchedSegmentCount.
    return mEdges.size() < 2 ? 0 : mEdges.size() - 1;
}

Vector3 const& Racetrack::GetPointOnEdge(size_t edgeIndex, EdgePoint point) const
{
    if (edgeIndex >= mEdges.size())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Error: edgeIndex is out of range, expected less-than %d",
                                              static_cast<int>(mEdges.size()));
        return kNoPoint;
    }
    SegmentEdge const& edge = mEdges[edgeIndex];
    switch (point)
    {
    case kLeftEdge:
        return edge.left;
    case kCenter:
        return edge.center;
    case kRightEdge:
        return edge.right;
    case kRacingLine:
        return edge.racingLine;
    }
    // Reached only for a value outside the enum.
    return kNoPoint;
}

float Racetrack::GetTrackWidth(size_t edgeIndex) const
{
    // Measured in three dimensions, so a banked edge reads wider than its flattened span.
    return (GetPointOnEdge(edgeIndex, kRightEdge) - GetPointOnEdge(edgeIndex, kLeftEdge)).Magnitude();
}

void Racetrack::SetClosedCircuit()
{
    if (mIsLocked)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Error: Cannot make modifications to the locked track.");
        return;
    }
    MapleGrove::Core::Error::TriggerErrorIf(mEdges.size() < kMinimumCircuitEdges, __FILE__, __LINE__,
                                            "Error: There are likely not enough segments to be a complete circuit.");
    mIsClosedCircuit = true;
}

void Racetrack::FinalizeTrack()
{
    // On an empty track this reports through GetPointOnEdge and leaves zero start data; the guard
    // below keeps NextSegmentIndex from adding its own report.
    mStartPosition = GetPointOnEdge(0, kCenter);
    const size_t next = mEdges.empty() ? 0 : NextSegmentIndex(0);
    // The start looks from the first edge's centre to the second's.
    mStartDirection = (GetPointOnEdge(next, kCenter) - mStartPosition).GetNormalized();
    mStartWidth = GetTrackWidth(0);
    // Locks even with fewer than two edges; IsValidTrackData still refuses such a track.
    mIsLocked = true;
}

bool Racetrack::IsValidTrackData() const
{
    return mEdges.size() >= 2 && mIsLocked;
}

size_t Racetrack::NextSegmentIndex(size_t const& index) const
{
    if (!mIsClosedCircuit && index + 1 >= mEdges.size())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Error: Accessing beyond last segment edge of end-to-end track.");
    }
    // Wraps by modulo even after the report: with six edges, index 5 gives 0. The empty check
    // avoids a modulo by zero.
    return mEdges.empty() ? 0 : (index + 1) % mEdges.size();
}

size_t Racetrack::PreviousSegmentIndex(size_t const& index) const
{
    if (index == 0)
    {
        MapleGrove::Core::Error::TriggerErrorIf(!mIsClosedCircuit, __FILE__, __LINE__,
                                                "Error: Accessing before first segment edge of end-to-end track.");
        // With six edges, index 0 steps back to 5.
        return mEdges.empty() ? 0 : mEdges.size() - 1;
    }
    return index - 1;
}

Vector3 Racetrack::GetCenterOfSegment(size_t const& index) const
{
    return Core::CenterOfLineSegment(GetPointOnEdge(index, kCenter), GetPointOnEdge(NextSegmentIndex(index), kCenter));
}

size_t Racetrack::SearchedSegmentCount() const
{
    return mIsClosedCircuit ? mEdges.size() : GetSegmentCount();
}

size_t Racetrack::FindClosestSegment(Vector3 const& position) const
{
    if (!IsValidTrackData())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Expected to have valid track data.");
        return 0;
    }
    size_t closest = 0;
    float closestDistance = std::numeric_limits<float>::max();
    // A linear scan; each step takes a midpoint through NextSegmentIndex, which wraps the last
    // segment of a closed circuit to edge 0.
    for (size_t segment = 0; segment < SearchedSegmentCount(); ++segment)
    {
        const float distance = (GetCenterOfSegment(segment) - position).Magnitude();
        if (distance < closestDistance)
        {
            closest = segment;
            closestDistance = distance;
        }
    }
    return closest;
}

Vector2 Racetrack::ComputeNodeSpaceFor(size_t const& segment, Vector3 const& position, float& boundary) const
{
    if (segment >= mEdges.size())
    {
        // Reported, and read as a zero-sized segment at the origin rather than memory past the edges.
        GetPointOnEdge(segment, kCenter);
        boundary = 0.0f;
        return Vector2(-1.0f, -1.0f);
    }
    SegmentEdge const& start = mEdges[segment];
    // For the last edge of an end-to-end track this reports and wraps to edge 0.
    SegmentEdge const& end = mEdges[NextSegmentIndex(segment)];
    const Vector3 startLeft = Flatten(start.left);
    const Vector3 startRight = Flatten(start.right);
    const Vector3 endLeft = Flatten(end.left);
    const Vector3 endRight = Flatten(end.right);

    // The vertical drop onto the track's plane; it is also where a wrongly wound segment gets reported.
    const Vector3 normal = ((endLeft - startLeft) ^ (startRight - startLeft)).GetNormalized();
    // All four corners have y = 0, so the normal is vertical and the hit lands on y = 0;
    // flattening again keeps the point exactly horizontal.
    const Vector3 point = Flatten(Core::RayToPlaneIntersect(position, Vector3(0.0f, -1.0f, 0.0f), startLeft, normal));

    const Vector3 leftSide = Core::ClosestPointOnLine(point, endLeft, startLeft);
    const Vector3 rightSide = Core::ClosestPointOnLine(point, endRight, startRight);
    const Vector3 startEdge = Core::ClosestPointOnLine(point, startLeft, startRight);
    const Vector3 endEdge = Core::ClosestPointOnLine(point, endLeft, endRight);
    const Vector3 farLeftSide = Core::ClosestPointOnLine(point, Flatten(end.farLeft), Flatten(start.farLeft));
    const Vector3 farRightSide = Core::ClosestPointOnLine(point, Flatten(end.farRight), Flatten(start.farRight));

    // With the feet on the side lines at x = -5 and x = 5, a point at x = 2 gives (7 * 10) / 100 =
    // 0.7 across.
    const float across = ProjectedFraction(point, leftSide, rightSide);
    float fraction = ProjectedFraction(point, startEdge, endEdge);
    // Past the end edge the ratio is replaced by 1 + metres beyond it, so 2 m past gives 3. The
    // test uses the end edge's left point and its direction of travel.
    if ((point - endLeft) * EdgePerpendicular(end) > 0.0f)
    {
        fraction = 1.0f + (point - endEdge).Magnitude();
    }
    else if ((point - startLeft) * EdgePerpendicular(start) < 0.0f)
    {
        // Before the start edge: 1.5 m short gives -1.5.
        fraction = -(point - startEdge).Magnitude();
    }
    // The same projection against the far boundaries, so values outside 0..1 lie beyond them.
    boundary = ProjectedFraction(point, farLeftSide, farRightSide);
    return Vector2(across, fraction);
}

Vector2 Racetrack::ComputeTrackSpace(Vector3 const& position, float& boundary) const
{
    if (!IsValidTrackData())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Expected to have valid track data.");
        return Vector2(-1.0f, -1.0f);
    }
    const size_t closest = FindClosestSegment(position);
    Vector2 nodeSpace = ComputeNodeSpaceFor(closest, position, boundary);
    size_t segment = closest;
    // Steps back only when a previous segment exists: on an end-to-end track segment 0 has none,
    // and its negative fraction stays.
    if (nodeSpace.y < 0.0f && (closest > 0 || mIsClosedCircuit))
    {
        segment = PreviousSegmentIndex(closest);
        nodeSpace = ComputeNodeSpaceFor(segment, position, boundary);
    }
    else if (nodeSpace.y > 1.0f && (mIsClosedCircuit || closest + 2 < mEdges.size()))
    {
        // End to end, six edges give segments 0 to 4: closest 3 steps to 4, but closest 4 does
        // not, as 4 + 2 < 6 fails.
        segment = NextSegmentIndex(closest);
        nodeSpace = ComputeNodeSpaceFor(segment, position, boundary);
    }
    // Only one neighbour is tried; a position outside it too is reported with its node-space
    // values.
    MapleGrove::Core::Error::TriggerErrorIf(nodeSpace.y < 0.0f || nodeSpace.y > 1.0f, __FILE__, __LINE__,
                                            "ComputeTrackSpace(%.5f, %.5f) car was not in the closest segment.",
                                            nodeSpace.x, nodeSpace.y);
    // Segment 3 with a fraction of 0.25 gives an along value of 3.25.
    return Vector2(nodeSpace.x, static_cast<float>(segment) + nodeSpace.y);
}

bool Racetrack::LoadRacetrack(std::string const& path, bool closedCircuit)
{
    // Only a loaded track has a file: an empty path never stands for one, even on a new track.
    if (!mTrackFile.empty() && path == mTrackFile)
    {
        MapleGrove::Core::Debug::Log("TrackData is already loaded into the Racetrack.\n");
        return true;
    }
    // Clearing first unlocks the track so AddSegmentEdge accepts the new edges, and every failure
    // below leaves it empty.
    Clear();

    const DynamicStructure data = MapleGrove::Core::LoadJsonFile(path);
    if (!data.IsStructure())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Failed to load racetrack data from file: \"%s\".",
                                              path.c_str());
        return false;
    }
    DynamicStructure const& left = data["left_edge"];
    DynamicStructure const& right = data["right_edge"];
    DynamicStructure const& racingLine = data["racing_line"];
    DynamicStructure const& farLeft = data["far_left_edge"];
    DynamicStructure const& farRight = data["far_right_edge"];
    if (!left.IsArray() || !right.IsArray() || !racingLine.IsArray() || !farLeft.IsArray() || !farRight.IsArray())
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__,
            "Failed to find array for left_edge, far_left_edge, right_edge, far_right_edge, or racing_line paths.");
        return false;
    }
    const size_t edgeCount = left.ArraySize();
    // All five arrays must hold one entry per edge.
    if (right.ArraySize() != edgeCount || racingLine.ArraySize() != edgeCount || farLeft.ArraySize() != edgeCount ||
        farRight.ArraySize() != edgeCount)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "Failed to load edge paths, the sizes do not match. This is expected to match.");
        return false;
    }

    for (size_t index = 0; index < edgeCount; ++index)
    {
        // An entry without a three-component position loads as zero after a report, and the edge
        // is still added.
        AddSegmentEdge(LoadVector3(farLeft, index), LoadVector3(left, index), LoadVector3(racingLine, index),
                       LoadVector3(right, index), LoadVector3(farRight, index), false);
    }
    if (mEdges.size() > 1)
    {
        // Closed before FinalizeTrack, since SetClosedCircuit refuses a locked track.
        if (closedCircuit)
        {
            SetClosedCircuit();
        }
        FinalizeTrack();
        // The path is recorded only on success, so a failed path is loaded again in full on the
        // next call.
        mTrackFile = path;
        return true;
    }
    MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Failed to load valid data.");
    // One edge or none makes no segment.
    Clear();
    return false;
}

Vector3 Flatten(Vector3 const& position)
{
    return Vector3(position.x, 0.0f, position.z);
}

Vector3 LoadVector3(DynamicStructure const& array, size_t index)
{
    // Each element is expected as an object holding a position array, such as {"position": [1, 0,
    // 2]}.
    DynamicStructure const& position = array[index]["position"];
    if (!position.IsArray() || position.ArraySize() != 3)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Expected position to be an array of 3 components.");
        return Vector3();
    }
    return Vector3(position[0].AsFloat(), position[1].AsFloat(), position[2].AsFloat());
}

std::vector<Vector3> LoadTrackEdge(DynamicStructure const& array)
{
    std::vector<Vector3> positions;
    for (size_t index = 0; index < array.ArraySize(); ++index)
    {
        // A failed element still pushes a zero vector, so the result keeps one entry per element.
        positions.push_back(LoadVector3(array, index));
    }
    return positions;
}
} // namespace LapCraft
