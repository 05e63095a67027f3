#pragma once
// What the race tests drive on and with: a track entity holding a slab (support/race_data) as its static body, a
// controller that plays a script, and a fixture with a headless race ready at the start line, run in a folder
// that holds the car's meshes and particle sheet.

#include "support/race_data.hpp"

#include "entities/race_simulation.hpp"
#include "entities/racecar_entity.hpp"
#include "renderer/racecar_audio.hpp"

#include "core/mesh_collider.hpp"
#include "lap_craft/racecar_controller_interface.hpp"
#include "physics/physical_entity.hpp"
#include "physics/physical_object_shapes.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace RaceFixtures
{
// The track as the physics world sees it: a static mesh body of an entity of type "RacetrackEntity".
class SlabTrack : public Physics::PhysicalEntity
{
public:
    SlabTrack(Physics::PhysicalWorldInterface& world, std::string const& meshFile);
    ~SlabTrack() override;

private:
    Physics::PhysicalWorldInterface& mWorld;
    Physics::StaticMesh mBody;
};

// The other side of a contact, for handing to OnCollide directly.
class Obstacle : public Physics::PhysicalEntity
{
public:
    explicit Obstacle(std::string const& type) : PhysicalEntity(type) { SetCollidable(true); }
};

// Plays back whatever the test last wrote into it, at every update.
class ScriptedController : public LapCraft::RacecarControllerInterface
{
public:
    float steering = 0.0f;
    float throttle = 0.0f;
    float brake = 0.0f;
    bool resetButton = false;

protected:
    void OnUpdateControls() override;
};

// A race on a slab with the car reset at the origin, facing -z, and settled on its wheels. The sound front
// exists and stays silent (no audio device is opened).
class RaceTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(SlabShape()); }
    void TearDown() override;

    void Start(SlabShape const& shape);
    // Fixed steps with a frame's update after each.
    void Run(int steps);
    // Drives the car body directly: a velocity as if the driving model had set it.
    void SetCarVelocity(MapleGrove::Math::Vector3 const& velocity);
    // Full throttle from the start, then full right lock until the tail slides.
    void DriveIntoADrift();
    // Level, facing -z, at its current place.
    void Straighten();
    // The velocity's component along the car's forward axis (-z of its frame).
    float ForwardSpeed(MapleGrove::Math::Vector3 const& velocity) const;
    int CountEntities(std::string const& type);

    Physics::PhysicalRacecarInterface& Body() { return race.GetBulletWorld().GetRacecar(0); }
    RacecarEntity& Car() { return race.GetRacecar(); }

    TestSupport::TemporaryDirectory directory;
    TestSupport::ErrorRecorder errors;
    std::string previousFolder;
    RacecarAudio audio;
    RaceSimulation race;
    std::unique_ptr<SlabTrack> track;
    ScriptedController* controller = nullptr;
};
} // namespace RaceFixtures
