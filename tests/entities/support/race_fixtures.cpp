/*
 * Implements the race fixture. SlabTrack puts a static mesh body into the world for its lifetime,
 * ScriptedController copies its public fields into the controls at each update, and RaceTest opens
 * a race on a freshly written slab. Start must run before Body, Car or Run are used, and TearDown
 * closes the race before the track is destroyed.
 */
#include "support/race_fixtures.hpp"

#include "maple_grove/math/mg_random.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <filesystem>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace RaceFixtures
{
SlabTrack::SlabTrack(Physics::PhysicalWorldInterface& world, std::string const& meshFile)
    : PhysicalEntity("RacetrackEntity"), mWorld(world), mBody(Core::MeshCollider(meshFile))
{
    SetCollidable(true);
    mBody.SetPhysicalEntity(this);
    mWorld.AddPhysicalObject(mBody);
}

SlabTrack::~SlabTrack()
{
    mWorld.RemovePhysicalObject(&mBody);
}

void ScriptedController::OnUpdateControls()
{
    SetSteeringPercentage(steering);
    SetThrottlePercentage(throttle);
    SetBrakePercentage(brake);
    SetActionButton(2, resetButton);
}

void RaceTest::Start(SlabShape const& shape)
{
    // A fixed seed, so every test sees the same random sequence.
    MapleGrove::Math::SeedRandomGenerator(20u);
    // Every race starts from the car's own defaults, whatever an earlier test left behind.
    RacecarEntity::theRacecarParameters = Physics::PhysicalRacecarParameters();
    Physics::SetPhysicalRacecarParameters(RacecarEntity::theRacecarParameters);

    // The car loads its meshes and particles from "data/" under the working folder.
    if (previousFolder.empty())
    {
        previousFolder = std::filesystem::current_path().string();
        WriteCarData(directory.Path());
        std::filesystem::current_path(directory.Path());
        LoadCarParticles();
    }

    race.Open();
    WriteSlab(directory.File("slab.msh"), shape);
    track = std::make_unique<SlabTrack>(race.GetPhysicalWorld(), directory.File("slab.msh"));
    race.GetEntityManager().AddEntity(*track);

    auto scripted = std::make_unique<ScriptedController>();
    // The fixture keeps a raw pointer for scripting the controls while the unique_ptr goes to the
    // body.
    controller = scripted.get();
    std::unique_ptr<LapCraft::RacecarControllerInterface> handed(std::move(scripted));
    Body().SetController(handed);

    audio.SetRaceSoundsOn(true);
    Car().ResetCar(Matrix4());
    // 100 steps of 0.01 s: a second for the car to settle on its wheels.
    Run(100);
}

void RaceTest::TearDown()
{
    race.Close();
    track.reset();
    UnloadCarParticles();
    std::filesystem::current_path(previousFolder);
    // Google Test streams the message only on failure, so front() is not reached when the list is
    // empty.
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

void RaceTest::Run(int steps)
{
    for (int step = 0; step < steps; ++step)
    {
        race.Step();
        race.Update(0.01f);
    }
}

void RaceTest::DriveIntoADrift()
{
    controller->throttle = 1.0f;
    Run(120);
    controller->steering = 1.0f;
    Run(150);
}

void RaceTest::SetCarVelocity(Vector3 const& velocity)
{
    Body().SetLinearVelocity(velocity);
}

void RaceTest::Straighten()
{
    Matrix4 level;
    level.SetPosition(Body().GetPosition());
    Body().SetTransform(level);
    Body().SetAngularVelocity(Vector3());
    Car().MakeTransformMatchPhysics();
}

float RaceTest::ForwardSpeed(Vector3 const& velocity) const
{
    // Basis 2 is the car's z axis, its backward direction, so a velocity of (0, 0, -5) with basis
    // (0, 0, 1) gives 5. The const_cast is needed because Body() is not const.
    const Vector3 backward = const_cast<RaceTest*>(this)->Body().GetTransform().GetBasis(2);
    return -(velocity * backward);
}

int RaceTest::CountEntities(std::string const& type)
{
    return static_cast<int>(race.GetEntityManager().GetEntitiesByType(type).size());
}
} // namespace RaceFixtures
