#pragma once
// A 3D drawable: an object-to-world transform with a mesh, an optional program of its own and a material.
//
// A visible graphic sits in the single render queue, which draws every visible graphic in one pass; graphics
// without a program of their own are drawn instanced with the program the pass has bound, clustered by mesh
// and material. Hiding a graphic takes it out of the queue; showing it again puts it at the end. The graphic
// owns one reference to its mesh; it takes none to its program. No GL object is made here, so graphics can be
// built and moved without a graphics context.

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_mesh_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <string>

namespace OrchidForge
{
class RenderQueue;

// Bits a pass can ask a graphic to carry before it is drawn (see RenderQueue's filtered pass).
using GraphicFilter = MapleGrove::uint32;

class Graphic
{
public:
    Graphic();
    ~Graphic();
    Graphic(Graphic const&) = delete;
    Graphic& operator=(Graphic const&) = delete;

    MapleGrove::Math::Matrix4 const& GetObjectToWorldTransform() const { return mObjectToWorld; }
    void SetObjectToWorldTransform(MapleGrove::Math::Matrix4 const& objectToWorld) { mObjectToWorld = objectToWorld; }

    MeshHandle const& GetMesh() const { return mMesh; }
    // The mesh of the file, loaded once and shared; the current mesh reference is given back first.
    void SetMesh(std::string const& meshFile);
    // One more reference to the mesh; nothing happens when it is the current one.
    void SetMesh(MeshHandle const& mesh);
    void DestroyMesh();

    ShaderHandle const& GetShader() const { return mShader; }
    // The invalid handle draws the graphic instanced with the pass's program.
    void SetShader(ShaderHandle const& shader) { mShader = shader; }

    MapleGrove::uint32 GetMaterial() const { return mMaterial; }
    void SetMaterial(std::string const& materialFile);
    void SetMaterial(MapleGrove::uint32 const& materialId) { mMaterial = materialId; }

    void SetVisible(bool visible);
    bool IsVisible() const { return mVisible; }

    // True when every bit of the filter is set on the graphic; a filter of 0 always is.
    bool IsFilterEnabled(GraphicFilter const& filter) const { return (mFilter & filter) == filter; }
    void SetFilter(GraphicFilter const& filter, bool enabled);
    void EnableFilter(GraphicFilter const& filter) { SetFilter(filter, true); }
    void DisableFilter(GraphicFilter const& filter) { SetFilter(filter, false); }

private:
    MapleGrove::Math::Matrix4 mObjectToWorld;
    RenderQueue& mRenderQueue;
    MeshHandle mMesh;
    ShaderHandle mShader;
    MapleGrove::uint32 mMaterial;
    GraphicFilter mFilter = 0;
    bool mVisible = true;
};
} // namespace OrchidForge
