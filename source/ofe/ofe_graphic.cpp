/*
 * Ties each graphic's life and visibility to the render queue, and its mesh to the mesh manager.
 * Construction joins the queue, destruction and DestroyMesh give back the one mesh reference held,
 * and SetVisible moves the graphic in or out of the queue only on a real change.
 */
#include "ofe/ofe_graphic.hpp"

#include "ofe/ofe_material.hpp"
#include "ofe/ofe_render_queue.hpp"

namespace OrchidForge
{
Graphic::Graphic() : mRenderQueue(TheRenderQueue()), mMaterial(InvalidMaterial())
{
    mRenderQueue.AddGraphic(this);
}

Graphic::~Graphic()
{
    if (mMesh.IsValid())
    {
        theMeshManager.DestroyMesh(mMesh);
    }
    // A hidden graphic already left the queue in SetVisible.
    if (mVisible)
    {
        mRenderQueue.RemoveGraphic(this);
    }
}

void Graphic::SetMesh(std::string const& meshFile)
{
    DestroyMesh();
    mMesh = theMeshManager.CreateMeshFromFile(meshFile);
}

void Graphic::SetMesh(MeshHandle const& mesh)
{
    // Without this, DestroyMesh could give back the last reference before a new one is taken from
    // the same handle.
    if (mesh == mMesh)
    {
        return;
    }
    DestroyMesh();
    mMesh = mesh.IsValid() ? theMeshManager.CreateMeshReference(mesh) : InvalidMesh();
}

void Graphic::DestroyMesh()
{
    if (mMesh.IsValid())
    {
        theMeshManager.DestroyMesh(mMesh);
    }
    mMesh = InvalidMesh();
}

void Graphic::SetMaterial(std::string const& materialFile)
{
    mMaterial = MaterialManager::CreateMaterialFromFile(materialFile);
}

void Graphic::SetVisible(bool visible)
{
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    if (visible)
    {
        mRenderQueue.AddGraphic(this);
    }
    else
    {
        mRenderQueue.RemoveGraphic(this);
    }
}

void Graphic::SetFilter(GraphicFilter const& filter, bool enabled)
{
    // For example, filter 0b0110 on 0b0011 gives 0b0111 when enabled and 0b0001 when disabled.
    mFilter = enabled ? (mFilter | filter) : (mFilter & ~filter);
}
} // namespace OrchidForge
