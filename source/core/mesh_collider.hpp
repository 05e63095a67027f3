#pragma once
// The triangle geometry of everything that collides as a mesh: the whole track (its segments' collision meshes
// placed by their transforms), mesh-shaped obstacle bodies and mesh triggers. Plain data without any physics
// state; the physics wrapper copies it into its own bodies.
//
// Collision meshes are binary mesh files from outside the program. A file that cannot be read as one (missing,
// text form, another version) is logged by name and gives an empty collider, since a track segment without
// collision would otherwise let the car fall through in silence. A broken file (record sizes, counts that do not
// fit in the file, an index past the vertices) is reported as a data error and also gives an empty collider.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace ofeImplementation
{
class MeshImplementation;
} // namespace ofeImplementation

namespace Core
{
class MeshCollider
{
public:
    MeshCollider() = default;
    explicit MeshCollider(std::string const& meshFile);
    explicit MeshCollider(ofeImplementation::MeshImplementation const& mesh);

    // Replaces the contents with the positions and triangles of a binary mesh file.
    void CollectFrom(std::string const& meshFile);
    // The same from a stream holding a whole file; `name` names it in messages. False when nothing was loaded.
    bool CollectFrom(std::istream& input, std::string const& name);
    // Replaces the contents with the positions and triangles of a mesh the engine has already loaded, in
    // whichever form its file had; the engine checked its indices and positions when it made the mesh.
    void CollectFrom(ofeImplementation::MeshImplementation const& mesh);

    // Adds the other collider's triangles with its vertices placed by the column-major transform; its indices are
    // offset by the vertex count held before the call.
    void AppendCollider(MeshCollider const& other, MapleGrove::Math::Matrix4 const& transform);
    void TransformVertices(MapleGrove::Math::Matrix4 const& transform);

    // Every index names a vertex and the indices form whole triangles. Files are checked when read; the public
    // lists can be filled by anyone, so whoever hands them to a physics library checks again.
    bool HasValidTriangles() const;

    std::vector<MapleGrove::Math::Vector3> mVertices;
    std::vector<MapleGrove::uint32> mIndices;
};
} // namespace Core
