/*
 * Builds collision triangle lists from a binary mesh file, a stream or a loaded engine mesh, and
 * merges or moves them under matrices. Every load first empties both lists, so a failed load
 * leaves an empty collider rather than stale or partial data.
 */
#include "core/mesh_collider.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/implementation/ofe_mesh_implementation.hpp"

#include <fstream>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace Core
{
MeshCollider::MeshCollider(std::string const& meshFile)
{
    CollectFrom(meshFile);
}

MeshCollider::MeshCollider(ofeImplementation::MeshImplementation const& mesh)
{
    CollectFrom(mesh);
}

void MeshCollider::CollectFrom(ofeImplementation::MeshImplementation const& mesh)
{
    mVertices.clear();
    mIndices.clear();
    // Only the position and index lists are passed in as outputs; the other slots get nullptr.
    mesh.CopyDataFromMesh(&mVertices, nullptr, nullptr, nullptr, &mIndices);
}

void MeshCollider::CollectFrom(std::string const& meshFile)
{
    // The file is opened in binary mode; a file that cannot be opened empties the collider and
    // logs its path instead of stopping.
    std::ifstream input(meshFile, std::ios::binary);
    if (!input)
    {
        mVertices.clear();
        mIndices.clear();
        MapleGrove::Core::Debug::Log("Error: Cannot open the collision mesh \"%s\"; it has no collision.\n",
                                     meshFile.c_str());
        return;
    }
    CollectFrom(input, meshFile);
}

bool MeshCollider::CollectFrom(std::istream& input, std::string const& name)
{
    mVertices.clear();
    mIndices.clear();
    // The engine's binary mesh reader checks the header, the counts against the bytes and every index.
    MapleGrove::uint8 flags = 0;
    // The reader produces full vertex records; only their positions are copied into mVertices
    // below.
    std::vector<ofeImplementation::MeshVertex> vertices;
    const ofeImplementation::MeshFileResult result =
        ofeImplementation::ReadBinaryMeshData(input, name, flags, vertices, mIndices);
    if (result != ofeImplementation::MeshFileResult::kLoaded)
    {
        // The reader writes into mIndices directly, so the list is cleared here to keep a failed
        // read from leaving indices with no vertices.
        mIndices.clear();
        // A broken file has been reported; one that is simply not a binary mesh is only logged.
        MapleGrove::Core::Debug::LogIf(result == ofeImplementation::MeshFileResult::kNotLoaded,
                                       "Error: The collision mesh \"%s\" is not a binary mesh of version 1; it has "
                                       "no collision.\n",
                                       name.c_str());
        return false;
    }
    mVertices.resize(vertices.size());
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        mVertices[index] = vertices[index].position;
    }
    return true;
}

void MeshCollider::AppendCollider(MeshCollider const& other, Matrix4 const& transform)
{
    // Example: with 100 vertices already held, the other collider's index 2 becomes 102 and still
    // names the same vertex after the append.
    const MapleGrove::uint32 offset = static_cast<MapleGrove::uint32>(mVertices.size());
    mVertices.reserve(mVertices.size() + other.mVertices.size());
    mIndices.reserve(mIndices.size() + other.mIndices.size());
    for (const Vector3& vertex : other.mVertices)
    {
        mVertices.push_back(transform.TransformCoordinate(vertex));
    }
    for (const MapleGrove::uint32 index : other.mIndices)
    {
        mIndices.push_back(index + offset);
    }
}

void MeshCollider::TransformVertices(Matrix4 const& transform)
{
    for (Vector3& vertex : mVertices)
    {
        vertex = transform.TransformCoordinate(vertex);
    }
}

bool MeshCollider::HasValidTriangles() const
{
    // Triangles need indices in groups of three: 9 indices pass this check, 10 do not.
    if (mIndices.size() % 3 != 0)
    {
        return false;
    }
    for (const MapleGrove::uint32 index : mIndices)
    {
        // An index equal to the vertex count is already one past the last vertex.
        if (index >= mVertices.size())
        {
            return false;
        }
    }
    return true;
}
} // namespace Core
