// Meshes built from data and files without a GL context: their checks, lists, sections and the binary save.
// Without a context no GL object is made, and the data waits for the context rebuild.

#include "ofe/implementation/ofe_mesh_implementation.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using MapleGrove::uint32;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
using namespace ofeImplementation;

namespace
{
// Lets unique_ptr free meshes through DestroyMesh, which also takes them out of
// theRegisteredMeshes, as the last test shows.
struct MeshDeleter
{
    void operator()(MeshImplementation* mesh) const { MeshImplementation::DestroyMesh(mesh); }
};
using MeshPointer = std::unique_ptr<MeshImplementation, MeshDeleter>;

// A cube spanning -1 to 1 on each axis, with 24 vertices and 36 indices, as the bounds and
// face-count checks show.
MeshPointer MakeCubeMesh()
{
    const MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
    return MeshPointer(MeshImplementation::CreateMeshFromData(cube.vertices, cube.indices, cube.flags));
}

// A linear search of the global register that each created mesh joins.
bool IsRegistered(MeshImplementation const* mesh)
{
    return std::find(theRegisteredMeshes.begin(), theRegisteredMeshes.end(), mesh) != theRegisteredMeshes.end();
}
} // namespace

TEST(MeshImplementation, DataMeshesAreCheckedBeforeTheyAreMade)
{
    std::vector<OrchidForge::MeshVertex> three(3);
    struct Case
    {
        const char* name;
        std::vector<OrchidForge::MeshVertex> vertices;
        std::vector<uint32> indices;
        const char* message;
    };
    // Each bad input gives nullptr with exactly one message and leaves the register size
    // unchanged. Only the out-of-range index message carries the data-error prefix, and it names
    // the mesh "data".
    const Case cases[] = {
        {"two vertices",
         std::vector<OrchidForge::MeshVertex>(2),
         {0, 1, 1},
         "Expected vertex data to contain at least 3 vertices."},
        {"partial triangle", three, {0, 1}, "Expected face indices to contain sets of 3."},
        {"index past the vertices",
         three,
         {0, 1, 3},
         "ofeDataError: Mesh \"data\" is broken: an index names a vertex "
         "it does not have."},
    };
    for (const Case& bad : cases)
    {
        TestSupport::ErrorRecorder errors;
        // Taken before each call, so an entry added by a refused create would show up.
        const size_t registered = theRegisteredMeshes.size();
        EXPECT_EQ(MeshImplementation::CreateMeshFromData(bad.vertices, bad.indices, 15), nullptr) << bad.name;
        ASSERT_EQ(errors.messages.size(), 1u) << bad.name;
        EXPECT_EQ(errors.messages[0], bad.message);
        EXPECT_EQ(theRegisteredMeshes.size(), registered);
    }
}

TEST(MeshImplementation, MeshesWithoutNormalsGetFlatOnesAndTheFlag)
{
    std::vector<OrchidForge::MeshVertex> triangle(3);
    triangle[1].position = {1.0f, 0.0f, 0.0f};
    triangle[2].position = {0.0f, 1.0f, 0.0f};
    // Only the position flag is given, so the mesh computes flat normals and adds the normal flag.
    // For this winding the z is -1, as in the file test.
    MeshPointer mesh(MeshImplementation::CreateMeshFromData(triangle, {0, 1, 2}, kMeshHasPositions));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetFlags(), kMeshHasPositions | kMeshHasNormals);
    EXPECT_FLOAT_EQ(mesh->GetVertices()[1].normal.z, -1.0f);
    EXPECT_TRUE(IsRegistered(mesh.get()));
    // No context: the data is kept for the rebuild, nothing reaches GL.
    EXPECT_FALSE(mesh->AreBuffersCreated());
}

TEST(MeshImplementation, SeparateListsGiveFlagsAndStoredColours)
{
    const std::vector<Vector3> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Vector2> coordinates = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<uint32> colors = {0xFF102030u, 0xFF102030u, 0xFF102030u};
    const std::vector<uint32> indices = {0, 1, 2};
    // Normals are null here, yet the normal flag is set, so normals are computed as above. The
    // ARGB colour 0xFF102030 is stored as the bytes 10 20 30 FF, red first.
    MeshPointer mesh(MeshImplementation::CreateMeshFromData(&positions, nullptr, &coordinates, &colors, &indices));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetFlags(), kMeshHasPositions | kMeshHasNormals | kMeshHasTextureCoordinates | kMeshHasColors);
    MapleGrove::uint8 bytes[4];
    std::memcpy(bytes, &mesh->GetVertices()[0].color, 4);
    EXPECT_EQ(bytes[0], 0x10);
    EXPECT_EQ(bytes[1], 0x20);
    EXPECT_EQ(bytes[2], 0x30);
    EXPECT_EQ(bytes[3], 0xFF);

    // A list of another length gives nothing, silently; missing positions or indices are reported.
    TestSupport::ErrorRecorder errors;
    const std::vector<Vector3> twoNormals(2);
    // Two normals for three positions give nullptr and no message.
    EXPECT_EQ(MeshImplementation::CreateMeshFromData(&positions, &twoNormals, nullptr, nullptr, &indices), nullptr);
    EXPECT_TRUE(errors.messages.empty());
    // Missing positions and missing indices are each reported once, in that order.
    EXPECT_EQ(MeshImplementation::CreateMeshFromData(nullptr, nullptr, nullptr, nullptr, &indices), nullptr);
    EXPECT_EQ(MeshImplementation::CreateMeshFromData(&positions, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"Expected vertexPosition data to contain at least 3 vertices.",
                                                         "Expected faceIndices to contain sets of 3."}));
}

TEST(MeshImplementation, BoundsRadiusAndCopiedData)
{
    MeshPointer cube = MakeCubeMesh();
    Vector3 minimum(9, 9, 9);
    Vector3 maximum(-9, -9, -9);
    // The bounds start from values outside the cube, so the call must overwrite them; the result
    // is -1 to 1 on each axis.
    cube->ComputeBounds(minimum, maximum);
    EXPECT_FLOAT_EQ(minimum.x, -1.0f);
    EXPECT_FLOAT_EQ(maximum.z, 1.0f);
    // The radius is the distance from the origin to the corner (1,1,1), which is the square root
    // of 3.
    EXPECT_FLOAT_EQ(cube->ComputeRadius(), std::sqrt(3.0f));
    // 36 indices / 3 = 12 faces.
    EXPECT_EQ(cube->GetFaceCount(), 12u);

    std::vector<Vector3> positions = {{7, 7, 7}};
    std::vector<uint32> indices = {99};
    cube->CopyDataFromMesh(&positions, nullptr, nullptr, nullptr, &indices);
    // One position already in the list + 24 appended = 25; likewise 1 + 36 = 37 indices, with the
    // cube's first index at position 1.
    EXPECT_EQ(positions.size(), 25u);
    // Appended unchanged, not offset by what the list held.
    EXPECT_EQ(indices.size(), 37u);
    EXPECT_EQ(indices[1], cube->GetIndices()[0]);

    MeshPointer empty(MeshImplementation::CreateEmptyMesh());
    // An empty mesh reports radius -1. minimum.x already held -1 from the cube, so the next check
    // holds whether the empty call leaves the bounds alone or writes -1.
    EXPECT_FLOAT_EQ(empty->ComputeRadius(), -1.0f);
    empty->ComputeBounds(minimum, maximum);
    EXPECT_FLOAT_EQ(minimum.x, -1.0f);
}

TEST(MeshImplementation, FilesLoadInAllThreeFormsWithTheirSections)
{
    TestSupport::TemporaryDirectory folder;
    MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFF0000FFu);
    MeshSection top;
    top.name = "top";
    top.vertexCount = 24;
    cube.sections = {top};
    // A readable file with one section covering all 24 vertices. The load keeps the section, a
    // lookup of another name gives nullptr, and the flags are 15.
    TestSupport::WriteFile(folder.File("readable.msh"), MeshFixtures::ReadableText(cube));

    MeshPointer readable(MeshImplementation::CreateMeshFromFile(folder.File("readable.msh")));
    ASSERT_NE(readable, nullptr);
    EXPECT_EQ(readable->GetSectionCount(), 1u);
    ASSERT_NE(readable->GetSection("top"), nullptr);
    EXPECT_EQ(readable->GetSection("top")->parent, MeshImplementation::kInvalidParent);
    EXPECT_EQ(readable->GetSection("bottom"), nullptr);
    EXPECT_EQ(readable->GetFlags(), 15);

    // A single section is not part of the binary form; more than one refuses the save.
    ASSERT_TRUE(readable->SaveBinaryMeshData(folder.File("binary.msh")));
    MeshPointer binary(MeshImplementation::CreateMeshFromFile(folder.File("binary.msh")));
    ASSERT_NE(binary, nullptr);
    // The binary save drops the section, while the indices and vertex bytes match the readable
    // load.
    EXPECT_EQ(binary->GetSectionCount(), 0u);
    EXPECT_EQ(binary->GetIndices(), readable->GetIndices());
    EXPECT_EQ(std::memcmp(binary->GetVertices().data(), readable->GetVertices().data(),
                          readable->GetVertexCount() * sizeof(OrchidForge::MeshVertex)),
              0);

    TestSupport::ErrorRecorder errors;
    readable->AddSection(top);
    // A second section makes the save fail with one message and leaves the earlier binary.msh in
    // place, still holding 24 vertices.
    EXPECT_FALSE(readable->SaveBinaryMeshData(folder.File("binary.msh")));
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Multi-section meshes are not supported in bmsh format at this time."});
    MeshPointer unchanged(MeshImplementation::CreateMeshFromFile(folder.File("binary.msh")));
    ASSERT_NE(unchanged, nullptr);
    EXPECT_EQ(unchanged->GetVertexCount(), 24u);

    // The default diffuse is process-wide state read by legacy loads. It is set only around this
    // load and put back to white, so later tests see the usual default.
    MeshImplementation::SetDefaultDiffuse(0xFF00FF00u);
    // Three legacy vertices of eight numbers each, no colours, and the face 0 1 2.
    TestSupport::WriteFile(folder.File("legacy.msh"), "3 1 0 0 0 0 0 1 0 0 1 0 0 0 0 1 1 0 0 1 0 0 0 1 0 1 0 1 2");
    MeshPointer legacy(MeshImplementation::CreateMeshFromFile(folder.File("legacy.msh")));
    MeshImplementation::SetDefaultDiffuse(0xFFFFFFFFu);
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(legacy->GetVertices()[0].color, 0xFF00FF00u);

    // Binary version 2 is no mesh to this reader.
    std::string bytes = TestSupport::ReadFile(folder.File("binary.msh"));
    // Changing only the version byte makes both the mesh factory and the data-only loader refuse
    // the file. The untouched file still loads with 24 vertices.
    bytes[4] = 2;
    TestSupport::WriteFile(folder.File("version2.msh"), bytes);
    EXPECT_EQ(MeshImplementation::CreateMeshFromFile(folder.File("version2.msh")), nullptr);
    MapleGrove::uint8 flags = 0;
    std::vector<OrchidForge::MeshVertex> vertices;
    std::vector<uint32> indices;
    EXPECT_FALSE(MeshImplementation::OnlyLoadBinaryMeshData(folder.File("version2.msh"), flags, vertices, indices));
    EXPECT_TRUE(MeshImplementation::OnlyLoadBinaryMeshData(folder.File("binary.msh"), flags, vertices, indices));
    EXPECT_EQ(vertices.size(), 24u);
}

TEST(MeshImplementation, TweenMovesPositionsOnlyWithinItsChecks)
{
    MeshPointer start = MakeCubeMesh();
    MeshPointer output = MakeCubeMesh();
    MeshFileData bigCube = MeshFixtures::MakeCube(3.0f, 0xFF000000u);
    MeshPointer final(MeshImplementation::CreateMeshFromData(bigCube.vertices, bigCube.indices, bigCube.flags));

    // The start cube has half-size 1 and the final cube 3, so vertex 0's x goes to 1 + 0.5 × (3 −
    // 1) = 2. The output's colour stays white although the final's is black, so only positions
    // move.
    TweenMesh(*output, *start, *final, 0.5f);
    EXPECT_FLOAT_EQ(output->GetVertices()[0].position.x, 2.0f);
    EXPECT_EQ(output->GetVertices()[0].color, 0xFFFFFFFFu);

    TestSupport::ErrorRecorder errors;
    // Three refused calls, each with one message: an amount past 1, an output with no vertices,
    // and a final with none. The output's x is still 2 afterwards.
    TweenMesh(*output, *start, *final, 1.5f);
    MeshPointer empty(MeshImplementation::CreateEmptyMesh());
    TweenMesh(*empty, *start, *final, 0.5f);
    TweenMesh(*output, *start, *empty, 0.5f);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"Expected tweenAmount to be 0 <= tweenAmount <= 1",
                                                         "Expected output to have same number of vertices as start.",
                                                         "Expected output to have same number of vertices as final."}));
    EXPECT_FLOAT_EQ(output->GetVertices()[0].position.x, 2.0f);
}

TEST(MeshImplementation, MeshesLeaveTheRegisterWhenDestroyed)
{
    MeshImplementation* mesh = MeshImplementation::CreateEmptyMesh();
    EXPECT_TRUE(IsRegistered(mesh));
    MeshImplementation::DestroyMesh(mesh);
    // After destruction the pointer is only compared, never dereferenced; DestroyMesh also accepts
    // nullptr.
    EXPECT_FALSE(IsRegistered(mesh));
    MeshImplementation::DestroyMesh(nullptr);
}
