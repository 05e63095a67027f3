// The centre line a scripted driver follows, made from a built track's joints: it lies on the line the tiles were
// laid along, carries the curves' radii, and runs the way the road runs through a segment placed reversed or
// mirrored.

#include "centre_line.hpp"

#include "entities/race_simulation.hpp"
#include "entities/racetrack_entity.hpp"
#include "entities/track_file.hpp"
#include "support/track_data.hpp"
#include "support/track_data_folder.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using namespace RaceFixtures;

namespace
{
constexpr float kPi = 3.14159265f;

// Distance from the point to the nearest piece of the polyline.
float DistanceToLine(Vector3 const& point, std::vector<CentreLinePoint> const& line)
{
    float nearest = INFINITY;
    for (size_t index = 0; index + 1 < line.size(); ++index)
    {
        const Vector3 a = line[index].position;
        const Vector3 ab = line[index + 1].position - a;
        const float length = ab.MagnitudeSquared();
        const float t = length > 0 ? std::fmax(0.0f, std::fmin(1.0f, ((point - a) * ab) / length)) : 0.0f;
        nearest = std::fmin(nearest, (point - (a + ab * t)).Magnitude());
    }
    return nearest;
}
} // namespace

TEST(CentreLine, FollowsTheTilesAsLaidReversedOrMirrored)
{
    TrackDataFolder folder;

    struct Case
    {
        const char* name;
        std::vector<Tile> tiles;
        // Replaces one laid segment by another that covers the same road.
        std::function<void(TrackFile&)> change;
        int curves;
    };
    const Case cases[] = {
        {"laid in order",
         {kStartTile, kStraightTile, kLeftCurveTile, kRightCurveTile, kStraightTile, kFinalTile},
         [](TrackFile&) {},
         2},
        {"a straight laid from its far end",
         {kStartTile, kStraightTile, kStraightTile, kFinalTile},
         [](TrackFile& track)
         {
             // Turned about its centre: its last joint meets the tile before.
             track.segments[2].transform = MapleGrove::Math::CreateRotationY(kPi) *
                                           MapleGrove::Math::CreateTranslation(0, 0, -kTileLength) *
                                           track.segments[2].transform;
         },
         0},
        {"a left curve mirrored into a right one",
         {kStartTile, kStraightTile, kRightCurveTile, kFinalTile},
         [](TrackFile& track)
         {
             track.segments[2].definition = kLeftCurveTile;
             track.segments[2].transform = MapleGrove::Math::CreateScale(-1, 1, 1) * track.segments[2].transform;
         },
         1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<CentreLinePoint> laid;
        WriteTrack("data/tracks/laid.trk", c.tiles, {}, laid);
        TrackFile file;
        std::string reason;
        ASSERT_TRUE(LoadTrackFile("data/tracks/laid.trk", 5, 3, file, reason)) << reason;
        c.change(file);
        std::ofstream("data/tracks/changed.trk", std::ios::binary) << WriteTrackFile(file);

        TestSupport::ErrorRecorder errors;
        RaceSimulation race;
        race.Open();
        RacetrackEntity track;
        race.GetEntityManager().AddEntity(track);
        ASSERT_TRUE(track.LoadTrackFromFile("data/tracks/changed.trk", race.GetPhysicalWorld()));
        const std::vector<CentreLinePoint> line = CentreLineOfTrack(track);
        race.Close();

        ASSERT_GT(line.size(), 2u);
        EXPECT_LT((line.front().position - laid.front().position).Magnitude(), 1e-4f);
        EXPECT_LT((line.back().position - laid.back().position).Magnitude(), 1e-3f);
        for (size_t index = 0; index < line.size(); ++index)
        {
            SCOPED_TRACE(index);
            // On the laid line (the cubic keeps within a centimetre of a 20 m arc), points about a metre apart
            // and never turning back.
            EXPECT_LT(DistanceToLine(line[index].position, laid), 0.01f);
            if (index > 0)
            {
                const float step = (line[index].position - line[index - 1].position).Magnitude();
                EXPECT_GT(step, 0.5f);
                EXPECT_LT(step, 1.05f);
            }
            EXPECT_TRUE(line[index].radius == 0.0f || std::fabs(line[index].radius - kCurveRadius) < 0.01f)
                << line[index].radius;
        }
        // A quarter curve of 20 m is 31.4 m long: 32 points a little under a metre apart, each with its radius.
        int curved = 0;
        for (CentreLinePoint const& point : line)
        {
            curved += point.radius > 0 ? 1 : 0;
        }
        EXPECT_EQ(32 * c.curves, curved);
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
    }
}
