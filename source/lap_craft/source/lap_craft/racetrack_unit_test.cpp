/*
 * Self-tests for the track model and transponder, each a TestCaseInterface subclass whose
 * OnRunTest checks values through ExpectedValue and returns true. One test checks the
 * transponder's accessors on their own. Another checks track-space mapping, segment counting,
 * clearing and loading. Two more follow a transponder across a built or loaded track.
 * ExpectedFailureTest adds helpers for calls that must report and for comparing world positions,
 * and CreateSingleSegmentRacetrack builds the track that the mapping and transponder tests rely
 * on.
 */
#include "lap_craft/racetrack_unit_test.hpp"

#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_transponder.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_unit_test.hpp"

#include <functional>
#include <vector>

namespace LapCraft
{
using MapleGrove::Math::Vector3;

void CreateSingleSegmentRacetrack(Racetrack& track)
{
    // Adding edges needs an unlocked track and FinalizeTrack locks it, so a second call on the
    // same track stops here.
    if (track.IsLocked())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__, "Expected an unlocked racetrack to modify.");
        return;
    }
    // Each edge gives five points ordered by x at one z, from the boundary at x = -15 through the
    // road from -10 to 10 to the boundary at 15; this edge is the start at z = 10.
    track.AddSegmentEdge(Vector3(-15.0f, 0.0f, 15.0f), Vector3(-10.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, 10.0f),
                         Vector3(10.0f, 0.0f, 10.0f), Vector3(15.0f, 0.0f, 15.0f), false);
    // The second edge, at z = -10, completes the one segment between the two edges.
    track.AddSegmentEdge(Vector3(-15.0f, 0.0f, -15.0f), Vector3(-10.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, -10.0f),
                         Vector3(10.0f, 0.0f, -10.0f), Vector3(15.0f, 0.0f, -15.0f), false);
    track.FinalizeTrack();
}

namespace
{
using MapleGrove::Core::UnitTest::TestCaseInterface;

// Runs the code with reports turned into exceptions, restoring the earlier mode on every way out; a call that
// returns normally is a failed expectation.
class ExpectedFailureTest : public TestCaseInterface
{
public:
    using TestCaseInterface::TestCaseInterface;

protected:
    // The message is what gets reported if the code returns without reporting anything.
    void ExpectFailure(std::function<void()> const& code)
    {
        ExpectedException(code, "This code should never get reached, an Expected Failure was not triggered.");
    }

    // Comparing each component separately lets a failure name the axis that differs.
    void ExpectWorldPosition(RacetrackTransponder const& transponder, Vector3 const& expected)
    {
        ExpectedValue(transponder.GetWorldPosition().x, expected.x,
                      "Expected transponder GetWorldPosition().x to return correct value.");
        ExpectedValue(transponder.GetWorldPosition().y, expected.y,
                      "Expected transponder GetWorldPosition().y to return correct value.");
        ExpectedValue(transponder.GetWorldPosition().z, expected.z,
                      "Expected transponder GetWorldPosition().z to return correct value.");
    }
};

class SimpleTransponderUnitTest : public TestCaseInterface
{
public:
    SimpleTransponderUnitTest() : TestCaseInterface("SimpleTransponderUnitTest") {}

protected:
    bool OnRunTest() override
    {
        struct State
        {
            float across;
            float along;
            size_t segment;
            bool onTrack;
        };
        // Across alone decides on-track (0 to 1 inclusive), and the whole part of along alone
        // gives the segment: {-0.5, 42.5} is segment 42 yet off track.
        static const State kStates[] = {
            {0.0f, 0.5f, 0, true},   {0.5f, 0.5f, 0, true},  {1.0f, 0.5f, 0, true},     {-0.5f, 0.5f, 0, false},
            {1.5f, 0.5f, 0, false},  {0.0f, 1.5f, 1, true},  {0.5f, 1.5f, 1, true},     {1.0f, 1.5f, 1, true},
            {-0.5f, 1.5f, 1, false}, {1.5f, 1.5f, 1, false}, {-0.5f, 42.5f, 42, false}, {0.5f, 37.5f, 37, true},
        };
        static const Vector3 kWorldPositions[] = {
            {1.5f, 0.0f, 25.5f}, {10.5f, 0.0f, 50.5f}, {-20.5f, 0.0f, -25.5f}, {1.5f, 0.0f, 50.5f}};

        // A fresh transponder's track position is (-1, -1), so it is off track and reports segment
        // 0.
        RacetrackTransponder transponder;
        ExpectedValue(transponder.IsValid(), false, "Expected transponder to be invalid upon first creation!");
        ExpectedValue(transponder.GetLastValidSegmentIndex(), size_t(0),
                      "Expected transponder last valid segment to be first track segment.");
        ExpectedValue(transponder.IsOnTrack(), false,
                      "Expected transponder to state the car is offtrack upon first creation!");

        // The members are public, so validity and positions are set directly here without any
        // track.
        transponder.mIsValid = true;
        ExpectedValue(transponder.IsValid(), true, "Expected transponder to be valid after setting to be valid!");

        for (State const& state : kStates)
        {
            // Writing the track position directly bypasses the track, so only the transponder's
            // own derivations are under test.
            transponder.mTrackPosition = MapleGrove::Math::Vector2(state.across, state.along);
            ExpectedValue(transponder.GetTrackPosition().x, state.across,
                          "Expected transponder to return GetTrackPosition().x that matches.");
            ExpectedValue(transponder.GetTrackPosition().y, state.along,
                          "Expected transponder to return GetTrackPosition().y that matches.");
            ExpectedValue(transponder.IsOnTrack(), state.onTrack,
                          "Expected transponder IsOnTrack() to return proper value.");
            ExpectedValue(transponder.GetSegmentIndex(), state.segment,
                          "Expected transponder GetSegmentIndex() to return proper value.");
        }

        for (Vector3 const& position : kWorldPositions)
        {
            // World positions are stored as given with no track to map them, so any value must
            // read back unchanged.
            transponder.mWorldPosition = position;
            ExpectedValue(transponder.GetWorldPosition().x, position.x,
                          "Expected transponder to return GetWorldPosition().x that matches.");
            ExpectedValue(transponder.GetWorldPosition().y, position.y,
                          "Expected transponder to return GetWorldPosition().y that matches.");
            ExpectedValue(transponder.GetWorldPosition().z, position.z,
                          "Expected transponder to return GetWorldPosition().z that matches.");
        }

        // Round-trips a thousand indices through the setter and getter.
        for (size_t index = 0; index < 1000; ++index)
        {
            transponder.SetLastValidSegmentIndex(index);
            ExpectedValue(transponder.GetLastValidSegmentIndex(), index,
                          "Expected transponder GetLastValidSegmentIndex() that matches index.");
        }
        return true;
    }
};

class SimpleRaceTrackUnitTest : public TestCaseInterface
{
public:
    SimpleRaceTrackUnitTest() : TestCaseInterface("SimpleRaceTrackUnitTest") {}

protected:
    bool OnRunTest() override
    {
        struct Case
        {
            Vector3 point;
            float across;
            float along;
        };
        // The single-segment track maps x from -10 to 10 onto across 0 to 1 and z from 10 to -10
        // onto along 0 to 1, continuing linearly beyond either end: (0, 0, -5) gives along (10 +
        // 5) / 20 = 0.75, and x = -15 gives across (-15 + 10) / 20 = -0.25.
        static const Case kCases[] = {
            {{0.0f, 0.0f, 0.0f}, 0.5f, 0.5f},   {{0.0f, 0.0f, -5.0f}, 0.5f, 0.75f},
            {{0.0f, 0.0f, 5.0f}, 0.5f, 0.25f},  {{0.0f, 0.0f, -9.0f}, 0.5f, 0.95f},
            {{0.0f, 0.0f, 9.0f}, 0.5f, 0.05f},  {{-5.0f, 0.0f, 0.0f}, 0.25f, 0.5f},
            {{5.0f, 0.0f, 0.0f}, 0.75f, 0.5f},  {{-9.0f, 0.0f, 0.0f}, 0.05f, 0.5f},
            {{9.0f, 0.0f, 0.0f}, 0.95f, 0.5f},  {{-15.0f, 0.0f, 0.0f}, -0.25f, 0.5f},
            {{15.0f, 0.0f, 0.0f}, 1.25f, 0.5f}, {{-11.0f, 0.0f, 0.0f}, -0.05f, 0.5f},
            {{11.0f, 0.0f, 0.0f}, 1.05f, 0.5f}, {{-20.0f, 0.0f, 0.0f}, -0.5f, 0.5f},
            {{20.0f, 0.0f, 0.0f}, 1.5f, 0.5f},
        };

        Racetrack track;
        ExpectedValue(track.GetSegmentCount(), size_t(0), "Expected racetrack to have no segments upon creation!");
        ExpectedValue(track.IsClosedCircuit(), false, "Expected racetrack to be an end-to-end upon first creation!");
        ExpectedValue(track.IsLocked(), false,
                      "Expected racetrack to be unlocked for modifications upon first creation!");

        track.AddSegmentEdge(Vector3(-15.0f, 0.0f, 15.0f), Vector3(-10.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, 10.0f),
                             Vector3(10.0f, 0.0f, 10.0f), Vector3(15.0f, 0.0f, 15.0f), false);
        // One edge alone makes no segment; segments only appear between consecutive edges.
        ExpectedValue(track.GetSegmentCount(), size_t(0),
                      "Expected racetrack to have no segments with single edge added.");
        track.AddSegmentEdge(Vector3(-15.0f, 0.0f, -15.0f), Vector3(-10.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, -10.0f),
                             Vector3(10.0f, 0.0f, -10.0f), Vector3(15.0f, 0.0f, -15.0f), false);
        ExpectedValue(track.GetSegmentCount(), size_t(1),
                      "Expected racetrack to have 1 segment after two edges added.");
        track.FinalizeTrack();
        ExpectedValue(track.IsLocked(), true,
                      "Expected racetrack to be locked from any modifications after FinalizeTrack().");

        for (Case const& testCase : kCases)
        {
            // The boundary position is an output of ComputeTrackSpace and goes unchecked here.
            float boundary = 0.0f;
            const MapleGrove::Math::Vector2 trackSpace = track.ComputeTrackSpace(testCase.point, boundary);
            ExpectedValue(trackSpace.x, testCase.across, "Expected computed position to return halfway across track.");
            ExpectedValue(trackSpace.y, testCase.along,
                          "Expected computed position to return halfway through the track segment.");
        }

        // Clear must return the track to its freshly constructed state, so the same object can
        // load a file next.
        track.Clear();
        ExpectedValue(track.GetSegmentCount(), size_t(0), "Expected racetrack to have no segments after clear.!");
        ExpectedValue(track.IsClosedCircuit(), false, "Expected racetrack to be an end-to-end after clear!");
        ExpectedValue(track.IsLocked(), false, "Expected racetrack to be unlocked for modifications after clear!");

        // Loading leaves the track locked, as FinalizeTrack does.
        track.LoadRacetrack("data/development/unit_test/simple_track_data.json", false);
        ExpectedValue(track.IsLocked(), true, "Expected racetrack to be locked for modifications after load.");
        ExpectedValue(track.IsClosedCircuit(), false,
                      "Expected simple_track_data racetrack to be an end-to-end after load.");
        ExpectedValue(track.GetSegmentCount(), size_t(23),
                      "Expected \"simple_track_data\" racetrack to have 23 segments after load.");
        return true;
    }
};

class RaceTrackAndTransponderTest : public ExpectedFailureTest
{
public:
    RaceTrackAndTransponderTest() : ExpectedFailureTest("RaceTrackAndTransponderTest") {}

protected:
    bool OnRunTest() override
    {
        // Moves through the single-segment track and what the transponder must say after each. None are listed
        // yet; the loop stands ready for them.
        struct Move
        {
            Vector3 worldPosition;
            MapleGrove::Math::Vector2 trackPosition;
            size_t segment;
            size_t lastValidSegment;
            bool valid;
        };
        const std::vector<Move> moves;

        Racetrack track;
        RacetrackTransponder transponder;
        // An empty track cannot place a car, and ResetTransponder reports missing track data; both
        // reports must arrive as exceptions.
        ExpectFailure([&] { track.RestartTransponder(transponder, Vector3(0.0f, 0.0f, 0.0f)); });
        ExpectFailure([&] { track.ResetTransponder(transponder); });

        CreateSingleSegmentRacetrack(track);
        // (50, 0, 50) lies outside the single segment, so RestartTransponder reports before
        // marking the transponder valid.
        ExpectFailure([&] { track.RestartTransponder(transponder, Vector3(50.0f, 0.0f, 50.0f)); });
        ExpectedValue(transponder.IsValid(), false, "Expected transponder to be invalid until restarted.");

        const Vector3 start(5.0f, 0.0f, 5.0f);
        // (5, 0, 5) maps to across (5 + 10) / 20 = 0.75 and along (10 - 5) / 20 = 0.25, inside
        // segment 0.
        track.RestartTransponder(transponder, start);
        ExpectWorldPosition(transponder, start);
        ExpectedValue(transponder.GetTrackPosition().x, 0.75f,
                      "Expected transponder GetTrackPosition().x to return correct value.");
        ExpectedValue(transponder.GetTrackPosition().y, 0.25f,
                      "Expected transponder GetTrackPosition().y to return correct value.");
        ExpectedValue(transponder.IsValid(), true, "Expected transponder IsValid() to return true.");
        ExpectedValue(transponder.GetLastValidSegmentIndex(), size_t(0),
                      "Expected transponder LastValidSegmentIndex() to return correct value.");

        for (Move const& move : moves)
        {
            track.MoveTransponder(transponder, move.worldPosition);
            ExpectWorldPosition(transponder, move.worldPosition);
            ExpectedValue(transponder.GetTrackPosition().x, move.trackPosition.x,
                          "Expected transponder GetTrackPosition().x to return correct value.");
            ExpectedValue(transponder.GetTrackPosition().y, move.trackPosition.y,
                          "Expected transponder GetTrackPosition().y to return correct value.");
            ExpectedValue(transponder.IsValid(), move.valid, "Expected transponder IsValid() to return correct value.");
            ExpectedValue(transponder.GetSegmentIndex(), move.segment,
                          "Expected transponder GetSegmentIndex() to return correct value.");
            ExpectedValue(transponder.GetLastValidSegmentIndex(), move.lastValidSegment,
                          "Expected transponder GetLastValidSegmentIndex() to return correct value.");
        }
        return true;
    }
};

class TransponderOfftrackTest : public ExpectedFailureTest
{
public:
    TransponderOfftrackTest() : ExpectedFailureTest("TransponderOfftrackTest") {}

protected:
    bool OnRunTest() override
    {
        struct Move
        {
            Vector3 worldPosition;
            bool valid;
            bool onTrack;
        };
        // The second position is expected to leave the road: MoveTransponder clears validity
        // before searching and sets it again only when a searched segment contains the point.
        static const Move kMoves[] = {
            {{32.117f, 0.507f, -23.647f}, true, true},
            {{32.521f, 0.354f, -5.791f}, false, false},
        };

        Racetrack track;
        // This track comes from a different file than the one SimpleRaceTrackUnitTest reads, and
        // the restart point below must lie on its road for the later checks to hold.
        track.LoadRacetrack("data/development/unit_test/mgss_track.json", true);
        RacetrackTransponder transponder;
        // Restarting must find the car on the road; otherwise RestartTransponder reports and
        // leaves the transponder invalid.
        track.RestartTransponder(transponder, Vector3(31.674f, 0.507f, -43.132f));
        ExpectedValue(transponder.IsValid(), true, "Expected transponder IsValid() to return true.");
        ExpectedValue(transponder.IsOnTrack(), true, "Expected transponder IsOnTrack() to return true.");

        // Each move is checked against the world position just given and the two flags; segment
        // values on this loaded track are not compared.
        for (Move const& move : kMoves)
        {
            track.MoveTransponder(transponder, move.worldPosition);
            ExpectWorldPosition(transponder, move.worldPosition);
            ExpectedValue(transponder.IsValid(), move.valid, "Expected transponder IsValid() to return correct value.");
            ExpectedValue(transponder.IsOnTrack(), move.onTrack,
                          "Expected transponder IsOnTrack() to return correct value.");
        }
        return true;
    }
};

// One object per test at namespace scope, each constructed with its name before main runs; nothing
// else in this file refers to them.
SimpleTransponderUnitTest theSimpleTransponderUnitTest;
SimpleRaceTrackUnitTest theSimpleRaceTrackUnitTest;
RaceTrackAndTransponderTest theRaceTrackAndTransponderTest;
TransponderOfftrackTest theTransponderOfftrackTest;
} // namespace
} // namespace LapCraft
