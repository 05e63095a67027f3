#include "support/race_fixtures.hpp"

#include "maple_grove/math/mg_random.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <cmath>
#include <fstream>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using OrchidForge::MeshVertex;

namespace RaceFixtures
{
namespace
{
// Two triangles facing +normal over the four corners, given counter-clockwise seen from the front.
void AddQuad(std::vector<MeshVertex>& vertices, std::vector<MapleGrove::uint32>& indices, Vector3 const (&corners)[4])
{
    const auto first = static_cast<MapleGrove::uint32>(vertices.size());
    for (const Vector3& corner : corners)
    {
        MeshVertex vertex;
        vertex.position = corner;
        vertices.push_back(vertex);
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void AddBox(std::vector<MeshVertex>& vertices, std::vector<MapleGrove::uint32>& indices, Vector3 const& low,
            Vector3 const& high)
{
    const Vector3 c[8] = {Vector3(low.x, low.y, low.z),    Vector3(high.x, low.y, low.z),
                          Vector3(high.x, high.y, low.z),  Vector3(low.x, high.y, low.z),
                          Vector3(low.x, low.y, high.z),   Vector3(high.x, low.y, high.z),
                          Vector3(high.x, high.y, high.z), Vector3(low.x, high.y, high.z)};
    AddQuad(vertices, indices, {c[4], c[5], c[6], c[7]});
    AddQuad(vertices, indices, {c[1], c[0], c[3], c[2]});
    AddQuad(vertices, indices, {c[0], c[4], c[7], c[3]});
    AddQuad(vertices, indices, {c[5], c[1], c[2], c[6]});
    AddQuad(vertices, indices, {c[3], c[7], c[6], c[2]});
    AddQuad(vertices, indices, {c[0], c[1], c[5], c[4]});
}
} // namespace

float Bumps(float x, float z)
{
    return 0.04f * std::sin(0.7f * x) + 0.04f * std::cos(0.5f * z);
}

std::string WriteSlab(TestSupport::TemporaryDirectory const& directory, std::string const& name, SlabShape const& shape)
{
    std::vector<MeshVertex> vertices;
    std::vector<MapleGrove::uint32> indices;
    const float step = shape.size / shape.cells;
    const float half = shape.size / 2;
    const auto at = [&](int column, int row)
    {
        const float x = -half + column * step;
        const float z = -half + row * step;
        return Vector3(x, shape.bump ? shape.bump(x, z) : 0.0f, z);
    };
    for (int row = 0; row < shape.cells; ++row)
    {
        for (int column = 0; column < shape.cells; ++column)
        {
            // Counter-clockwise from above.
            AddQuad(vertices, indices,
                    {at(column, row), at(column, row + 1), at(column + 1, row + 1), at(column + 1, row)});
        }
    }
    if (shape.walled)
    {
        AddBox(vertices, indices, Vector3(-half, -0.5f, shape.wallZ - 1.0f), Vector3(half, 2.0f, shape.wallZ));
    }
    const std::string path = directory.File(name);
    std::ofstream output(path, std::ios::binary);
    ofeImplementation::WriteBinaryMeshData(output, ofeImplementation::kMeshHasPositions, vertices, indices);
    return path;
}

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
    MapleGrove::Math::SeedRandomGenerator(20u);
    // Every race starts from the car's own defaults, whatever an earlier test left behind.
    RacecarEntity::theRacecarParameters = Physics::PhysicalRacecarParameters();
    Physics::SetPhysicalRacecarParameters(RacecarEntity::theRacecarParameters);

    race.Open();
    track = std::make_unique<SlabTrack>(race.GetPhysicalWorld(), WriteSlab(directory, "slab.msh", shape));
    race.GetEntityManager().AddEntity(*track);

    auto scripted = std::make_unique<ScriptedController>();
    controller = scripted.get();
    std::unique_ptr<LapCraft::RacecarControllerInterface> handed(std::move(scripted));
    Body().SetController(handed);

    audio.SetRaceSoundsOn(true);
    Car().ResetCar(Matrix4());
    Run(100);
}

void RaceTest::TearDown()
{
    race.Close();
    track.reset();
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
    const Vector3 backward = const_cast<RaceTest*>(this)->Body().GetTransform().GetBasis(2);
    return -(velocity * backward);
}

int RaceTest::CountEntities(std::string const& type)
{
    return static_cast<int>(race.GetEntityManager().GetEntitiesByType(type).size());
}
} // namespace RaceFixtures
