/*
 * Builds meshes and a small world for the physics tests. Ground lays out a grid of vertices row by
 * row and joins each cell into two triangles. Box numbers the eight corners of an axis-aligned box
 * by bit pattern, and Append merges colliders under an identity transform. RecordingEntity copies
 * the collision values the world exposes while its OnCollide runs, and With filters those copies
 * by partner. TrackScene creates the world before it adds the track, and destroys the world in its
 * destructor.
 */
#include "support/physics_fixtures.hpp"

#include "physics/physical_world.hpp"

#include <cmath>

using MapleGrove::uint32;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace PhysicsFixtures
{
Core::MeshCollider Ground(float width, float depth, int columns, int rows, float y, float (*bump)(float x, float z))
{
    Core::MeshCollider ground;
    for (int row = 0; row <= rows; ++row)
    {
        for (int column = 0; column <= columns; ++column)
        {
            // Each row holds columns + 1 vertices, both edges included; for example width 10 and
            // columns 4 give x = -5, -2.5, 0, 2.5 and 5.
            const float x = -width / 2 + column * width / columns;
            const float z = -depth / 2 + row * depth / rows;
            ground.mVertices.emplace_back(x, y + (bump ? bump(x, z) : 0.0f), z);
        }
    }
    // The stride is the vertex count of one row, so corner + stride is the same column one row
    // further along z.
    const uint32 stride = static_cast<uint32>(columns + 1);
    for (uint32 row = 0; row < uint32(rows); ++row)
    {
        for (uint32 column = 0; column < uint32(columns); ++column)
        {
            // The corner is the cell's vertex at the lowest x and z; the two triangles share the
            // diagonal from corner + 1 to corner + stride.
            const uint32 corner = row * stride + column;
            // Counter-clockwise seen from above.
            ground.mIndices.insert(ground.mIndices.end(), {corner, corner + stride, corner + 1});
            ground.mIndices.insert(ground.mIndices.end(), {corner + 1, corner + stride, corner + stride + 1});
        }
    }
    return ground;
}

Core::MeshCollider Ground(float size, int cells, float y, float (*bump)(float x, float z))
{
    return Ground(size, size, cells, cells, y, bump);
}

float Bumps(float x, float z)
{
    // The two terms are at most 0.05 each, so the lift stays within ±0.1; it depends only on
    // position.
    return 0.05f * std::sin(0.9f * x) * std::cos(0.7f * z) + 0.05f * std::sin(0.3f * z + 1.0f);
}

Core::MeshCollider Box(Vector3 const& minimum, Vector3 const& maximum)
{
    Core::MeshCollider box;
    // Bit 0 of corner picks x, bit 1 picks y and bit 2 picks z, so corner 5 (binary 101) is
    // (max.x, min.y, max.z); the index table below relies on this numbering.
    for (int corner = 0; corner < 8; ++corner)
    {
        box.mVertices.emplace_back(corner & 1 ? maximum.x : minimum.x, corner & 2 ? maximum.y : minimum.y,
                                   corner & 4 ? maximum.z : minimum.z);
    }
    // Two counter-clockwise triangles per side, seen from outside.
    box.mIndices = {0, 4, 6, 0, 6, 2,  // -x
                    1, 3, 7, 1, 7, 5,  // +x
                    0, 1, 5, 0, 5, 4,  // -y
                    2, 6, 7, 2, 7, 3,  // +y
                    0, 2, 3, 0, 3, 1,  // -z
                    4, 5, 7, 4, 7, 6}; // +z
    return box;
}

void Append(Core::MeshCollider& collider, Core::MeshCollider const& other)
{
    collider.AppendCollider(other, Matrix4());
}

RecordingEntity::RecordingEntity(std::string const& type) : PhysicalEntity(type)
{
    SetCollidable(true);
}

void RecordingEntity::OnCollide(ArenaForm::Game::Entity const& other)
{
    // The values are copied inside the callback; the stored pointer to other is valid only while
    // that entity lives.
    contacts.push_back(Contact{&other, Physics::PhysicalWorldInterface::GetCollisionNormal(),
                               Physics::PhysicalWorldInterface::GetCollisionForce(),
                               Physics::PhysicalWorldInterface::GetCollisionImpulse()});
}
std::vector<RecordingEntity::Contact> With(RecordingEntity const& entity, ArenaForm::Game::Entity const& other)
{
    std::vector<RecordingEntity::Contact> found;
    for (const RecordingEntity::Contact& contact : entity.contacts)
    {
        // Contacts match by address, so another entity of the same type does not count.
        if (contact.other == &other)
        {
            found.push_back(contact);
        }
    }
    return found;
}

TrackScene::TrackScene(Core::MeshCollider const& trackMesh) : track(trackMesh)
{
    // The world is created first, and the track gets its friction and entity link before it is
    // added last.
    world.CreateWorld(Physics::WorldInitializer());
    track.SetFriction(0.2f);
    track.SetPhysicalEntity(&trackEntity);
    world.AddPhysicalObject(track);
}

TrackScene::~TrackScene()
{
    // The body runs before the members are destroyed, so the world goes down while track and
    // trackEntity still exist.
    world.DestroyWorld();
}

void TrackScene::Step(int steps)
{
    for (int step = 0; step < steps; ++step)
    {
        // Each Simulate call is one world step; no time step is passed in.
        world.Simulate();
    }
}
} // namespace PhysicsFixtures
