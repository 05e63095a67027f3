/*
 * Tests the collider that reads a binary mesh file into vertex positions and triangle indices, and
 * that merges and moves colliders. MeshBytes writes such files byte by byte, and its header fields
 * can be overridden to produce wrong magic, versions, record sizes or counts. File tests either go
 * through the constructor, with standard output captured by the fixture to read the log, or feed a
 * stream to CollectFrom with an ErrorRecorder catching reported errors. The append, transform and
 * triangle-check tests fill colliders directly.
 */
#include "core/mesh_collider.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using Core::MeshCollider;
using MapleGrove::uint32;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
// The bytes of a binary mesh file; the header fields can be overridden to make broken files.
struct MeshBytes
{
    std::vector<Vector3> positions;
    std::vector<uint32> indices;
    std::string magic = "MSHB";
    unsigned char version = 1;
    uint32 indexSize = 4;
    uint32 vertexSize = 36;
    // These two values are added to the real counts, so the header can claim more or fewer records
    // than the bytes hold.
    long indexCountChange = 0;
    long vertexCountChange = 0;

    std::string Build() const
    {
        // Magic strings longer than four characters are cut to four, and shorter ones are padded
        // with zero bytes by the resize. The header is 28 bytes long.
        std::string bytes = magic.substr(0, 4);
        bytes.resize(28, '\0');
        bytes[4] = static_cast<char>(version);
        // With six indices and a change of 0xFFFFFFF0, the header claims 0xFFFFFFF6 indices, far
        // more than the bytes that follow.
        PutUint32(bytes, 8, static_cast<uint32>(long(indices.size()) + indexCountChange));
        PutUint32(bytes, 12, indexSize);
        PutUint32(bytes, 16, static_cast<uint32>(long(positions.size()) + vertexCountChange));
        PutUint32(bytes, 20, vertexSize);
        bytes[24] = 15;
        // Indices follow the header as little-endian 32-bit values, then come the vertices, nine
        // floats (36 bytes) each.
        for (const uint32 index : indices)
        {
            AppendUint32(bytes, index);
        }
        for (const Vector3& position : positions)
        {
            // Position, a normal, a colour and texture coordinates that the collider must drop.
            const float vertex[9] = {position.x, position.y, position.z, 0, 1, 0, 0, 0.25f, 0.75f};
            // The floats are copied in the machine's own byte order.
            bytes.append(reinterpret_cast<const char*>(vertex), sizeof(vertex));
        }
        return bytes;
    }

    // Writes low byte first: 36 becomes 24 00 00 00 in hex. It overwrites in place, so offset plus
    // 4 must not exceed the string's size.
    static void PutUint32(std::string& bytes, size_t offset, uint32 value)
    {
        for (size_t b = 0; b < 4; ++b)
        {
            bytes[offset + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
        }
    }
    static void AppendUint32(std::string& bytes, uint32 value)
    {
        // Grows the string by four bytes first so PutUint32 has room to write there.
        bytes.resize(bytes.size() + 4);
        PutUint32(bytes, bytes.size() - 4, value);
    }
};

// Two triangles over the unit square in the y = 0 plane, sharing vertices 0 and 2.
MeshBytes Quad()
{
    MeshBytes quad;
    quad.positions = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1)};
    quad.indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

// Fills the members directly, bypassing any file.
MeshCollider Collider(std::vector<Vector3> vertices, std::vector<uint32> indices)
{
    MeshCollider collider;
    collider.mVertices = std::move(vertices);
    collider.mIndices = std::move(indices);
    return collider;
}

Matrix4 Translation(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.SetPosition(x, y, z);
    return matrix;
}

// Google Test allows one stdout capture at a time, so the capture opened in SetUp must be closed
// in TearDown. TakeOutput reopens it after reading.
class MeshColliderFile : public ::testing::Test
{
protected:
    // The log goes to standard output: each test's is captured, and TakeOutput hands over what came so far.
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { testing::internal::GetCapturedStdout(); }
    std::string TakeOutput()
    {
        std::string output = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return output;
    }

    TestSupport::TemporaryDirectory folder;
};

TEST_F(MeshColliderFile, KeepsPositionsAndIndicesInOrder)
{
    const MeshBytes quad = Quad();
    TestSupport::WriteFile(folder.File("quad.msh"), quad.Build());
    const MeshCollider collider(folder.File("quad.msh"));

    ASSERT_EQ(collider.mVertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(collider.mVertices[i], quad.positions[i]);
    }
    EXPECT_EQ(collider.mIndices, quad.indices);
    EXPECT_TRUE(collider.HasValidTriangles());
}

TEST_F(MeshColliderFile, UnreadableFilesAreLoggedByNameAndGiveNoGeometry)
{
    MeshBytes text = Quad();
    text.magic = "MSH ";
    MeshBytes otherVersion = Quad();
    otherVersion.version = 2;
    struct Case
    {
        const char* name;
        std::string bytes; // empty: the file is not written
    };
    const Case cases[] = {
        {"missing.msh", ""},
        {"text.msh", text.Build()},
        {"version.msh", otherVersion.Build()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty())
        {
            TestSupport::WriteFile(folder.File(c.name), c.bytes);
        }
        TestSupport::ErrorRecorder errors;
        // Discards earlier output, so log holds only what this constructor writes.
        TakeOutput();
        const MeshCollider collider(folder.File(c.name));
        const std::string log = TakeOutput();

        EXPECT_TRUE(collider.mVertices.empty());
        EXPECT_TRUE(collider.mIndices.empty());
        // These three cases produce only a log line starting "Error: " that names the path; they
        // do not add an error.
        EXPECT_TRUE(errors.messages.empty()) << "not a broken file, only not a binary mesh";
        EXPECT_NE(log.find(folder.File(c.name)), std::string::npos) << log;
        // rfind with position 0 checks only whether the log begins with "Error: ".
        EXPECT_EQ(log.rfind("Error: ", 0), 0u) << log;
    }
}

TEST_F(MeshColliderFile, BrokenFilesAreReportedByNameAndGiveNoGeometry)
{
    struct Case
    {
        const char* name;
        MeshBytes bytes;
        const char* message;
        bool named; // the record-size message is the engine's fixed one
    };
    // Nine copies of a valid quad, each then broken in one way.
    std::vector<Case> cases(9, Case{"", Quad(), "", true});
    cases[0].name = "vertex size";
    cases[0].bytes.vertexSize = 32;
    cases[0].message = "ofeDataError: Size mismatch loading processed mesh.";
    cases[0].named = false;
    cases[1].name = "index size";
    cases[1].bytes.indexSize = 2;
    cases[1].message = "ofeDataError: Size mismatch loading processed mesh.";
    cases[1].named = false;
    cases[2].name = "more vertices than bytes";
    cases[2].bytes.vertexCountChange = 1;
    cases[2].message = "bytes follow it";
    cases[3].name = "a count near 2^32";
    cases[3].bytes.indexCountChange = 0xFFFFFFF0L;
    cases[3].message = "bytes follow it";
    cases[4].name = "index past the vertices";
    // Index 4 points past a four-vertex mesh, whose valid indices are 0 to 3.
    cases[4].bytes.indices[4] = 4;
    cases[4].message = "an index names a vertex it does not have";
    cases[5].name = "not whole triangles";
    // Five indices do not make whole triangles.
    cases[5].bytes.indices.pop_back();
    cases[5].message = "not a multiple of 3";
    // A position that is not finite would reach the physics' bounding-volume tree.
    cases[6].name = "x not a number";
    cases[6].bytes.positions[1].x = std::nanf("");
    cases[6].message = "a vertex position is not a finite number";
    cases[7].name = "y infinite";
    cases[7].bytes.positions[2].y = INFINITY;
    cases[7].message = "a vertex position is not a finite number";
    cases[8].name = "z minus infinity";
    cases[8].bytes.positions[3].z = -INFINITY;
    cases[8].message = "a vertex position is not a finite number";

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::istringstream input(c.bytes.Build());
        TestSupport::ErrorRecorder errors;
        // The collider is prefilled, so the checks below show that a failed read also clears old
        // geometry.
        MeshCollider collider = Collider({Vector3(1, 1, 1)}, {0, 0, 0});
        EXPECT_FALSE(collider.CollectFrom(input, "broken.msh"));

        EXPECT_TRUE(collider.mVertices.empty());
        EXPECT_TRUE(collider.mIndices.empty());
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find(c.message), std::string::npos) << errors.messages[0];
        EXPECT_EQ(errors.messages[0].find("broken.msh") != std::string::npos, c.named) << errors.messages[0];
    }

    // A file cut inside its header.
    std::istringstream cut(std::string("MSHB\x01", 5));
    TestSupport::ErrorRecorder errors;
    MeshCollider collider;
    EXPECT_FALSE(collider.CollectFrom(cut, "cut.msh"));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("\"cut.msh\" is broken"), std::string::npos) << errors.messages[0];
}

TEST(MeshColliderAppend, OffsetsIndicesAndPlacesVertices)
{
    const MeshCollider triangle = Collider({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)}, {0, 1, 2});
    MeshCollider track;
    track.AppendCollider(triangle, Translation(10, 0, 0));
    // The second triangle's indices are offset by the three vertices already present. Its third
    // vertex (0,0,1) is lifted to (0,5,1).
    track.AppendCollider(triangle, Translation(0, 5, 0));

    ASSERT_EQ(track.mVertices.size(), 6u);
    EXPECT_EQ(track.mIndices, (std::vector<uint32>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(track.mVertices[1], Vector3(11, 0, 0));
    EXPECT_EQ(track.mVertices[5], Vector3(0, 5, 1));
    EXPECT_TRUE(track.HasValidTriangles());
}

TEST(MeshColliderAppend, IndexedMeshAppendedToItselfAndRotated)
{
    const MeshCollider quad =
        Collider({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1)}, {0, 2, 1, 0, 3, 2});
    MeshCollider collider = quad;
    // A quarter turn about y (x goes to -z) and a lift: the column-major matrix puts a point through columns.
    Matrix4 turn(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 2, 0, 1);
    // The turn maps (x,y,z) to (z, y+2, -x). Quad vertex 1 (1,0,0) becomes vertex 5 at (0,2,-1),
    // and vertex 2 (1,0,1) becomes vertex 6 at (1,2,-1).
    collider.AppendCollider(quad, turn);

    ASSERT_EQ(collider.mVertices.size(), 8u);
    ASSERT_EQ(collider.mIndices.size(), 12u);
    for (size_t i = 0; i < 6; ++i)
    {
        // Every index in the appended copy is four more than the matching index in the original.
        EXPECT_EQ(collider.mIndices[i + 6], collider.mIndices[i] + 4);
    }
    EXPECT_EQ(collider.mVertices[5], Vector3(0, 2, -1));
    EXPECT_EQ(collider.mVertices[6], Vector3(1, 2, -1));

    const MeshCollider before = collider;
    // Appending an empty collider leaves both vertices and indices unchanged.
    collider.AppendCollider(MeshCollider(), turn);
    EXPECT_EQ(collider.mVertices.size(), before.mVertices.size());
    EXPECT_EQ(collider.mIndices, before.mIndices);

    MeshCollider copy = quad;
    copy.AppendCollider(MeshCollider(), Matrix4());
    // TransformVertices moves the vertices in place: vertex 2 (1,0,1) becomes (1,0,4).
    copy.TransformVertices(Translation(0, 0, 3));
    EXPECT_EQ(copy.mVertices[2], Vector3(1, 0, 4));
}

TEST(MeshColliderAppend, ValidTrianglesTable)
{
    // An empty collider counts as valid, while index 3 with three vertices, or a lone pair of
    // indices, does not.
    EXPECT_TRUE(MeshCollider().HasValidTriangles());
    EXPECT_TRUE(Collider({Vector3(), Vector3(), Vector3()}, {0, 1, 2}).HasValidTriangles());
    EXPECT_FALSE(Collider({Vector3(), Vector3(), Vector3()}, {0, 1, 3}).HasValidTriangles());
    EXPECT_FALSE(Collider({Vector3(), Vector3(), Vector3()}, {0, 1}).HasValidTriangles());
}
} // namespace
