// The mesh converter run as a program: a readable mesh becomes the same mesh in binary form; what it cannot
// convert leaves no output file behind.

#include "ofe/implementation/ofe_mesh_file.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace ofeImplementation;

namespace
{
// Runs the converter through the shell, with both paths in single quotes and all output discarded.
// The callers compare the std::system status with 0.
int Convert(std::string const& input, std::string const& output)
{
    const std::string command =
        std::string(MESH_TO_BINARY_PROGRAM) + " '" + input + "' '" + output + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}
} // namespace

TEST(MeshToBinary, AReadableMeshBecomesTheSameBinaryMesh)
{
    TestSupport::TemporaryDirectory folder;
    const MeshFileData cube = MeshFixtures::MakeCube(1.5f, 0xFF204080u);
    TestSupport::WriteFile(folder.File("cube.txt"), MeshFixtures::ReadableText(cube));
    // A zero status means success. The output must then start with the MSHB magic and load with
    // the cube's indices and vertices.
    ASSERT_EQ(Convert(folder.File("cube.txt"), folder.File("cube.msh")), 0);

    const std::string bytes = TestSupport::ReadFile(folder.File("cube.msh"));
    EXPECT_EQ(bytes.compare(0, 4, "MSHB"), 0);
    MeshFileData read;
    ASSERT_EQ(ReadMeshFile(folder.File("cube.msh"), read), MeshFileResult::kLoaded);
    EXPECT_EQ(read.indices, cube.indices);
    ASSERT_EQ(read.vertices.size(), cube.vertices.size());
    EXPECT_EQ(read.vertices[5].color, cube.vertices[5].color);
    EXPECT_FLOAT_EQ(read.vertices[5].position.y, cube.vertices[5].position.y);
    // No .partial file remains beside the output after a successful conversion.
    EXPECT_FALSE(std::filesystem::exists(folder.File("cube.msh.partial")));
}

TEST(MeshToBinary, MeshesItCannotConvertLeaveNoOutput)
{
    TestSupport::TemporaryDirectory folder;
    MeshFileData sections = MeshFixtures::MakeCube(1.0f, 0xFFFFFFFFu);
    sections.sections.resize(2);
    sections.sections[0].name = "a";
    sections.sections[1].name = "b";
    TestSupport::WriteFile(folder.File("sections.txt"), MeshFixtures::ReadableText(sections));
    TestSupport::WriteFile(folder.File("broken.txt"), "MSH 1 3 1 0 0 0");

    // A two-section mesh, a text cut off after one position, and a missing file each give a
    // nonzero status. None of them leaves out.msh or out.msh.partial behind.
    for (const char* input : {"sections.txt", "broken.txt", "missing.txt"})
    {
        EXPECT_NE(Convert(folder.File(input), folder.File("out.msh")), 0) << input;
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.msh"))) << input;
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.msh.partial"))) << input;
    }
}
