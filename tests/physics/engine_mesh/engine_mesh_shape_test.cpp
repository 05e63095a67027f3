// Collision geometry taken from a mesh the engine has loaded: the collider's copy of it and the Bullet shape built
// over it, both tried with rays against mesh files written to disk in the binary and the readable form.

#include "core/mesh_collider.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/implementation/ofe_mesh_implementation.hpp"
#include "physics/bullet_conversions.hpp"
#include "support/test_support.hpp"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Math::Vector3;
using ofeImplementation::MeshImplementation;

// A step: a floor at height 0 over x in -2..0 and a tread at height 1 over x in 0..2, both for z in -1..1.
const std::vector<Vector3> kStepPositions = {
    Vector3(-2, 0, -1), Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(-2, 0, 1),
    Vector3(0, 1, -1),  Vector3(2, 1, -1), Vector3(2, 1, 1), Vector3(0, 1, 1),
};
const std::vector<MapleGrove::uint32> kStepIndices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};

void WriteBinaryStep(std::string const& path)
{
    std::vector<ofeImplementation::MeshVertex> vertices(kStepPositions.size());
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        vertices[index].position = kStepPositions[index];
        vertices[index].normal = Vector3(0, 1, 0);
    }
    std::ofstream file(path, std::ios::binary);
    ASSERT_TRUE(
        ofeImplementation::WriteBinaryMeshData(file, ofeImplementation::kMeshHasPositions, vertices, kStepIndices));
}

void WriteReadableStep(std::string const& path)
{
    std::ostringstream text;
    text << "MSH 1\n" << kStepPositions.size() << " " << kStepIndices.size() / 3 << "\n";
    for (Vector3 const& position : kStepPositions)
    {
        // Position, normal, colour (alpha, red, green, blue), texture coordinates.
        text << position.x << " " << position.y << " " << position.z << " 0 1 0 1 1 1 1 0 0\n";
    }
    for (MapleGrove::uint32 index : kStepIndices)
    {
        text << index << " ";
    }
    TestSupport::WriteFile(path, text.str() + "\n");
}

struct MeshDeleter
{
    void operator()(MeshImplementation* mesh) const { MeshImplementation::DestroyMesh(mesh); }
};
using MeshPointer = std::unique_ptr<MeshImplementation, MeshDeleter>;

// A collision world of one static object with the shape, for ray tests.
class RayWorld
{
public:
    explicit RayWorld(btCollisionShape& shape)
        : mDispatcher(&mConfiguration), mWorld(&mDispatcher, &mBroadphase, &mConfiguration)
    {
        mObject.setCollisionShape(&shape);
        mWorld.addCollisionObject(&mObject);
        mWorld.updateAabbs();
    }
    ~RayWorld() { mWorld.removeCollisionObject(&mObject); }

    // The height where a ray straight down at (x, z) from y = 5 first meets the shape, or -100 for none.
    float HeightUnder(float x, float z)
    {
        const btVector3 from(x, 5, z);
        const btVector3 to(x, -5, z);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        mWorld.rayTest(from, to, result);
        return result.hasHit() ? result.m_hitPointWorld.y() : -100.0f;
    }

private:
    btDefaultCollisionConfiguration mConfiguration;
    btCollisionDispatcher mDispatcher;
    btDbvtBroadphase mBroadphase;
    btCollisionWorld mWorld;
    btCollisionObject mObject;
};

struct Ray
{
    float x, z, height;
};
const Ray kRays[] = {
    {-1.0f, 0.0f, 0.0f},   {-1.9f, 0.9f, 0.0f},    {1.0f, 0.0f, 1.0f},     {1.9f, -0.9f, 1.0f},
    {3.0f, 0.0f, -100.0f}, {-1.0f, 1.5f, -100.0f}, {1.0f, -1.5f, -100.0f},
};

TEST(EngineMeshCollision, CollidersAndShapesFromLoadedMeshesStopRaysWhereTheFileSays)
{
    TestSupport::TemporaryDirectory folder;
    struct Form
    {
        const char* name;
        void (*write)(std::string const&);
    };
    for (Form const& form : {Form{"binary.msh", WriteBinaryStep}, Form{"readable.msh", WriteReadableStep}})
    {
        SCOPED_TRACE(form.name);
        const std::string path = folder.File(form.name);
        form.write(path);
        const MeshPointer mesh(MeshImplementation::CreateMeshFromFile(path));
        ASSERT_NE(mesh, nullptr);

        const Core::MeshCollider collider(*mesh);
        EXPECT_EQ(collider.mVertices, kStepPositions);
        EXPECT_EQ(collider.mIndices, kStepIndices);

        const std::unique_ptr<Physics::TriangleMeshShape> shape = Physics::BulletTriangleMeshFromOfeMesh(*mesh);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetTriangleCount(), mesh->GetFaceCount());
        RayWorld fromShape(shape->GetShape());
        for (Ray const& ray : kRays)
        {
            SCOPED_TRACE(testing::Message() << "ray at " << ray.x << ", " << ray.z);
            EXPECT_NEAR(fromShape.HeightUnder(ray.x, ray.z), ray.height, 1e-4f);
        }
    }
}

TEST(EngineMeshCollision, AMeshWithoutTrianglesGivesAShapeThatTouchesNothing)
{
    const MeshPointer mesh(MeshImplementation::CreateEmptyMesh());
    const Core::MeshCollider collider(*mesh);
    EXPECT_TRUE(collider.mVertices.empty());
    EXPECT_TRUE(collider.mIndices.empty());
    const std::unique_ptr<Physics::TriangleMeshShape> shape = Physics::BulletTriangleMeshFromOfeMesh(*mesh);
    EXPECT_EQ(shape->GetTriangleCount(), 0u);
    RayWorld world(shape->GetShape());
    EXPECT_EQ(world.HeightUnder(0, 0), -100.0f);
}
} // namespace
