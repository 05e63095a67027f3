#pragma once
// The template entity reads "data/meshes/cube.msh" from the working directory: each test runs in a folder of its
// own holding a cube whose faces have colours of their own (+x red, +z green, -z blue, the rest grey), so a turn
// shows in which face looks at a camera.

#include "ofe/implementation/ofe_mesh_file.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace TemplateEntityFixture
{
// Vertex colours as meshes store them: the bytes red, green, blue, alpha.
constexpr MapleGrove::uint32 kRed = 0xFF0000FFu;
constexpr MapleGrove::uint32 kGreen = 0xFF00FF00u;
constexpr MapleGrove::uint32 kBlue = 0xFFFF0000u;
constexpr MapleGrove::uint32 kGrey = 0xFF808080u;

class CubeFolder
{
public:
    CubeFolder() : mPrevious(std::filesystem::current_path())
    {
        ofeImplementation::MeshFileData cube = MeshFixtures::MakeCube(1.0f, kGrey);
        // The fixture's faces in order: +x, -x, +y, -y, +z, -z, four vertices each.
        const MapleGrove::uint32 faceColors[6] = {kRed, kGrey, kGrey, kGrey, kGreen, kBlue};
        for (size_t vertex = 0; vertex < cube.vertices.size(); ++vertex)
        {
            cube.vertices[vertex].color = faceColors[vertex / 4];
        }
        std::filesystem::create_directories(mFolder.Path() + "/data/meshes");
        std::ofstream file(mFolder.Path() + "/data/meshes/cube.msh", std::ios::binary);
        EXPECT_TRUE(ofeImplementation::WriteBinaryMeshData(file, cube.flags, cube.vertices, cube.indices));
        file.close();
        std::filesystem::current_path(mFolder.Path());
    }
    ~CubeFolder() { std::filesystem::current_path(mPrevious); }
    CubeFolder(CubeFolder const&) = delete;
    CubeFolder& operator=(CubeFolder const&) = delete;

private:
    TestSupport::TemporaryDirectory mFolder;
    std::filesystem::path mPrevious;
};
} // namespace TemplateEntityFixture
