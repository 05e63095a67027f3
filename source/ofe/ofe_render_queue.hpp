#pragma once
// The single list of visible 3D graphics and the pass that draws them.
//
// A pass clusters the graphics by mesh, material and own program (in that order, as unsigned numbers, so for
// one mesh and material the graphics with a program of their own come first) and draws each cluster once:
// graphics without their own program instanced with the program the pass has bound, up to 128 transforms per
// draw taken from one uniform block; graphics with their own program one by one under it. The viewport count
// multiplies the instances so that one draw can feed several shadow cascades.
//
// The queue makes its uniform buffer at its first draw, so graphics can be made, moved and registered without
// a graphics context.

#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/ofe_graphic.hpp"

#include <tuple>
#include <utility>
#include <vector>

namespace ofeImplementation
{
// Handles compare by slot index (the invalid handle, all bits set, last), then by serial.
struct GraphicClusterKey
{
    OrchidForge::MeshHandle mesh;
    MapleGrove::uint32 material;
    OrchidForge::ShaderHandle shader;

    bool operator<(GraphicClusterKey const& other) const
    {
        return std::make_tuple(mesh.GetSlotIndex(), mesh.GetSerial(), material, shader.GetSlotIndex(),
                               shader.GetSerial()) < std::make_tuple(other.mesh.GetSlotIndex(), other.mesh.GetSerial(),
                                                                     other.material, other.shader.GetSlotIndex(),
                                                                     other.shader.GetSerial());
    }
};

// Transforms per draw of the instanced programs' block "ubInstancedObjectTransforms".
constexpr int kInstancesPerDraw = 128;
constexpr int kInstancedTransformsBytes = kInstancesPerDraw * 16 * 4;
} // namespace ofeImplementation

namespace OrchidForge
{
class RenderQueue
{
public:
    RenderQueue();
    ~RenderQueue();
    RenderQueue(RenderQueue const&) = delete;
    RenderQueue& operator=(RenderQueue const&) = delete;

    // Appends the graphic (no test for duplicates).
    void AddGraphic(Graphic* graphic);
    // Every entry of the graphic is replaced by the last one.
    void RemoveGraphic(Graphic* graphic);
    std::vector<Graphic*> const& GetGraphics() const { return mGraphics; }

    // The main pass with worldToView as the renderer's world-to-view. Graphics whose material is translucent
    // come after all the others, farthest first by their origins' distance from the eye, one by one, each
    // blended over everything behind it through its nearest surface only (it lays down its own depth first).
    // A shadow pass draws them among the others, cut away where their alpha is below the pass's limit; a depth
    // pass draws them among the others too.
    void Render(MapleGrove::Math::Matrix4 const& worldToView, int viewportCount) const;
    // The same, with one of the queue's opaque graphics left out of its place and drawn after all the other
    // opaque ones (the translucent ones still come after it).
    void Render(MapleGrove::Math::Matrix4 const& worldToView, int viewportCount, Graphic const* drawnLast) const;
    // Graphics carrying the filter, one by one.
    void Render(MapleGrove::Math::Matrix4 const& worldToView, GraphicFilter const& filter, int viewportCount) const;

    // A depth pass applies no materials and draws every graphic, translucent or not, in its cluster.
    void SetAsDepthPass(bool depthPass) { mDepthPass = depthPass; }
    // A shadow pass leaves out the graphics with a program of their own: drawn with it they would write colour,
    // not depth, and drawn with the pass's program a surface like water would cast shadows it should not.
    void SetAsShadowPass(bool shadowPass) { mShadowPass = shadowPass; }
    // A shadow pass draws the casters that cannot be cut away (no albedo texture, and neither the material's alpha
    // times any vertex alpha below the pass's cut-away limit) with this program first, and the rest with the program
    // bound. The invalid handle draws all with the program bound.
    void SetSolidCasterProgram(ShaderHandle const& program) { mSolidCasterProgram = program; }

    // Orthographic volumes (world-to-clip matrices whose w stays 1, such as a shadow cascade's) a pass draws into:
    // a graphic whose bounding sphere (around its origin, its mesh's radius stretched by its transform) lies
    // wholly outside the clip boxes of all of them is left out, as nothing of it could land there. None: every
    // graphic is drawn. The queue keeps its own copy.
    void SetCullVolumes(std::vector<MapleGrove::Math::Matrix4> const& worldToClip);
    // A perspective or orthographic view (world to clip) the main pass draws: a graphic whose bounding sphere lies
    // wholly outside its frustum is left out, as none of its pixels could be seen. Graphics with a program of
    // their own (the sky, the water) are always drawn, as their program may place their vertices anywhere.
    void SetViewVolume(MapleGrove::Math::Matrix4 const& worldToClip);
    // Every graphic is drawn again.
    void ClearViewVolume() { mHasViewVolume = false; }

    // Before the GL context goes: the uniform buffer is deleted and made again at the next draw.
    void DestroyGraphicsContext();

private:
    void RenderGraphicCluster(ofeImplementation::GraphicClusterKey const& key,
                              std::vector<MapleGrove::Math::Matrix4> const& transforms) const;
    void RenderGraphic(Graphic const& graphic) const;
    void RenderTranslucentGraphics() const;
    // False (reported once) when the context cannot hold the block.
    bool EnsureUniformBuffer() const;
    // Whether the pass draws the graphic into some cull volume.
    bool IsInsideCullVolumes(Graphic const& graphic) const;
    bool IsInsideViewVolume(Graphic const& graphic) const;

    std::vector<Graphic*> mGraphics;
    mutable int mViewportCount = 1;
    bool mDepthPass = false;
    bool mShadowPass = false;
    ShaderHandle mSolidCasterProgram;
    mutable MapleGrove::uint32 mUniformBuffer = 0;
    mutable bool mUniformBufferRefused = false;
    std::vector<MapleGrove::Math::Matrix4> mCullVolumes;
    MapleGrove::Math::Matrix4 mViewVolume;
    bool mHasViewVolume = false;
    // The translucent graphics of the pass in progress with their squared distances from the eye; kept so that
    // its storage lasts from frame to frame.
    mutable std::vector<std::pair<float, Graphic const*>> mTranslucent;
};

// The process-wide queue, made on first use.
RenderQueue& TheRenderQueue();
} // namespace OrchidForge
