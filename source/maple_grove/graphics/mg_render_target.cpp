#include "maple_grove/graphics/mg_render_target.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_render_target.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <algorithm>

namespace
{
using MapleGrove::Core::Error::TriggerErrorIf;
using mgImplementation::TargetHasColor;
using mgImplementation::TargetHasDepth;

// Whether the kept pixels cover every texture of the target, so an upload has something to upload.
bool HasKeptPixels(mgImplementation::RenderTargetData const& data)
{
    return (!TargetHasColor(data.type) || !data.colorPixels.empty()) &&
           (!TargetHasDepth(data.type) || !data.depthPixels.empty());
}

void FreePixels(mgImplementation::RenderTargetData& data)
{
    std::vector<MapleGrove::uint8>().swap(data.colorPixels);
    std::vector<MapleGrove::uint16>().swap(data.depthPixels);
}

// Drawing with premultiplied blending leaves premultiplied pixels, so what is read back is stored as it is:
// multiplying by alpha once more would darken every translucent pixel. Only the clear colour, white with alpha 0,
// is no premultiplied colour; no channel may exceed the alpha, which makes it transparent black like every
// transparent texel of a loaded image.
void ClampColorToAlpha(std::vector<MapleGrove::uint8>& rgba)
{
    for (size_t pixel = 0; pixel + 3 < rgba.size(); pixel += 4)
    {
        const MapleGrove::uint8 alpha = rgba[pixel + 3];
        for (size_t channel = 0; channel < 3; ++channel)
        {
            rgba[pixel + channel] = std::min(rgba[pixel + channel], alpha);
        }
    }
}
} // namespace

namespace mgImplementation
{
std::vector<RenderTargetData*> mgiRenderTargets;

void RegisterRenderTarget(RenderTargetData* data)
{
    mgiRenderTargets.push_back(data);
}

void UnregisterRenderTarget(RenderTargetData* data)
{
    mgiRenderTargets.erase(std::remove(mgiRenderTargets.begin(), mgiRenderTargets.end(), data), mgiRenderTargets.end());
}
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
using namespace mgImplementation;

RenderTarget::RenderTarget(PixelSpace const& width, PixelSpace const& height, TargetType const& type)
    : mData(new RenderTargetData())
{
    mData->owner = this;
    mData->width = width;
    mData->height = height;
    mData->type = type;
    if (Renderer::mgiIsRendererAvailable)
    {
        const uint32 maximum = MaximumRenderBufferSize();
        TriggerErrorIf(width >= maximum, __FILE__, __LINE__,
                       "mgExternalError: Expected width to be less than max render buffer size.");
        TriggerErrorIf(height >= maximum, __FILE__, __LINE__,
                       "mgExternalError: Expected height to be less than max render buffer size.");
    }
    RegisterRenderTarget(mData);
    CreateRenderTarget(*mData);
}

// 2D drawing that waits belongs to the framebuffer bound until now, so it is drawn before any change here.
RenderTarget::~RenderTarget()
{
    mgImplementation::Renderer::Flush();
    DestroyRenderTarget(*mData);
    UnregisterRenderTarget(mData);
    delete mData;
}

void RenderTarget::BindRenderTarget() const
{
    mgImplementation::Renderer::Flush();
    BindTargetFrameBuffer(*mData);
}

void RenderTarget::BindRenderTargetKeepingContents() const
{
    mgImplementation::Renderer::Flush();
    BindTargetFrameBuffer(*mData, false);
}

void RenderTarget::CopyColorToScreen(PixelSpace width, PixelSpace height) const
{
    // 2D drawing that waits goes under the copy, as it was asked for first.
    mgImplementation::Renderer::Flush();
    CopyTargetColorToScreen(*mData, ScreenHeight(), width, height);
}

void RenderTarget::UnbindRenderTarget() const
{
    mgImplementation::Renderer::Flush();
    RenderTargetData& data = *mData;
    if (data.keepPixelData)
    {
        // Depth as 16-bit values, the precision the depth texture has.
        ReadTargetPixels(data, TargetHasColor(data.type), TargetHasDepth(data.type));
        if (TargetHasColor(data.type))
        {
            ClampColorToAlpha(data.colorPixels);
            LoadDataIntoTexture(data);
        }
    }
    else
    {
        for (TextureHandle const& texture : {data.colorTexture, data.depthTexture})
        {
            if (texture.IsValid())
            {
                theTextureManager.BindTexture(texture, 0);
                SetupMipmappingOnBoundTexture(data.mipmap);
            }
        }
        theTextureManager.BindTexture(InvalidTexture(), 0);
    }

    BindScreenFrameBuffer(ScreenWidth(), ScreenHeight());
    if (!data.keepPixelData)
    {
        FreePixels(data);
    }
}

void RenderTarget::ManagePixelData(bool keep)
{
    mData->keepPixelData = keep;
    if (!keep)
    {
        FreePixels(*mData);
    }
}

void RenderTarget::SetMipmap(bool mipmap)
{
    mData->mipmap = mipmap;
}

bool RenderTarget::IsTextureValid() const
{
    if (TargetHasColor(mData->type) && !mData->colorPixelsLoaded)
    {
        return false;
    }
    if (TargetHasDepth(mData->type))
    {
        return mData->depthPixelsLoaded;
    }
    return true;
}

TextureHandle RenderTarget::GetTextureHandle() const
{
    return mData->colorTexture;
}

TextureHandle RenderTarget::GetDepthTextureHandle() const
{
    return mData->depthTexture;
}

PixelSpace RenderTarget::GetWidth() const
{
    return mData->width;
}

PixelSpace RenderTarget::GetHeight() const
{
    return mData->height;
}

float RenderTarget::GetAspectRatio() const
{
    return static_cast<float>(mData->width) / static_cast<float>(mData->height);
}

void RenderTarget::CreateGraphicsContext()
{
    for (RenderTargetData* data : mgiRenderTargets)
    {
        CreateRenderTarget(*data);
        // A target that keeps pixels but never finished a draw has nothing to put back yet; that is no error.
        if (data->keepPixelData && HasKeptPixels(*data))
        {
            LoadDataIntoTexture(*data);
        }
    }
}

void RenderTarget::DestroyGraphicsContext()
{
    for (RenderTargetData* data : mgiRenderTargets)
    {
        MapleGrove::Core::Debug::Log("Destroying RenderTarget texture: %d\n",
                                     static_cast<int>(data->colorTexture.GetSlotIndex()));
        DestroyRenderTarget(*data);
    }
}
} // namespace MapleGrove::Graphics
