// The cost of one race step of the car with its entity manager: the racecar entity's driving model in the
// manager's simulate pass, the physics step with contact dispatch to the car and the track, and the car taking its
// body's transform, on the 4,000-triangle track with 50 loose boxes of the physics benchmark. The baseline is that
// benchmark's plain Bullet vehicle step on the same scene, so the ratio is what the whole race world adds.
//
// The car drives by its own model: a steady 0.3 throttle (about 10 m/s once the launch second is over) and half
// steering (0.79 rad/s), circling through the boxes as the baseline's car does. Each iteration is one step.
#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "renderer/racecar_audio.hpp"

#include "lap_craft/racecar_controller_interface.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/physical_racecar_interface.hpp"

#include "support/plain_vehicle_scene.hpp"
#include "support/race_data.hpp"
#include "support/steady_controller.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

using MapleGrove::Math::Matrix4;
using namespace PlainVehicleScene;

namespace
{
// The track as the game builds it: one static mesh linked to an entity of type "RacetrackEntity".
class Track : public Physics::PhysicalEntity
{
public:
    explicit Track(Physics::PhysicalWorldInterface& world) : PhysicalEntity("RacetrackEntity"), mBody(TrackMesh())
    {
        SetCollidable(true);
        mBody.SetFriction(0.2f);
        mBody.SetPhysicalEntity(this);
        world.AddPhysicalObject(mBody);
    }

private:
    Physics::StaticMesh mBody;
};

// Loose boxes are linked to an entity as the race's obstacles are, so their contacts are dispatched too.
class Crate : public Physics::PhysicalEntity
{
public:
    Crate() : PhysicalEntity("Crate") { SetCollidable(true); }
};

void RaceStep(benchmark::State& state)
{
    // The car's meshes and particle sheet, written where it looks for them.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "race_step_bench";
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    RaceFixtures::WriteCarData(folder.string());
    std::filesystem::current_path(folder);
    RaceFixtures::LoadCarParticles();

    RacecarAudio silent;
    RaceSimulation race;
    race.Open();
    Track track(race.GetPhysicalWorld());
    race.GetEntityManager().AddEntity(track);
    Crate crate;
    for (int index = 0; index < kBoxes; ++index)
    {
        auto* box = new Physics::DynamicBox(20, 0.5f, 0.5f, 0.5f);
        box->SetObjectToWorldTransform(MapleGrove::Math::CreateTranslation(BoxPlace(index)));
        box->SetPhysicalEntity(&crate);
        race.GetPhysicalWorld().AddPhysicalObject(box);
    }
    std::unique_ptr<LapCraft::RacecarControllerInterface> controller = std::make_unique<SteadyController>();
    race.GetBulletWorld().GetRacecar(0).SetController(controller);
    race.GetRacecar().ResetCar(MapleGrove::Math::CreateTranslation(kCarStart.x, 0.1f, kCarStart.z));

    for (auto _ : state)
    {
        race.Step();
    }
    state.counters["lives lost"] = RacecarEntity::kStartingLives - race.GetRacecar().GetLives();
    race.Close();
    RaceFixtures::UnloadCarParticles();
    std::filesystem::current_path(previousFolder);
    std::filesystem::remove_all(folder);
}
BENCHMARK(RaceStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(PlainBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("RaceStep", "PlainBulletStep", "Race step / plain Bullet vehicle step");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
