/*
 * Builds triangle meshes for content and writes them in the engine's binary mesh format. Triangle
 * is the core primitive: it passes each corner through the current Placement (an offset, three
 * axes rotated in place and a uniform scale), computes a flat normal and appends three unshared
 * vertices with linearised colours and texture coordinates. Quad, Box, Polygon, Extrude, Lathe and
 * Cylinder all reduce to Triangle calls. Grid is the exception: it writes shared vertices and
 * indices directly. Append bakes another builder's triangles through this builder's placement, and
 * WriteBinary writes a copy of the indices with every triangle's winding reversed.
 */
#include "mesh_builder.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

namespace Content
{
namespace
{
constexpr float kPi = 3.14159265358979f;

Vector3 Cross(Vector3 const& a, Vector3 const& b)
{
    return a ^ b;
}

float Dot(Vector3 const& a, Vector3 const& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Rotates v about axis by the angle using Rodrigues' formula; axis must be unit length, or the
// result is scaled and skewed.
Vector3 Rotate(Vector3 const& v, Vector3 const& axis, float degrees)
{
    const float radians = degrees * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1.0f - c));
}

// Ear clipping of a simple polygon given in 2D; returns index triples, counter-clockwise.
std::vector<int> Triangulate(std::vector<Vector2> const& points)
{
    std::vector<int> remaining;
    // Accumulates twice the signed area (shoelace formula); a negative total means the outline
    // runs clockwise.
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
        remaining.push_back(static_cast<int>(i));
    }
    // Reversing the order makes the outline counter-clockwise, so a convex ear always has a
    // positive cross product.
    if (area < 0.0f)
    {
        std::vector<int> reversed(remaining.rbegin(), remaining.rend());
        remaining = reversed;
    }
    const auto cross = [&](int a, int b, int c)
    {
        return (points[b].x - points[a].x) * (points[c].y - points[a].y) -
               (points[b].y - points[a].y) * (points[c].x - points[a].x);
    };
    std::vector<int> triangles;
    int guard = 0;
    // Each pass clips at most one ear; the guard bounds the loop. If a pass finds no ear, the loop
    // stops and the vertices still left are not triangulated.
    while (remaining.size() > 3 && guard++ < 10000)
    {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size() && !clipped; ++i)
        {
            const int a = remaining[(i + remaining.size() - 1) % remaining.size()];
            const int b = remaining[i];
            const int c = remaining[(i + 1) % remaining.size()];
            // Reflex and collinear corners are skipped. For the square (0,0),(1,0),(1,1),(0,1),
            // the corner at i = 0 gives a = 3, b = 0, c = 1 and a cross product of 1, so (3,0,1)
            // is clipped first and (1,2,3) is left over.
            if (cross(a, b, c) <= 1e-9f)
            {
                continue;
            }
            bool empty = true;
            for (const int p : remaining)
            {
                // Strict tests: a vertex lying on an edge of the candidate ear does not block it.
                if (p != a && p != b && p != c && cross(a, b, p) > 0.0f && cross(b, c, p) > 0.0f &&
                    cross(c, a, p) > 0.0f)
                {
                    empty = false;
                    break;
                }
            }
            if (empty)
            {
                triangles.insert(triangles.end(), {a, b, c});
                remaining.erase(remaining.begin() + static_cast<long>(i));
                clipped = true;
            }
        }
        if (!clipped)
        {
            break;
        }
    }
    if (remaining.size() == 3)
    {
        triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    }
    if (area < 0.0f)
    {
        // Back to the caller's winding.
        for (size_t i = 0; i < triangles.size(); i += 3)
        {
            std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    return triangles;
}

// The lit shaders treat vertex colours as linear light and gamma-encode what they output, so palette colours
// (chosen as seen on screen) are stored linearised, or every surface would come out pale.
uint32 LinearVertexColor(uint32 argb)
{
    // Alpha is kept as it is; the loop converts blue, green and red (shifts 0, 8, 16) with a 2.2
    // power. Example: a channel of 128 gives 0.502^2.2 * 255 ≈ 56.
    uint32 linear = argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const float channel = static_cast<float>((argb >> shift) & 0xFFu) / 255.0f;
        linear |= static_cast<uint32>(std::lround(std::pow(channel, 2.2f) * 255.0f)) << shift;
    }
    return ofeImplementation::ColorARGBToVertexColor(linear);
}

uint32 ColorOf(std::vector<uint32> const& colors, size_t index)
{
    // An empty list gives opaque white, and indexes past the end repeat the last colour, so a
    // single colour paints every band.
    return colors.empty() ? 0xFFFFFFFFu : colors[std::min(index, colors.size() - 1)];
}
} // namespace

Placement Placement::At(Vector3 const& offset)
{
    Placement placement;
    placement.offset = offset;
    return placement;
}

// Each rotation turns the two other axes about the current axis, so successive calls compose in
// the already-rotated frame and their order matters.
Placement& Placement::RotateX(float degrees)
{
    axisY = Rotate(axisY, axisX, degrees);
    axisZ = Rotate(axisZ, axisX, degrees);
    return *this;
}

Placement& Placement::RotateY(float degrees)
{
    axisX = Rotate(axisX, axisY, degrees);
    axisZ = Rotate(axisZ, axisY, degrees);
    return *this;
}

Placement& Placement::RotateZ(float degrees)
{
    axisX = Rotate(axisX, axisZ, degrees);
    axisY = Rotate(axisY, axisZ, degrees);
    return *this;
}

Placement& Placement::Scale(float factor)
{
    scale *= factor;
    return *this;
}

// Scale applies to the rotated local vector only; the offset is not scaled. Direction applies no
// scale and no offset.
Vector3 Placement::Point(Vector3 const& local) const
{
    return offset + Direction(local) * scale;
}

Vector3 Placement::Direction(Vector3 const& local) const
{
    return axisX * local.x + axisY * local.y + axisZ * local.z;
}

void MeshBuilder::AddVertex(Vector3 const& point, Vector3 const& normal, uint32 argb)
{
    OrchidForge::MeshVertex vertex;
    vertex.position = point;
    vertex.normal = normal;
    vertex.color = LinearVertexColor(argb);
    // Spherical mapping takes the direction from the origin to the placed point, so u and v stay
    // within 0.1..0.9; a point at the origin uses the up direction. Otherwise u and v are the
    // world x and z.
    if (mMapping == Mapping::kSpherical)
    {
        const float length = std::sqrt(Dot(point, point));
        const Vector3 d = length > 1e-6f ? point / length : Vector3(0, 1, 0);
        vertex.textureUV = Vector2(0.5f + 0.4f * d.x, 0.5f + 0.4f * d.z);
    }
    else
    {
        vertex.textureUV = Vector2(point.x, point.z);
    }
    // Every vertex gets its own index, so vertices are never shared between triangles.
    mIndices.push_back(static_cast<uint32>(mVertices.size()));
    mVertices.push_back(vertex);
}

void MeshBuilder::Triangle(Vector3 const& a, Vector3 const& b, Vector3 const& c, uint32 argb)
{
    const Vector3 pa = mPlacement.Point(a);
    const Vector3 pb = mPlacement.Point(b);
    const Vector3 pc = mPlacement.Point(c);
    // The normal comes from the placed corners, so the winding a, b, c decides which way the face
    // points.
    const Vector3 normal = Cross(pb - pa, pc - pa);
    if (Dot(normal, normal) < 1e-14f)
    {
        // Degenerate faces only cost vertices and give no normal.
        return;
    }
    const Vector3 unit = normal.GetNormalized();
    AddVertex(pa, unit, argb);
    AddVertex(pb, unit, argb);
    AddVertex(pc, unit, argb);
}

void MeshBuilder::Quad(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& d, uint32 argb)
{
    // Splits along the a–c diagonal; both halves keep the quad's winding.
    Triangle(a, b, c, argb);
    Triangle(a, c, d, argb);
}

void MeshBuilder::Polygon(std::vector<Vector3> const& points, uint32 argb)
{
    if (points.size() < 3)
    {
        return;
    }
    // Project onto the plane's dominant axes, keeping the winding.
    Vector3 normal;
    // Summing the cross products of consecutive corners gives a vector along the polygon's normal
    // whose length grows with its area; its largest component picks the projection plane.
    for (size_t i = 0; i < points.size(); ++i)
    {
        normal += Cross(points[i], points[(i + 1) % points.size()]);
    }
    const float ax = std::fabs(normal.x);
    const float ay = std::fabs(normal.y);
    const float az = std::fabs(normal.z);
    std::vector<Vector2> flat;
    for (const Vector3& p : points)
    {
        // Mirroring one coordinate when the normal's component is negative keeps the projected
        // outline counter-clockwise.
        if (az >= ax && az >= ay)
        {
            flat.emplace_back(normal.z >= 0 ? p.x : -p.x, p.y);
        }
        else if (ay >= ax)
        {
            flat.emplace_back(p.z, normal.y >= 0 ? p.x : -p.x);
        }
        else
        {
            flat.emplace_back(normal.x >= 0 ? p.y : -p.y, p.z);
        }
    }
    const std::vector<int> triangles = Triangulate(flat);
    // The index triples keep the original winding, so each triangle's normal agrees with the
    // summed normal.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        Triangle(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]], argb);
    }
}

void MeshBuilder::Box(Vector3 const& minimum, Vector3 const& maximum, uint32 argb)
{
    Box(minimum, maximum, argb, argb, argb);
}

// n is the minimum corner and x the maximum. The faces are top, bottom, +z, -z, +x and -x, each
// wound alike seen from outside so that its normal faces out.
void MeshBuilder::Box(Vector3 const& n, Vector3 const& x, uint32 sides, uint32 top, uint32 bottom)
{
    Quad({n.x, x.y, n.z}, {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, x.y, n.z}, top);
    Quad({n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, n.y, x.z}, {n.x, n.y, x.z}, bottom);
    Quad({n.x, n.y, x.z}, {x.x, n.y, x.z}, {x.x, x.y, x.z}, {n.x, x.y, x.z}, sides);
    Quad({x.x, n.y, n.z}, {n.x, n.y, n.z}, {n.x, x.y, n.z}, {x.x, x.y, n.z}, sides);
    Quad({x.x, n.y, x.z}, {x.x, n.y, n.z}, {x.x, x.y, n.z}, {x.x, x.y, x.z}, sides);
    Quad({n.x, n.y, n.z}, {n.x, n.y, x.z}, {n.x, x.y, x.z}, {n.x, x.y, n.z}, sides);
}

void MeshBuilder::Extrude(std::vector<Vector2> const& outline, float z0, float z1,
                          std::vector<uint32> const& bandColors, uint32 capColor)
{
    std::vector<Vector3> back;
    std::vector<Vector3> front;
    for (const Vector2& p : outline)
    {
        back.emplace_back(p.x, p.y, z0);
        front.emplace_back(p.x, p.y, z1);
    }
    // The front cap at z1 follows the outline's order; the back cap is reversed so it faces the
    // other way.
    Polygon(front, capColor);
    std::vector<Vector3> reversed(back.rbegin(), back.rend());
    Polygon(reversed, capColor);
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const size_t j = (i + 1) % outline.size();
        // Side band i joins outline points i and i+1 (wrapping to 0) and takes band colour i.
        Quad(back[i], back[j], front[j], front[i], ColorOf(bandColors, i));
    }
}

// Spins a profile of (radius, height) points around the y axis; twist shifts every angle by that
// fraction of a segment. Band i joins profile points i and i+1.
void MeshBuilder::Lathe(std::vector<Vector2> const& profile, int segments, std::vector<uint32> const& bandColors,
                        float twist)
{
    const auto at = [&](size_t point, int segment)
    {
        const float angle = 2.0f * kPi * (static_cast<float>(segment) + twist) / static_cast<float>(segments);
        const float radius = profile[point].x;
        // Counter-clockwise seen from above runs from +x towards -z.
        return Vector3(radius * std::cos(angle), profile[point].y, -radius * std::sin(angle));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i)
    {
        const uint32 color = ColorOf(bandColors, i);
        for (int s = 0; s < segments; ++s)
        {
            const Vector3 a = at(i, s);
            const Vector3 b = at(i, s + 1);
            const Vector3 c = at(i + 1, s + 1);
            const Vector3 d = at(i + 1, s);
            // Outward when the profile climbs: a (low, s), b (low, s+1), c (high, s+1), d (high, s).
            if (profile[i].x > 0.0f)
            {
                Triangle(a, b, d, color);
            }
            if (profile[i + 1].x > 0.0f)
            {
                Triangle(b, c, d, color);
            }
        }
    }
}

void MeshBuilder::Cylinder(float radius, float y0, float y1, int segments, uint32 side, uint32 caps)
{
    // The profile runs from the axis out, up the side and back to the axis, giving three bands:
    // bottom cap, side, top cap.
    Lathe({{0, y0}, {radius, y0}, {radius, y1}, {0, y1}}, segments, {caps, side, caps});
}

void MeshBuilder::Grid(std::vector<float> const& lines, uint32 argb)
{
    // Indices below are offset by the vertex count before the grid, so a grid can follow other
    // geometry.
    const uint32 first = static_cast<uint32>(mVertices.size());
    // The normal is the placement's up direction, renormalised because scale is not applied to
    // directions.
    const Vector3 up = mPlacement.Direction({0, 1, 0}).GetNormalized();
    const int count = static_cast<int>(lines.size());
    for (const float z : lines)
    {
        for (const float x : lines)
        {
            OrchidForge::MeshVertex vertex;
            vertex.position = mPlacement.Point({x, 0.0f, z});
            vertex.normal = up;
            vertex.color = LinearVertexColor(argb);
            // The 0.5 shift maps lines from -0.5 to 0.5 onto texture coordinates 0 to 1.
            vertex.textureUV = Vector2(x + 0.5f, z + 0.5f);
            mVertices.push_back(vertex);
        }
    }
    const auto index = [&](int row, int column) { return first + static_cast<uint32>(row * count + column); };
    // With n lines there are n*n shared vertices and (n-1)*(n-1) cells, each split into two
    // triangles.
    for (int row = 0; row + 1 < count; ++row)
    {
        for (int column = 0; column + 1 < count; ++column)
        {
            // Counter-clockwise seen from above (+y): x to the right, z towards the viewer.
            mIndices.insert(mIndices.end(), {index(row, column), index(row + 1, column), index(row + 1, column + 1)});
            mIndices.insert(mIndices.end(), {index(row, column), index(row + 1, column + 1), index(row, column + 1)});
        }
    }
}

void MeshBuilder::Append(MeshBuilder const& other)
{
    // Re-emits each triangle of the other builder with three new vertices through this builder's
    // placement; colours and texture coordinates are copied unchanged.
    for (size_t i = 0; i + 2 < other.mIndices.size(); i += 3)
    {
        OrchidForge::MeshVertex const& a = other.mVertices[other.mIndices[i]];
        OrchidForge::MeshVertex const& b = other.mVertices[other.mIndices[i + 1]];
        OrchidForge::MeshVertex const& c = other.mVertices[other.mIndices[i + 2]];
        const uint32 first = static_cast<uint32>(mVertices.size());
        for (OrchidForge::MeshVertex vertex : {a, b, c})
        {
            vertex.position = mPlacement.Point(vertex.position);
            // Directions ignore scale and offset; renormalising keeps each normal at unit length.
            vertex.normal = mPlacement.Direction(vertex.normal).GetNormalized();
            mVertices.push_back(vertex);
        }
        mIndices.insert(mIndices.end(), {first, first + 1, first + 2});
    }
}

bool MeshBuilder::WriteBinary(std::string const& path) const
{
    using namespace ofeImplementation;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const MapleGrove::uint8 flags = kMeshHasPositions | kMeshHasNormals | kMeshHasTextureCoordinates | kMeshHasColors;
    // The engine culls the faces that are counter-clockwise on the screen: a face seen from outside must be
    // clockwise, or only the insides of the meshes would be drawn.
    std::vector<uint32> clockwise = mIndices;
    for (size_t corner = 0; corner + 2 < clockwise.size(); corner += 3)
    {
        std::swap(clockwise[corner + 1], clockwise[corner + 2]);
    }
    // Opening, writing or flushing failures are each reported on stderr and return false; trunc
    // replaces any existing file.
    if (!file || !WriteBinaryMeshData(file, flags, mVertices, clockwise) || !file.flush())
    {
        fprintf(stderr, "Could not write the mesh \"%s\".\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace Content
