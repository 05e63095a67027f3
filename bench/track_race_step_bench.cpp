// The cost of one whole race step on a track built from a track file: the car with its entity manager, the track
// entity with its 50 obstacles (crates of 20 kg, each an entity with its own body, dropped onto the road), the
// physics step with contact dispatch, the ghost's recording, the finish test and the chase camera, as the race
// scene runs them. The baseline is the physics benchmark's plain Bullet vehicle step through 50 loose boxes, so the
// ratio is what the whole race world adds.
//
// The road is a grid of 82 tiles (start, final and straights, 1,640 triangles over 108 by 90 metres) under the
// baseline's circle; the car drives by its own model at a steady 0.3 throttle and half steering, circling through
// the crates as the baseline's car does. Each iteration is one step.
#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "entities/racetrack_entity.hpp"
#include "entities/track_file.hpp"
#include "renderer/racecar_audio.hpp"

#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "physics/physical_racecar_interface.hpp"

#include "support/plain_vehicle_scene.hpp"
#include "support/race_data.hpp"
#include "support/steady_controller.hpp"
#include "support/track_data.hpp"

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

void RunTrackRace(benchmark::State& state, int obstacles)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "track_race_step_bench";
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    RaceFixtures::WriteCarData(folder.string());
    RaceFixtures::WriteTrackData(folder.string());
    std::filesystem::current_path(folder);
    RaceFixtures::LoadCarParticles();
    std::ofstream("data/tracks/grid.trk", std::ios::binary) << WriteTrackFile(GridTrack(obstacles));

    {
        RacecarAudio silent;
        RaceSimulation race;
        race.Open();
        RacetrackEntity track;
        race.GetEntityManager().AddEntity(track);
        if (!track.LoadTrackFromFile("data/tracks/grid.trk", race.GetPhysicalWorld()))
        {
            state.SkipWithError("the track did not load");
        }
        Physics::PhysicalRacecarInterface& body = race.GetBulletWorld().GetRacecar(0);
        std::unique_ptr<LapCraft::RacecarControllerInterface> controller = std::make_unique<SteadyController>();
        body.SetController(controller);
        race.GetRacecar().ResetCar(MapleGrove::Math::CreateTranslation(kCarStart.x, 0.1f, kCarStart.z));
        LapCraft::TopDownCamera camera(MapleGrove::Math::Degrees(60), 13);
        LapCraft::Graphics::GhostRacecarGraphic ghost("data/track_objects/crate.msh", 3);
        camera.Reset(body);

        for (auto _ : state)
        {
            RaceFixtures::StepTrackRace(race, track, ghost, camera);
        }
        state.counters["lives lost"] = RacecarEntity::kStartingLives - race.GetRacecar().GetLives();
        race.Close();
    }
    RaceFixtures::UnloadCarParticles();
    std::filesystem::current_path(previousFolder);
    std::filesystem::remove_all(folder);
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

BENCHMARK(TrackRaceStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(TrackRaceStepWithoutObstacles)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(PlainBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("TrackRaceStep", "PlainBulletStep",
                           "Race step on a built track / plain Bullet vehicle step");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
