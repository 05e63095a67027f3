#pragma once
// A race with obstacles, headless: the car settled at the origin facing -z on a flat slab, the race registered
// as the race scene, and the race's data folder (the working folder) holding what the obstacles draw too: their
// meshes, and a particle sheet with the explosion's emitters beside the car's. Every sound event the race world plays
// has a tone of its own on OpenAL's null output, so the test can read which one-offs were played.

#include "entities/physics_definition.hpp"
#include "entities/track_object_entity.hpp"
#include "support/race_fixtures.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ObstacleFixtures
{
// A physics block of one collider.
PhysicsDefinition Collider(ColliderShape shape, MapleGrove::Math::Vector3 const& size, float mass = 10.0f);

class ObstacleTest : public RaceFixtures::RaceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the object's body or trigger in the race's world and adds it to the race, as the track builder does;
    // the fixture keeps it and takes it out of the race at the end.
    template <typename Object> Object& Place(std::unique_ptr<Object> object, PhysicsDefinition const& physics)
    {
        Object& placed = *object;
        Add(std::move(object), physics);
        return placed;
    }

    // The one-offs played since the last call, by event name, in order.
    std::vector<std::string> TakeSounds();
    // Puts the car body at the position, level, facing -z and at rest.
    void MoveCar(MapleGrove::Math::Vector3 const& position);
    // Steps with a frame's update after each, without the car moving by itself.
    void Hold(int steps);

    std::vector<std::unique_ptr<BaseTrackObjectEntity>> objects;

private:
    void Add(std::unique_ptr<BaseTrackObjectEntity> object, PhysicsDefinition const& physics);
    void WriteData();
    void LoadSounds();

    std::map<MapleGrove::uint32, std::string> mSoundNames;
    std::size_t mSoundsTaken = 0;
};
} // namespace ObstacleFixtures
