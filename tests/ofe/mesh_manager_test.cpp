// The mesh cache without a GL context: sharing by file name, reference counts, slot reuse and its reports.

#include "ofe/ofe_mesh_manager.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

using namespace OrchidForge;
using ofeImplementation::GetMeshData;
using ofeImplementation::theMeshCache;

namespace
{
// Fixture that writes a unit cube to a fresh temporary folder before each test, so every test can
// load the same mesh through the one path kept in cubeFile.
class MeshManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Half size 1 with a single colour on every vertex; only the text form of this data is
        // kept, written as a file the manager must parse.
        const ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
        TestSupport::WriteFile(folder.File("cube.msh"), MeshFixtures::ReadableText(cube));
        // The full path is kept as written, because the cache shares meshes by this exact string
        // and not by the file it resolves to.
        cubeFile = folder.File("cube.msh");
    }

    TestSupport::TemporaryDirectory folder;
    std::string cubeFile;
};
} // namespace

TEST_F(MeshManagerTest, OneFileNameIsLoadedOnceAndFreedByTheLastRelease)
{
    // Two loads of one name must give one handle whose count is 2, not two copies of the mesh.
    const MeshHandle first = theMeshManager.CreateMeshFromFile(cubeFile);
    const MeshHandle second = theMeshManager.CreateMeshFromFile(cubeFile);
    ASSERT_TRUE(theMeshCache.IsValidHandle(first));
    EXPECT_EQ(first, second);
    EXPECT_EQ(theMeshCache.GetReferenceCount(first), 2);
    EXPECT_EQ(GetMeshData(first)->GetName(), cubeFile);

    // The first release only lowers the count to 1, so the handle stays valid until the second
    // release frees the slot.
    theMeshManager.DestroyMesh(first);
    EXPECT_TRUE(theMeshCache.IsValidHandle(first));
    theMeshManager.DestroyMesh(second);
    EXPECT_FALSE(theMeshCache.IsValidHandle(first));

    TestSupport::ErrorRecorder errors;
    // A third release of the freed handle is reported once as an invalid handle, instead of
    // lowering the count of whatever mesh is in the slot.
    theMeshManager.DestroyMesh(first);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"ofeError: Attempting to get a mesh that does not exist! Invalid Handle."});
}

TEST_F(MeshManagerTest, TheSameFileUnderAnotherPathIsAnotherMesh)
{
    // "/./" reaches the same file on disk, but the string differs, so the cache loads it again
    // under a separate handle with separate data.
    const std::string dotted = folder.Path() + "/./cube.msh";
    const MeshHandle plain = theMeshManager.CreateMeshFromFile(cubeFile);
    const MeshHandle other = theMeshManager.CreateMeshFromFile(dotted);
    EXPECT_NE(plain, other);
    EXPECT_NE(GetMeshData(plain), GetMeshData(other));
    theMeshManager.DestroyMesh(plain);
    theMeshManager.DestroyMesh(other);
}

TEST_F(MeshManagerTest, DataMeshesAreNeverSharedAndFreedSlotsAreReused)
{
    const ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
    // Meshes built from data have no file name to share under, so identical calls give two handles
    // each counted once.
    const MeshHandle first = theMeshManager.CreateMeshFromData(cube.vertices, cube.indices, cube.flags);
    const MeshHandle second = theMeshManager.CreateMeshFromData(cube.vertices, cube.indices, cube.flags);
    EXPECT_NE(first, second);
    EXPECT_EQ(theMeshCache.GetReferenceCount(first), 1);
    EXPECT_EQ(theMeshCache.GetReferenceCount(second), 1);

    theMeshManager.DestroyMesh(first);
    // A load from a file takes the slot that first released, which is what lets the stale-handle
    // check below mean something.
    const MeshHandle third = theMeshManager.CreateMeshFromFile(cubeFile);
    EXPECT_EQ(third.GetSlotIndex(), first.GetSlotIndex());
    // The released handle does not reach the mesh that took its slot.
    EXPECT_FALSE(theMeshCache.IsValidHandle(first));

    // CreateMeshReference returns the same handle and adds one to its count, which is why third is
    // destroyed twice.
    EXPECT_EQ(theMeshManager.CreateMeshReference(third), third);
    EXPECT_EQ(theMeshCache.GetReferenceCount(third), 2);
    theMeshManager.DestroyMesh(third);
    theMeshManager.DestroyMesh(third);
    theMeshManager.DestroyMesh(second);
}

TEST_F(MeshManagerTest, FailuresAreReportedAndGiveTheInvalidHandle)
{
    TestSupport::ErrorRecorder errors;
    // Each failure gives the invalid handle: a missing file, data with no vertices, and a
    // reference to InvalidMesh().
    EXPECT_FALSE(theMeshManager.CreateMeshFromFile(folder.File("missing.msh")).IsValid());
    EXPECT_FALSE(theMeshManager.CreateMeshFromData({}, {}, 15).IsValid());
    EXPECT_FALSE(theMeshManager.CreateMeshReference(InvalidMesh()).IsValid());
    EXPECT_EQ(theMeshManager.ComputeMemoryUsage(), 0u);
    // Messages are expected in call order; the data failure gives two, its cause first and then
    // the general message.
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{
                  "ofeError: Could not create mesh from file \"" + folder.File("missing.msh") + "\".",
                  "Expected vertex data to contain at least 3 vertices.", "ofeError: Could not create mesh from data.",
                  "ofeExternalError: The meshHandle must be a valid mesh handle.",
                  "ofeInternalError: This method is not yet implemented, do it now!"}));
}
