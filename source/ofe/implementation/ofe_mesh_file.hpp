#pragma once
// The engine's mesh files, read and written without any GL: the binary form ("MSHB", a 28-byte header, the
// indices, then 36-byte vertices), the readable text form ("MSH" and a separator, a version, optional named
// sections, vertices with colours, indices) and the headerless legacy text form.
//
// Mesh files come from outside the program, so every reader checks what it is given before trusting it: counts
// must fit in the bytes that are there, every index must name a vertex, sections must lie inside the vertices
// and form a tree. A broken file is reported as an "ofeDataError" and yields no mesh. The physics (mesh
// colliders) and the content tools use this unit directly; the GPU mesh builds on it.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace OrchidForge
{
// The vertex of every mesh, the same 36 bytes in memory, in GL buffers and in binary files.
struct MeshVertex
{
    MapleGrove::Math::Vector3 position;
    MapleGrove::Math::Vector3 normal;
    // Bytes red, green, blue, alpha in memory order (the value 0xAABBGGRR); shaders read four normalised bytes.
    MapleGrove::uint32 color = 0;
    MapleGrove::Math::Vector2 textureUV;
};
static_assert(sizeof(MeshVertex) == 36, "MeshVertex is stored and uploaded as 36-byte records");
} // namespace OrchidForge

namespace ofeImplementation
{
using MapleGrove::uint32;
using MapleGrove::uint8;
using OrchidForge::MeshVertex;

// Which lists a mesh was given. Only kMeshHasNormals changes behaviour: without it flat normals are computed.
enum MeshFlags : uint8
{
    kMeshHasPositions = 1,
    kMeshHasNormals = 2,
    kMeshHasTextureCoordinates = 4,
    kMeshHasColors = 8,
};

// The parent of a root section; a 32-bit all-ones value held in the wider field, as the files have it.
constexpr size_t kInvalidParent = 0xFFFFFFFF;

// One named range of a mesh's vertices, drawn with its transform and then its children.
struct MeshSection
{
    std::string name;
    std::vector<size_t> children;
    size_t parent = kInvalidParent;
    // The sixteen values exactly as read (row by row in the file); drawing applies the transpose.
    MapleGrove::Math::Matrix4 transform;
    uint32 firstVertex = 0;
    uint32 vertexCount = 0;
};

// The 28-byte header of a binary mesh file.
struct MeshHeader
{
    static constexpr size_t kSize = 28;
    static constexpr uint32 kIndexSize = 4;
    static constexpr uint32 kVertexSize = 36;
    static constexpr uint8 kVersion = 1;

    char magic[4] = {0, 0, 0, 0};
    uint8 version = 0;
    uint32 indexCount = 0;
    uint32 indexSize = 0;
    uint32 vertexCount = 0;
    uint32 vertexSize = 0;
    uint8 flags = 0;
    uint8 reserved = 0;

    // Magic, version 1, the two counts and the two record sizes; the flags are left as they are.
    void Set(uint32 indexCountValue, uint32 vertexCountValue);
    // False for another magic or version; record sizes other than 4 and 36 are also reported.
    bool IsValid() const;

    // Little-endian, padding bytes written as zero.
    void ToBytes(char (&bytes)[kSize]) const;
    static MeshHeader FromBytes(char const (&bytes)[kSize]);
};

// Everything a mesh file holds, before anything reaches the GPU.
struct MeshFileData
{
    uint8 flags = 0;
    std::vector<MeshVertex> vertices;
    std::vector<uint32> indices;
    std::vector<MeshSection> sections;
};

enum class MeshFileResult
{
    kLoaded,
    // Silent: the file cannot be opened, is not a mesh, or is a binary mesh of another version.
    kNotLoaded,
    // Reported as an ofeDataError.
    kBroken,
};

// Any of the three forms; legacy text only when the name contains ".msh", its vertices in `defaultDiffuse`.
// Logs the form it found.
MeshFileResult ReadMeshFile(std::string const& file, MeshFileData& data, uint32 defaultDiffuse = 0xFFFFFFFF);

// The binary form from the stream's position to its end, which must be exactly as long as the header says.
// False without a report for another magic or version; a broken file is reported, naming `name`.
MeshFileResult ReadBinaryMeshData(std::istream& input, std::string const& name, uint8& flags,
                                  std::vector<MeshVertex>& vertices, std::vector<uint32>& indices);
// The header, all indices and all vertices. False when the stream failed.
bool WriteBinaryMeshData(std::ostream& output, uint8 flags, std::vector<MeshVertex> const& vertices,
                         std::vector<uint32> const& indices);

// The readable text (after its four magic bytes) or the legacy text (the whole file), up to the first zero byte.
// Readable meshes get flags 15; legacy ones flags 7, the default diffuse colour and their axes turned.
MeshFileResult ParseReadableMesh(std::string const& text, std::string const& name, MeshFileData& data);
MeshFileResult ParseLegacyMesh(std::string const& text, std::string const& name, uint32 defaultDiffuse,
                               MeshFileData& data);

// Every index below the vertex count, whole triangles, sections inside the vertices and forming a tree without
// cycles, shared children or more than kMaximumSectionDepth levels. Reports the first fault.
bool CheckMeshData(MeshFileData const& data, std::string const& name);
constexpr size_t kMaximumSectionDepth = 64;

// The normal of each triangle, (p2 - p0) x (p1 - p0) normalised, written to its three vertices in index order;
// a vertex shared by several triangles keeps the last one. Indices must have been checked.
void ComputeFlatNormals(std::vector<MeshVertex>& vertices, std::vector<uint32> const& indices);

// A packed 0xAARRGGBB colour in the vertex byte order (red and blue exchanged).
uint32 ColorARGBToVertexColor(uint32 argb);
} // namespace ofeImplementation
