// The cost of one race step of the car with its entity manager: the racecar entity's driving model in the
// manager's simulate pass, the physics step with contact dispatch to the car and the track, and the car taking its
// body's transform, on the 4,000-triangle track with 50 loose boxes of the physics benchmark. The baseline is that
// benchmark's plain Bullet vehicle step on the same scene, so the ratio is what the whole race world adds.
//
// The car drives by its own model: a steady 0.3 throttle (about 10 m/s once the launch second is over) and half
// steering (0.79 rad/s), circling through the boxes; the baseline's car is given the race car's velocities step by
// step, so both drive the same path. Each iteration is one step; the repetitions of the two run interleaved in
// random order.
#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "renderer/racecar_audio.hpp"

#include "lap_craft/racecar_controller_interface.hpp"
#include "physics/physical_object_shapes.hpp"
#include "physics/bullet_physical_racecar.hpp"
#include "physics/physical_racecar_interface.hpp"

#include "support/plain_vehicle_scene.hpp"
#include "support/race_data.hpp"
#include "support/race_folder.hpp"
#include "support/steady_controller.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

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

// The race with its track, its boxes and the steadily driven car, in the folder where the car's data is written.
class Race
{
public:
    Race() : mTrack(mRace.GetPhysicalWorld())
    {
        mRace.GetEntityManager().AddEntity(mTrack);
        for (int index = 0; index < kBoxes; ++index)
        {
            auto* box = new Physics::DynamicBox(20, 0.5f, 0.5f, 0.5f);
            box->SetObjectToWorldTransform(MapleGrove::Math::CreateTranslation(BoxPlace(index)));
            box->SetPhysicalEntity(&mCrate);
            mRace.GetPhysicalWorld().AddPhysicalObject(box);
        }
        std::unique_ptr<LapCraft::RacecarControllerInterface> controller = std::make_unique<SteadyController>();
        mRace.GetBulletWorld().GetRacecar(0).SetController(controller);
        mRace.GetRacecar().ResetCar(MapleGrove::Math::CreateTranslation(kCarStart.x, 0.1f, kCarStart.z));
    }
    ~Race() { mRace.Close(); }

    RaceSimulation& Simulation() { return mRace; }
    btRigidBody const& Chassis() { return *mRace.GetBulletWorld().GetBulletRacecar().GetChassis(); }

private:
    RaceFolder mFolder{"race_step_bench"};
    RacecarAudio mSilent;
    OpenedRace mRace;
    Track mTrack;
    Crate mCrate;
};

// The path the race's car drives: its velocities before each step, from a run of its own.
Path const& RacePath()
{
    static const Path path = []
    {
        Race race;
        Path steps;
        for (int step = 0; step < kSteps; ++step)
        {
            steps.push_back(CurrentVelocities(race.Chassis()));
            race.Simulation().Step();
        }
        return steps;
    }();
    return path;
}

void RaceStep(benchmark::State& state)
{
    Race race;
    for (auto _ : state)
    {
        race.Simulation().Step();
    }
    state.counters["lives lost"] = RacecarEntity::kStartingLives - race.Simulation().GetRacecar().GetLives();
}

// The plain car along the race car's path.
void PlainBulletStepAlongTheRace(benchmark::State& state)
{
    Path const& path = RacePath();
    PlainBulletStepAlong(state, path);
}

BENCHMARK(RaceStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(PlainBulletStepAlongTheRace)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter("RaceStep", "PlainBulletStepAlongTheRace", "Race step / plain Bullet vehicle step");
    RunInterleaved(argc, argv, reporter);
    return 0;
}
