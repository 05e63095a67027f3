// Meshes the engine and the race load by fixed names: the default cube, the water plane, the barrier debris and
// the particle shapes.

#include "content_meshes.hpp"
#include "content_output.hpp"
#include "palette.hpp"

#include <cmath>
#include <vector>

namespace Content
{
namespace
{
using namespace Palette;

// An icosahedron of radius 1, flat-shaded; texture coordinates wrap the smoke texture round it.
void Icosahedron(MeshBuilder& mesh, uint32 color)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const float n = 1.0f / std::sqrt(1.0f + t * t);
    const Vector3 v[12] = {{-n, t * n, 0}, {n, t * n, 0}, {-n, -t * n, 0}, {n, -t * n, 0},
                           {0, -n, t * n}, {0, n, t * n}, {0, -n, -t * n}, {0, n, -t * n},
                           {t * n, 0, -n}, {t * n, 0, n}, {-t * n, 0, -n}, {-t * n, 0, n}};
    const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    mesh.SetMapping(MeshBuilder::Mapping::kSpherical);
    for (const auto& face : faces)
    {
        mesh.Triangle(v[face[0]], v[face[1]], v[face[2]], color);
    }
}

// The water entity scales the plane by 125 and keeps its centre under the camera's line of sight. Its middle unit
// is a fine grid for the waves the shader raises; beyond it the cells grow outwards, and the plane reaches 10
// units (1250 m) every way, past everything the far plane (500 m deep, at the frame's corners over 1000 m aside)
// lets the camera see, so the sea ends at the horizon and never at an edge.
std::vector<float> WaterLines()
{
    constexpr int kFineCells = 48;
    constexpr float kReach = 10.0f;
    std::vector<float> outward;
    float step = 1.0f / kFineCells;
    for (float at = 0.5f + step; at < kReach; at += step)
    {
        outward.push_back(at);
        step *= 1.6f;
    }
    outward.back() = kReach;
    std::vector<float> lines;
    for (auto it = outward.rbegin(); it != outward.rend(); ++it)
    {
        lines.push_back(-*it);
    }
    for (int i = 0; i <= kFineCells; ++i)
    {
        lines.push_back(static_cast<float>(i) / kFineCells - 0.5f);
    }
    lines.insert(lines.end(), outward.begin(), outward.end());
    return lines;
}
} // namespace

void WriteSceneMeshes(Output& output)
{
    MeshBuilder cube;
    cube.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kLightGrey, kWhite, kGrey);
    output.WriteMesh("data/meshes/cube.msh", cube);

    MeshBuilder water;
    water.Grid(WaterLines(), kWater);
    output.WriteMesh("data/meshes/water_plane.msh", water);

    MeshBuilder plankWide;
    PlankPiece(plankWide, {2.0f, 0.23f, 0.11f});
    output.WriteMesh("data/meshes/debris/plank_wide.msh", plankWide);
    MeshBuilder plank;
    PlankPiece(plank, {2.0f, 0.23f, 0.15f});
    output.WriteMesh("data/meshes/debris/plank.msh", plank);
    MeshBuilder footing;
    FootingPiece(footing, 0.12f);
    output.WriteMesh("data/meshes/debris/plank_footing.msh", footing);

    // Particles take their colour from the particle sheet; the meshes only give the shape.
    MeshBuilder puff;
    Icosahedron(puff, kWhite);
    output.WriteMesh("data/meshes/particles/puff.msh", puff);
    MeshBuilder spark;
    spark.SetMapping(MeshBuilder::Mapping::kSpherical);
    spark.Lathe({{0.0f, -0.5f}, {0.12f, 0.0f}, {0.0f, 0.5f}}, 4, {kWhite});
    output.WriteMesh("data/meshes/particles/spark.msh", spark);
    MeshBuilder chunk;
    chunk.SetMapping(MeshBuilder::Mapping::kSpherical);
    chunk.Box({-0.5f, -0.3f, -0.4f}, {0.5f, 0.3f, 0.4f}, kWhite);
    output.WriteMesh("data/meshes/particles/chunk.msh", chunk);
}
} // namespace Content
