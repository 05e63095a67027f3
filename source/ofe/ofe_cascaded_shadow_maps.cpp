/*
 * Renders the sun's shadow for the camera into four cascades, packed as squares of one atlas, and
 * binds the result for lit shaders. InitializeCascadedShadowMaps splits the view distance into
 * four overlapping slices and fits a light-space matrix around each. RenderShadowTargets draws the
 * render queue's casters into the atlas: in one pass with indexed viewports when the driver offers
 * them, otherwise once per square. BindShadowTextures or BindFalseShadowTextures then sets the
 * sampling uniforms on the current shader. The private State carries the light view, the cascade
 * matrices, the atlas and the viewport count between these calls.
 */
#include "ofe/ofe_cascaded_shadow_maps.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/ofe_camera.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "ofe/ofe_render_queue.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace OrchidForge
{
using MapleGrove::Graphics::theTextureManager;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using MapleGrove::Math::Vector4;

namespace
{
constexpr char kViewportIndexExtension[] = "GL_AMD_vertex_shader_viewport_index";

// Example: ("uShadowMatrices", 2) gives "uShadowMatrices[2]".
std::string Indexed(char const* name, int index)
{
    return std::string(name) + "[" + std::to_string(index) + "]";
}

Vector4 ToVector(std::array<float, 4> const& values)
{
    return Vector4(values[0], values[1], values[2], values[3]);
}

// The two depth programs of a shadow pass (with and without the cut-away test) take the same uniforms.
template <typename... Arguments> void SetOnShadowPassPrograms(Arguments const&... arguments)
{
    // Invalid handles are skipped, so a program that is not available does not stop the other one
    // receiving its values.
    for (ShaderHandle const* program : {&ofeShaders::theShadowPassShader, &ofeShaders::theSolidShadowPassShader})
    {
        if (program->IsValid())
        {
            theShaderManager.SetShaderUniform(*program, arguments...);
        }
    }
}

// Everything but the matrices, shared by the real and the neutral binding.
void SendSamplingUniforms(ShaderHandle const& shader, MapleGrove::uint8 textureUnit, ShadowSettings const& settings)
{
    theShaderManager.SetShaderUniform(shader, "shadowTexture", static_cast<int>(textureUnit));
    theShaderManager.SetShaderUniform(shader, "poissonSamples", static_cast<int>(settings.poissonSampleCount));
    // The shaders receive each scale as mapSize divided by it; for example, mapSize 1024 with a
    // scale of 4 sends 256.
    const float size = static_cast<float>(settings.mapSize);
    theShaderManager.SetShaderUniform(shader, "poissonScales",
                                      Vector4(size / settings.poissonScales[0], size / settings.poissonScales[1],
                                              size / settings.poissonScales[2], size / settings.poissonScales[3]));
    theShaderManager.SetShaderUniform(shader, "shadowNormalOffset", ToVector(settings.normalOffsets));
    theShaderManager.SetShaderUniform(shader, "shadowBias", ToVector(settings.depthBiases));
}
} // namespace

bool operator==(ShadowSettings const& a, ShadowSettings const& b)
{
    // Compares the listed settings one by one; a field added to ShadowSettings takes no part in
    // the comparison until it is listed here.
    return a.distance == b.distance && a.splitWeight == b.splitWeight && a.texelSnapping == b.texelSnapping &&
           a.mapSize == b.mapSize && a.poissonSampleCount == b.poissonSampleCount &&
           a.poissonScales == b.poissonScales && a.depthBiases == b.depthBiases &&
           a.normalOffsets == b.normalOffsets && a.singlePass == b.singlePass && a.colorAtlas == b.colorAtlas;
}

struct CascadedShadowMaps::State
{
    Matrix4 lightView;
    // Stays 1 until a single-pass render succeeds; InitializeCascadedShadowMaps sends the value
    // left by the previous render.
    MapleGrove::uint8 viewportCount = 1;
    std::unique_ptr<MapleGrove::Graphics::RenderTarget> atlas;
    std::array<Matrix4, kCascadeCount> cascades;
};

std::array<float, 3> ComputeSplitDistances(ShadowSettings const& settings)
{
    const float distance = settings.distance;
    const float weight = settings.splitWeight;
    std::array<float, 3> splits{};
    for (int index = 0; index < 3; ++index)
    {
        // Blends a linear split with a logarithmic one at 1/8, 2/8 and 3/8 of the way. Example:
        // distance 100 and weight 0.5 give, at f = 0.125, linear 13.375 and 100^0.125 ≈ 1.778, so
        // about 7.58. The next two splits are about 14.46 and 21.87.
        const float f = static_cast<float>(index + 1) / 8.0f;
        splits[index] = (1.0f + (distance - 1.0f) * f) * (1.0f - weight) + std::pow(distance, f) * weight;
    }
    return splits;
}

std::array<std::array<float, 2>, 4> ComputeCascadeRanges(ShadowSettings const& settings)
{
    const std::array<float, 3> s = ComputeSplitDistances(settings);
    // The near end of the first slice is fixed at 1. Each other slice reaches 0.5% past the next
    // split, so neighbouring cascades overlap; with a split of 7.58, the first slice ends at about
    // 7.62.
    return {{{1.0f, 1.005f * s[0]}, {s[0], 1.005f * s[1]}, {s[1], 1.005f * s[2]}, {s[2], settings.distance}}};
}

Matrix4 ComputeLightView(Vector3 const& sunDirection)
{
    const Vector3 f = NormalizedOrZero(sunDirection);
    Vector3 right = NormalizedOrZero(Cross(f, Vector3(0.0f, 1.0f, 0.0f)));
    // A sun straight up or down is parallel to the y axis, which gives a zero cross product, so
    // the z axis is used as the reference instead.
    if (right.MagnitudeSquared() == 0.0f)
    {
        right = NormalizedOrZero(Cross(f, Vector3(0.0f, 0.0f, 1.0f)));
    }
    const Vector3 up = NormalizedOrZero(Cross(right, f));
    return ViewRotation(right, up, -f);
}

Matrix4 ComputeLightProjection(float distance)
{
    Matrix4 projection;
    // Flips x and scales depth by 1 / distance, so points up to the shadow distance map to depths
    // up to 1.
    projection[0] = -1.0f;
    projection[10] = 1.0f / distance;
    return projection;
}

Vector3 PerspectiveMultiply(Vector3 const& point, Matrix4 const& matrix)
{
    const Vector4 result = Vector4(point.x, point.y, point.z, 1.0f) * matrix;
    // Dividing by |w| instead of w keeps the sign of points with a negative w.
    const float w = std::fabs(result.w);
    return Vector3(result.x / w, result.y / w, result.z / w);
}

std::array<Vector3, 8> FrustumCorners(Matrix4 const& projection, Matrix4 const& inverseView, float nearDepth,
                                      float farDepth)
{
    // For a perspective projection, elements 0 and 5 scale x and y, so at view depth z the
    // frustum's half-width is z * tx and its half-height is z * ty.
    const float tx = 1.0f / projection[0];
    const float ty = 1.0f / projection[5];
    std::array<Vector3, 8> corners;
    size_t index = 0;
    for (const float z : {nearDepth, farDepth})
    {
        // The four corners at each depth, near ones first, lie at view-space z = -depth, because
        // the view looks down negative z; inverseView then takes them to world space.
        for (const auto& sign : {std::array<float, 2>{-1, 1}, {-1, -1}, {1, -1}, {1, 1}})
        {
            corners[index++] = PerspectiveMultiply(Vector3(sign[0] * z * tx, sign[1] * z * ty, -z), inverseView);
        }
    }
    return corners;
}

void FrustumBounds(std::array<Vector3, 8> const& corners, Matrix4 const& lightView, Matrix4 const& lightProjection,
                   Vector3& minimum, Vector3& maximum)
{
    // Gathers the light-space box around the slice's eight corners, then takes its two opposite
    // corners through the light projection.
    minimum = maximum = PerspectiveMultiply(corners[0], lightView);
    for (size_t index = 1; index < corners.size(); ++index)
    {
        const Vector4 p = Vector4(corners[index].x, corners[index].y, corners[index].z, 1.0f) * lightView;
        minimum = Vector3(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
        maximum = Vector3(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
    }
    minimum = PerspectiveMultiply(minimum, lightProjection);
    maximum = PerspectiveMultiply(maximum, lightProjection);
}

Matrix4 FrustumCrop(Vector3 const& minimum, Vector3 const& maximum, ShadowSettings const& settings)
{
    // Chooses the scale that maps the box's width and height onto the two units of clip space.
    float scaleX = 2.0f / (maximum.x - minimum.x);
    float scaleY = 2.0f / (maximum.y - minimum.y);
    if (settings.texelSnapping)
    {
        // Snaps the scale to 64 / n for a whole n, so that small changes in the box leave it
        // unchanged. Example: width 10 gives scale 0.2 and n = 320, which stays 0.2. Width 10.01
        // gives n = 321 and a scale of about 0.19938.
        scaleX = 64.0f / std::ceil(64.0f / scaleX);
        scaleY = 64.0f / std::ceil(64.0f / scaleY);
    }
    float offsetX = (maximum.x + minimum.x) * -0.5f * scaleX;
    float offsetY = (maximum.y + minimum.y) * -0.5f * scaleY;
    if (settings.texelSnapping)
    {
        const float half = static_cast<float>(settings.mapSize) * 0.5f;
        // Rounds the offset up to a multiple of 2 / mapSize, which is one texel in clip space;
        // with mapSize 1024 the step is 1/512.
        offsetX = std::ceil(offsetX * half) / half;
        offsetY = std::ceil(offsetY * half) / half;
    }
    Matrix4 crop;
    crop[0] = scaleX;
    crop[5] = scaleY;
    crop[12] = offsetX;
    crop[13] = offsetY;
    return crop;
}

CascadedShadowMaps::CascadedShadowMaps(ShadowSettings const& settings) : mState(std::make_unique<State>())
{
    // The atlas is two squares wide and two high, one mapSize square per cascade.
    const auto side = static_cast<MapleGrove::Graphics::PixelSpace>(2 * settings.mapSize);
    mState->atlas = std::make_unique<MapleGrove::Graphics::RenderTarget>(
        side, side,
        settings.colorAtlas ? MapleGrove::Graphics::kColorAndDepthTarget : MapleGrove::Graphics::kDepthTarget);
}

CascadedShadowMaps::~CascadedShadowMaps() = default;

void CascadedShadowMaps::InitializeCascadedShadowMaps(ShadowSettings const& settings, Matrix4 const& projection,
                                                      Matrix4 const& view, Light const& sun)
{
    mState->lightView = ComputeLightView(sun.mDirection);
    const Matrix4 lightProjection = ComputeLightProjection(settings.distance);
    Matrix4 inverseView;
    // The camera-space corners are taken back to world space with this inverse.
    MapleGrove::Math::MatrixComputeInverse(&inverseView, &view);

    const auto ranges = ComputeCascadeRanges(settings);
    for (int cascade = 0; cascade < kCascadeCount; ++cascade)
    {
        const auto corners = FrustumCorners(projection, inverseView, ranges[cascade][0], ranges[cascade][1]);
        Vector3 minimum;
        Vector3 maximum;
        FrustumBounds(corners, mState->lightView, lightProjection, minimum, maximum);
        // A world point goes through lightView, then lightProjection, then the cascade's crop;
        // RenderShadowTargets prepends lightView itself.
        mState->cascades[cascade] = lightProjection * FrustumCrop(minimum, maximum, settings);
    }
    // Sends the viewport count left by the last render to both depth programs.
    SetOnShadowPassPrograms("uTotalViewportCount", static_cast<int>(mState->viewportCount));
}

void CascadedShadowMaps::RenderShadowTargets(ShadowSettings const& settings)
{
    namespace Renderer = mgImplementation::Renderer;
    ShaderHandle const& shader = ofeShaders::theShadowPassShader;
    theShaderManager.PushAndBindShader(shader);
    // Saved so it can be restored after the queue's shadow draws.
    const Matrix4 viewToProjection = GetViewToProjection();
    State& state = *mState;
    state.atlas->BindRenderTargetKeepingContents();
    // The whole atlas in one clear: a driver fills a whole buffer at once, where clearing parts of it (what the
    // last frame drew into each square) is drawn rectangle by rectangle and costs more.
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    // White is cleared only into a color atlas, which exists only when colorAtlas is set.
    glClear(GL_DEPTH_BUFFER_BIT | (settings.colorAtlas ? GL_COLOR_BUFFER_BIT : 0));

    std::vector<Matrix4> worldToClip;
    for (int cascade = 0; cascade < kCascadeCount; ++cascade)
    {
        // Kept in a list because the cull volumes below need every cascade's world-to-clip matrix.
        worldToClip.push_back(state.lightView * state.cascades[cascade]);
        SetOnShadowPassPrograms(Indexed("uShadowMatrices", cascade), worldToClip.back(), true);
    }
    // Draws back faces into the depth atlas; GL_BACK is restored after the draws.
    glCullFace(GL_FRONT);

    // Each cascade gets only the casters that can reach its square.
    RenderQueue& queue = TheRenderQueue();
    queue.SetAsShadowPass(true);
    queue.SetSolidCasterProgram(ofeShaders::theSolidShadowPassShader);
    const GLint size = settings.mapSize;
    // Lower-left corners of the four atlas squares in cascade order: (0,0), (size,0), (0,size),
    // (size,size).
    const GLint squares[kCascadeCount][2] = {{0, 0}, {size, 0}, {0, size}, {size, size}};
    state.viewportCount = 1;
    bool drawn = false;
    if (settings.singlePass)
    {
        // The extension name and the function pointer must both be present before the single pass
        // is used.
        if (mgImplementation::IsExtensionEnabled(kViewportIndexExtension) && glViewportIndexedf != nullptr)
        {
            state.viewportCount = kCascadeCount;
            SetOnShadowPassPrograms("uTotalViewportCount", kCascadeCount);
            for (int cascade = 0; cascade < kCascadeCount; ++cascade)
            {
                glViewportIndexedf(static_cast<GLuint>(cascade), static_cast<float>(squares[cascade][0]),
                                   static_cast<float>(squares[cascade][1]), static_cast<float>(size),
                                   static_cast<float>(size));
            }
            // One draw feeds the four squares: a caster of any cascade goes to all four, and is cut away where
            // it does not belong.
            queue.SetCullVolumes(worldToClip);
            queue.Render(state.lightView, kCascadeCount);
            drawn = true;
        }
        else
        {
            // The static flag limits the message to the first time the extension is found missing
            // in the process.
            static bool logged = false;
            MapleGrove::Core::Debug::LogIf(!logged,
                                           "ofe info: The driver lacks %s; shadow cascades are drawn in four "
                                           "passes.\n",
                                           kViewportIndexExtension);
            logged = true;
        }
    }
    if (!drawn)
    {
        // Each pass draws one square, with uCurrentViewportIndex naming the cascade and a single
        // cull volume.
        SetOnShadowPassPrograms("uTotalViewportCount", 1);
        for (int cascade = 0; cascade < kCascadeCount; ++cascade)
        {
            glViewport(squares[cascade][0], squares[cascade][1], size, size);
            SetOnShadowPassPrograms("uCurrentViewportIndex", cascade);
            queue.SetCullVolumes({worldToClip[cascade]});
            queue.Render(state.lightView, 1);
        }
    }
    // Resets the queue's shadow state so later ordinary passes are unaffected.
    queue.SetCullVolumes({});
    queue.SetAsShadowPass(false);
    queue.SetSolidCasterProgram(InvalidShader());

    glCullFace(GL_BACK);
    state.atlas->UnbindRenderTarget();
    theShaderManager.PopShader();
    // Restores the projection saved before the shadow draws and returns drawing to the default
    // framebuffer.
    SetViewToProjection(viewToProjection);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Renderer::ClearErrors("ofe Cascaded Shadow Map Pass");
}

void CascadedShadowMaps::BindShadowTextures(MapleGrove::uint8 textureUnit, ShadowSettings const& settings) const
{
    const ShaderHandle shader = theShaderManager.GetCurrentShader();
    for (int cascade = 0; cascade < kCascadeCount; ++cascade)
    {
        theShaderManager.SetShaderUniform(shader, Indexed("sunCameraProjection", cascade), mState->cascades[cascade],
                                          true);
    }
    // The atlas's depth texture is bound on textureUnit, which SendSamplingUniforms also names to
    // the shader.
    theTextureManager.BindTexture(mState->atlas->GetDepthTextureHandle(), textureUnit);
    theShaderManager.SetShaderUniform(shader, "sunCameraView", mState->lightView, true);
    SendSamplingUniforms(shader, textureUnit, settings);
}

void CascadedShadowMaps::BindFalseShadowTextures(MapleGrove::uint8 textureUnit, ShadowSettings const& settings)
{
    const ShaderHandle shader = theShaderManager.GetCurrentShader();
    for (int cascade = 0; cascade < kCascadeCount; ++cascade)
    {
        theShaderManager.SetShaderUniform(shader, Indexed("sunCameraProjection", cascade), Matrix4(), true);
    }
    // A blank texture and default matrices give shaders the same uniforms without a rendered
    // atlas.
    theTextureManager.BindTexture(MapleGrove::Graphics::kBlankTexture, textureUnit);
    theShaderManager.SetShaderUniform(shader, "sunCameraView", Matrix4(), true);
    SendSamplingUniforms(shader, textureUnit, settings);
}

void CascadedShadowMaps::UnbindShadowTextures(MapleGrove::uint8 textureUnit) const
{
    theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture(), textureUnit);
}

Matrix4 const& CascadedShadowMaps::GetLightView() const
{
    return mState->lightView;
}

Matrix4 const& CascadedShadowMaps::GetCascadeMatrix(int cascade) const
{
    // Out-of-range indices are clamped: -1 gives cascade 0 and 7 gives cascade 3.
    return mState->cascades[static_cast<size_t>(std::clamp(cascade, 0, kCascadeCount - 1))];
}

MapleGrove::uint8 CascadedShadowMaps::GetViewportCount() const
{
    return mState->viewportCount;
}

MapleGrove::Graphics::RenderTarget const& CascadedShadowMaps::GetAtlas() const
{
    return *mState->atlas;
}
} // namespace OrchidForge

namespace mgImplementation
{
std::set<std::string> GetEnabledExtensions()
{
    std::set<std::string> names;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        // Indices that return null are skipped.
        if (const GLubyte* name = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)))
        {
            names.insert(reinterpret_cast<char const*>(name));
        }
    }
    return names;
}

bool IsExtensionEnabled(std::string const& name)
{
    // The set is read once, on the first call, from the GL context that is current then; later
    // calls reuse it.
    static const std::set<std::string> extensions = GetEnabledExtensions();
    return extensions.count(name) != 0;
}
} // namespace mgImplementation
