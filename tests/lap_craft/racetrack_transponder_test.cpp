// A transponder placed on and followed along tracks built by the test: restarts on and off the track, moves
// within and across segments (around the end of a circuit too), start/finish crossings and resets.

#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_transponder.hpp"
#include "lap_craft/racetrack_unit_test.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using LapCraft::Racetrack;
using LapCraft::RacetrackTransponder;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
using TestSupport::ErrorRecorder;

// An octagonal circuit of 8 equal segments around the origin, 10 m wide, driven anticlockwise seen from above
// (from +x towards -z); edge i lies at the angle 45 i degrees, with its centre 40 m out.
void CreateOctagon(Racetrack& track)
{
    for (int edge = 0; edge < 8; ++edge)
    {
        const float angle = static_cast<float>(edge) * 3.14159265f / 4.0f;
        const Vector3 outward(std::cos(angle), 0.0f, -std::sin(angle));
        track.AddSegmentEdge(outward * 33.0f, outward * 35.0f, outward * 40.0f, outward * 45.0f, outward * 47.0f,
                             false);
    }
    track.SetClosedCircuit();
    track.FinalizeTrack();
}

// The middle of the octagon's segment, at the fraction across.
Vector3 OctagonPoint(int segment, float across)
{
    const float angle = (static_cast<float>(segment) + 0.5f) * 3.14159265f / 4.0f;
    // The segment's sides are chords: along the middle ray they lie cos(22.5 degrees) closer than their edges.
    const float chord = std::cos(3.14159265f / 8.0f);
    return Vector3(std::cos(angle), 0.0f, -std::sin(angle)) * (chord * (35.0f + 10.0f * across));
}

TEST(RacetrackTransponderTest, NewTransponderIsUnplaced)
{
    RacetrackTransponder transponder;
    EXPECT_FALSE(transponder.IsValid());
    EXPECT_FALSE(transponder.IsOnTrack());
    EXPECT_TRUE(transponder.IsInBoundaries());
    EXPECT_EQ(Vector2(-1.0f, -1.0f), transponder.GetTrackPosition());
    EXPECT_EQ(0u, transponder.GetSegmentIndex());
    EXPECT_EQ(0u, transponder.GetLastValidSegmentIndex());
}

TEST(RacetrackTransponderTest, RestartPlacesOnlyOnTheTrack)
{
    Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    RacetrackTransponder transponder;
    {
        ErrorRecorder errors;
        track.RestartTransponder(transponder, Vector3(50, 0, 50));
        // The track space itself reports the position first: no segment near it contains it.
        ASSERT_EQ(2u, errors.messages.size());
        EXPECT_NE(std::string::npos, errors.messages[0].find("car was not in the closest segment."));
        EXPECT_NE(std::string::npos,
                  errors.messages[1].find("Expected RestartTransponder() to have the car placed on track."));
    }
    EXPECT_FALSE(transponder.IsValid());
    EXPECT_EQ(0u, transponder.GetLastValidSegmentIndex());

    track.RestartTransponder(transponder, Vector3(5, 0, 5));
    EXPECT_TRUE(transponder.IsValid());
    EXPECT_EQ(Vector3(5, 0, 5), transponder.GetWorldPosition());
    EXPECT_NEAR(0.75f, transponder.GetTrackPosition().x, 1e-5f);
    EXPECT_NEAR(0.25f, transponder.GetTrackPosition().y, 1e-5f);
    EXPECT_EQ(0u, transponder.GetLastValidSegmentIndex());

    // Outside the driving surface but within the outer boundaries.
    {
        ErrorRecorder errors;
        track.RestartTransponder(transponder, Vector3(12, 0, 0));
    }
    EXPECT_FALSE(transponder.IsOnTrack());
    EXPECT_TRUE(transponder.IsInBoundaries());
}

TEST(RacetrackTransponderTest, TracksWithoutEdgesAreReported)
{
    Racetrack track;
    RacetrackTransponder transponder;
    TestSupport::ThrowOnErrorScope throwing;
    EXPECT_THROW(track.RestartTransponder(transponder, Vector3()), std::exception);
    EXPECT_THROW(track.ResetTransponder(transponder), std::exception);
    EXPECT_FALSE(transponder.IsValid());
}

TEST(RacetrackTransponderTest, MovesFollowTheCarAroundACircuit)
{
    struct Move
    {
        int segment;
        float across;
        bool valid;
        size_t lastValidSegment;
    };
    // From segment 6 forwards past the start line, a jump of five segments, then back one segment (which does
    // not move the last valid segment back), then off the surface.
    const Move moves[] = {
        {6, 0.5f, true, 6}, {7, 0.2f, true, 7}, {0, 0.9f, true, 0},
        {5, 0.5f, true, 5}, {4, 0.5f, true, 5}, {5, 1.3f, false, 5},
    };
    Racetrack track;
    CreateOctagon(track);
    RacetrackTransponder transponder;
    track.RestartTransponder(transponder, OctagonPoint(6, 0.5f));
    ASSERT_TRUE(transponder.IsValid());
    EXPECT_EQ(6u, transponder.GetLastValidSegmentIndex());

    for (Move const& move : moves)
    {
        const std::string label = "segment " + std::to_string(move.segment);
        const Vector3 position = OctagonPoint(move.segment, move.across);
        track.MoveTransponder(transponder, position);
        EXPECT_EQ(position, transponder.GetWorldPosition()) << label;
        EXPECT_EQ(move.valid, transponder.IsValid()) << label;
        EXPECT_NEAR(move.across, transponder.GetTrackPosition().x, 1e-4f) << label;
        EXPECT_NEAR(static_cast<float>(move.segment) + 0.5f, transponder.GetTrackPosition().y, 1e-4f) << label;
        EXPECT_EQ(static_cast<size_t>(move.segment), transponder.GetSegmentIndex()) << label;
        EXPECT_EQ(move.lastValidSegment, transponder.GetLastValidSegmentIndex()) << label;
    }
}

TEST(RacetrackTransponderTest, ACarFarOffTheTrackIsLostWithoutMovingItsLastValidData)
{
    Racetrack track;
    CreateOctagon(track);
    RacetrackTransponder transponder;
    track.RestartTransponder(transponder, OctagonPoint(1, 0.5f));
    track.MoveTransponder(transponder, Vector3(0, 0, 200));
    EXPECT_FALSE(transponder.IsValid());
    EXPECT_EQ(1u, transponder.GetLastValidSegmentIndex());
    EXPECT_EQ(OctagonPoint(1, 0.5f), transponder.mLastValidPosition);
}

TEST(RacetrackTransponderTest, CrossingTheStartLineForwardsWithinItsWidth)
{
    struct Case
    {
        const char* name;
        Vector3 from;
        Vector3 to;
        bool crossed;
    };
    // The single-segment track starts at (0, 0, 10) and runs along -z; its start line is 20 m wide.
    const Case cases[] = {
        {"forwards across", {0, 0, 11}, {0, 0, 9}, true},
        {"forwards onto the line", {3, 0, 10.5f}, {3, 0, 10}, true},
        {"backwards across", {0, 0, 9}, {0, 0, 11}, false},
        {"within the segment", {0, 0, 9}, {0, 0, 5}, false},
        {"forwards, too far out", {-25, 0, 11}, {-25, 0, 9}, false},
    };
    Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    for (Case const& testCase : cases)
    {
        RacetrackTransponder transponder;
        transponder.mWorldPosition = testCase.from;
        ErrorRecorder errors;
        EXPECT_EQ(testCase.crossed, track.CheckStartFinishCrossing(transponder, testCase.to)) << testCase.name;
        EXPECT_EQ(testCase.crossed, track.MoveTransponder(transponder, testCase.to)) << testCase.name;
        EXPECT_EQ(testCase.to, transponder.GetWorldPosition()) << testCase.name;
    }
}

TEST(RacetrackTransponderTest, ResetPutsTheCarAboveTheMiddleOfItsLastValidSegment)
{
    Racetrack track;
    CreateOctagon(track);
    RacetrackTransponder transponder;
    track.RestartTransponder(transponder, OctagonPoint(2, 0.1f));
    {
        ErrorRecorder errors;
        track.MoveTransponder(transponder, OctagonPoint(2, 3.0f));
    }
    ASSERT_FALSE(transponder.IsValid());

    const Matrix4 transform = track.ResetTransponder(transponder);
    const Vector3 start = track.GetPointOnEdge(2, Racetrack::kCenter);
    const Vector3 end = track.GetPointOnEdge(3, Racetrack::kCenter);
    const Vector3 middle = (start + end) * 0.5f;
    EXPECT_EQ(middle + Vector3(0, 1, 0), transform.GetPosition());
    // The car faces -z: along the track, from the segment's start edge to its end edge.
    EXPECT_EQ((end - start).GetNormalized(), -transform.GetBasis(2));
    EXPECT_EQ(Vector3(0, 1, 0), transform.GetBasis(1));
    EXPECT_EQ(transform.GetBasis(1) ^ transform.GetBasis(2), transform.GetBasis(0));
    EXPECT_FLOAT_EQ(1.0f, transform[15]);

    EXPECT_TRUE(transponder.IsValid());
    EXPECT_EQ(Vector2(0.5f, 2.5f), transponder.GetTrackPosition());
    EXPECT_EQ(OctagonPoint(2, 0.1f), transponder.GetWorldPosition());
}

TEST(RacetrackTransponderTest, ResetAtTheEndOfAnEndToEndTrackIsReported)
{
    Racetrack track;
    LapCraft::CreateSingleSegmentRacetrack(track);
    RacetrackTransponder transponder;
    transponder.SetLastValidSegmentIndex(1);
    ErrorRecorder errors;
    track.ResetTransponder(transponder);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(std::string::npos, errors.messages[0].find("Accessing beyond last segment edge of end-to-end track."));
}
} // namespace
