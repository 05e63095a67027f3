#pragma once
// The engine's cache of shared meshes: one mesh per file name, handed out as reference-counted handles. Meshes
// made from data get an entry of their own each. Every reference taken (by creation or CreateMeshReference) is
// given back with one DestroyMesh; the last one deletes the mesh and frees its slot for the next mesh.

#include "maple_grove/core/mg_resource_cache.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "ofe/implementation/ofe_mesh_implementation.hpp"

#include <string>
#include <vector>

namespace ofeImplementation
{
struct MeshHandleSaver
{
};
} // namespace ofeImplementation

namespace OrchidForge
{
using MeshHandle = MapleGrove::Core::ResourceHandle<ofeImplementation::MeshHandleSaver>;

MeshHandle InvalidMesh();

class MeshManager
{
public:
    MeshManager() = default;

    // The file's mesh, loaded on first use and shared by the exact same name afterwards; the invalid handle
    // (reported) when it cannot be loaded.
    MeshHandle CreateMeshFromFile(std::string const& file);
    MeshHandle CreateMeshFromData(std::vector<MeshVertex> const& vertices,
                                  std::vector<MapleGrove::uint32> const& indices, MapleGrove::uint8 const& flags);
    MeshHandle CreateMeshFromData(std::vector<MapleGrove::Math::Vector3> const* positions,
                                  std::vector<MapleGrove::Math::Vector3> const* normals,
                                  std::vector<MapleGrove::Math::Vector2> const* textureCoordinates,
                                  std::vector<MapleGrove::uint32> const* colors,
                                  std::vector<MapleGrove::uint32> const* indices);
    // The same handle with one more reference.
    MeshHandle CreateMeshReference(MeshHandle const& mesh);
    void DestroyMesh(MeshHandle const& mesh);

    // Loads again the files the watcher reports changed; every handle of such a mesh draws the new one.
    void CheckAndReloadMeshes();
    MapleGrove::uint64 ComputeMemoryUsage() const;

    // Binds unless it is the mesh last bound here.
    void BindMesh(MeshHandle const& mesh);
    void RenderMesh(MeshHandle const& mesh);
    void RenderInstancedMesh(MeshHandle const& mesh, int count);

    // Every registered mesh, cached or not, rebuilds or deletes its GL objects.
    void CreateGraphicsContext();
    void DestroyGraphicsContext();

private:
    MeshHandle mBoundMesh;
};

extern MeshManager& theMeshManager;
} // namespace OrchidForge

namespace ofeImplementation
{
using MeshCache = MapleGrove::Core::ResourceCache<MeshImplementation*, MeshHandleSaver>;

extern MeshCache theMeshCache;
extern mgImplementation::DirectoryWatcher theMeshDirectoryWatcher;

// The mesh behind a live handle, or null (reported).
MeshImplementation* GetMeshData(OrchidForge::MeshHandle const& mesh);
// Enters a new mesh, or adds a reference to the live entry of its name.
OrchidForge::MeshHandle OnCreateMesh(MeshImplementation* mesh);
} // namespace ofeImplementation
