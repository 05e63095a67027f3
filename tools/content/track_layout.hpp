#pragma once
// Tracks from their descriptions. A description is a short text kept in "tools/content/tracks/<file>.track",
// one statement a line, "#" starting a comment:
//
//   road start straight_40 curve_left_r30_90*2 final     pieces of the kit in driving order ("*n" repeats)
//   place cone 52 -3 3 [yaw 45] [lift 0.5]               objects at 52 m along the centre line, 3 m left and
//                                                        3 m right of it (+ is right), turned and raised
//   keep 40 70 2.5                                       the scripted driver keeps 2.5 m right from 40 to 70 m
//   limit 40 70 12                                       and drives at most 12 m/s there
//   lives 1                                              the design costs the driver this many lives
//
// Distances are metres of centre line from the start tile's origin. Laying a track out checks it: the pieces
// and objects must exist, the road must stay at y >= 0 and never run into itself, and objects must stand on it.

#include "track_segments.hpp"

#include <string>
#include <vector>

namespace Content
{
struct PlacedSegment
{
    int definition = 0;
    TrackFrame frame;
};

struct PlacedObject
{
    int definition = 0;
    std::string kind;
    TrackFrame frame;
};

// A span of the centre line where the driver follows a hint.
struct DriverHint
{
    double from = 0.0;
    double to = 0.0;
    double value = 0.0;
};

// A metre of the centre line: its world frame, the road's half width, the radius of the turn (0 on a straight)
// and whether there is road under it (not over a jump's gap).
struct CentrePoint
{
    TrackFrame frame;
    double distance = 0.0;
    double halfWidth = 0.0;
    double radius = 0.0;
    bool road = true;
};

struct TrackLayout
{
    // The description's first comment line.
    std::string summary;
    std::vector<PlacedSegment> segments;
    std::vector<PlacedObject> objects;
    std::vector<CentrePoint> line;
    std::vector<DriverHint> keeps;
    std::vector<DriverHint> limits;
    int livesLost = 0;
    double length = 0.0;

    // The driver's lateral offset and speed limit (0 for none) at a distance along the line.
    double KeepAt(double distance) const;
    double LimitAt(double distance) const;
};

// False with the line number and reason in `error` when the description cannot be laid out.
bool LayOutTrack(std::string const& description, TrackLayout& layout, std::string& error);

struct TrackDescription
{
    // The track file's name without ".trk", the description's file name without ".track".
    std::string name;
    std::string text;
};

// Every description of the folder the generator was built with, by name.
std::vector<TrackDescription> const& TrackDescriptions();

// "data/tracks/<name>.trk" for every description. A description that does not lay out fails the run.
void WriteTracks(Output& output);
} // namespace Content
