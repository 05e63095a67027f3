/*
 * Keeps a reference-counted cache of mesh implementations keyed by name, where file meshes are
 * named by their path, and watches those files for hot reload. The creation paths end in
 * OnCreateMesh, which reuses a live entry of the same name by raising its count, or else registers
 * the mesh and watches its name. DestroyMesh frees a mesh only when DecrementReference returns
 * true, and it clears mBoundMesh if that mesh was bound. CheckAndReloadMeshes swaps new data in
 * under an existing handle. The graphics-context calls rebuild or release the GPU buffers of the
 * registered meshes.
 */
#include "ofe/ofe_mesh_manager.hpp"

namespace ofeImplementation
{
MeshCache theMeshCache;
mgImplementation::DirectoryWatcher theMeshDirectoryWatcher;

using MapleGrove::Core::TriggerError;
using OrchidForge::MeshHandle;

namespace
{
constexpr char kNoSuchMesh[] = "ofeError: Attempting to get a mesh that does not exist! Invalid Handle.";
constexpr char kNullMesh[] = "ofeError: Should never have a nullptr mesh, was a mesh deleted more than once?";
} // namespace

// Reports and returns null for a handle the cache does not know or a slot already emptied; every
// caller checks for null.
MeshImplementation* GetMeshData(MeshHandle const& mesh)
{
    if (!theMeshCache.IsValidHandle(mesh))
    {
        TriggerError(__FILE__, __LINE__, kNoSuchMesh);
        return nullptr;
    }
    MeshImplementation* data = theMeshCache.GetResource(mesh);
    if (data == nullptr)
    {
        TriggerError(__FILE__, __LINE__, kNullMesh);
    }
    return data;
}

MeshHandle OnCreateMesh(MeshImplementation* mesh)
{
    // A live entry of the same name wins: its count goes up and its handle is returned.
    const MeshHandle named = theMeshCache.GetResourceHandle(mesh->GetName());
    if (named.IsValid() && theMeshCache.IsValidHandle(named))
    {
        theMeshCache.IncrementReference(named);
        return named;
    }
    // The mesh's name is handed to the watcher as a file to watch.
    theMeshDirectoryWatcher.AddWatchedFile(mesh->GetName());
    return theMeshCache.CreateResource(mesh, mesh->GetName());
}
} // namespace ofeImplementation

namespace OrchidForge
{
using namespace ofeImplementation;

namespace
{
MeshManager meshManagerCreator;

MeshHandle EnterDataMesh(MeshImplementation* mesh)
{
    if (mesh == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "ofeError: Could not create mesh from data.");
        return InvalidMesh();
    }
    return OnCreateMesh(mesh);
}
} // namespace

MeshManager& theMeshManager = meshManagerCreator;

MeshHandle InvalidMesh()
{
    return MeshHandle();
}

MeshHandle MeshManager::CreateMeshFromFile(std::string const& file)
{
    // The lookup uses the exact path string, so two spellings of one file load two meshes.
    const MeshHandle cached = theMeshCache.GetResourceHandle(file);
    if (cached.IsValid())
    {
        theMeshCache.IncrementReference(cached);
        return cached;
    }
    MeshImplementation* mesh = MeshImplementation::CreateMeshFromFile(file);
    if (mesh == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "ofeError: Could not create mesh from file \"%s\".", file.c_str());
        return InvalidMesh();
    }
    // Named before registration so that the cache key and the watched file are both the path.
    mesh->SetName(file);
    return OnCreateMesh(mesh);
}

MeshHandle MeshManager::CreateMeshFromData(std::vector<MeshVertex> const& vertices,
                                           std::vector<MapleGrove::uint32> const& indices,
                                           MapleGrove::uint8 const& flags)
{
    return EnterDataMesh(MeshImplementation::CreateMeshFromData(vertices, indices, flags));
}

MeshHandle MeshManager::CreateMeshFromData(std::vector<MapleGrove::Math::Vector3> const* positions,
                                           std::vector<MapleGrove::Math::Vector3> const* normals,
                                           std::vector<MapleGrove::Math::Vector2> const* textureCoordinates,
                                           std::vector<MapleGrove::uint32> const* colors,
                                           std::vector<MapleGrove::uint32> const* indices)
{
    return EnterDataMesh(
        MeshImplementation::CreateMeshFromData(positions, normals, textureCoordinates, colors, indices));
}

MeshHandle MeshManager::CreateMeshReference(MeshHandle const& mesh)
{
    if (!theMeshCache.IsValidHandle(mesh))
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: The meshHandle must be a valid mesh handle.");
        // An unknown handle is reported and returned unchanged, with no count changed.
        return mesh;
    }
    theMeshCache.IncrementReference(mesh);
    return mesh;
}

void MeshManager::DestroyMesh(MeshHandle const& mesh)
{
    if (!theMeshCache.IsValidHandle(mesh))
    {
        TriggerError(__FILE__, __LINE__, kNoSuchMesh);
        return;
    }
    // The mesh is freed only when DecrementReference returns true; otherwise other holders keep
    // using it.
    if (!theMeshCache.DecrementReference(mesh))
    {
        return;
    }
    // A reference to the slot, so the slot itself is set to null.
    MeshImplementation*& data = theMeshCache.GetResource(mesh);
    if (data == nullptr)
    {
        TriggerError(__FILE__, __LINE__, kNullMesh);
    }
    MeshImplementation::DestroyMesh(data);
    data = nullptr;
    // Forgetting the bound handle means a later BindMesh of an equal handle value is not skipped.
    if (mBoundMesh == mesh)
    {
        mBoundMesh = InvalidMesh();
    }
    theMeshCache.DestroyResource(mesh);
}

void MeshManager::CheckAndReloadMeshes()
{
    for (std::string const& file : theMeshDirectoryWatcher.CheckForModifiedFiles())
    {
        const MeshHandle cached = theMeshCache.GetResourceHandle(file);
        // Watched files whose mesh has been destroyed are skipped.
        if (!theMeshCache.IsValidHandle(cached))
        {
            continue;
        }
        // A file that fails to load again keeps the current mesh.
        MeshImplementation* reloaded = MeshImplementation::CreateMeshFromFile(file);
        if (reloaded == nullptr)
        {
            continue;
        }
        MeshImplementation*& entry = theMeshCache.GetResource(cached);
        // The cache name is carried over so that later lookups and reloads still match this entry.
        reloaded->SetName(entry->GetName());
        // No handle can reach the replaced mesh any more.
        MeshImplementation::DestroyMesh(entry);
        // Existing handles now reach the reloaded data without being changed.
        entry = reloaded;
    }
}

MapleGrove::uint64 MeshManager::ComputeMemoryUsage() const
{
    TriggerError(__FILE__, __LINE__, "ofeInternalError: This method is not yet implemented, do it now!");
    return 0;
}

void MeshManager::BindMesh(MeshHandle const& mesh)
{
    // Binding the handle that is already bound does nothing.
    if (mesh == mBoundMesh)
    {
        return;
    }
    // Recorded before the lookup; if the lookup below fails, the handle is still recorded but
    // nothing is bound.
    mBoundMesh = mesh;
    if (!mesh.IsValid())
    {
        MeshImplementation::Unbind();
        return;
    }
    if (MeshImplementation* data = GetMeshData(mesh))
    {
        MeshImplementation::Bind(*data);
    }
}

void MeshManager::RenderMesh(MeshHandle const& mesh)
{
    if (MeshImplementation* data = GetMeshData(mesh))
    {
        data->Render();
    }
}

void MeshManager::RenderInstancedMesh(MeshHandle const& mesh, int count)
{
    if (MeshImplementation* data = GetMeshData(mesh))
    {
        // Draws count instances of the mesh in one call.
        data->InstancedRender(count);
    }
}

void MeshManager::CreateGraphicsContext()
{
    for (MeshImplementation* mesh : theRegisteredMeshes)
    {
        // For a new context, each registered mesh creates its buffers again.
        mesh->InitializeBuffers();
    }
}

void MeshManager::DestroyGraphicsContext()
{
    for (MeshImplementation* mesh : theRegisteredMeshes)
    {
        mesh->CleanupBuffers();
    }
    // The next context has bound nothing.
    mBoundMesh = InvalidMesh();
}
} // namespace OrchidForge
