// Reading and writing mesh files without GL: the binary form byte for byte, the readable and legacy text forms,
// and the broken files every reader must refuse with a data error instead of trusting.

#include "ofe/implementation/ofe_mesh_file.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

using MapleGrove::uint32;
using MapleGrove::uint8;
using OrchidForge::MeshVertex;
using namespace ofeImplementation;

namespace
{
// Encodes the mesh through the binary writer into memory. A failed write is recorded as a test
// failure, but the bytes produced so far are still returned, so later size checks still run
// against them.
std::string BinaryBytes(MeshFileData const& mesh)
{
    std::ostringstream output;
    EXPECT_TRUE(WriteBinaryMeshData(output, mesh.flags, mesh.vertices, mesh.indices));
    return output.str();
}

// Reads four bytes at any offset by copying, which needs no alignment. The value is in host byte
// order, the same order the writer used on this machine, so header fields compare directly. The
// caller must keep offset + 4 within the string.
uint32 Uint32At(std::string const& bytes, size_t offset)
{
    uint32 value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

// Overwrites four bytes in place to damage one header field or one index. Offset + 4 must lie
// within the string, because nothing here grows it.
void PutUint32(std::string& bytes, size_t offset, uint32 value)
{
    std::memcpy(&bytes[offset], &value, sizeof(value));
}

// The file's mesh read back through the one entry point every loader uses.
MeshFileResult ReadText(TestSupport::TemporaryDirectory const& folder, std::string const& name, std::string const& text,
                        MeshFileData& mesh, uint32 defaultDiffuse = 0xFFFFFFFF)
{
    // Writes the text to a real file first, because ReadMeshFile takes a path. defaultDiffuse is
    // passed on and supplies the colour for forms that store none, as the legacy test shows.
    TestSupport::WriteFile(folder.File(name), text);
    return ReadMeshFile(folder.File(name), mesh, defaultDiffuse);
}

// Splits a packed colour into its bytes in memory order, so a test can state which channel sits in
// which byte, whatever the uint32 reads as a number.
std::array<uint8, 4> ColorBytes(uint32 color)
{
    std::array<uint8, 4> bytes{};
    std::memcpy(bytes.data(), &color, sizeof(color));
    return bytes;
}
} // namespace

// The header layout as checked: bytes 0 to 3 hold the magic and byte 4 the version 1. At 8 is the
// index count 36, at 12 the index size 4, at 16 the vertex count 24 and at 20 the vertex size 36.
// Byte 24 holds the flags, byte 25 is zero, and indices start at 28.
TEST(BinaryMeshFile, HeaderIsTwentyEightBytesFollowedByIndicesAndVertices)
{
    const MeshFileData cube = MeshFixtures::MakeCube(0.5f, 0xFF336699u);
    const std::string bytes = BinaryBytes(cube);

    // 28 + 4 × 36 + 36 × 24 = 1036: the header, 36 four-byte indices, then 24 vertices of 36 bytes
    // each. ASSERT stops the test here on a mismatch, so the offset reads below stay inside the
    // string.
    ASSERT_EQ(bytes.size(), 28u + 4u * 36u + 36u * 24u);
    EXPECT_EQ(bytes.substr(0, 4), "MSHB");
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(Uint32At(bytes, 8), 36u);
    EXPECT_EQ(Uint32At(bytes, 12), 4u);
    EXPECT_EQ(Uint32At(bytes, 16), 24u);
    EXPECT_EQ(Uint32At(bytes, 20), 36u);
    EXPECT_EQ(static_cast<uint8>(bytes[24]), cube.flags);
    EXPECT_EQ(bytes[25], 0);
    EXPECT_EQ(Uint32At(bytes, 28), cube.indices[0]);
    // Vertices start after the index block, at 28 + 144 = 172, and match the in-memory vector byte
    // for byte over 864 bytes. So a MeshVertex is laid out exactly as the 36-byte record on disk.
    EXPECT_EQ(std::memcmp(bytes.data() + 28 + 4 * 36, cube.vertices.data(), 36 * 24), 0);
}

TEST(BinaryMeshFile, RoundTripThroughAFileIsByteIdentical)
{
    TestSupport::TemporaryDirectory folder;
    const MeshFileData cube = MeshFixtures::MakeCube(2.0f, 0x80FF0000u);
    const std::string written = BinaryBytes(cube);
    TestSupport::WriteFile(folder.File("cube.msh"), written);

    MeshFileData read;
    // Reads through the path-level entry point rather than the binary reader, so that entry point
    // has to recognise the binary form from the file's contents.
    ASSERT_EQ(ReadMeshFile(folder.File("cube.msh"), read), MeshFileResult::kLoaded);
    EXPECT_EQ(read.flags, cube.flags);
    EXPECT_EQ(read.indices, cube.indices);
    ASSERT_EQ(read.vertices.size(), cube.vertices.size());
    EXPECT_EQ(std::memcmp(read.vertices.data(), cube.vertices.data(), cube.vertices.size() * sizeof(MeshVertex)), 0);
    // The binary form carries no sections, so this file reads back with none.
    EXPECT_TRUE(read.sections.empty());
    // Writing the read data again gives the same bytes, so reading keeps the flags, the index
    // order and every vertex byte.
    EXPECT_EQ(BinaryBytes(read), written);
}

TEST(BinaryMeshFile, AnotherVersionOrMagicIsNotLoadedWithoutAReport)
{
    // A version or magic this reader does not know gives kNotLoaded with no message. A damaged
    // file instead gives kBroken and one data error. The recorder is made first so it catches any
    // message from either read.
    TestSupport::ErrorRecorder errors;
    std::string bytes = BinaryBytes(MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu));
    // Byte 4 is the version; it is the only byte that differs from a good file.
    bytes[4] = 2;
    std::istringstream versionTwo(bytes);
    uint8 flags = 0;
    std::vector<MeshVertex> vertices;
    std::vector<uint32> indices;
    EXPECT_EQ(ReadBinaryMeshData(versionTwo, "version two", flags, vertices, indices), MeshFileResult::kNotLoaded);

    bytes[4] = 1;
    // The version is restored first, so only the last magic byte differs.
    bytes[3] = 'X';
    std::istringstream otherMagic(bytes);
    EXPECT_EQ(ReadBinaryMeshData(otherMagic, "other magic", flags, vertices, indices), MeshFileResult::kNotLoaded);
    EXPECT_TRUE(errors.messages.empty());
    // The same output vectors served both reads and stay empty, so a refused header leaves nothing
    // behind.
    EXPECT_TRUE(vertices.empty());
}

TEST(BinaryMeshFile, BrokenFilesAreRefusedWithADataError)
{
    // Each case is the good 1036-byte cube file damaged in one way. Every case must give kBroken,
    // exactly one message starting with the data-error prefix, and empty outputs.
    const std::string good = BinaryBytes(MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu));
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    // 20 bytes end before the 28-byte header is complete.
    cases.push_back({"ends inside the header", good.substr(0, 20)});
    cases.push_back({"one byte short", good.substr(0, good.size() - 1)});
    // A trailing extra byte is refused too, so the file length must equal the header's totals
    // exactly.
    cases.push_back({"one byte too many", good + "x"});
    std::string hugeIndices = good;
    // An index count of 0xFFFFFFFF names far more bytes than the file holds. The vertex count at
    // offset 16 below is damaged the same way.
    PutUint32(hugeIndices, 8, 0xFFFFFFFFu);
    cases.push_back({"huge index count", hugeIndices});
    std::string hugeVertices = good;
    PutUint32(hugeVertices, 16, 0xFFFFFFFFu);
    cases.push_back({"huge vertex count", hugeVertices});
    std::string outOfRange = good;
    // The sixth index, at 28 + 4 × 5, becomes 24, one past 23, the last vertex number of 24
    // vertices.
    PutUint32(outOfRange, 28 + 4 * 5, 24);
    cases.push_back({"index past the vertices", outOfRange});
    // Keeps the header, drops the first 35 indices, and keeps the last index with the vertices.
    // The count is then set to 1, so the length agrees with the header and only the rule that
    // indices come in threes is broken.
    std::string partialTriangle = good.substr(0, 28) + good.substr(28 + 4 * 35);
    PutUint32(partialTriangle, 8, 1);
    cases.push_back({"index count not a multiple of 3", partialTriangle});
    std::string indexSize = good;
    // Index size 2 here, and vertex size 32 below, each disagree with the 4 and 36 the format
    // uses.
    PutUint32(indexSize, 12, 2);
    cases.push_back({"index size 2", indexSize});
    std::string vertexSize = good;
    PutUint32(vertexSize, 20, 32);
    cases.push_back({"vertex size 32", vertexSize});

    for (const Case& broken : cases)
    {
        // Made inside the loop, so each case counts only its own messages.
        TestSupport::ErrorRecorder errors;
        std::istringstream input(broken.bytes);
        uint8 flags = 0;
        std::vector<MeshVertex> vertices;
        std::vector<uint32> indices;
        EXPECT_EQ(ReadBinaryMeshData(input, broken.name, flags, vertices, indices), MeshFileResult::kBroken)
            << broken.name;
        ASSERT_EQ(errors.messages.size(), 1u) << broken.name;
        // rfind with position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(errors.messages[0].rfind("ofeDataError: ", 0), 0u) << errors.messages[0];
        EXPECT_TRUE(vertices.empty() && indices.empty()) << broken.name;
    }
}

// IsValid reports only a vertex size mismatch. A wrong version gives false silently, and a wrong
// size gives false with the message. A wrong magic while the size is still wrong adds no second
// message, so the magic check decides before the size check is reached.
TEST(BinaryMeshFile, HeaderValidity)
{
    TestSupport::ErrorRecorder errors;
    MeshHeader header;
    header.Set(3, 3);
    EXPECT_TRUE(header.IsValid());
    header.version = 2;
    EXPECT_FALSE(header.IsValid());
    header.version = 1;
    header.vertexSize = 20;
    EXPECT_FALSE(header.IsValid());
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "ofeDataError: Size mismatch loading processed mesh.");
    header.magic[0] = 'X';
    EXPECT_FALSE(header.IsValid());
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST(ReadableMeshFile, VerticesColoursAndNormalsAreReadAsStored)
{
    TestSupport::TemporaryDirectory folder;
    MeshFileData mesh;
    // The last index ends the file with no separator after it.
    const std::string text = "MSH 1\n3 1\n"
                             "0 0 0  0 0 2  1 0.5 0 0.25  0 0\n"
                             "1 0 0  0 0 0  1 1 1 1  1 0\n"
                             "0 1 0  3 4 0  0 0 0 0  0 1\n"
                             "2 1 0";
    ASSERT_EQ(ReadText(folder, "triangle.txt", text, mesh), MeshFileResult::kLoaded);
    // A readable file yields flags 15. Each vertex line holds twelve numbers: position, normal,
    // four colour values and two texture coordinates.
    EXPECT_EQ(mesh.flags, 15);
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // Indices keep their file order; 2 1 0 is not rewound.
    EXPECT_EQ(mesh.indices, (std::vector<uint32>{2, 1, 0}));
    // Alpha 1, red 0.5, green 0, blue 0.25 are the bytes red 127, green 0, blue 63, alpha 255.
    EXPECT_EQ(ColorBytes(mesh.vertices[0].color), (std::array<uint8, 4>{127, 0, 63, 255}));
    // 1 1 1 1 gives 255 in every byte. With 0.5 giving 127 and 0.25 giving 63 above, each channel
    // is scaled by 255 and the fraction dropped: 127.5 becomes 127 and 63.75 becomes 63.
    EXPECT_EQ(ColorBytes(mesh.vertices[1].color), (std::array<uint8, 4>{255, 255, 255, 255}));
    // Normals are normalised, except those too short to normalise.
    EXPECT_FLOAT_EQ(mesh.vertices[0].normal.z, 1.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[1].normal.Magnitude(), 0.0f);
    // 3 4 0 has length 5, so it becomes 0.6 0.8 0, just as 0 0 2 on the first vertex became 0 0 1.
    EXPECT_FLOAT_EQ(mesh.vertices[2].normal.x, 0.6f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].normal.y, 0.8f);
    // The readable form keeps texture v as stored, unlike the legacy form below, which turns it.
    EXPECT_FLOAT_EQ(mesh.vertices[2].textureUV.y, 1.0f);
}

TEST(ReadableMeshFile, SectionsOnlyFromVersionTwoAndRootsByParentEqualToCount)
{
    TestSupport::TemporaryDirectory folder;
    MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
    MeshSection body;
    body.name = "body";
    body.firstVertex = 0;
    body.vertexCount = 12;
    body.children = {1};
    body.transform.SetPosition(1.0f, 2.0f, 3.0f);
    MeshSection lid;
    lid.name = "lid";
    lid.firstVertex = 12;
    lid.vertexCount = 12;
    lid.parent = 0;
    cube.sections = {body, lid};

    MeshFileData read;
    // The body's parent is never set here, yet it reads back as kInvalidParent, which is how a
    // root appears in memory. The lid keeps parent 0 and first vertex 12.
    ASSERT_EQ(ReadText(folder, "sections.msh", MeshFixtures::ReadableText(cube), read), MeshFileResult::kLoaded);
    ASSERT_EQ(read.sections.size(), 2u);
    EXPECT_EQ(read.sections[0].name, "body");
    EXPECT_EQ(read.sections[0].parent, kInvalidParent);
    EXPECT_EQ(read.sections[0].children, (std::vector<size_t>{1}));
    // The transform holding position 1 2 3 survives the text round trip exactly.
    EXPECT_EQ(read.sections[0].transform, body.transform);
    EXPECT_EQ(read.sections[1].parent, 0u);
    EXPECT_EQ(read.sections[1].firstVertex, 12u);
    EXPECT_EQ(read.vertices.size(), 24u);
    // All 24 vertices and the indices follow the section block unchanged.
    EXPECT_EQ(read.indices, cube.indices);

    // Version 1 has no section block: what follows the version is the vertex and face count.
    MeshFileData versionOne;
    // Line breaks may fall anywhere. MSH and the version sit on separate lines, followed by 3
    // vertices of twelve numbers each and the face 0 1 2.
    ASSERT_EQ(ReadText(folder, "v1.msh",
                       "MSH\n1\n3 1 0 0 0 0 0 1 1 1 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 0 1 1 1 1 "
                       "1 0 0 0 1 2",
                       versionOne),
              MeshFileResult::kLoaded);
    EXPECT_TRUE(versionOne.sections.empty());
    EXPECT_EQ(versionOne.vertices.size(), 3u);
}

TEST(ReadableMeshFile, TextEndsAtTheFirstZeroByte)
{
    TestSupport::TemporaryDirectory folder;
    MeshFileData mesh;
    std::string text = "MSH 1 3 1 0 0 0 0 0 1 1 1 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 0 1 1 1 1 1 0 0 0 1 2";
    text += std::string(1, '\0') + " garbage that is never read";
    // Reading stops at the first zero byte, so the words after it are never parsed and the file
    // still loads.
    EXPECT_EQ(ReadText(folder, "zero.msh", text, mesh), MeshFileResult::kLoaded);
}

TEST(LegacyMeshFile, AxesAndTextureOriginAreTurnedAndTheDefaultColourGiven)
{
    TestSupport::TemporaryDirectory folder;
    MeshFileData mesh;
    const std::string text = "3 1\n"
                             "1 2 3  0 0 1  0.25 0.75\n"
                             "0 0 0  0 1 0  0 0\n"
                             "0 1 0  1 0 0  1 1\n"
                             "0 1 2";
    // The legacy form has no MSH line. After the counts, each vertex has eight numbers (position,
    // normal, texture coordinates) and no colour. So every vertex takes the default diffuse given
    // here, and the flags come to 7.
    ASSERT_EQ(ReadText(folder, "old.msh", text, mesh, 0xFF00FF00u), MeshFileResult::kLoaded);
    EXPECT_EQ(mesh.flags, 7);
    const MeshVertex& vertex = mesh.vertices[0];
    EXPECT_FLOAT_EQ(vertex.position.x, 1.0f);
    EXPECT_FLOAT_EQ(vertex.position.y, 2.0f);
    // The position's z is negated: 3 becomes -3, while x and y stay as stored.
    EXPECT_FLOAT_EQ(vertex.position.z, -3.0f);
    EXPECT_FLOAT_EQ(vertex.normal.x, 0.0f);
    // Negative zero compares equal to zero, so signbit shows the normal's x was negated. The
    // second vertex's y goes from 1 to -1 while z stays 1, so normals have x and y turned.
    EXPECT_TRUE(std::signbit(vertex.normal.x));
    EXPECT_FLOAT_EQ(vertex.normal.z, 1.0f);
    EXPECT_FLOAT_EQ(vertex.textureUV.x, 0.25f);
    // Texture v becomes 1 - v: 0.75 turns into 0.25, while u stays 0.25.
    EXPECT_FLOAT_EQ(vertex.textureUV.y, 0.25f);
    EXPECT_EQ(vertex.color, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(mesh.vertices[1].normal.y, -1.0f);
}

TEST(MeshFile, FilesThatAreNoMeshAreNotLoadedSilently)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::ErrorRecorder errors;
    MeshFileData mesh;
    // Five numbers with no MSH line in a .txt file give kNotLoaded silently. The similar "legacy
    // ends early" text in a .msh file below gives kBroken. A missing file also gives only
    // kNotLoaded.
    EXPECT_EQ(ReadText(folder, "numbers.txt", "3 1 0 0 0", mesh), MeshFileResult::kNotLoaded);
    EXPECT_EQ(ReadMeshFile(folder.File("missing.msh"), mesh), MeshFileResult::kNotLoaded);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(MeshFile, BrokenTextMeshesAreRefusedWithADataError)
{
    // One readable section header per case: name first count parent children... transform.
    const std::string vertices = "6 2 "
                                 "0 0 0 0 0 1 1 1 1 1 0 0  1 0 0 0 0 1 1 1 1 1 0 0  0 1 0 0 0 1 1 1 1 1 0 0 "
                                 "0 0 0 0 0 1 1 1 1 1 0 0  1 0 0 0 0 1 1 1 1 1 0 0  0 1 0 0 0 1 1 1 1 1 0 0 "
                                 "0 1 2 3 4 5";
    // The sixteen numbers of an identity transform, with spaces on both sides so it can be spliced
    // between a section's fields.
    const std::string identity = " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";
    struct Case
    {
        const char* name;
        std::string file;
        std::string text;
    };
    // In "section past the vertices", "1 s 3 4 1 0" is one section s covering vertices 3 to 6 of
    // six; its parent 1 equals the count, making it a root, and it has no children. g lists child
    // 5 of a single section, and h lists itself as a child. In i, s and t each name the other as
    // parent and child. In j, two roots both list section 2. k's count is the largest 64-bit
    // value, and 1e39 is past the largest float.
    const Case cases[] = {
        {"readable ends early", "a.msh", "MSH 1 3 1 0 0 0 0 0 1"},
        {"legacy ends early", "b.msh", "3 1 0 0 0 0 0 1 0 0"},
        {"not numbers", "c.msh", "MSH 1 three 1"},
        {"index past the vertices", "d.msh",
         "MSH 1 3 1 0 0 0 0 0 1 1 1 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 0 1 "
         "1 1 1 1 0 0 0 1 3"},
        {"huge vertex count", "e.msh", "MSH 1 4294967295 4294967295 0 0 0"},
        {"section past the vertices", "f.msh", "MSH 2 1 s 3 4 1 0" + identity + vertices},
        {"section child past the sections", "g.msh", "MSH 2 1 s 0 3 1 1 5" + identity + vertices},
        {"section that is its own child", "h.msh", "MSH 2 1 s 0 3 1 1 0" + identity + vertices},
        {"two sections in a cycle", "i.msh", "MSH 2 2 s 0 3 1 1 1" + identity + "t 3 3 0 1 0" + identity + vertices},
        {"a child of two sections", "j.msh",
         "MSH 2 3 s 0 3 3 1 2" + identity + "t 3 3 3 1 2" + identity + "u 0 3 0 0" + identity + vertices},
        {"huge section count", "k.msh", "MSH 2 18446744073709551615 s 0 3"},
        // Positions that are not finite numbers, as text can spell them.
        {"position not a number", "l.msh",
         "MSH 1 3 1 nan 0 0 0 0 1 1 1 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 0 1 1 1 1 1 0 0 0 1 2"},
        {"infinite position", "m.msh",
         "MSH 1 3 1 0 inf 0 0 0 1 1 1 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 0 1 1 1 1 1 0 0 0 1 2"},
        {"position past a float", "n.msh",
         "MSH 1 3 1 0 0 1e39 0 0 1 1 1 1 1 0 0 1 0 0 0 0 1 1 1 1 1 0 0 0 1 0 0 0 1 1 1 1 1 0 0 0 1 2"},
        {"legacy position not a number", "o.msh", "3 1 0 0 -nan 0 0 1 0 0 1 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 2"},
    };
    TestSupport::TemporaryDirectory folder;
    for (const Case& broken : cases)
    {
        // One recorder per case, so each case must produce its own single message.
        TestSupport::ErrorRecorder errors;
        MeshFileData mesh;
        EXPECT_EQ(ReadText(folder, broken.file, broken.text, mesh), MeshFileResult::kBroken) << broken.name;
        ASSERT_EQ(errors.messages.size(), 1u) << broken.name;
        EXPECT_EQ(errors.messages[0].rfind("ofeDataError: ", 0), 0u) << errors.messages[0];
    }
}

TEST(MeshFile, SectionsNestedPastTheLimitAreRefused)
{
    MeshFileData mesh = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
    // Builds a chain of kMaximumSectionDepth + 2 sections, with indices 0 to kMaximumSectionDepth
    // + 1, each the parent of the next. This chain fails, while the chain cut to
    // kMaximumSectionDepth + 1 sections passes. Only the failing check reports a message.
    for (size_t index = 0; index <= kMaximumSectionDepth + 1; ++index)
    {
        MeshSection section;
        section.name = "s" + std::to_string(index);
        // The last section gets no child, because index + 1 would name a section past the list.
        if (index + 1 <= kMaximumSectionDepth + 1)
        {
            section.children = {index + 1};
        }
        section.parent = index == 0 ? kInvalidParent : index - 1;
        mesh.sections.push_back(section);
    }
    TestSupport::ErrorRecorder errors;
    EXPECT_FALSE(CheckMeshData(mesh, "deep"));
    mesh.sections.resize(kMaximumSectionDepth + 1);
    // After the cut, the new last section still lists the removed one as a child. Its children are
    // cleared so that the check does not refuse a child past the sections.
    mesh.sections.back().children.clear();
    EXPECT_TRUE(CheckMeshData(mesh, "just deep enough"));
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST(MeshFile, FlatNormalsFollowTheWinding)
{
    std::vector<MeshVertex> triangle(3);
    triangle[1].position = {1.0f, 0.0f, 0.0f};
    triangle[2].position = {0.0f, 1.0f, 0.0f};
    // The edges from the first vertex are (1,0,0) and (0,1,0), whose cross product is (0,0,1). The
    // stored normal is its opposite, and all three vertices get the same face normal.
    ComputeFlatNormals(triangle, {0, 1, 2});
    for (const MeshVertex& vertex : triangle)
    {
        EXPECT_FLOAT_EQ(vertex.normal.x, 0.0f);
        EXPECT_FLOAT_EQ(vertex.normal.y, 0.0f);
        EXPECT_FLOAT_EQ(vertex.normal.z, -1.0f);
    }

    // The cube fixture is wound the way the engine draws fronts: flat normals point outwards.
    MeshFileData cube = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
    const std::vector<MeshVertex> given = cube.vertices;
    // Recomputing over the whole cube reproduces the fixture's own normals on every vertex.
    ComputeFlatNormals(cube.vertices, cube.indices);
    for (size_t index = 0; index < given.size(); ++index)
    {
        EXPECT_FLOAT_EQ(cube.vertices[index].normal.x, given[index].normal.x);
        EXPECT_FLOAT_EQ(cube.vertices[index].normal.y, given[index].normal.y);
        EXPECT_FLOAT_EQ(cube.vertices[index].normal.z, given[index].normal.z);
    }
}

TEST(MeshFile, PackedColoursExchangeRedAndBlue)
{
    // 0xFF102030 packs alpha FF, red 10, green 20 and blue 30. In the vertex, the bytes run red,
    // green, blue, alpha.
    EXPECT_EQ(ColorBytes(ColorARGBToVertexColor(0xFF102030u)), (std::array<uint8, 4>{0x10, 0x20, 0x30, 0xFF}));
}
