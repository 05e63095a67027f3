#pragma once
// The engine's unit of drawable geometry: vertices, triangle indices, an optional tree of named sections and the
// GL objects that hold them. Meshes are built from vertex data or from ".msh" files (see ofe_mesh_file) and draw
// whole, by section or instanced.
//
// The lists stay in memory after upload. GL objects are made only while the renderer is available, so a mesh
// made without a context (a headless tool or test) keeps its data, and every mesh is registered so the context
// rebuild can upload it later. The mesh manager shares meshes by name; this class is also used directly.

#include "maple_grove/core/mg_defines.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace ofeImplementation
{
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;

class MeshImplementation : public MapleGrove::Core::Noncopyable
{
public:
    static constexpr size_t kInvalidParent = ofeImplementation::kInvalidParent;

    // A registered mesh with no data and no GL objects.
    static MeshImplementation* CreateEmptyMesh();
    // Null (reported) for fewer than 3 vertices, indices that are not whole triangles or name missing vertices.
    // Without the normals flag the mesh gets flat normals and the flag.
    static MeshImplementation* CreateMeshFromData(std::vector<MeshVertex> const& vertices,
                                                  std::vector<uint32> const& indices, uint8 const& flags);
    // Separate lists; colours are packed 0xAARRGGBB. Null (silent) when a given list's length differs from the
    // positions'.
    static MeshImplementation* CreateMeshFromData(std::vector<Vector3> const* positions,
                                                  std::vector<Vector3> const* normals,
                                                  std::vector<Vector2> const* textureCoordinates,
                                                  std::vector<uint32> const* colors,
                                                  std::vector<uint32> const* indices);
    // Null for a file that cannot be opened or is no mesh (silent) or is broken (reported).
    static MeshImplementation* CreateMeshFromFile(std::string const& file);
    // Null is ignored.
    static void DestroyMesh(MeshImplementation* mesh);

    // (Re)builds the GL objects from the lists while the renderer is available.
    void InitializeBuffers();
    void CleanupBuffers();

    static void Bind(MeshImplementation const& mesh);
    static void Unbind();

    // Whole, or by sections from the roots down (counter-clockwise fronts while sections draw).
    void Render() const;
    void RenderSection(MeshSection const& section) const;
    // All indices `count` times; not for meshes with sections.
    void InstancedRender(int count) const;
    void RenderNormals(float) const {}
    void SetAsStatic() {}

    size_t GetFaceCount() const { return mIndices.size() / 3; }
    size_t GetVertexCount() const { return mVertices.size(); }
    // Component-wise extremes of the positions; an empty mesh leaves both untouched.
    void ComputeBounds(Vector3& minimum, Vector3& maximum) const;
    // Largest distance of a position from the origin; -1 for an empty mesh.
    float ComputeRadius() const;
    // The same, computed once for the mesh's data as it stands (every change of the data passes through
    // InitializeBuffers, which forgets it).
    float GetBoundingRadius() const;
    // The smallest alpha byte of the vertex colours (255 for an empty mesh), computed once for the data as it
    // stands, like the radius.
    uint8 GetLowestAlpha() const;

    void AddSection(MeshSection const& section);
    size_t GetSectionCount() const { return mSections.size(); }
    // The index must be below the section count (reported otherwise, answered with a scratch section).
    MeshSection& GetSection(size_t const& index);
    MeshSection const& GetSection(size_t const& index) const;
    // The first section of that name, or null.
    MeshSection* GetSection(std::string const& name);
    MeshSection const* GetSection(std::string const& name) const;

    // Appends to each list given: positions, normals, coordinates, stored colours (bytes red, green, blue,
    // alpha) and the indices unchanged.
    void CopyDataFromMesh(std::vector<Vector3>* positions, std::vector<Vector3>* normals,
                          std::vector<Vector2>* textureCoordinates, std::vector<uint32>* colors,
                          std::vector<uint32>* indices) const;
    void CopyDataFromMeshSection(std::vector<Vector3>* positions, std::vector<Vector3>* normals,
                                 std::vector<Vector2>* textureCoordinates, std::vector<uint32>* colors,
                                 std::vector<uint32>* indices, size_t const& section) const;
    void CopyDataFromMeshSection(std::vector<Vector3>* positions, std::vector<Vector3>* normals,
                                 std::vector<Vector2>* textureCoordinates, std::vector<uint32>* colors,
                                 std::vector<uint32>* indices, std::string const& sectionName) const;

    // Binary data into this mesh, then its GL objects; false for a file that is not a valid binary mesh.
    bool LoadBinaryMeshData(std::string const& file);
    bool LoadBinaryMeshData(std::ifstream& input);
    // Binary data into the caller's lists without GL work (see also ofe_mesh_file, which needs no GL at all).
    static bool OnlyLoadBinaryMeshData(std::string const& file, uint8& flags, std::vector<MeshVertex>& vertices,
                                       std::vector<uint32>& indices);
    static bool OnlyLoadBinaryMeshData(std::ifstream& input, uint8& flags, std::vector<MeshVertex>& vertices,
                                       std::vector<uint32>& indices);
    // The binary form. The path form replaces the file only once it is completely written; meshes with more
    // than one section are refused (reported). False when nothing was written.
    bool SaveBinaryMeshData(std::string const& file) const;
    bool SaveBinaryMeshData(std::ofstream& output) const;

    // The colour given to every vertex of a legacy file; opaque white at start.
    static uint32 GetDefaultDiffuse();
    static void SetDefaultDiffuse(uint32 const& color);

    std::string const& GetName() const { return mName; }
    void SetName(std::string const& name) { mName = name; }
    uint8 GetFlags() const { return mFlags; }
    bool AreBuffersCreated() const { return mBuffersCreated; }
    std::vector<MeshVertex> const& GetVertices() const { return mVertices; }
    std::vector<uint32> const& GetIndices() const { return mIndices; }

    friend void TweenMesh(MeshImplementation& output, MeshImplementation const& start, MeshImplementation const& final,
                          float tweenAmount);

private:
    MeshImplementation();
    ~MeshImplementation();

    void RenderSectionAtDepth(MeshSection const& section, size_t depth) const;

    std::string mName;
    bool mBuffersCreated = false;
    uint32 mVertexArray = 0;
    uint32 mVertexBuffer = 0;
    uint32 mIndexBuffer = 0;
    std::vector<MeshSection> mSections;
    std::vector<MeshVertex> mVertices;
    std::vector<uint32> mIndices;
    uint8 mFlags = 0;
    // Below -1 while not computed.
    mutable float mBoundingRadius = -2.0f;
    // Below 0 while not computed.
    mutable int mLowestAlpha = -1;
};

// Every mesh alive, in creation order, for the graphics-context rebuild.
extern std::vector<MeshImplementation*> theRegisteredMeshes;

// Output positions = start + (final - start) x amount; the other attributes of the output stay. All three must
// have the same vertex count and the amount must lie in 0..1 (reported otherwise, nothing changes).
void TweenMesh(MeshImplementation& output, MeshImplementation const& start, MeshImplementation const& final,
               float tweenAmount);
} // namespace ofeImplementation
