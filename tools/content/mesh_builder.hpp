#pragma once
// Low-poly, flat-shaded, vertex-coloured meshes from a few parametric shapes: boxes, extruded outlines and
// lathed profiles, placed by a current transform. Every face gets its own vertices and its face normal, so the
// lit shaders show crisp facets. Faces are built counter-clockwise seen from outside and written to the mesh files
// clockwise seen from outside, the engine's front faces (the faces it keeps when it culls).

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <string>
#include <vector>

namespace Content
{
using MapleGrove::uint32;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;

// A rotation, a uniform scale and a translation; points are scaled, rotated, then moved.
struct Placement
{
    Vector3 axisX{1, 0, 0};
    Vector3 axisY{0, 1, 0};
    Vector3 axisZ{0, 0, 1};
    float scale = 1.0f;
    Vector3 offset;

    static Placement At(Vector3 const& offset);
    // Rotations about the local axes, in degrees, applied to what the placement already holds.
    Placement& RotateX(float degrees);
    Placement& RotateY(float degrees);
    Placement& RotateZ(float degrees);
    Placement& Scale(float factor);

    Vector3 Point(Vector3 const& local) const;
    Vector3 Direction(Vector3 const& local) const;
};

class MeshBuilder
{
public:
    // Shapes below are placed by this until the next call.
    void SetPlacement(Placement const& placement) { mPlacement = placement; }
    void ResetPlacement() { mPlacement = Placement(); }

    void Triangle(Vector3 const& a, Vector3 const& b, Vector3 const& c, uint32 argb);
    void Quad(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& d, uint32 argb);
    // A simple polygon (convex or not) in the plane its points span, wound counter-clockwise seen from the front.
    void Polygon(std::vector<Vector3> const& points, uint32 argb);

    // Axis-aligned in local space, between two corners.
    void Box(Vector3 const& minimum, Vector3 const& maximum, uint32 argb);
    void Box(Vector3 const& minimum, Vector3 const& maximum, uint32 sides, uint32 top, uint32 bottom);

    // An outline in the local (x, y) plane (counter-clockwise), extruded along z from `z0` to `z1`; the caps take
    // `capColor`, the band from outline point i to i + 1 takes bandColors[i] (or the last colour given).
    void Extrude(std::vector<Vector2> const& outline, float z0, float z1, std::vector<uint32> const& bandColors,
                 uint32 capColor);

    // A profile of (radius, height) points turned about the local y axis in `segments` steps, from the bottom
    // up; band i (between profile points i and i + 1) takes bandColors[i] (or the last colour given). Points of
    // radius 0 close the shape. `twist` turns the whole lathe by a fraction of a segment.
    void Lathe(std::vector<Vector2> const& profile, int segments, std::vector<uint32> const& bandColors,
               float twist = 0.0f);

    // A cylinder along local y from y0 to y1.
    void Cylinder(float radius, float y0, float y1, int segments, uint32 side, uint32 caps);

    // A grid of shared vertices in the local xz plane, facing up, through the given lines (ascending, the same
    // along x and z): the water shader moves its vertices, so neighbouring faces must share them.
    void Grid(std::vector<float> const& lines, uint32 argb);

    // A copy of another mesh's faces, placed by the current placement.
    void Append(MeshBuilder const& other);

    size_t VertexCount() const { return mVertices.size(); }
    std::vector<OrchidForge::MeshVertex> const& Vertices() const { return mVertices; }
    std::vector<uint32> const& Indices() const { return mIndices; }

    // The binary mesh file, every triangle turned to the engine's clockwise front; false (with a message on
    // stderr) when it cannot be written.
    bool WriteBinary(std::string const& path) const;

    // Texture coordinates of later faces: planar from local x and z (the default), or spherical around the origin.
    enum class Mapping
    {
        kPlanar,
        kSpherical,
    };
    void SetMapping(Mapping mapping) { mMapping = mapping; }

private:
    void AddVertex(Vector3 const& worldPoint, Vector3 const& normal, uint32 argb);

    Placement mPlacement;
    Mapping mMapping = Mapping::kPlanar;
    std::vector<OrchidForge::MeshVertex> mVertices;
    std::vector<uint32> mIndices;
};
} // namespace Content
