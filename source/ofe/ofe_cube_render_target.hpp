#pragma once
// Off-screen rendering into cube maps: a colour cube, a depth cube or both, as the target type asks, filled face
// by face (faces 0 to 5 in GL order: +X, -X, +Y, -Y, +Z, -Z). The 3D scene renders its environment maps into
// these and the lit programs sample the colour cube. A target is valid once one bind-unbind cycle has completed
// since its GL objects were made; losing the context makes it invalid again, which makes the scene draw it again.
//
// GL objects are made only while the renderer is available; a target made without a context makes them at its
// first bind, or when the context is rebuilt.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace OrchidForge
{
class CubeRenderTarget;
} // namespace OrchidForge

namespace ofeImplementation
{
struct CubeRenderTargetData
{
    OrchidForge::CubeRenderTarget* owner = nullptr;
    std::unique_ptr<MapleGrove::uint8[]> pixelBuffer;
    MapleGrove::uint16 size = 0;
    // 0 a colour cube only, 1 a depth cube only, 2 both.
    MapleGrove::Graphics::TargetType type = MapleGrove::Graphics::kColorTarget;
    MapleGrove::uint32 renderBuffer = 0;
    MapleGrove::uint32 frameBuffer = 0;
    MapleGrove::uint32 colorTexture = 0;
    MapleGrove::uint32 depthTexture = 0;
    bool created = false;
    bool textureValid = false;
    bool bound = false;
    bool keepPixelData = false;
};

extern std::vector<CubeRenderTargetData*> theRenderTargets;

void RegisterRenderTarget(CubeRenderTargetData* data);
void UnregisterRenderTarget(CubeRenderTargetData* data);
void CreateRenderTarget(CubeRenderTargetData& data);
void DestroyRenderTarget(CubeRenderTargetData& data);
void LoadDataIntoTexture(CubeRenderTargetData& data);
} // namespace ofeImplementation

namespace OrchidForge
{
class CubeRenderTarget : public MapleGrove::Core::Noncopyable
{
public:
    // A size above the context's largest renderbuffer is reported.
    CubeRenderTarget(MapleGrove::uint16 const& size, MapleGrove::Graphics::TargetType const& type);
    ~CubeRenderTarget();

    static void CreateGraphicsContext();
    static void DestroyGraphicsContext();

    // Draws go to the target: viewport of its size, cleared to white with alpha 0 and depth 1.
    void BindRenderTarget() const;
    // Draws go to one face (not cleared); needs BindRenderTarget first.
    void BindCubeFaceRenderTarget(size_t face) const;
    // Makes the colour mipmaps, returns to the screen with the full-window viewport and marks the target valid.
    void UnbindRenderTarget() const;

    void ManagePixelData(bool keep);
    bool IsTextureValid() const;
    // Binds the cube texture (or nothing, when bind is false) on the unit, directly, without the texture
    // manager; unit 0 is left active.
    void BindCubeMapColorTexture(bool bind, MapleGrove::uint8 textureUnit) const;
    void BindCubeMapDepthTexture(bool bind, MapleGrove::uint8 textureUnit) const;

    MapleGrove::uint16 GetWidth() const;
    MapleGrove::uint16 GetHeight() const;
    float GetAspectRatio() const { return 1.0f; }
    // The GL names, for reading an image back.
    MapleGrove::uint32 GetColorTextureName() const;
    MapleGrove::uint32 GetDepthTextureName() const;

private:
    std::unique_ptr<ofeImplementation::CubeRenderTargetData> mData;
};
} // namespace OrchidForge
