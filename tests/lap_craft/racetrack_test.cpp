// The track model: building and locking a track, track space on the single-segment track and on a closed
// circuit, and loading track files written by the test, broken ones included.

#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_unit_test.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using LapCraft::Racetrack;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
using TestSupport::ErrorRecorder;
using TestSupport::TemporaryDirectory;

// Matches by substring, so a report passes when it contains the text anywhere, such as after a
// prefix or beside formatted numbers, and in any position among the recorded messages.
bool Reported(ErrorRecorder const& errors, std::string const& text)
{
    return std::any_of(errors.messages.begin(), errors.messages.end(),
                       [&](std::string const& message) { return message.find(text) != std::string::npos; });
}

// std::to_string prints six decimals, so 5 becomes "5.000000". The broken-file cases below search
// for and splice exactly that text.
std::string EdgePoint(float x, float y, float z)
{
    return "{ \"position\" : [" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "] }";
}

// A track file of straight edges along -z: edge i spans x from -halfWidth to halfWidth at z = -10 i.
std::string StraightTrackFile(int edges, float halfWidth)
{
    // Each string collects the points of one JSON array, so all five arrays always have the same
    // length.
    std::string left, right, line, farLeft, farRight;
    for (int edge = 0; edge < edges; ++edge)
    {
        const float z = -10.0f * static_cast<float>(edge);
        // The first point has no leading comma, so each array stays valid JSON.
        const std::string separator = edge == 0 ? "" : ", ";
        left += separator + EdgePoint(-halfWidth, 0.0f, z);
        right += separator + EdgePoint(halfWidth, 0.0f, z);
        line += separator + EdgePoint(0.0f, 0.0f, z);
        // The far edges lie 2 m outside each side, e.g. at x = -7 and x = 7 for a half width of 5.
        farLeft += separator + EdgePoint(-halfWidth - 2.0f, 0.0f, z);
        farRight += separator + EdgePoint(halfWidth + 2.0f, 0.0f, z);
    }
    // The extra "name" member is not one of the five arrays. The loading test relies on it to show
    // that other members are ignored.
    return "{ \"left_edge\" : [" + left + "], \"right_edge\" : [" + right + "], \"racing_line\" : [" + line +
           "], \"far_left_edge\" : [" + farLeft + "], \"far_right_edge\" : [" + farRight + "], \"name\" : \"x\" }";
}

// A square circuit, 40 m a side and 8 m wide, with the left side inside. Edge 0 lies at (0, 0, 20), heading
// +x; the first segment is 4 m long and the closing one, from (-10, 0, 20) back to edge 0, 10 m; both are
// straight with parallel sides.
void CreateSquareCircuit(Racetrack& track)
{
    // Each corner's outward direction has two components of 1/sqrt(2), so its length stays 1 and
    // the offsets below stay 4 m and 6 m.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    struct Edge
    {
        Vector3 center;
        Vector3 outward;
    };
    // The edges are listed in driving order. Edge 1 at x = 4 makes the first segment 4 m long.
    // Edge 7 at x = -10 makes the closing segment, back to edge 0 at x = 0, 10 m long.
    const Edge edges[] = {
        {{0, 0, 20}, {0, 0, 1}},
        {{4, 0, 20}, {0, 0, 1}},
        {{20, 0, 20}, {diagonal, 0, diagonal}},
        {{20, 0, -20}, {diagonal, 0, -diagonal}},
        {{0, 0, -20}, {0, 0, -1}},
        {{-20, 0, -20}, {-diagonal, 0, -diagonal}},
        {{-20, 0, 20}, {-diagonal, 0, diagonal}},
        {{-10, 0, 20}, {0, 0, 1}},
    };
    for (Edge const& edge : edges)
    {
        // The second and fourth points are the sides, 4 m either way of the centre. The track is
        // therefore 8 m wide, and its left side lies towards the square's middle.
        track.AddSegmentEdge(edge.center - edge.outward * 6.0f, edge.center - edge.outward * 4.0f, edge.center,
                             edge.center + edge.outward * 4.0f, edge.center + edge.outward * 6.0f, false);
    }
    // SetClosedCircuit must come before FinalizeTrack. Once the track is locked, a later call is
    // refused with a report, as the next test shows.
    track.SetClosedCircuit();
    track.FinalizeTrack();
}

TEST(RacetrackTest, EdgesMakeSegmentsUntilTheTrackIsLocked)
{
    Racetrack track;
    EXPECT_EQ(0u, track.GetSegmentCount());
    EXPECT_FALSE(track.IsClosedCircuit());
    EXPECT_FALSE(track.IsLocked());
    EXPECT_FALSE(track.IsValidTrackData());

    // A single edge makes no segment; the count rises only when the second edge arrives.
    track.AddSegmentEdge(Vector3(), Vector3(-1, 0, 0), Vector3(), Vector3(1, 0, 0), Vector3(), true);
    EXPECT_EQ(0u, track.GetSegmentCount());
    track.AddSegmentEdge(Vector3(), Vector3(-1, 0, -5), Vector3(), Vector3(3, 0, -5), Vector3(), false);
    EXPECT_EQ(1u, track.GetSegmentCount());
    // The centre of edge 1 is the midpoint of its sides (-1, 0, -5) and (3, 0, -5), which is (1,
    // 0, -5). The zero passed as the centre argument does not appear here.
    EXPECT_EQ(Vector3(1, 0, -5), track.GetPointOnEdge(1, Racetrack::kCenter));
    // Width is the distance between the sides: 3 - (-1) = 4.
    EXPECT_FLOAT_EQ(4.0f, track.GetTrackWidth(1));

    track.FinalizeTrack();
    EXPECT_TRUE(track.IsValidTrackData());
    // The start is the first edge's midpoint (0, 0, 0), and its width is 1 - (-1) = 2. The
    // direction points towards the next edge's centre, (1, 0, -5), normalised.
    EXPECT_EQ(Vector3(0, 0, 0), track.GetStartPosition());
    EXPECT_EQ(Vector3(1, 0, -5).GetNormalized(), track.GetStartDirection());
    EXPECT_FLOAT_EQ(2.0f, track.GetStartWidth());

    {
        // Both calls on the locked track are refused with reports. The counts below show that
        // neither call changed the track.
        ErrorRecorder errors;
        track.AddSegmentEdge(Vector3(), Vector3(), Vector3(), Vector3(), Vector3(), false);
        EXPECT_TRUE(Reported(errors, "Cannot modify the racetrack as the object is locked"));
        track.SetClosedCircuit();
        EXPECT_TRUE(Reported(errors, "Cannot make modifications to the locked track."));
    }
    EXPECT_EQ(2u, track.GetEdgeCount());
    EXPECT_FALSE(track.IsClosedCircuit());

    // Clear unlocks the track and resets the start data, so edges can be added again.
    track.Clear();
    EXPECT_FALSE(track.IsLocked());
    EXPECT_EQ(Vector3(), track.GetStartPosition());
    track.AddSegmentEdge(Vector3(), Vector3(), Vector3(), Vector3(), Vector3(), false);
    EXPECT_EQ(1u, track.GetEdgeCount());
}

TEST(RacetrackTest, MisusedIndicesAreReportedAndReadSafely)
{
    Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    ErrorRecorder errors;

    // A two-edge track accepts only edge indices 0 and 1; index 2 reads as zero.
    EXPECT_EQ(Vector3(), track.GetPointOnEdge(2, Racetrack::kLeftEdge));
    EXPECT_TRUE(Reported(errors, "Error: edgeIndex is out of range, expected less-than 2"));
    // An unknown EdgePoint value also reads as zero. It adds no report, since the count below is
    // still one.
    EXPECT_EQ(Vector3(), track.GetPointOnEdge(0, static_cast<Racetrack::EdgePoint>(7)));

    // On the single-segment track, segment 0's next index is 1. Asking for the next of 1, or the
    // previous of 0, runs off the ends of a track that is not a circuit.
    EXPECT_EQ(1u, track.NextSegmentIndex(0));
    EXPECT_TRUE(errors.messages.size() == 1);
    track.NextSegmentIndex(1);
    EXPECT_TRUE(Reported(errors, "Error: Accessing beyond last segment edge of end-to-end track."));
    track.PreviousSegmentIndex(0);
    EXPECT_TRUE(Reported(errors, "Error: Accessing before first segment edge of end-to-end track."));

    float boundary = 0.0f;
    // Segment 5 does not exist, so the result is the (-1, -1) pair that also marks an empty track
    // below.
    EXPECT_EQ(Vector2(-1.0f, -1.0f), track.ComputeNodeSpaceFor(5, Vector3(), boundary));

    Racetrack empty;
    empty.FindClosestSegment(Vector3());
    EXPECT_TRUE(Reported(errors, "Expected to have valid track data."));
    EXPECT_EQ(Vector2(-1.0f, -1.0f), empty.ComputeTrackSpace(Vector3(), boundary));

    // A circuit of one edge is reported when it is closed; the test checks only the report.
    Racetrack shortCircuit;
    shortCircuit.AddSegmentEdge(Vector3(), Vector3(), Vector3(), Vector3(), Vector3(), false);
    shortCircuit.SetClosedCircuit();
    EXPECT_TRUE(Reported(errors, "Error: There are likely not enough segments to be a complete circuit."));
}

TEST(RacetrackTest, SingleSegmentTrackSpace)
{
    // across is 0 on the left side and 1 on the right; along is 0 at the start edge and 1 at the
    // end; boundary is the same fraction across the outer boundaries.
    struct Case
    {
        Vector3 point;
        float across;
        float along;
        float boundary;
    };
    // The boundaries run from (-15, 15) to (-15, -15) and (15, 15) to (15, -15): 30 m apart.
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, 0.5f, 0.5f},
        {{0, 0, -5}, 0.5f, 0.75f, 0.5f},
        {{-5, 0, 0}, 0.25f, 0.5f, 1.0f / 3.0f},
        {{-15, 0, 0}, -0.25f, 0.5f, 0.0f},
        {{11, 0, 0}, 1.05f, 0.5f, 26.0f / 30.0f},
        {{0, 7, -9}, 0.5f, 0.95f, 0.5f},
        {{-10, -3, 10}, 0.0f, 0.0f, 5.0f / 30.0f},
    };
    Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    for (Case const& testCase : cases)
    {
        // Every expected boundary is at least zero, so starting at -1 catches a call that does not
        // write it.
        float boundary = -1.0f;
        const Vector2 trackSpace = track.ComputeTrackSpace(testCase.point, boundary);
        EXPECT_NEAR(testCase.across, trackSpace.x, 1e-5f) << testCase.point.x << ", " << testCase.point.z;
        EXPECT_NEAR(testCase.along, trackSpace.y, 1e-5f) << testCase.point.x << ", " << testCase.point.z;
        EXPECT_NEAR(testCase.boundary, boundary, 1e-5f) << testCase.point.x << ", " << testCase.point.z;
    }
}

TEST(RacetrackTest, PositionsOffTheEndsCountMetresAndAreReported)
{
    Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    float boundary = 0.0f;
    // Off the ends, along counts metres beyond the segment. At z = -15, which is 5 m past the end
    // at z = -10, along is 1 + 5 = 6. At z = 13, which is 3 m before the start at z = 10, along is
    // 0 - 3 = -3.
    EXPECT_NEAR(6.0f, track.ComputeNodeSpaceFor(0, Vector3(0, 0, -15), boundary).y, 1e-5f);
    EXPECT_NEAR(-3.0f, track.ComputeNodeSpaceFor(0, Vector3(2, 0, 13), boundary).y, 1e-5f);

    ErrorRecorder errors;
    // Track space gives the same 6 but also reports that the point lies outside the closest
    // segment. The report includes the computed pair (0.5, 6).
    const Vector2 beyond = track.ComputeTrackSpace(Vector3(0, 0, -15), boundary);
    EXPECT_NEAR(6.0f, beyond.y, 1e-5f);
    EXPECT_TRUE(Reported(errors, "ComputeTrackSpace(0.50000, 6.00000) car was not in the closest segment."));
}

TEST(RacetrackTest, WronglyWoundEdgesAreReportedByTheProjection)
{
    Racetrack track;
    // Left and right swapped: the left points lie to the right of travel along -z.
    track.AddSegmentEdge(Vector3(), Vector3(10, 0, 10), Vector3(), Vector3(-10, 0, 10), Vector3(), false);
    // Both edges have their sides swapped; the test only checks that the projection reports
    // something.
    track.AddSegmentEdge(Vector3(), Vector3(10, 0, -10), Vector3(), Vector3(-10, 0, -10), Vector3(), false);
    track.FinalizeTrack();
    ErrorRecorder errors;
    float boundary = 0.0f;
    track.ComputeNodeSpaceFor(0, Vector3(0, 0, 0), boundary);
    EXPECT_FALSE(errors.messages.empty());
}

TEST(RacetrackTest, ClosedCircuitWrapsFromTheLastEdgeToTheFirst)
{
    Racetrack track;
    CreateSquareCircuit(track);
    // The count is one less than the eight edges even on a circuit. The closing segment still has
    // index 7, and the indices wrap between 7 and 0.
    EXPECT_EQ(7u, track.GetSegmentCount());
    EXPECT_EQ(0u, track.NextSegmentIndex(7));
    EXPECT_EQ(7u, track.PreviousSegmentIndex(0));

    // Half way along the closing segment, 1 m from its inner (left) side.
    float boundary = 0.0f;
    // The closing segment runs from x = -10 to x = 0 along z = 20, with its left side at z = 16.
    // The point is 1 m from that side, so across is 1 / 8 = 0.125. It lies half way along, so
    // along is 7 + 0.5 = 7.5.
    EXPECT_EQ(7u, track.FindClosestSegment(Vector3(-5, 0, 17)));
    const Vector2 closing = track.ComputeTrackSpace(Vector3(-5, 0, 17), boundary);
    EXPECT_NEAR(0.125f, closing.x, 1e-5f);
    EXPECT_NEAR(7.5f, closing.y, 1e-5f);

    // The closest middle is segment 0's, but the point lies before its start: it is found in segment 7.
    EXPECT_EQ(0u, track.FindClosestSegment(Vector3(-1, 0, 20)));
    // Segment 0's middle (2, 0, 20) is 3 m away and segment 7's middle (-5, 0, 20) is 4 m away.
    // The point, however, lies before edge 0, so it is placed 9 m into segment 7's 10 m: 7.9.
    const Vector2 beforeStart = track.ComputeTrackSpace(Vector3(-1, 0, 20), boundary);
    EXPECT_NEAR(0.5f, beforeStart.x, 1e-5f);
    EXPECT_NEAR(7.9f, beforeStart.y, 1e-5f);
}

TEST(RacetrackTest, LoadsTrackFilesAndIgnoresOtherMembers)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("straight.json");
    TestSupport::WriteFile(path, StraightTrackFile(6, 5.0f));

    Racetrack track;
    // The file's six edges make five segments; false loads the track as an open, end-to-end track.
    ASSERT_TRUE(track.LoadRacetrack(path, false));
    EXPECT_EQ(5u, track.GetSegmentCount());
    EXPECT_TRUE(track.IsLocked());
    EXPECT_EQ(path, track.GetTrackFile());
    // Edge 2 lies at z = -20, and its left point is (-5, 0, -20). Subtracting (2, 0, 0) gives (-7,
    // 0, -20).
    EXPECT_EQ(Vector3(-7, 0, -20), track.GetPointOnEdge(2, Racetrack::kLeftEdge) - Vector3(2, 0, 0));
    float boundary = 0.0f;
    // Across is (2.5 + 5) / 10 = 0.75. Segment 3 spans z from -30 to -40, so along is 3 + 2.5 / 10
    // = 3.25.
    const Vector2 trackSpace = track.ComputeTrackSpace(Vector3(2.5f, 0, -32.5f), boundary);
    EXPECT_NEAR(0.75f, trackSpace.x, 1e-5f);
    EXPECT_NEAR(3.25f, trackSpace.y, 1e-5f);

    // The same path again is not read again: a changed file makes no difference.
    const std::string logPath = folder.File("log.txt");
    // The "already loaded" note is checked in the log file opened here, not among recorded errors.
    MapleGrove::Core::Debug::OpenLog(logPath);
    // The file now holds three edges, yet the segment count stays five.
    TestSupport::WriteFile(path, StraightTrackFile(3, 5.0f));
    EXPECT_TRUE(track.LoadRacetrack(path, false));
    MapleGrove::Core::Debug::CloseLog();
    EXPECT_EQ(5u, track.GetSegmentCount());
    EXPECT_NE(std::string::npos,
              TestSupport::ReadFile(logPath).find("TrackData is already loaded into the Racetrack."));

    // A closed circuit needs five edges; a file of six loads as one.
    Racetrack circuit;
    // The file is rewritten to six edges because it last held three.
    TestSupport::WriteFile(path, StraightTrackFile(6, 5.0f));
    ASSERT_TRUE(circuit.LoadRacetrack(path, true));
    EXPECT_TRUE(circuit.IsClosedCircuit());
}

TEST(RacetrackTest, BrokenTrackFilesAreReportedAndLeaveAnEmptyTrack)
{
    struct Case
    {
        const char* name;
        std::string content;
        const char* report;
    };
    const std::string oneEdge = StraightTrackFile(1, 5.0f);
    std::string uneven = StraightTrackFile(3, 5.0f);
    // The text "\"right_edge\" : [" is 16 characters long. Replacing it with itself plus one extra
    // point gives right_edge four points while the other arrays keep three.
    uneven.replace(uneven.find("\"right_edge\" : ["), 16, "\"right_edge\" : [" + EdgePoint(1, 2, 3) + ", ");
    std::string missing = StraightTrackFile(3, 5.0f);
    // "\"racing_line\"" is 13 characters; renaming it leaves the file with no racing_line array.
    missing.replace(missing.find("\"racing_line\""), 13, "\"racing_lines\"");
    std::string twoComponents = StraightTrackFile(3, 5.0f);
    // The 23 characters match the first point at z = -10, which is edge 1 of left_edge. Its three
    // components become the two "-5.000000, -10".
    twoComponents.replace(twoComponents.find(", 0.000000, -10.000000]"), 23, ", -10]");
    const Case cases[] = {
        {"not JSON", "{ \"left_edge\" : ", "Failed to load racetrack data from file:"},
        {"an array", "[1, 2, 3]", "Failed to load racetrack data from file:"},
        {"a missing array", missing, "Failed to find array for left_edge"},
        {"a number for an array",
         "{ \"left_edge\" : 1, \"right_edge\" : 1, \"racing_line\" : 1, "
         "\"far_left_edge\" : 1, \"far_right_edge\" : 1 }",
         "Failed to find array for left_edge"},
        {"arrays of different lengths", uneven, "Failed to load edge paths, the sizes do not match."},
        {"a single edge", oneEdge, "Failed to load valid data."},
        {"a point of two components", twoComponents, "Expected position to be an array of 3 components."},
    };
    TemporaryDirectory folder;
    // Every case reuses the same path, overwriting the file.
    for (Case const& testCase : cases)
    {
        const std::string path = folder.File("broken.json");
        TestSupport::WriteFile(path, testCase.content);
        Racetrack track;
        // The track is built first, so a failed load is seen to empty it: no edges, not locked and
        // no file name.
        LapCraft::CreateSingleSegmentRacetrack(track);
        ErrorRecorder errors;
        const bool loaded = track.LoadRacetrack(path, false);
        EXPECT_TRUE(Reported(errors, testCase.report)) << testCase.name;
        if (std::string(testCase.name) == "a point of two components")
        {
            // The point reads as zero; the track itself loads.
            EXPECT_TRUE(loaded);
            EXPECT_EQ(Vector3(), track.GetPointOnEdge(1, Racetrack::kLeftEdge));
            continue;
        }
        EXPECT_FALSE(loaded) << testCase.name;
        EXPECT_EQ(0u, track.GetEdgeCount()) << testCase.name;
        EXPECT_FALSE(track.IsLocked()) << testCase.name;
        EXPECT_EQ("", track.GetTrackFile()) << testCase.name;
    }

    Racetrack track;
    ErrorRecorder errors;
    EXPECT_FALSE(track.LoadRacetrack(folder.File("absent.json"), false));
    EXPECT_TRUE(Reported(errors, "Failed to load racetrack data from file:"));
    // A new track's file name is empty, but an empty path is no file that was loaded.
    EXPECT_FALSE(track.LoadRacetrack("", false));
}

TEST(RacetrackTest, TrackEdgeReadersTakeEveryPosition)
{
    const MapleGrove::Core::DynamicStructure array =
        MapleGrove::Core::ParseJson("[{\"position\": [1, 2, 3]}, {\"position\": [4.5, -1, 0], \"other\": 1}]");
    // The extra "other" member is skipped; only each element's position is read.
    const std::vector<Vector3> positions = LapCraft::LoadTrackEdge(array);
    ASSERT_EQ(2u, positions.size());
    EXPECT_EQ(Vector3(4.5f, -1.0f, 0.0f), positions[1]);
    // A number rather than an array yields no positions.
    EXPECT_TRUE(LapCraft::LoadTrackEdge(MapleGrove::Core::DynamicStructure(3)).empty());
    // Flatten zeroes y: (4.5, -1, 0) becomes (4.5, 0, 0).
    EXPECT_EQ(Vector3(4.5f, 0.0f, 0.0f), LapCraft::Flatten(positions[1]));
}
} // namespace
