// Start grids: the staggered slots in the grid's own axes, a grid derived from a closed circuit, and the tracks
// a grid cannot be derived from.

#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_grid.hpp"
#include "lap_craft/racetrack_unit_test.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using LapCraft::Racetrack;
using LapCraft::RacetrackGrid;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

// A circuit of five edges whose last edge is centred at (0, 0, 10) and whose first edge lies ahead along -z.
void CreatePentagonCircuit(Racetrack& track)
{
    const Vector3 centers[] = {{0, 0, 0}, {20, 0, -10}, {20, 0, 20}, {-20, 0, 20}, {0, 0, 10}};
    for (Vector3 const& center : centers)
    {
        track.AddSegmentEdge(center, center, center, center, center, false);
    }
    track.SetClosedCircuit();
    track.FinalizeTrack();
}

TEST(RacetrackGridTest, SlotsAreStaggeredAcrossAndBack)
{
    struct Slot
    {
        size_t slot;
        float x;
        float z;
    };
    const Slot slots[] = {{0, 0, 0}, {1, 3, 5}, {2, 0, 10}, {3, 3, 15}};

    Matrix4 turned = MapleGrove::Math::CreateTranslation(Vector3(100, 2, -50));
    turned.SetBasis(0, Vector3(0, 0, -1));
    turned.SetBasis(2, Vector3(1, 0, 0));
    for (Matrix4 const& gridTransform : {Matrix4(), turned})
    {
        const RacetrackGrid grid(gridTransform, 2, 3.0f, 5.0f);
        const Matrix4 toGrid = gridTransform.ComputeInverse();
        for (Slot const& slot : slots)
        {
            const Matrix4 transform = grid.GetTransformOfSlot(slot.slot);
            EXPECT_EQ(Vector3(slot.x, 0, slot.z), toGrid.TransformCoordinate(transform.GetPosition()))
                << "slot " << slot.slot;
            EXPECT_EQ(gridTransform.GetBasis(2), transform.GetBasis(2)) << "slot " << slot.slot;
        }
    }
}

TEST(RacetrackGridTest, NoColumnsCountAsOne)
{
    const RacetrackGrid grid(Matrix4(), 0, 3.0f, 5.0f);
    EXPECT_EQ(Vector3(0, 0, 10), grid.GetTransformOfSlot(2).GetPosition());
}

TEST(RacetrackGridTest, CircuitGridIsCentredBehindTheStartLine)
{
    Racetrack track;
    CreatePentagonCircuit(track);
    const RacetrackGrid grid(track, 3, 4.0f, 6.0f);
    const Matrix4& transform = grid.GetGridTransform();
    // Forward is from the last edge's centre to the first's: -z; +z points back, +x across to the right.
    EXPECT_EQ(Vector3(0, 0, 1), transform.GetBasis(2));
    EXPECT_EQ(Vector3(1, 0, 0), transform.GetBasis(0));
    EXPECT_EQ(Vector3(0, 1, 0), transform.GetBasis(1));
    EXPECT_EQ(Vector3(-4, 0, 10), transform.GetPosition());
    // Slot 1 is the middle column, one row (6 m) behind the last edge's centre.
    EXPECT_EQ(Vector3(0, 0, 16), grid.GetTransformOfSlot(1).GetPosition());
}

TEST(RacetrackGridTest, TracksWithoutACircuitKeepTheIdentity)
{
    Racetrack shortTrack;
    shortTrack.AddSegmentEdge(Vector3(), Vector3(), Vector3(), Vector3(), Vector3(), false);
    Racetrack endToEnd;
    LapCraft::CreateSingleSegmentRacetrack(endToEnd);
    endToEnd.Clear();
    for (int edge = 0; edge < 4; ++edge)
    {
        const Vector3 center(0, 0, -10.0f * static_cast<float>(edge));
        endToEnd.AddSegmentEdge(center, center, center, center, center, false);
    }
    endToEnd.FinalizeTrack();

    struct Case
    {
        Racetrack const* track;
        const char* report;
    };
    const Case cases[] = {{&shortTrack, "Error: There are not enough edges on the racetrack."},
                          {&endToEnd, "Error: Not Yet Implemented."}};
    for (Case const& testCase : cases)
    {
        TestSupport::ErrorRecorder errors;
        const RacetrackGrid grid(*testCase.track, 2, 3.0f, 5.0f);
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_NE(std::string::npos, errors.messages[0].find(testCase.report));
        EXPECT_EQ(Matrix4(), grid.GetGridTransform());
    }
}
} // namespace
