// The computer driver's step on a circuit built by the test: bang-bang steering towards the waypoint two edges
// ahead, throttle from the angle to the point four edges further on, and waypoints that are reached or kept.

#include "lap_craft/drivers/programatic_racecar_controller.hpp"
#include "lap_craft/drivers/racecar_driver.hpp"
#include "lap_craft/racecar_interface.hpp"
#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_transponder.hpp"
#include "lap_craft/racetrack_unit_test.hpp"

#include "game_support/standing_racecar.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using LapCraft::ProgramaticRacecarController;
using LapCraft::RacecarDriver;
using LapCraft::Racetrack;
using LapCraft::RacetrackTransponder;
using MapleGrove::Math::Vector3;

// A circuit of 8 edges whose racing-line points are all far away except those given: the waypoint at edge 2
// and the look-ahead point at edge 6 (for a transponder in segment 0).
void CreateCircuit(Racetrack& track, Vector3 const& waypoint, Vector3 const& lookAhead)
{
    // Edge centres run along -z at 10 unit spacing from z 0 to -70, and each edge is 10 wide
    // across x.
    for (int edge = 0; edge < 8; ++edge)
    {
        // The far point (500, 0, 500) keeps every other racing-line point out of play, so only the
        // two chosen points shape the result.
        const Vector3 racingLine = edge == 2 ? waypoint : edge == 6 ? lookAhead : Vector3(500, 0, 500);
        const Vector3 center(0, 0, -10.0f * static_cast<float>(edge));
        track.AddSegmentEdge(center, center - Vector3(5, 0, 0), racingLine, center + Vector3(5, 0, 0), center, false);
    }
    // The track is closed before finalizing; the driver reports an error on tracks that are not
    // full circuits, as the last test shows.
    track.SetClosedCircuit();
    track.FinalizeTrack();
}

RacetrackTransponder TransponderInSegment(size_t segment)
{
    RacetrackTransponder transponder;
    transponder.mIsValid = true;
    // This places the car halfway along the given segment. The driver takes the waypoint two edges
    // ahead, so segment 0 gives waypoint 2 and segment 7 wraps to 1 on the 8-edge circuit.
    transponder.mTrackPosition = MapleGrove::Math::Vector2(0.5f, static_cast<float>(segment) + 0.5f);
    return transponder;
}

Vector3 AheadAt(float cosine, float distance)
{
    // Worked example: cosine 0.866 at distance 40 gives about (20, 0, -34.64), 30 degrees to the
    // right of -z.
    return Vector3(std::sqrt(1.0f - cosine * cosine) * distance, 0.0f, -cosine * distance);
}

TEST(RacecarDriverTest, SteersFullyTowardsTheWaypointUnlessItIsStraightAhead)
{
    struct Case
    {
        const char* name;
        Vector3 velocity;
        Vector3 waypoint;
        float steering;
    };
    // The car stands at the origin facing -z.
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, {0, 0, -20}, 0.0f},
        {"slightly right", {0, 0, -10}, {1, 0, -20}, 1.0f},
        {"slightly left", {0, 0, -10}, {-1, 0, -20}, -1.0f},
        {"right behind", {0, 0, -10}, {0, 0, 20}, -1.0f},
        {"at rest, slightly right", {0, 0, 0}, {1, 0, -20}, 1.0f},
        {"sliding right, waypoint ahead", {10, 0, 0}, {0, 0, -20}, -1.0f},
        {"sliding left, waypoint ahead", {-10, 0, 0}, {0, 0, -20}, 1.0f},
    };
    for (Case const& testCase : cases)
    {
        Racetrack track;
        // The look-ahead point is kept dead ahead so that only the steering varies between cases.
        CreateCircuit(track, testCase.waypoint, Vector3(0, 0, -40));
        GameTestSupport::StandingRacecar car;
        // The cases show that when the car is moving, its velocity rather than its facing sets the
        // reference direction: sliding right with the waypoint ahead steers left.
        car.SetLinearVelocity(testCase.velocity);
        ProgramaticRacecarController controller;
        RacecarDriver driver;
        driver.Simulate(controller, car, track, TransponderInSegment(0));
        EXPECT_EQ(2u, driver.GetCurrentWaypointIndex()) << testCase.name;
        // Each expected value is 0 or ±1: the steering is bang-bang, with no proportional values.
        EXPECT_NEAR(testCase.steering, controller.GetSteeringPercentage(), 0.0001f) << testCase.name;
    }
}

TEST(RacecarDriverTest, ThrottleFollowsTheAngleToTheLookAheadPoint)
{
    struct Case
    {
        const char* name;
        Vector3 lookAhead;
        float throttle;
    };
    // The expected throttle bottoms out at 0.5 for large angles and for a point behind, reaches
    // 0.75 at cosine 0.945, and is full when dead ahead.
    const Case cases[] = {
        {"30 degrees off", AheadAt(0.866f, 40.0f), 0.5f},
        {"just eased", AheadAt(0.899f, 40.0f), 0.5f},
        {"half way", AheadAt(0.945f, 40.0f), 0.75f},
        {"dead ahead", {0, 0, -40}, 1.0f},
        {"behind", {0, 0, 40}, 0.5f},
    };
    for (Case const& testCase : cases)
    {
        Racetrack track;
        // The waypoint is dead ahead, so the steering stays centred and only the throttle varies.
        CreateCircuit(track, Vector3(0, 0, -20), testCase.lookAhead);
        GameTestSupport::StandingRacecar car;
        ProgramaticRacecarController controller;
        RacecarDriver driver;
        driver.Simulate(controller, car, track, TransponderInSegment(0));
        // The 1.5/255 tolerance allows for the pedal being stored in 256 steps.
        EXPECT_NEAR(testCase.throttle, controller.GetThrottlePercentage(), 1.5f / 255.0f) << testCase.name;
    }
}

TEST(RacecarDriverTest, AReachedWaypointMakesWayForTheNext)
{
    Racetrack track;
    // The waypoint is about 4.92 from the origin (sqrt(9 + 15.21)), which counts as reached, so
    // the driver moves on to edge 3.
    CreateCircuit(track, Vector3(3, 0, -3.9f), Vector3(0, 0, 40));
    GameTestSupport::StandingRacecar car;
    ProgramaticRacecarController controller;
    // Full right is set beforehand to show that the driver writes centre steering itself.
    controller.SetSteeringPercentage(1.0f);
    RacecarDriver driver;
    driver.Simulate(controller, car, track, TransponderInSegment(0));
    EXPECT_EQ(3u, driver.GetCurrentWaypointIndex());
    EXPECT_NEAR(0.6f, controller.GetThrottlePercentage(), 1.0f / 255.0f);
    // The raw stored value is compared, so the centre must be exact, not merely near zero.
    EXPECT_EQ(LapCraft::RacecarControllerInterface::kCenterSteeringValue, controller.GetRawState().steering);
}

TEST(RacecarDriverTest, AnInvalidTransponderKeepsTheWaypoint)
{
    Racetrack track;
    CreateCircuit(track, Vector3(0, 0, -20), Vector3(0, 0, -40));
    GameTestSupport::StandingRacecar car;
    ProgramaticRacecarController controller;
    RacecarDriver driver;
    // Segment 7 plus two edges wraps past edge 7 to edge 1.
    driver.Simulate(controller, car, track, TransponderInSegment(7));
    EXPECT_EQ(1u, driver.GetCurrentWaypointIndex());

    RacetrackTransponder lost = TransponderInSegment(0);
    lost.mIsValid = false;
    // An invalid transponder leaves the waypoint where it was.
    driver.Simulate(controller, car, track, lost);
    EXPECT_EQ(1u, driver.GetCurrentWaypointIndex());

    // Nine advances from 1 wrap once round the 8 edges and land on 2.
    for (size_t step = 0; step < 9; ++step)
    {
        driver.GotoNextWaypoint(track);
    }
    EXPECT_EQ(2u, driver.GetCurrentWaypointIndex());
    EXPECT_EQ(3u, driver.GetNextWaypointIndex(track));
    // A waypoint's position is its edge's racing-line point.
    EXPECT_EQ(Vector3(0, 0, -20), driver.GetWaypointPosition(2, track));
}

TEST(RacecarDriverTest, EndToEndTracksAreReported)
{
    Racetrack track;
    // A single-segment track is not a closed circuit.
    LapCraft::CreateSingleSegmentRacetrack(track);
    GameTestSupport::StandingRacecar car;
    ProgramaticRacecarController controller;
    RacecarDriver driver;
    TestSupport::ErrorRecorder errors;
    // Only the latest message is checked, so earlier reports in the same step do not matter.
    driver.Simulate(controller, car, track, RacetrackTransponder());
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(std::string::npos, errors.messages.back().find("Error: Implementation assumes full circuit."));
    driver.GotoNextWaypoint(track);
    EXPECT_NE(std::string::npos,
              errors.messages.back().find("Error: This is not yet implemented for section based racing."));

    Racetrack empty;
    // An empty track fails the same circuit check.
    driver.Simulate(controller, car, empty, TransponderInSegment(3));
    EXPECT_NE(std::string::npos, errors.messages.back().find("Error: Implementation assumes full circuit."));
}
} // namespace
