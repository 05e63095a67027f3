#pragma once
// The sun's shadows: the camera's view range split into four cascades, an orthographic light projection fitted
// to each, the depth of the render queue drawn for all four into one 2 x 2 atlas, and the uniforms the lit
// programs read to look the atlas up.
//
// With the viewport-index extension the four cascades fill in one pass (each instance drawn once per cascade);
// without it, four passes run and the log says so once.

#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_light.hpp"

#include <array>
#include <memory>
#include <set>
#include <string>

namespace OrchidForge
{
struct ShadowSettings
{
    // Far end of the shadowed range, and the light projection's depth range.
    float distance = 500.0f;
    // Weight of the logarithmic split against the uniform one.
    float splitWeight = 0.756842f;
    // Quantises each cascade's scale and offset, so shadows do not shimmer as the camera moves.
    bool texelSnapping = true;
    // Texels per cascade side; the atlas is twice this on each side.
    MapleGrove::uint16 mapSize = 2048;
    MapleGrove::uint32 poissonSampleCount = 8;
    std::array<float, 4> poissonScales{1.391f, 1.005f, 0.963f, 1.0378f};
    std::array<float, 4> depthBiases{0.000137f, 0.000074f, 0.000305f, 0.001905f};
    std::array<float, 4> normalOffsets{0.035f, 0.05f, 0.05f, 0.05f};
    // All four cascades in one pass when the context allows it.
    bool singlePass = true;
    // The atlas has a colour texture besides its depth texture.
    bool colorAtlas = false;
};

// Every field equal: shadow maps made from either are alike.
bool operator==(ShadowSettings const& a, ShadowSettings const& b);

class CascadedShadowMaps
{
public:
    static constexpr int kCascadeCount = 4;

    explicit CascadedShadowMaps(ShadowSettings const& settings);
    virtual ~CascadedShadowMaps();
    CascadedShadowMaps(CascadedShadowMaps const&) = delete;
    CascadedShadowMaps& operator=(CascadedShadowMaps const&) = delete;

    // The light view and the four cascade matrices for this frame's camera.
    void InitializeCascadedShadowMaps(ShadowSettings const& settings, MapleGrove::Math::Matrix4 const& projection,
                                      MapleGrove::Math::Matrix4 const& view, Light const& sun);
    // The render queue's depth into the atlas.
    void RenderShadowTargets(ShadowSettings const& settings);
    // The shadow uniforms and the atlas's depth texture, for the bound program.
    void BindShadowTextures(MapleGrove::uint8 textureUnit, ShadowSettings const& settings) const;
    // Neutral shadow uniforms (identity matrices, the blank white texture) for the bound program.
    static void BindFalseShadowTextures(MapleGrove::uint8 textureUnit, ShadowSettings const& settings);
    void UnbindShadowTextures(MapleGrove::uint8 textureUnit) const;
    void DebugRender3D() const {}
    void DebugRender2D() const {}

    MapleGrove::Math::Matrix4 const& GetLightView() const;
    MapleGrove::Math::Matrix4 const& GetCascadeMatrix(int cascade) const;
    // 4 after a single-pass draw, else 1.
    MapleGrove::uint8 GetViewportCount() const;
    MapleGrove::Graphics::RenderTarget const& GetAtlas() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

// The three split distances between the four cascades.
std::array<float, 3> ComputeSplitDistances(ShadowSettings const& settings);
// The view-space depth range [near, far] of each cascade; each but the last overlaps the next by 0.5 %.
std::array<std::array<float, 2>, 4> ComputeCascadeRanges(ShadowSettings const& settings);
// Looks along the sun's direction from the origin; a sun straight overhead takes +z as its reference instead of
// +y, so the view stays valid.
MapleGrove::Math::Matrix4 ComputeLightView(MapleGrove::Math::Vector3 const& sunDirection);
// Mirrors x and scales depth by 1 / distance.
MapleGrove::Math::Matrix4 ComputeLightProjection(float distance);
// The point through the matrix, divided by the absolute value of the resulting w.
MapleGrove::Math::Vector3 PerspectiveMultiply(MapleGrove::Math::Vector3 const& point,
                                              MapleGrove::Math::Matrix4 const& matrix);
// The eight world-space corners of the camera's view between the depths, near four first.
std::array<MapleGrove::Math::Vector3, 8> FrustumCorners(MapleGrove::Math::Matrix4 const& projection,
                                                        MapleGrove::Math::Matrix4 const& inverseView, float nearDepth,
                                                        float farDepth);
// The corners' extremes in light view, each taken through the light projection.
void FrustumBounds(std::array<MapleGrove::Math::Vector3, 8> const& corners, MapleGrove::Math::Matrix4 const& lightView,
                   MapleGrove::Math::Matrix4 const& lightProjection, MapleGrove::Math::Vector3& minimum,
                   MapleGrove::Math::Vector3& maximum);
// The scale and offset that fit the bounds to the cascade, snapped to texels when asked.
MapleGrove::Math::Matrix4 FrustumCrop(MapleGrove::Math::Vector3 const& minimum,
                                      MapleGrove::Math::Vector3 const& maximum, ShadowSettings const& settings);
} // namespace OrchidForge

namespace mgImplementation
{
// The context's extension names.
std::set<std::string> GetEnabledExtensions();
// Whether the context offers the extension; the set is read once and kept for the program's life.
bool IsExtensionEnabled(std::string const& name);
} // namespace mgImplementation
