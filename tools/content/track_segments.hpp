#pragma once
// The track segment kit: road pieces that join end to end, written to "data/track_segments/" as render meshes,
// binary collision meshes and their list. Every piece is one sweep of the road's cross-section along a centre
// line in the piece's own frame: it starts at the origin heading -z, level, with its road's top at y = 0, and
// ends level at its exit, where the next piece's origin goes. Pieces only turn about y, so a placement is a
// position and a heading.
//
// Roads are closed slabs 0.5 m deep. Cross-sections at a joint are the same on both sides (the same width, no
// bank, no slope), so neighbouring pieces share their joint's edges exactly: no gap and no step for a wheel or
// a chassis to catch on.

#include <string>
#include <vector>

namespace Content
{
class Output;

// A heading of 0 looks down -z; a positive heading turns towards +x (the driver's right).
struct TrackFrame
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double heading = 0.0;

    // A point given in this frame (x to the right, y up, z backwards) in world space.
    void Place(double localX, double localY, double localZ, double& worldX, double& worldY, double& worldZ) const;
    // The 16 column-major elements of the frame's transform.
    std::vector<float> Transform() const;
};

struct SegmentPiece
{
    enum class Height
    {
        kLevel,
        // From 0 to `rise`, easing in and out.
        kRamp,
        // Up by `rise` and back down within the piece.
        kCrest,
        // A kicker, a gap in the road and a landing down to the level it started from.
        kJump,
    };

    std::string name;
    // Horizontal length of the centre line, gap included.
    double length = 10.0;
    // Total turn in radians; positive turns right.
    double turn = 0.0;
    Height height = Height::kLevel;
    double rise = 0.0;
    // Half the road's width at the entry and at the exit; between them it eases.
    double halfWidthIn = 5.0;
    double halfWidthOut = 5.0;
    // Largest bank in radians, reached mid-piece; the outside of the turn is raised.
    double bank = 0.0;
    std::vector<std::string> tags;

    // The centre of the road's top at distance s along the piece, in the piece's frame, with its heading.
    TrackFrame CentreAt(double s) const;
    // Where the next piece's origin goes, in this piece's frame.
    TrackFrame Exit() const { return CentreAt(length); }
    // Half width at s.
    double HalfWidthAt(double s) const;
    // False in a jump's gap, where there is no road.
    bool HasRoadAt(double s) const;
    // Radius of the turn, 0 for a straight piece.
    double Radius() const;
};

// The whole kit in list order: 0 is the start tile, 1 the final tile.
std::vector<SegmentPiece> const& SegmentKit();
// The kit index of a piece by name; -1 when there is none.
int SegmentIndex(std::string const& name);

// The road the start tile marks: the car starts 4 m into it. The finish line lies 5 m into the final tile and
// counts within 4.25 m of the road's centre.
constexpr double kStartDistance = 4.0;
constexpr double kFinishDistance = 5.0;
constexpr double kSlabDepth = 0.5;

// "data/track_segments/": every piece's "<name>.msh" and "<name>_collision.msh", and
// "track_segments_list.json".
void WriteTrackSegments(Output& output);
} // namespace Content
