#pragma once
// Scenes for the physics tests and benchmark, built by code: ground meshes, a slab, walls, and an entity that
// records the contacts the world reports to it.

#include "core/mesh_collider.hpp"
#include "physics/bullet_physical_world.hpp"
#include "physics/physical_entity.hpp"
#include "physics/physical_object_shapes.hpp"

#include <string>
#include <vector>

namespace PhysicsFixtures
{
// A grid of `columns` x `rows` quads (two triangles each, facing up) `width` by `depth` metres, centred on the
// origin at height y, each vertex lifted by bump(x, z).
Core::MeshCollider Ground(float width, float depth, int columns, int rows, float y = 0.0f,
                          float (*bump)(float x, float z) = nullptr);
// A square one.
Core::MeshCollider Ground(float size, int cells, float y = 0.0f, float (*bump)(float x, float z) = nullptr);
// A gentle wave of about 10 cm, the same on every run.
float Bumps(float x, float z);
// The six outward-facing sides of an axis-aligned box, as a mesh.
Core::MeshCollider Box(MapleGrove::Math::Vector3 const& minimum, MapleGrove::Math::Vector3 const& maximum);
// Appends the other collider in place.
void Append(Core::MeshCollider& collider, Core::MeshCollider const& other);

// Records what the world reports: the other entity and the contact values readable during the call.
class RecordingEntity : public Physics::PhysicalEntity
{
public:
    struct Contact
    {
        ArenaForm::Game::Entity const* other;
        MapleGrove::Math::Vector3 normal;
        MapleGrove::Math::Vector3 force;
        float impulse;
    };

    explicit RecordingEntity(std::string const& type);
    void OnCollide(ArenaForm::Game::Entity const& other) override;

    std::vector<Contact> contacts;
};

// The contacts the entity heard of with the other one, in order.
std::vector<RecordingEntity::Contact> With(RecordingEntity const& entity, ArenaForm::Game::Entity const& other);

// A created world with a track as the game builds one: a static mesh of friction 0.2 linked to an entity of type
// "RacetrackEntity". The world is destroyed first at the end.
class TrackScene
{
public:
    explicit TrackScene(Core::MeshCollider const& trackMesh);
    ~TrackScene();

    void Step(int steps);

    Physics::BulletPhysicalWorld world;
    RecordingEntity trackEntity{"RacetrackEntity"};
    Physics::StaticMesh track;
};
} // namespace PhysicsFixtures
