#pragma once
// Off-screen framebuffers of a fixed size whose colour and/or depth results land in texture-manager textures,
// so they can be drawn as sprites or bound by the 3D engine.
//
// A target can keep a copy of its pixels so its image survives a rebuild of the graphics context. Every live
// target is registered, so the application can delete and re-create all their GL objects around a context change;
// afterwards the textures have new handles, which holders ask for again.

#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <vector>

namespace mgImplementation
{
struct RenderTargetData;
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
enum TargetType : int32
{
    // A colour texture with a depth renderbuffer.
    kColorTarget = 0,
    // A depth texture only.
    kDepthTarget = 1,
    // A colour texture and a depth texture.
    kColorAndDepthTarget = 2,
};

class RenderTarget : public MapleGrove::Core::Noncopyable
{
public:
    RenderTarget(PixelSpace const& width, PixelSpace const& height, TargetType const& type);
    ~RenderTarget();

    // Draws go to the target from here: viewport of its size, cleared to white with alpha 0 and depth 1.
    void BindRenderTarget() const;
    // The same without the clear, for one who clears only what it drew before (the shadow atlas).
    void BindRenderTargetKeepingContents() const;
    // Back to the screen with the full-window viewport; kept pixels are read and uploaded, mipmaps made.
    void UnbindRenderTarget() const;

    // Copies the colour texture onto the window's framebuffer over (0, 0)-(width, height) in window pixels from
    // its top-left corner, stretched when the sizes differ: the pixels replace what is there, nothing is blended.
    // An opaque image is shown as a full-window sprite would show it, at the cost of a copy rather than of a quad.
    void CopyColorToScreen(PixelSpace width, PixelSpace height) const;

    // Keep a copy of the pixels across context rebuilds; false frees the copy at once.
    void ManagePixelData(bool keep);
    // Whether the textures get mipmaps after each unbind.
    void SetMipmap(bool mipmap);

    // True once the kept pixels of every texture of the type were uploaded.
    bool IsTextureValid() const;
    TextureHandle GetTextureHandle() const;
    TextureHandle GetDepthTextureHandle() const;
    PixelSpace GetWidth() const;
    PixelSpace GetHeight() const;
    float GetAspectRatio() const;

    // After the texture manager's, before the texts'.
    static void CreateGraphicsContext();
    // After the texts', before the texture manager's.
    static void DestroyGraphicsContext();

private:
    mgImplementation::RenderTargetData* mData;
};
} // namespace MapleGrove::Graphics

namespace mgImplementation
{
struct RenderTargetData
{
    MapleGrove::Graphics::RenderTarget* owner = nullptr;
    // RGBA bytes, premultiplied.
    std::vector<MapleGrove::uint8> colorPixels;
    // 16-bit depth values: the full precision of the depth texture.
    std::vector<MapleGrove::uint16> depthPixels;
    MapleGrove::Graphics::PixelSpace width = 0;
    MapleGrove::Graphics::PixelSpace height = 0;
    MapleGrove::Graphics::TargetType type = MapleGrove::Graphics::kColorTarget;
    MapleGrove::uint32 renderBuffer = 0;
    MapleGrove::uint32 frameBuffer = 0;
    MapleGrove::Graphics::TextureHandle colorTexture;
    MapleGrove::Graphics::TextureHandle depthTexture;
    bool colorPixelsLoaded = false;
    bool depthPixelsLoaded = false;
    bool keepPixelData = false;
    bool mipmap = false;
};

extern std::vector<RenderTargetData*> mgiRenderTargets;

inline bool TargetHasColor(MapleGrove::Graphics::TargetType type)
{
    return type == MapleGrove::Graphics::kColorTarget || type == MapleGrove::Graphics::kColorAndDepthTarget;
}

inline bool TargetHasDepth(MapleGrove::Graphics::TargetType type)
{
    return type == MapleGrove::Graphics::kDepthTarget || type == MapleGrove::Graphics::kColorAndDepthTarget;
}

void RegisterRenderTarget(RenderTargetData* data);
void UnregisterRenderTarget(RenderTargetData* data);
void CreateRenderTarget(RenderTargetData& data);
void DestroyRenderTarget(RenderTargetData& data);
void LoadDataIntoTexture(RenderTargetData& data);
void SetupMipmappingOnBoundTexture(bool mipmap);
} // namespace mgImplementation
