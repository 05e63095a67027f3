/*
 * Writes the race tests' data with the engine's binary mesh writer: slab grids of quads with an
 * optional wall box, and a folder of small box meshes for the car with a particle sheet beside
 * them. It also loads and drops that sheet in the global particle manager. AddQuad and AddBox
 * append to shared vertex and index vectors, so several shapes can share one mesh.
 * LoadCarParticles reads a path relative to the working folder, so WriteCarData must have written
 * that folder and the working folder must be switched to it first.
 */
#include "support/race_data.hpp"

#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_particle_manager.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

using MapleGrove::Math::Vector3;
using OrchidForge::MeshVertex;

namespace RaceFixtures
{
namespace
{
// Two triangles facing +normal over the four corners, given counter-clockwise seen from the front.
void AddQuad(std::vector<MeshVertex>& vertices, std::vector<MapleGrove::uint32>& indices, Vector3 const (&corners)[4])
{
    // Indices are offset from the vertices already present: the second quad of a mesh gets first =
    // 4 and the indices 4, 5, 6, 4, 6, 7.
    const auto first = static_cast<MapleGrove::uint32>(vertices.size());
    for (const Vector3& corner : corners)
    {
        MeshVertex vertex;
        vertex.position = corner;
        vertices.push_back(vertex);
    }
    // Both triangles fan from corner 0 and keep the corners' winding.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void AddBox(std::vector<MeshVertex>& vertices, std::vector<MapleGrove::uint32>& indices, Vector3 const& low,
            Vector3 const& high)
{
    // c[0] to c[3] lie at low.z and c[4] to c[7] at high.z, each four going low-low, high-low,
    // high-high, low-high in x and y.
    const Vector3 c[8] = {Vector3(low.x, low.y, low.z),    Vector3(high.x, low.y, low.z),
                          Vector3(high.x, high.y, low.z),  Vector3(low.x, high.y, low.z),
                          Vector3(low.x, low.y, high.z),   Vector3(high.x, low.y, high.z),
                          Vector3(high.x, high.y, high.z), Vector3(low.x, high.y, high.z)};
    // Faces in order +z, -z, -x, +x, +y, -y, making 24 vertices and 36 indices in all.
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
    // Two waves of 4 cm add to at most 8 cm either way; Bumps(0, 0) is 0 + 0.04 = 0.04.
    return 0.04f * std::sin(0.7f * x) + 0.04f * std::cos(0.5f * z);
}

void WriteSlab(std::string const& path, SlabShape const& shape)
{
    std::vector<MeshVertex> vertices;
    std::vector<MapleGrove::uint32> indices;
    // With the defaults a cell is 80 / 40 = 2 m and the grid runs from -40 to 40. Each quad adds
    // its own four vertices, so neighbouring quads share none.
    const float step = shape.size / shape.cells;
    const float half = shape.size / 2;
    const auto at = [&](int column, int row)
    {
        const float x = -half + column * step;
        const float z = -half + row * step;
        // A null bump leaves the slab flat at y = 0.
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
        // With wallZ = -20 the wall fills z from -21 to -20 and y from -0.5 to 2, across the whole
        // width.
        AddBox(vertices, indices, Vector3(-half, -0.5f, shape.wallZ - 1.0f), Vector3(half, 2.0f, shape.wallZ));
    }
    std::ofstream output(path, std::ios::binary);
    ofeImplementation::WriteBinaryMeshData(output, ofeImplementation::kMeshHasPositions, vertices, indices);
}

void WriteCarData(std::string const& folder)
{
    const std::filesystem::path meshes = std::filesystem::path(folder) / "data/meshes/racecar";
    std::filesystem::create_directories(meshes);
    std::vector<MeshVertex> vertices;
    std::vector<MapleGrove::uint32> indices;
    // One 0.2 m box serves as the mesh for every part.
    AddBox(vertices, indices, Vector3(-0.1f, -0.1f, -0.1f), Vector3(0.1f, 0.1f, 0.1f));
    std::vector<std::string> names = {"racecar", "racecar_frame", "wheel"};
    for (const char* part :
         {"debris_hood", "debris_front_window", "debris_roof", "debris_rear_window", "debris_trunk",
          "debris_front_bumper", "debris_rear_bumper", "debris_skirt_left", "debris_door_left",
          "debris_rear_quarter_left", "debris_skirt_right", "debris_door_right", "debris_rear_quarter_right",
          "debris_diffuser", "debris_grill", "debris_wing", "debris_headlights"})
    {
        names.push_back(part);
    }
    for (const std::string& name : names)
    {
        std::ofstream output(meshes / (name + ".msh"), std::ios::binary);
        ofeImplementation::WriteBinaryMeshData(output, ofeImplementation::kMeshHasPositions, vertices, indices);
    }
    // Written into data/, which create_directories above made along with the mesh folder. The
    // sheet's one particle mesh points at the wheel just written, relative to the working folder.
    std::ofstream sheet(std::filesystem::path(folder) / "data/particles.json");
    sheet << R"({"particle_meshes": [{"name": "puff", "source": "data/meshes/racecar/wheel.msh"}],
 "particles": [{"name": "smoke", "mesh": "puff", "life_time": 400, "scale": 0.2}],
 "emitters": [{"name": "tire_dust", "particles": ["smoke"], "life_time": 200, "spawn_rate": 50},
              {"name": "tire_drift", "particles": ["smoke"], "life_time": 60000, "spawn_rate": 40}]})";
}

void LoadCarParticles()
{
    // The check keeps a second call from loading the sheet again.
    if (!OrchidForge::theParticleManager.HasSheet("particles"))
    {
        OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json");
    }
}

void UnloadCarParticles()
{
    OrchidForge::theParticleManager.ClearAllParticles();
    OrchidForge::theParticleManager.UnloadAllSheets();
}
} // namespace RaceFixtures
