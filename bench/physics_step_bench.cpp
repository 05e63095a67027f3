// The cost of one physics step of a race: the car body on a 4,000-triangle track with 50 loose boxes, against a
// plain Bullet raycast vehicle on the same scene (support/plain_vehicle_scene). The wrapper adds a second vehicle
// update per step, six wheels instead of four, and the contact recording and dispatch; the ratio says what that
// costs.
//
// Both scenes start alike and evolve alike: the car is driven as the race drives it, by setting its velocity every
// step (here a steady 8 m/s while turning at 0.8 rad/s), in circles through boxes dropped on the track around it.
// Each benchmark iteration is one step; the repetitions of the two run interleaved in random order.
#include "physics/bullet_conversions.hpp"
#include "physics/bullet_physical_world.hpp"
#include "physics/physical_object_shapes.hpp"

#include "support/physics_fixtures.hpp"
#include "support/plain_vehicle_scene.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <benchmark/benchmark.h>

#include <string>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using namespace PlainVehicleScene;

namespace
{
// What a race's entities do with most contacts: look at them and move on.
class CountingEntity : public Physics::PhysicalEntity
{
public:
    explicit CountingEntity(std::string const& type) : PhysicalEntity(type) { SetCollidable(true); }
    void OnCollide(ArenaForm::Game::Entity const&) override { ++contacts; }

    long contacts = 0;
};

void CarBodyStep(benchmark::State& state)
{
    PhysicsFixtures::TrackScene scene(TrackMesh());
    Physics::BulletPhysicalRacecar& car = scene.world.GetBulletRacecar();
    CountingEntity carEntity("RacecarEntity");
    CountingEntity boxEntity("Crate");
    car.SetPhysicalEntity(&carEntity);
    Matrix4 start;
    start.SetPosition(kCarStart);
    car.SetTransform(start);
    car.SetActive(true);
    for (int index = 0; index < kBoxes; ++index)
    {
        auto* box = new Physics::DynamicBox(20, 0.5f, 0.5f, 0.5f);
        Matrix4 place;
        place.SetPosition(BoxPlace(index));
        box->SetObjectToWorldTransform(place);
        box->SetPhysicalEntity(&boxEntity);
        scene.world.AddPhysicalObject(box);
    }

    for (auto _ : state)
    {
        car.SetLinearVelocity(Physics::FromBullet(DrivingVelocity(*car.GetChassis())));
        car.SetAngularVelocity(Vector3(0, kTurnRate, 0));
        scene.world.Simulate();
        // The track's entity records what it hears; a race's track keeps nothing.
        scene.trackEntity.contacts.clear();
    }
    state.counters["contacts per step"] = double(carEntity.contacts + boxEntity.contacts) / kSteps;
}
BENCHMARK(CarBodyStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(PlainBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly();
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter("CarBodyStep", "PlainBulletStep", "Car body step / plain Bullet step (target at most 1.5x)");
    RunInterleaved(argc, argv, reporter);
    return 0;
}
