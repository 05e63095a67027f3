// The cost of one whole race step on a track built from a track file: the car with its entity manager, the track
// entity with its 50 obstacles (crates of 20 kg, each an entity with its own body, dropped onto the road), the
// physics step with contact dispatch, the ghost's recording, the finish test and the chase camera, as the race
// scene runs them. The baseline is the physics benchmark's plain Bullet vehicle step through 50 loose boxes, so the
// ratio is what the whole race world adds.
//
// The road is a grid of 82 tiles (start, final and straights, 1,640 triangles over 108 by 90 metres) under the
// baseline's circle; the car drives by its own model at a steady 0.3 throttle and half steering, circling through
// the crates; the baseline's car is given the race car's velocities step by step, so both drive the same path.
// Each iteration is one step; the repetitions run interleaved in random order.
#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racetrack_entity.hpp"
#include "entities/track_file.hpp"
#include "renderer/racecar_audio.hpp"

#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "physics/bullet_physical_racecar.hpp"
#include "physics/physical_racecar_interface.hpp"

#include "support/plain_vehicle_scene.hpp"
#include "support/race_data.hpp"
#include "support/race_folder.hpp"
#include "support/steady_controller.hpp"
#include "support/track_data.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using namespace PlainVehicleScene;

namespace
{
// Tiles side by side in rows running -z, the start first and the final last, covering the baseline's ground;
// crates where the baseline drops its boxes.
TrackFile GridTrack(int obstacles)
{
    TrackFile track;
    const int columns = 9;
    const int rows = 9;
    for (int row = 0; row <= rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            const bool first = row == 0 && column == 0;
            const bool last = row == rows && column == columns - 1;
            if (row == rows && !first && !last)
            {
                continue;
            }
            const MapleGrove::uint16 tile =
                first ? RaceFixtures::kStartTile : (last ? RaceFixtures::kFinalTile : RaceFixtures::kStraightTile);
            const Matrix4 place = MapleGrove::Math::CreateTranslation(-48.0f + 12.0f * column, 0, 45.0f - 10.0f * row);
            track.segments.push_back(TrackFile::SegmentRecord{tile, place, 0});
        }
    }
    for (int index = 0; index < obstacles; ++index)
    {
        track.objects.push_back(
            TrackFile::ObjectRecord{RaceFixtures::kCrate, MapleGrove::Math::CreateTranslation(BoxPlace(index))});
    }
    return track;
}

// The race on the grid track, laid in a folder of its own with the car's and the tiles' data.
class TrackRace
{
public:
    explicit TrackRace(int obstacles)
    {
        std::ofstream("data/tracks/grid.trk", std::ios::binary) << WriteTrackFile(GridTrack(obstacles));
        mRace.GetEntityManager().AddEntity(mTrack);
        mLoaded = mTrack.LoadTrackFromFile("data/tracks/grid.trk", mRace.GetPhysicalWorld());
        Physics::PhysicalRacecarInterface& body = mRace.GetBulletWorld().GetRacecar(0);
        std::unique_ptr<LapCraft::RacecarControllerInterface> controller = std::make_unique<SteadyController>();
        body.SetController(controller);
        mRace.GetRacecar().ResetCar(MapleGrove::Math::CreateTranslation(kCarStart.x, 0.1f, kCarStart.z));
        mCamera.Reset(body);
    }
    ~TrackRace() { mRace.Close(); }

    bool IsLoaded() const { return mLoaded; }
    void Step() { RaceFixtures::StepTrackRace(mRace, mTrack, mGhost, mCamera); }
    int LivesLost() { return RacecarEntity::kStartingLives - mRace.GetRacecar().GetLives(); }
    btRigidBody const& Chassis() { return *mRace.GetBulletWorld().GetBulletRacecar().GetChassis(); }

private:
    // The tiles' data too, before the track and the ghost read it.
    struct TrackFolder : RaceFolder
    {
        TrackFolder() : RaceFolder("track_race_step_bench") { RaceFixtures::WriteTrackData(Path()); }
    };

    TrackFolder mFolder;
    RacecarAudio mSilent;
    OpenedRace mRace;
    RacetrackEntity mTrack;
    LapCraft::TopDownCamera mCamera{MapleGrove::Math::Degrees(60), 13};
    LapCraft::Graphics::GhostRacecarGraphic mGhost{"data/track_objects/crate.msh", 3};
    bool mLoaded = false;
};

void RunTrackRace(benchmark::State& state, int obstacles)
{
    TrackRace race(obstacles);
    if (!race.IsLoaded())
    {
        state.SkipWithError("the track did not load");
    }
    for (auto _ : state)
    {
        race.Step();
    }
    state.counters["lives lost"] = race.LivesLost();
}

void TrackRaceStep(benchmark::State& state)
{
    RunTrackRace(state, kBoxes);
}

// The same track without its obstacles, to tell their share from the rest of the race world's.
void TrackRaceStepWithoutObstacles(benchmark::State& state)
{
    RunTrackRace(state, 0);
}

// The plain car along the path the race car drives among the obstacles, from a run of its own.
void PlainBulletStepAlongTheRace(benchmark::State& state)
{
    static const Path path = []
    {
        TrackRace race(kBoxes);
        Path steps;
        for (int step = 0; step < kSteps; ++step)
        {
            steps.push_back(CurrentVelocities(race.Chassis()));
            race.Step();
        }
        return steps;
    }();
    PlainBulletStepAlong(state, path);
}

BENCHMARK(TrackRaceStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(TrackRaceStepWithoutObstacles)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(PlainBulletStepAlongTheRace)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter("TrackRaceStep", "PlainBulletStepAlongTheRace",
                           "Race step on a built track / plain Bullet vehicle step");
    RunInterleaved(argc, argv, reporter);
    return 0;
}
