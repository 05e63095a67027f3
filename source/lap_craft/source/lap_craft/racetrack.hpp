#pragma once
// A track described as a sequence of cross-section edges, and the mapping of any world position to track space:
// "across" runs from 0 at the left edge to 1 at the right edge, "along" is the segment index plus the fraction
// through that segment. A segment is the stretch between two consecutive edges; a closed circuit has one more
// segment, from the last edge back to the first. Track-space geometry works on positions flattened onto the
// horizontal plane (y = 0), and needs each edge's left point to the left of the direction of travel.
//
// Misuse and bad track data are reported through the framework's error facility.

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace OrchidForge
{
class Visualization;
}

namespace LapCraft
{
class RacetrackTransponder;

// One cross-section of the track.
struct SegmentEdge
{
    MapleGrove::Math::Vector3 left;
    // The outer boundary on the left.
    MapleGrove::Math::Vector3 farLeft;
    MapleGrove::Math::Vector3 right;
    MapleGrove::Math::Vector3 farRight;
    // Midpoint of left and right, computed when the edge is added.
    MapleGrove::Math::Vector3 center;
    // The point of the ideal line on this edge.
    MapleGrove::Math::Vector3 racingLine;
    // Stored for the caller; nothing reads it.
    bool userFlag = false;
};

class Racetrack
{
public:
    enum EdgePoint
    {
        kLeftEdge = 0,
        kCenter = 1,
        kRightEdge = 2,
        kRacingLine = 3,
    };

    Racetrack();
    virtual ~Racetrack();

    // Back to a new, empty, unlocked end-to-end track.
    void Clear();

    // Appends an edge in driving order; a locked track is reported and takes nothing.
    void AddSegmentEdge(MapleGrove::Math::Vector3 const& farLeft, MapleGrove::Math::Vector3 const& left,
                        MapleGrove::Math::Vector3 const& racingLine, MapleGrove::Math::Vector3 const& right,
                        MapleGrove::Math::Vector3 const& farRight, bool userFlag);

    size_t GetEdgeCount() const { return mEdges.size(); }
    // Edges - 1, or 0 with fewer than two edges; a closed circuit reads the same.
    size_t GetSegmentCount() const;

    // An index beyond the edges is reported and, as a point of an unknown EdgePoint, gives a zero vector.
    MapleGrove::Math::Vector3 const& GetPointOnEdge(size_t edgeIndex, EdgePoint point) const;
    // Distance between the edge's left and right points.
    float GetTrackWidth(size_t edgeIndex) const;

    // Joins the last edge back to the first. Refused on a locked track; fewer than 5 edges are reported.
    void SetClosedCircuit();
    bool IsClosedCircuit() const { return mIsClosedCircuit; }

    // Takes the start data from the first two edges and locks the track against further edges.
    void FinalizeTrack();
    bool IsLocked() const { return mIsLocked; }
    // At least two edges, and locked.
    bool IsValidTrackData() const;

    // The neighbouring edge (or segment) index; stepping off either end of an end-to-end track is reported.
    size_t NextSegmentIndex(size_t const& index) const;
    size_t PreviousSegmentIndex(size_t const& index) const;
    // Midpoint of the centres of the segment's two edges.
    MapleGrove::Math::Vector3 GetCenterOfSegment(size_t const& index) const;

    MapleGrove::Math::Vector3 const& GetStartPosition() const { return mStartPosition; }
    MapleGrove::Math::Vector3 const& GetStartDirection() const { return mStartDirection; }
    float GetStartWidth() const { return mStartWidth; }

    // The segment whose middle lies nearest in three dimensions; on a tie the lower index.
    size_t FindClosestSegment(MapleGrove::Math::Vector3 const& position) const;
    // (across, fraction) of the position within the segment. The fraction is 1 + metres beyond the segment's end
    // edge for a position past it, minus the metres before its start edge for one before it. boundary receives
    // across measured between the far-left (0) and far-right (1) boundaries.
    MapleGrove::Math::Vector2 ComputeNodeSpaceFor(size_t const& segment, MapleGrove::Math::Vector3 const& position,
                                                  float& boundary) const;
    // (across, along) of the position on the whole track. A position that no segment near the closest one
    // contains is reported; without valid track data the result is (-1, -1) after the report.
    MapleGrove::Math::Vector2 ComputeTrackSpace(MapleGrove::Math::Vector3 const& position, float& boundary) const;

    // Reads the edges from a track JSON file and finalises the track. Loading the loaded file again changes
    // nothing; any failure is reported and leaves an empty, unlocked track.
    bool LoadRacetrack(std::string const& path, bool closedCircuit);
    std::string const& GetTrackFile() const { return mTrackFile; }

    // Replaces the visualization's permanent lines with each edge across (black) and, from the edge before it,
    // the left side (blue), the right side (green) and the racing line (red). It belongs to the kit's drawing
    // library (LapCraftGraphics), which stands on the engine.
    void CreateDebugVisuals(OrchidForge::Visualization& visualization) const;

    // Places the transponder at the position, which must lie on the track.
    void RestartTransponder(RacetrackTransponder& transponder, MapleGrove::Math::Vector3 const& position) const;
    // Follows the transponder to its new position through the segments near its last valid one; true when this
    // move crossed the start/finish line.
    bool MoveTransponder(RacetrackTransponder& transponder, MapleGrove::Math::Vector3 const& position) const;
    // Whether the move from the transponder's world position to the position crosses the start line forwards,
    // within the start width of its centre.
    bool CheckStartFinishCrossing(RacetrackTransponder const& transponder,
                                  MapleGrove::Math::Vector3 const& position) const;
    // Where to put a car back on the track: 1 m above the middle of the last valid segment, looking along the
    // track (the car faces -z). The transponder is re-centred there.
    MapleGrove::Math::Matrix4 ResetTransponder(RacetrackTransponder& transponder) const;

private:
    size_t SearchedSegmentCount() const;

    std::string mTrackFile;
    std::vector<SegmentEdge> mEdges;
    MapleGrove::Math::Vector3 mStartPosition;
    MapleGrove::Math::Vector3 mStartDirection;
    float mStartWidth = 0.0f;
    bool mIsLocked = false;
    bool mIsClosedCircuit = false;
};

// The position on the horizontal plane: (x, 0, z).
MapleGrove::Math::Vector3 Flatten(MapleGrove::Math::Vector3 const& position);
// The "position" of the array's element at the index; anything but three components is reported and gives zero.
MapleGrove::Math::Vector3 LoadVector3(MapleGrove::Core::DynamicStructure const& array, size_t index);
// Every element's position; empty for anything but an array.
std::vector<MapleGrove::Math::Vector3> LoadTrackEdge(MapleGrove::Core::DynamicStructure const& array);
} // namespace LapCraft
