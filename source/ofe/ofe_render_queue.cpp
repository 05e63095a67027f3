#include "ofe/ofe_render_queue.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_matrix_functions.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace OrchidForge
{
using MapleGrove::Core::TriggerError;
using MapleGrove::Math::Matrix4;
using ofeImplementation::GraphicClusterKey;
using ofeImplementation::kInstancedTransformsBytes;
using ofeImplementation::kInstancesPerDraw;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// Emptied at the start of every pass; kept so its lists keep their storage from frame to frame.
std::map<GraphicClusterKey, std::vector<Matrix4>>& ClusterMap()
{
    static std::map<GraphicClusterKey, std::vector<Matrix4>> clusters;
    return clusters;
}

void ApplyMaterial(MapleGrove::uint32 material)
{
    MaterialManager::GetMaterial(material).ApplyMaterial(0);
}

// Whether no fragment of the cluster's mesh can fall below the shadow pass's cut-away alpha (0.25): no albedo
// texture (the blank one reads 1) and the material's alpha times the lowest vertex alpha above it, with a margin
// for the interpolation's rounding.
bool IsSolidCaster(GraphicClusterKey const& key)
{
    Material const& material = MaterialManager::GetMaterial(key.material);
    if (material.GetAlbedoTexture().IsValid())
    {
        return false;
    }
    ofeImplementation::MeshImplementation const* mesh =
        key.mesh.IsValid() ? ofeImplementation::GetMeshData(key.mesh) : nullptr;
    return mesh != nullptr &&
           material.GetTintColor().GetAlpha() * static_cast<float>(mesh->GetLowestAlpha()) / 255.0f > 0.26f;
}

// One object under the bound program, its transform sent as the object-to-world matrix.
void DrawPlaced(MeshHandle const& mesh, Matrix4 const& transform, int instances)
{
    PushMatrix();
    MultiplyMatrix(transform);
    theMeshManager.RenderInstancedMesh(mesh, instances);
    PopMatrix();
}

// No point of the mesh moves further from the transform's origin than its radius times the largest stretch of
// the transform's 3 x 3 part, which the root of the sum of its squared elements bounds.
float BoundingRadius(ofeImplementation::MeshImplementation const& mesh, Matrix4 const& m)
{
    float stretch = 0.0f;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            stretch += m[row * 4 + column] * m[row * 4 + column];
        }
    }
    return std::max(mesh.GetBoundingRadius(), 0.0f) * std::sqrt(stretch);
}

// The eye sits at the origin of view space: the squared length of the transform's origin taken there.
float DistanceSquaredFromEye(Matrix4 const& objectToWorld, Matrix4 const& worldToView)
{
    float squared = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float v = objectToWorld[12] * worldToView[axis] + objectToWorld[13] * worldToView[4 + axis] +
                        objectToWorld[14] * worldToView[8 + axis] + worldToView[12 + axis];
        squared += v * v;
    }
    return squared;
}
} // namespace

RenderQueue& TheRenderQueue()
{
    static RenderQueue queue;
    return queue;
}

RenderQueue::RenderQueue() = default;

RenderQueue::~RenderQueue()
{
    DestroyGraphicsContext();
}

void RenderQueue::AddGraphic(Graphic* graphic)
{
    mGraphics.push_back(graphic);
}

void RenderQueue::RemoveGraphic(Graphic* graphic)
{
    for (size_t index = 0; index < mGraphics.size();)
    {
        if (mGraphics[index] == graphic)
        {
            mGraphics[index] = mGraphics.back();
            mGraphics.pop_back();
            continue;
        }
        ++index;
    }
}

void RenderQueue::DestroyGraphicsContext()
{
    if (mUniformBuffer != 0 && Renderer::mgiIsRendererAvailable)
    {
        glDeleteBuffers(1, &mUniformBuffer);
    }
    mUniformBuffer = 0;
}

bool RenderQueue::EnsureUniformBuffer() const
{
    if (mUniformBuffer != 0)
    {
        return true;
    }
    if (mUniformBufferRefused || !Renderer::mgiIsRendererAvailable)
    {
        return false;
    }
    GLint maximumUniformBytes = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maximumUniformBytes);
    if (maximumUniformBytes <= 0)
    {
        TriggerError(__FILE__, __LINE__, "ofeError: maximumUniformBytes is <= 0, failing assumptions.");
        mUniformBufferRefused = true;
        return false;
    }
    if (maximumUniformBytes < kInstancedTransformsBytes)
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeError: This GPU does not have a large enough block size available for batch renderering.");
        mUniformBufferRefused = true;
        return false;
    }
    glGenBuffers(1, &mUniformBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, mUniformBuffer);
    glBufferData(GL_UNIFORM_BUFFER, kInstancedTransformsBytes, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return true;
}

void RenderQueue::SetCullVolumes(std::vector<Matrix4> const& worldToClip)
{
    mCullVolumes = worldToClip;
}

void RenderQueue::SetViewVolume(Matrix4 const& worldToClip)
{
    mViewVolume = worldToClip;
    mHasViewVolume = true;
}

bool RenderQueue::IsInsideViewVolume(Graphic const& graphic) const
{
    if (!mHasViewVolume || graphic.GetShader().IsValid() || !graphic.GetMesh().IsValid())
    {
        return true;
    }
    ofeImplementation::MeshImplementation const* mesh = ofeImplementation::GetMeshData(graphic.GetMesh());
    if (mesh == nullptr)
    {
        return true;
    }
    Matrix4 const& m = graphic.GetObjectToWorldTransform();
    const float radius = BoundingRadius(*mesh, m);
    Matrix4 const& w = mViewVolume;
    // The frustum's six planes are the clip w row plus or minus each of the x, y and z rows.
    for (int axis = 0; axis < 3; ++axis)
    {
        for (const float side : {1.0f, -1.0f})
        {
            const float a = w[3] + side * w[axis];
            const float b = w[7] + side * w[4 + axis];
            const float c = w[11] + side * w[8 + axis];
            const float d = w[15] + side * w[12 + axis];
            const float distance = a * m[12] + b * m[13] + c * m[14] + d;
            if (distance < -radius * std::sqrt(a * a + b * b + c * c))
            {
                return false;
            }
        }
    }
    return true;
}

bool RenderQueue::IsInsideCullVolumes(Graphic const& graphic) const
{
    if (mCullVolumes.empty())
    {
        return true;
    }
    // A shadow pass draws nothing of a graphic with a program of its own, nor anything of a mesh without data.
    ofeImplementation::MeshImplementation const* mesh =
        graphic.GetMesh().IsValid() ? ofeImplementation::GetMeshData(graphic.GetMesh()) : nullptr;
    if (mesh == nullptr || (mShadowPass && graphic.GetShader().IsValid()))
    {
        return false;
    }
    Matrix4 const& m = graphic.GetObjectToWorldTransform();
    const float radius = BoundingRadius(*mesh, m);
    for (Matrix4 const& w : mCullVolumes)
    {
        float centre[3];
        float extent[3];
        for (int axis = 0; axis < 3; ++axis)
        {
            centre[axis] = m[12] * w[axis] + m[13] * w[4 + axis] + m[14] * w[8 + axis] + w[12 + axis];
            extent[axis] = radius * std::sqrt(w[axis] * w[axis] + w[4 + axis] * w[4 + axis] + w[8 + axis] * w[8 + axis]);
        }
        bool outside = false;
        for (int axis = 0; axis < 3; ++axis)
        {
            outside = outside || std::fabs(centre[axis]) > 1.0f + extent[axis];
        }
        if (!outside)
        {
            return true;
        }
    }
    return false;
}

void RenderQueue::Render(Matrix4 const& worldToView, int viewportCount) const
{
    Render(worldToView, viewportCount, nullptr);
}

void RenderQueue::Render(Matrix4 const& worldToView, int viewportCount, Graphic const* drawnLast) const
{
    mViewportCount = viewportCount;
    SetWorldToView(worldToView);

    auto& clusters = ClusterMap();
    for (auto& cluster : clusters)
    {
        cluster.second.clear();
    }
    mTranslucent.clear();
    for (Graphic const* graphic : mGraphics)
    {
        if (graphic == drawnLast || !IsInsideCullVolumes(*graphic) || !IsInsideViewVolume(*graphic))
        {
            continue;
        }
        // A translucent surface casts a shadow where the shadow program's cut-away keeps it, as any other caster
        // does, and a depth pass, which applies no material, has nothing to blend: both draw it among the rest.
        const bool translucent = MaterialManager::GetMaterial(graphic->GetMaterial()).IsTranslucent();
        if (translucent && !mShadowPass && !mDepthPass)
        {
            mTranslucent.emplace_back(DistanceSquaredFromEye(graphic->GetObjectToWorldTransform(), worldToView),
                                      graphic);
            continue;
        }
        const GraphicClusterKey key{graphic->GetMesh(), graphic->GetMaterial(), graphic->GetShader()};
        clusters[key].push_back(graphic->GetObjectToWorldTransform());
    }
    // In a shadow pass the casters that cannot be cut away go first, under a program without the cut-away test;
    // emptied once drawn, their clusters are passed over below.
    if (mShadowPass && mSolidCasterProgram.IsValid())
    {
        theShaderManager.PushAndBindShader(mSolidCasterProgram);
        for (auto& cluster : clusters)
        {
            if (!cluster.second.empty() && !cluster.first.shader.IsValid() && IsSolidCaster(cluster.first))
            {
                RenderGraphicCluster(cluster.first, cluster.second);
                cluster.second.clear();
            }
        }
        theShaderManager.PopShader();
    }
    // Graphics with a program of their own (water, sky) go after the others: they are large surfaces behind the
    // rest, so the depth test spares them the pixels the others cover, and a surface drawn with its own program
    // may blend over what lies behind it.
    for (bool ownProgram : {false, true})
    {
        for (auto const& cluster : clusters)
        {
            if (!cluster.second.empty() && cluster.first.shader.IsValid() == ownProgram)
            {
                RenderGraphicCluster(cluster.first, cluster.second);
            }
        }
    }
    if (drawnLast != nullptr)
    {
        RenderGraphic(*drawnLast);
    }
    RenderTranslucentGraphics();
}

// Drawn after everything opaque and farthest first, each translucent graphic blends over all that lies behind
// it. It first lays down its own depth without colour, so that only its nearest surface blends: its far side and
// the parts inside it (a car's wheels) would otherwise stack up into a denser, lighter shape than its tint says.
// Its colour is then drawn where that depth is met, writing none.
void RenderQueue::RenderTranslucentGraphics() const
{
    if (mTranslucent.empty())
    {
        return;
    }
    std::stable_sort(mTranslucent.begin(), mTranslucent.end(),
                     [](auto const& a, auto const& b) { return a.first > b.first; });
    // One by one with the pass's program, whose instanced drawing the clusters have switched off again; set
    // here as well for a pass that drew no cluster.
    theShaderManager.SetShaderUniform(theShaderManager.GetCurrentShader(), "uInstancedRendering", 0);
    // The pass's own colour mask (a 3D image keeps its alpha) is put back for the colour.
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    for (auto const& entry : mTranslucent)
    {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        RenderGraphic(*entry.second);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glDepthMask(GL_FALSE);
        RenderGraphic(*entry.second);
    }
    glDepthMask(GL_TRUE);
}

void RenderQueue::Render(Matrix4 const& worldToView, GraphicFilter const& filter, int viewportCount) const
{
    mViewportCount = viewportCount;
    // A copy: drawing may show or hide graphics.
    const std::vector<Graphic*> graphics = mGraphics;
    PushMatrix();
    SetWorldToView(worldToView);
    for (Graphic const* graphic : graphics)
    {
        if (graphic->IsFilterEnabled(filter))
        {
            RenderGraphic(*graphic);
        }
    }
    PopMatrix();
}

void RenderQueue::RenderGraphicCluster(GraphicClusterKey const& key, std::vector<Matrix4> const& transforms) const
{
    MeshHandle const& mesh = key.mesh;
    if (!mesh.IsValid())
    {
        return;
    }
    ShaderHandle const& shader = key.shader;
    if (shader.IsValid())
    {
        if (mShadowPass)
        {
            return;
        }
        theShaderManager.PushAndBindShader(shader);
        if (!mDepthPass)
        {
            ApplyMaterial(key.material);
        }
        for (Matrix4 const& transform : transforms)
        {
            DrawPlaced(mesh, transform, mViewportCount);
        }
        theShaderManager.PopShader();
        return;
    }

    if (!EnsureUniformBuffer())
    {
        return;
    }
    const ShaderHandle bound = theShaderManager.GetCurrentShader();
    if (!mDepthPass)
    {
        ApplyMaterial(key.material);
    }
    theShaderManager.SetShaderUniform(bound, "uInstancedRendering", 1);
    SetObjectToWorld(Matrix4());

    ofeImplementation::BindUniformBlockToPointZero(ofeImplementation::GetInternalBoundProgramID(),
                                                   "ubInstancedObjectTransforms");
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, mUniformBuffer);

    // The block is row_major and the engine's matrices are uploaded transposed everywhere else, so a matrix
    // goes in exactly as stored and the programs see the same matrix as through "uObjectToWorld".
    size_t written = 0;
    const auto map = []
    {
        return static_cast<float*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, kInstancedTransformsBytes,
                                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    };
    glBindBuffer(GL_UNIFORM_BUFFER, mUniformBuffer);
    float* slots = map();
    for (Matrix4 const& transform : transforms)
    {
        if (written == static_cast<size_t>(kInstancesPerDraw))
        {
            glUnmapBuffer(GL_UNIFORM_BUFFER);
            theMeshManager.RenderInstancedMesh(mesh, kInstancesPerDraw * mViewportCount);
            slots = map();
            written = 0;
        }
        if (slots != nullptr)
        {
            std::memcpy(slots + written * 16, static_cast<float const*>(transform), 16 * sizeof(float));
        }
        ++written;
    }
    glUnmapBuffer(GL_UNIFORM_BUFFER);
    if (written > 0)
    {
        theMeshManager.RenderInstancedMesh(mesh, static_cast<int>(written) * mViewportCount);
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    theShaderManager.SetShaderUniform(bound, "uInstancedRendering", 0);
    Renderer::ClearErrors("ofe Instanced Rendering");
}

void RenderQueue::RenderGraphic(Graphic const& graphic) const
{
    if (!graphic.GetMesh().IsValid() || (mShadowPass && graphic.GetShader().IsValid()))
    {
        return;
    }
    const bool ownShader = graphic.GetShader().IsValid();
    if (ownShader)
    {
        theShaderManager.PushAndBindShader(graphic.GetShader());
    }
    if (!mDepthPass)
    {
        ApplyMaterial(graphic.GetMaterial());
    }
    DrawPlaced(graphic.GetMesh(), graphic.GetObjectToWorldTransform(), mViewportCount);
    if (ownShader)
    {
        theShaderManager.PopShader();
    }
}
} // namespace OrchidForge
