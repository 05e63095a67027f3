/*
 * Builds a test cube as MeshFileData and writes any MeshFileData as MSH text that tests save to
 * disk and load as a mesh file. MakeCube gives each of the six faces its own four vertices and two
 * triangles, 24 vertices and 36 indices in all. ReadableText writes a header, a section table only
 * when there are sections, the counts, one line per vertex and then every index.
 */
#include "support/mesh_fixtures.hpp"

#include <sstream>

namespace MeshFixtures
{
using MapleGrove::Math::Vector3;
using ofeImplementation::MeshFileData;

MeshFileData MakeCube(float halfSize, MapleGrove::uint32 vertexColor)
{
    // A face is its outward normal and two axes in its plane.
    struct Face
    {
        Vector3 normal;
        Vector3 u;
        Vector3 v;
    };
    // u x v = normal for every face, so the corners below go counter-clockwise seen from outside.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Corners in (u, v) steps, going round the square in order.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

    MeshFileData cube;
    cube.flags = ofeImplementation::kMeshHasPositions | ofeImplementation::kMeshHasNormals |
                 ofeImplementation::kMeshHasTextureCoordinates | ofeImplementation::kMeshHasColors;
    for (const Face& face : faces)
    {
        // The index of this face's first vertex, added to each local index below so the triangles
        // use only this face's four vertices.
        const MapleGrove::uint32 first = static_cast<MapleGrove::uint32>(cube.vertices.size());
        for (const auto& corner : corners)
        {
            OrchidForge::MeshVertex vertex;
            for (size_t axis = 0; axis < 3; ++axis)
            {
                // position = halfSize × (normal + cu·u + cv·v); for the +x face the corner (1, 1)
                // with halfSize 1 gives (1, 1, 1).
                vertex.position[axis] =
                    halfSize * (face.normal[axis] + corner[0] * face.u[axis] + corner[1] * face.v[axis]);
            }
            vertex.normal = face.normal;
            vertex.color = vertexColor;
            // Maps the corner's -1..1 onto texture coordinates 0..1.
            vertex.textureUV = {0.5f * (corner[0] + 1.0f), 0.5f * (corner[1] + 1.0f)};
            cube.vertices.push_back(vertex);
        }
        // Clockwise from outside.
        for (const MapleGrove::uint32 corner : {0u, 2u, 1u, 0u, 3u, 2u})
        {
            cube.indices.push_back(first + corner);
        }
    }
    return cube;
}

std::string ReadableText(MeshFileData const& mesh)
{
    std::ostringstream text;
    // Nine significant digits are enough for a float to read back unchanged.
    text.precision(9);
    // Version 1 has no section table and version 2 has one.
    text << "MSH\n" << (mesh.sections.empty() ? 1 : 2) << "\n";
    if (!mesh.sections.empty())
    {
        text << mesh.sections.size() << "\n";
        for (const auto& section : mesh.sections)
        {
            // A missing parent is written as the section count, one past the last index.
            const size_t parent =
                section.parent == ofeImplementation::kInvalidParent ? mesh.sections.size() : section.parent;
            text << section.name << " " << section.firstVertex << " " << section.vertexCount << " " << parent << " "
                 << section.children.size();
            for (const size_t child : section.children)
            {
                text << " " << child;
            }
            for (size_t element = 0; element < 16; ++element)
            {
                text << " " << section.transform[element];
            }
            text << "\n";
        }
    }
    // The triangle count is indices / 3, so any leftover indices are not counted.
    text << mesh.vertices.size() << " " << mesh.indices.size() / 3 << "\n";
    for (const auto& vertex : mesh.vertices)
    {
        // Half a step above each byte, so the reader's truncation lands on the byte itself.
        const auto byte = [&vertex](int shift)
        { return (static_cast<float>((vertex.color >> shift) & 0xFF) + 0.5f) / 255.0f; };
        // The colour bytes are written in the order shifts 24, 0, 8, 16.
        text << vertex.position.x << " " << vertex.position.y << " " << vertex.position.z << " " << vertex.normal.x
             << " " << vertex.normal.y << " " << vertex.normal.z << " " << byte(24) << " " << byte(0) << " " << byte(8)
             << " " << byte(16) << " " << vertex.textureUV.x << " " << vertex.textureUV.y << "\n";
    }
    for (const auto index : mesh.indices)
    {
        text << index << " ";
    }
    text << "\n";
    return text.str();
}
} // namespace MeshFixtures
