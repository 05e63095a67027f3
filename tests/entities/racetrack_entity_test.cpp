// The track built from a track file, headless, in a data folder the test writes (road tiles, the two lists, the
// car's data and track files): what it builds, where the car starts, the finish line, the reset, what a refused
// file leaves, and whole races driven by an autopilot to the finish as the race scene steps them.

#include "entities/racetrack_entity.hpp"

#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/track_file.hpp"
#include "entities/track_object_entity.hpp"
#include "entities/track_object_factory.hpp"
#include "renderer/racecar_audio.hpp"
#include "support/race_data.hpp"
#include "support/track_data.hpp"
#include "support/track_data_folder.hpp"
#include "track_autopilot.hpp"

#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "ofe/ofe_graphic.hpp"
#include "ofe/ofe_material.hpp"
#include "physics/physical_racecar_interface.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using namespace RaceFixtures;

namespace
{
constexpr float kPi = 3.14159265f;

std::vector<Tile> Straight(int roads)
{
    std::vector<Tile> tiles = {kStartTile};
    tiles.insert(tiles.end(), roads, kStraightTile);
    tiles.push_back(kFinalTile);
    return tiles;
}

TrackFile::ObjectRecord Placed(TrackObject object, Vector3 const& position)
{
    return TrackFile::ObjectRecord{object, MapleGrove::Math::CreateTranslation(position)};
}

// A headless race on a track of the folder, stepped as the race scene steps it.
class TrackRace : public ::testing::Test
{
protected:
    void TearDown() override
    {
        race.Close();
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
    }

    // Writes the track, loads it into a fresh race and puts the car at its start with the autopilot at the wheel.
    void Open(std::vector<Tile> const& tiles, std::vector<TrackFile::ObjectRecord> const& objects = {})
    {
        WriteTrack("data/tracks/test.trk", tiles, objects, line);
        RacecarEntity::theRacecarParameters = Physics::PhysicalRacecarParameters();
        Physics::SetPhysicalRacecarParameters(RacecarEntity::theRacecarParameters);
        race.Open();
        race.GetEntityManager().AddEntity(track);
        ASSERT_TRUE(track.LoadTrackFromFile("data/tracks/test.trk", race.GetPhysicalWorld()));
        Physics::PhysicalRacecarInterface& body = race.GetBulletWorld().GetRacecar(0);
        // The autopilot follows the line the track's own joints give, not the one the test laid.
        std::unique_ptr<LapCraft::RacecarControllerInterface> autopilot =
            std::make_unique<TrackAutopilot>(body, CentreLineOfTrack(track));
        body.SetController(autopilot);
        race.GetRacecar().ResetCar(track.GetStartingTransform());
        camera.Reset(body);
    }

    // Steps until the finish, at most the bound; the steps taken, or bound + 1 without a finish.
    int DriveToFinish(int bound)
    {
        for (int step = 1; step <= bound; ++step)
        {
            const bool finished = StepTrackRace(race, track, ghost, camera);
            race.Update(0.01f);
            if (finished)
            {
                return step;
            }
        }
        return bound + 1;
    }

    RacecarEntity& Car() { return race.GetRacecar(); }

    TrackDataFolder folder;
    TestSupport::ErrorRecorder errors;
    RacecarAudio audio;
    RaceSimulation race;
    RacetrackEntity track;
    std::vector<CentreLinePoint> line;
    LapCraft::TopDownCamera camera{MapleGrove::Math::Degrees(60), 13};
    LapCraft::Graphics::GhostRacecarGraphic ghost{"data/track_objects/crate.msh", 3};
};
} // namespace

TEST_F(TrackRace, AStraightTrackIsDrivenToTheFinish)
{
    Open(Straight(8));
    // 91 m from the start to the line: under six seconds at full throttle.
    const int steps = DriveToFinish(800);
    EXPECT_LE(steps, 800);
    EXPECT_EQ(RacecarEntity::kStartingLives, Car().GetLives());
    EXPECT_FALSE(Car().HasSplashed());
    // The line lies 5 m into the final tile, 95 m down the track.
    EXPECT_NEAR(-95.0f, Car().GetObjectToWorldTransform().GetPosition().z, 1.0f);
    EXPECT_NEAR(0.0f, Car().GetObjectToWorldTransform().GetPosition().x, 1.0f);
    // A key frame every fourth racing step; the camera hangs behind the car.
    EXPECT_NEAR(steps / 4.0, static_cast<double>(ghost.GetRecordedKeyFrames().size()), 30.0);
    EXPECT_GT(camera.mPosition.z, Car().GetObjectToWorldTransform().GetPosition().z);
}

TEST_F(TrackRace, ACurvedTrackIsDrivenToTheFinish)
{
    Open({kStartTile, kStraightTile, kLeftCurveTile, kStraightTile, kRightCurveTile, kRightCurveTile, kStraightTile,
          kLeftCurveTile, kLeftCurveTile, kStraightTile, kFinalTile});
    // About 210 m with five quarter curves taken at up to √(15 · 20) m/s.
    const int steps = DriveToFinish(2000);
    EXPECT_LE(steps, 2000);
    EXPECT_EQ(RacecarEntity::kStartingLives, Car().GetLives());
    EXPECT_FALSE(Car().HasSplashed());
}

TEST_F(TrackRace, TheAutopilotFindsTheCarPutBackAtTheStart)
{
    Open(Straight(8));
    // Half way down the track, then back to the start as after a lost life.
    EXPECT_GT(DriveToFinish(300), 300);
    const float halfWay = Car().GetObjectToWorldTransform().GetPosition().z;
    EXPECT_LT(halfWay, -30.0f);
    race.GetRacecar().ResetCar(track.GetStartingTransform());
    const int steps = DriveToFinish(800);
    EXPECT_LE(steps, 800);
    EXPECT_NEAR(-95.0f, Car().GetObjectToWorldTransform().GetPosition().z, 1.0f);
}

TEST_F(TrackRace, BuildsSegmentsBodyAndObjects)
{
    Open(Straight(2), {Placed(kCrate, Vector3(0, 0.5f, -12)), Placed(kTripleTire, Vector3(4, 0, -15))});
    ASSERT_EQ(4u, track.GetTrackSegments().size());
    EXPECT_EQ("data/track_segments/straight.msh", track.GetTrackSegments()[1].definition.file);
    EXPECT_EQ(MapleGrove::Math::CreateTranslation(0, 0, -10),
              track.GetTrackSegments()[1].graphic->GetObjectToWorldTransform());
    // Both straights draw with the material their definition names; the start tile names none.
    const MapleGrove::uint32 straight = track.GetTrackSegments()[1].graphic->GetMaterial();
    EXPECT_FLOAT_EQ(0.9f, OrchidForge::MaterialManager::GetMaterial(straight).GetRoughness());
    EXPECT_EQ(straight, track.GetTrackSegments()[2].graphic->GetMaterial());
    EXPECT_EQ(OrchidForge::InvalidMaterial(), track.GetTrackSegments()[0].graphic->GetMaterial());
    ASSERT_NE(nullptr, track.GetTrackCollision());
    EXPECT_TRUE(track.IsCollidable());

    // The crate and three single tires stacked a collider's height apart; the subfolder is dropped from the mesh.
    ASSERT_EQ(4u, track.GetTrackObjects().size());
    EXPECT_EQ(4u, race.GetEntityManager().GetEntitiesByType("TrackObject").size());
    for (int level = 0; level < 3; ++level)
    {
        SCOPED_TRACE(level);
        BaseTrackObjectEntity const& tire = *track.GetTrackObjects()[1 + level];
        EXPECT_NEAR(0.4f * level, tire.GetGraphic().GetObjectToWorldTransform().GetPosition().y, 1e-6f);
        EXPECT_EQ(4.0f, tire.GetGraphic().GetObjectToWorldTransform().GetPosition().x);
        EXPECT_EQ("tire_contact", tire.GetContactEvent());
        EXPECT_EQ(5u, tire.GetPenalty().penalty);
        // Only "data/track_objects/tire_stack_single.msh" exists: the subfolder of the definition was dropped.
        EXPECT_TRUE(tire.GetGraphic().GetMesh().IsValid());
    }
}

TEST_F(TrackRace, TheStartIsFourMetresIntoTheStartTile)
{
    Open(Straight(1));
    EXPECT_EQ(MapleGrove::Math::CreateTranslation(0, 0, -4), track.GetStartingTransform());

    // A turned and moved start tile carries the start with it.
    TrackFile turned;
    const Matrix4 tile = MapleGrove::Math::CreateRotationY(kPi / 2) * MapleGrove::Math::CreateTranslation(3, 1, 2);
    turned.segments = {{kStartTile, tile, 0}, {kFinalTile, Matrix4(), 0}};
    std::ofstream("data/tracks/turned.trk", std::ios::binary) << WriteTrackFile(turned);
    ASSERT_TRUE(track.LoadTrackFromFile("data/tracks/turned.trk", race.GetPhysicalWorld()));
    const Matrix4 start = track.GetStartingTransform();
    EXPECT_NEAR(-1.0f, start[8], 1e-6f);
    // Forward is +x after the turn: 4 m along it from (3, 1, 2).
    EXPECT_NEAR(7.0f, start[12], 1e-5f);
    EXPECT_NEAR(1.0f, start[13], 1e-5f);
    EXPECT_NEAR(2.0f, start[14], 1e-5f);
}

TEST_F(TrackRace, TheFinishLineTable)
{
    // The final tile at (0, 0, -10): the line at (0, -0.5, -15), across x, crossed towards -z.
    Open(Straight(0));
    struct Case
    {
        const char* name;
        Vector3 previous;
        Vector3 current;
        bool crossed;
    };
    const Case cases[] = {
        {"through the centre", Vector3(0, 0, -14.9f), Vector3(0, 0, -15.1f), true},
        {"onto the line", Vector3(0, 0, -14.9f), Vector3(0, 0, -15), true},
        {"4.2 m to the side", Vector3(4.2f, 0, -14.9f), Vector3(4.2f, 0, -15.1f), true},
        {"4.3 m to the side", Vector3(4.3f, 0, -14.9f), Vector3(4.3f, 0, -15.1f), false},
        {"-4.3 m to the side", Vector3(-4.3f, 0, -14.9f), Vector3(-4.3f, 0, -15.1f), false},
        {"jumping over it 3 m up", Vector3(0, 3, -13), Vector3(0, 3, -17), true},
        {"below the line", Vector3(0, -0.6f, -14.9f), Vector3(0, -0.6f, -15.1f), false},
        {"more than 10 m away", Vector3(0, 0, -14), Vector3(0, 0, -25.5f), false},
        {"already past", Vector3(0, 0, -15.5f), Vector3(0, 0, -16), false},
        {"level with the line at both steps", Vector3(0, 0, -15), Vector3(0, 0, -15), false},
        {"backwards over it", Vector3(0, 0, -15.1f), Vector3(0, 0, -14.9f), false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(c.crossed, track.DidCrossFinish(c.previous, c.current)) << c.name;
    }
}

TEST_F(TrackRace, ASegmentNumberPastTheListWrapsButIsNoStartTile)
{
    // Definition 5 of 5 draws and collides as definition 0, the start tile's mesh, yet is no second start.
    Open({kStartTile, static_cast<Tile>(5), kFinalTile});
    EXPECT_EQ("data/track_segments/start.msh", track.GetTrackSegments()[1].definition.file);
    // The car drives over it.
    EXPECT_LE(DriveToFinish(1000), 1000);
}

TEST_F(TrackRace, ARefusedTrackBuildsNothing)
{
    Open(Straight(1), {Placed(kCrate, Vector3(0, 0.5f, -12))});
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    TrackFile outOfRange;
    outOfRange.segments = {{kStartTile, Matrix4(), 0}, {kFinalTile, Matrix4(), 0}};
    outOfRange.objects = {Placed(static_cast<TrackObject>(3), Vector3())};
    const Case cases[] = {
        {"bad magic", "STRT"},
        {"object out of range", WriteTrackFile(outOfRange)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream("data/tracks/bad.trk", std::ios::binary) << c.bytes;
        EXPECT_FALSE(track.LoadTrackFromFile("data/tracks/bad.trk", race.GetPhysicalWorld()));
        EXPECT_TRUE(track.GetTrackSegments().empty());
        EXPECT_TRUE(track.GetTrackObjects().empty());
        EXPECT_TRUE(race.GetEntityManager().GetEntitiesByType("TrackObject").empty());
    }
    EXPECT_FALSE(track.LoadTrackFromFile("data/tracks/missing.trk", race.GetPhysicalWorld()));
}

TEST_F(TrackRace, AResetPutsKnockedObjectsBack)
{
    Open(Straight(2), {Placed(kCrate, Vector3(0, 0.5f, -12))});
    auto& crate = static_cast<PhysicalTrackObjectEntity&>(*track.GetTrackObjects()[0]);
    const Vector3 start = crate.GetBody()->GetObjectToWorldTransform().GetPosition();
    // The autopilot drives straight through it.
    DriveToFinish(1500);
    EXPECT_GT((crate.GetBody()->GetObjectToWorldTransform().GetPosition() - start).Magnitude(), 1.0f);
    track.ResetTrack();
    EXPECT_NEAR(0.0f, (crate.GetBody()->GetObjectToWorldTransform().GetPosition() - start).Magnitude(), 1e-5f);
}

TEST(RacetrackEntity, LoadingOutsideAnEntityManagerIsReported)
{
    TrackDataFolder folder;
    TestSupport::ErrorRecorder errors;
    RaceSimulation race;
    race.Open();
    RacetrackEntity track;
    std::vector<CentreLinePoint> line;
    WriteTrack("data/tracks/test.trk", Straight(1), {}, line);
    EXPECT_FALSE(track.LoadTrackFromFile("data/tracks/test.trk", race.GetPhysicalWorld()));
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_NE(std::string::npos, errors.messages[0].find("must be added to EntityManager"));
}

TEST(RacetrackEntity, LeavingARaceReleasesObjectsWhileTheWorldExists)
{
    TrackDataFolder folder;
    std::vector<CentreLinePoint> line;
    WriteTrack("data/tracks/test.trk", Straight(2),
               {Placed(kCrate, Vector3(0, 0.5f, -12)), Placed(kTripleTire, Vector3(3, 0, -15))}, line);
    // Closing the race, or taking the track out of it first, with the track outliving the world either way.
    for (bool removeTrackFirst : {false, true})
    {
        SCOPED_TRACE(removeTrackFirst);
        TestSupport::ErrorRecorder errors;
        RacetrackEntity track;
        {
            RaceSimulation race;
            race.Open();
            race.GetEntityManager().AddEntity(track);
            ASSERT_TRUE(track.LoadTrackFromFile("data/tracks/test.trk", race.GetPhysicalWorld()));
            ASSERT_EQ(4u, track.GetTrackObjects().size());
            if (removeTrackFirst)
            {
                race.GetEntityManager().RemoveEntity(&track);
                EXPECT_TRUE(race.GetEntityManager().GetEntitiesByType("TrackObject").empty());
            }
            race.Close();
        }
        EXPECT_TRUE(track.GetTrackObjects().empty());
        EXPECT_EQ(nullptr, track.GetTrackCollision());
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
    }
}

TEST(TrackObjectFactory, TheDefinitionsTypeNamesTheObstacle)
{
    TrackDataFolder folder;
    // The obstacles' own meshes are not in this folder; what matters here is which class is built.
    TestSupport::ErrorRecorder meshReports;
    struct Case
    {
        const char* type;
        const char* entityType;
    };
    const Case cases[] = {
        {"exploding_barrel", "ExplodingBarrel"},
        {"stick_of_tnt", "StickOfTnt"},
        {"nuclear_bomb", "NuclearBombEntity"},
        {"cannon", "Cannon"},
        {"rocket_base", "RocketLauncherEntity"},
        {"oil_spill", "OilSpillEntity"},
        {"spike_strip", "SpikeStripEntity"},
        {"timed_spike_strip", "SpikeStripEntity"},
        {"plank_barrier_single", "PlankBarrierEntity"},
        {"plank_barrier_double", "PlankBarrierEntity"},
        {"proximity_mine", "ProximityMineEntity"},
        {"blocker", "MovingBlockerEntity"},
        // Unknown names, in any case, and the empty one are plain objects.
        {"", "TrackObject"},
        {"Cannon", "TrackObject"},
        {"tire_stack_single", "TrackObject"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.type);
        RacetrackEntity::TrackObjectDefinition definition;
        definition.type = c.type;
        definition.offset_com = Vector3(0, 0.25f, 0);
        const std::shared_ptr<BaseTrackObjectEntity> object =
            CreateTrackObject(definition, MapleGrove::Math::CreateTranslation(1, 2, 3));
        ASSERT_NE(nullptr, object);
        EXPECT_TRUE(object->IsEntityOfType(c.entityType));
    }
}
