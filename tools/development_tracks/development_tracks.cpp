/*
 * Builds the two development tracks as lists of centre points and turns each list into the five
 * edge arrays of the track JSON. SimpleTrackData and MgssTrack lay out the points in driving
 * order, and TrackFromCenterLine works out the sideways offsets from each point's neighbours.
 * WriteDevelopmentTracks creates the output folder and saves both tracks. It tries both saves
 * before it reports, and it returns true only when both succeeded.
 */
#include "development_tracks.hpp"

#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cmath>
#include <filesystem>
#include <vector>

namespace DevelopmentTracks
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kPi = 3.14159265358979f;
// Every point of the oval lies at this height, as a track built a little above the ground would.
constexpr float kOvalHeight = 0.5f;

// Wraps one point as an object whose "position" holds the array [x, y, z], which is the shape that
// every edge array entry takes.
DynamicStructure Point(Vector3 const& position)
{
    DynamicStructure coordinates;
    coordinates.PushValue(position.x);
    coordinates.PushValue(position.y);
    coordinates.PushValue(position.z);
    DynamicStructure point;
    point.SetMember("position", coordinates);
    return point;
}

// The edges across a centre line: the left side is the left of the direction of travel, which is taken from
// the neighbouring centre points (around the end for a closed circuit).
DynamicStructure TrackFromCenterLine(std::vector<Vector3> const& centers, bool closed, float halfWidth,
                                     float boundaryMargin)
{
    DynamicStructure left;
    DynamicStructure right;
    DynamicStructure racingLine;
    DynamicStructure farLeft;
    DynamicStructure farRight;
    const size_t count = centers.size();
    for (size_t index = 0; index < count; ++index)
    {
        const bool first = index == 0;
        const bool last = index + 1 == count;
        // Inside the list, the direction comes from a central difference of the two neighbours. At
        // the ends of an open line, the point itself stands in for its missing neighbour, which
        // gives a one-sided difference. A closed circuit wraps around to the other end instead.
        const Vector3& previous = first ? (closed ? centers[count - 1] : centers[index]) : centers[index - 1];
        const Vector3& next = last ? (closed ? centers[0] : centers[index]) : centers[index + 1];
        // The y difference is dropped, so the sideways offset stays horizontal and every edge
        // point keeps its centre point's height.
        const Vector3 direction = Vector3(next.x - previous.x, 0.0f, next.z - previous.z).GetNormalized();
        const Vector3 leftward = (Vector3(0.0f, 1.0f, 0.0f) ^ direction).GetNormalized();
        const Vector3& center = centers[index];
        left.PushValue(Point(center + leftward * halfWidth));
        right.PushValue(Point(center - leftward * halfWidth));
        racingLine.PushValue(Point(center));
        // The far edges lie boundaryMargin beyond the road's edges. The simple track's far edges
        // are therefore 6 + 4 = 10 m from its centre.
        farLeft.PushValue(Point(center + leftward * (halfWidth + boundaryMargin)));
        farRight.PushValue(Point(center - leftward * (halfWidth + boundaryMargin)));
    }
    DynamicStructure track;
    track.SetMember("left_edge", left);
    track.SetMember("right_edge", right);
    track.SetMember("racing_line", racingLine);
    track.SetMember("far_left_edge", farLeft);
    track.SetMember("far_right_edge", farRight);
    return track;
}

// Points of the half circle about the centre from startDegrees on, one every stepDegrees, without its ends.
void AppendBend(std::vector<Vector3>& centers, Vector3 const& center, float radius, float startDegrees,
                float stepDegrees, int interiorPoints)
{
    // The steps run from 1 to interiorPoints, so neither end angle is emitted. With a 15-degree
    // step and 11 interior points, the angles are 15 to 165 degrees, and the straights supply the
    // points at 0 and 180 degrees.
    for (int step = 1; step <= interiorPoints; ++step)
    {
        const float angle = (startDegrees + stepDegrees * static_cast<float>(step)) * kPi / 180.0f;
        // Angle 0 lies towards +x from the centre and angle 90 lies towards +z.
        centers.push_back(center + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
    }
}

bool Write(std::string const& folder, std::string const& name, DynamicStructure const& track)
{
    return MapleGrove::Core::SaveJsonFile(folder + "/" + name, track, true);
}
} // namespace

DynamicStructure SimpleTrackData()
{
    // The track has 24 points, 10 m apart along z from 0 to -230. Their x values swing within plus
    // or minus 5 m as sin(0.25 * index).
    std::vector<Vector3> centers;
    for (int index = 0; index < 24; ++index)
    {
        const float along = static_cast<float>(index);
        centers.push_back(Vector3(5.0f * std::sin(along * 0.25f), 0.0f, -10.0f * along));
    }
    return TrackFromCenterLine(centers, false, 6.0f, 4.0f);
}

DynamicStructure MgssTrack()
{
    const float straightX = 32.0f;
    const float returnX = -8.0f;
    // The bend joins the two straights, so its radius is (32 - (-8)) / 2 = 20 m and its centre
    // sits at x = 12.
    const float bendRadius = (straightX - returnX) * 0.5f;
    const float farEnd = -20.0f;
    const float nearEnd = -70.0f;
    const float segmentLength = 5.0f;
    // (-20 - (-70)) / 5 + 1 = 11 points lie on each straight, at z = -70, -65, and so on up to
    // -20.
    const int straightEdges = static_cast<int>((farEnd - nearEnd) / segmentLength) + 1;
    const float bendStep = 15.0f;
    const int bendInterior = static_cast<int>(180.0f / bendStep) - 1;

    std::vector<Vector3> centers;
    for (int index = 0; index < straightEdges; ++index)
    {
        centers.push_back(Vector3(straightX, kOvalHeight, nearEnd + segmentLength * static_cast<float>(index)));
    }
    // This bend starts at (32, -20) with angle 0 and runs through (12, 0) at 90 degrees. Its last
    // interior point is at 165 degrees, and the point at 180 degrees, (-8, -20), is the return
    // straight's first point.
    AppendBend(centers, Vector3(straightX - bendRadius, kOvalHeight, farEnd), bendRadius, 0.0f, bendStep, bendInterior);
    for (int index = 0; index < straightEdges; ++index)
    {
        centers.push_back(Vector3(returnX, kOvalHeight, farEnd - segmentLength * static_cast<float>(index)));
    }
    // Starting from 180 degrees about (12, -70), the bend dips to z = -90 and ends at 360 degrees,
    // at (32, -70). That end is the first centre point, so the closed wrap needs no duplicate
    // point.
    AppendBend(centers, Vector3(straightX - bendRadius, kOvalHeight, nearEnd), bendRadius, 180.0f, bendStep,
               bendInterior);
    // With a half width of 3 m and a margin of 3 m, the far edges lie 6 m from the centre line.
    return TrackFromCenterLine(centers, true, 3.0f, 3.0f);
}

bool WriteDevelopmentTracks(std::string const& root)
{
    const std::string folder = root + "/data/development/unit_test";
    std::error_code error;
    // This overload reports a failure through error instead of throwing. If the folder could not
    // be made, the saves below fail and the function returns false.
    std::filesystem::create_directories(folder, error);
    // Both saves run before their results are combined, so the second file is still written when
    // the first save fails.
    const bool simpleWritten = Write(folder, "simple_track_data.json", SimpleTrackData());
    const bool mgssWritten = Write(folder, "mgss_track.json", MgssTrack());
    return simpleWritten && mgssWritten;
}
} // namespace DevelopmentTracks
