/*
 * Builds sprite frames from a rectangle of a texture and draws sprites as one textured quad. A
 * frame's texel numbers are its pixel numbers divided by the texture size. That size is looked up
 * through a one-entry cache shared by every frame creation in the program. A Sprite stores only a
 * frame and two mirror flags; OnRender binds the frame's texture and passes the quad to the
 * renderer, with texture coordinates swapped for each flip.
 */
#include "maple_grove/graphics/mg_sprite.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <utility>

namespace
{
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::TextureHandle;

// Frames are made in bursts on one texture, so the size of the last texture asked about is kept. Handles carry
// the serial of their texture, so a released slot reused by another texture never hits the old entry.
struct TextureSizeCache
{
    TextureHandle texture;
    PixelSpace width = 0;
    PixelSpace height = 0;
};
TextureSizeCache theTextureSizeCache;

void LookUpTextureSize(TextureHandle const& texture, PixelSpace& width, PixelSpace& height)
{
    // Only a handle that differs from the cached one costs two texture-manager queries; repeating
    // the same handle returns the stored size.
    if (!(texture == theTextureSizeCache.texture))
    {
        theTextureSizeCache.texture = texture;
        theTextureSizeCache.width = MapleGrove::Graphics::theTextureManager.GetTextureWidth(texture);
        theTextureSizeCache.height = MapleGrove::Graphics::theTextureManager.GetTextureHeight(texture);
    }
    width = theTextureSizeCache.width;
    height = theTextureSizeCache.height;
}

float DivideOrZero(float value, PixelSpace size)
{
    // A texture of size 0 gives texel coordinates of 0 instead of an infinite or undefined
    // division.
    return size == 0 ? 0.0f : value / static_cast<float>(size);
}
} // namespace

namespace MapleGrove::Graphics
{
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;

SpriteFrame::SpriteFrame()
    : mPixelLeft(0.0f), mPixelTop(0.0f), mPixelWidth(0.0f), mPixelHeight(0.0f), mTexelLeft(0.0f), mTexelTop(0.0f),
      mTexelWidth(0.0f), mTexelHeight(0.0f)
{
}

SpriteFrame SpriteFrame::CreateWith(TextureHandle const& texture)
{
    // The placeholder keeps the default handle and maps its 64 x 64 quad to the full 0..1 texel
    // range.
    if (!texture.IsValid())
    {
        SpriteFrame placeholder;
        placeholder.mPixelWidth = 64.0f;
        placeholder.mPixelHeight = 64.0f;
        placeholder.mTexelWidth = 1.0f;
        placeholder.mTexelHeight = 1.0f;
        return placeholder;
    }
    PixelSpace width = 0;
    PixelSpace height = 0;
    LookUpTextureSize(texture, width, height);
    // The size is passed explicitly, so the rectangle overload looks it up again and hits the
    // cache.
    return CreateWith(texture, 0, 0, width, height);
}

SpriteFrame SpriteFrame::CreateWith(TextureHandle const& texture, PixelSpace const& frameX, PixelSpace const& frameY,
                                    PixelSpace const& frameWidth, PixelSpace const& frameHeight)
{
    if (!texture.IsValid())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected texture handle to be valid when creating SpriteFrame.");
        return SpriteFrame();
    }

    PixelSpace textureWidth = 0;
    PixelSpace textureHeight = 0;
    LookUpTextureSize(texture, textureWidth, textureHeight);

    const PixelSpace width = frameWidth == 0 ? textureWidth : frameWidth;
    const PixelSpace height = frameHeight == 0 ? textureHeight : frameHeight;

    // These checks only report; the frame below is built from the same numbers either way. The int
    // casts let the room left go negative: on a 256-wide texture, a 64-wide frame at x 200 leaves
    // 192 < 200 and is reported.
    TriggerErrorIf(width > textureWidth, __FILE__, __LINE__,
                   "mgExternalError: Expected frameWidth to be less than or equal to textureWidth");
    TriggerErrorIf(height > textureHeight, __FILE__, __LINE__,
                   "mgExternalError: Expected frameHeight to be less than or equal to textureHeight");
    TriggerErrorIf(int(textureWidth) - int(width) < int(frameX), __FILE__, __LINE__,
                   "mgExternalError: Expected frameX location to allow frame (width) to fit on texture.");
    TriggerErrorIf(int(textureHeight) - int(height) < int(frameY), __FILE__, __LINE__,
                   "mgExternalError: Expected frameY location to allow frame (height) to fit on texture.");

    SpriteFrame frame;
    frame.mTexture = texture;
    frame.mPixelLeft = static_cast<float>(frameX);
    frame.mPixelTop = static_cast<float>(frameY);
    frame.mPixelWidth = static_cast<float>(width);
    frame.mPixelHeight = static_cast<float>(height);
    // On a 256 x 128 texture, a 32 x 32 frame at (64, 32) gets texel left 0.25, top 0.25, width
    // 0.125 and height 0.25, so its right edge is 0.375.
    frame.mTexelLeft = DivideOrZero(frame.mPixelLeft, textureWidth);
    frame.mTexelTop = DivideOrZero(frame.mPixelTop, textureHeight);
    frame.mTexelWidth = DivideOrZero(frame.mPixelWidth, textureWidth);
    frame.mTexelHeight = DivideOrZero(frame.mPixelHeight, textureHeight);
    return frame;
}

Sprite::Sprite(SpriteFrame const& frame) : mFrame(frame), mFlippedHorizontally(false), mFlippedVertically(false) {}

// If the texture manager gives an invalid handle, the rectangle overload reports it and the sprite
// gets the all-zero frame.
Sprite::Sprite(std::string const& textureFile, PixelSpace const& x, PixelSpace const& y, PixelSpace const& width,
               PixelSpace const& height)
    : Sprite(SpriteFrame::CreateWith(theTextureManager.CreateTextureFromFile(textureFile), x, y, width, height))
{
}

Sprite::Sprite(TextureHandle const& texture, PixelSpace const& x, PixelSpace const& y, PixelSpace const& width,
               PixelSpace const& height)
    : Sprite(SpriteFrame::CreateWith(texture, x, y, width, height))
{
}

void Sprite::SetSpriteFrame(SpriteFrame const& frame)
{
    TriggerErrorIf(!(frame.GetTextureHandle() == mFrame.GetTextureHandle()), __FILE__, __LINE__,
                   "mgError: Expected the new sprite frame to have the same texture handle.");
    mFrame = frame;
}

void Sprite::OnRender() const
{
    // RenderSprite takes no texture, so the texture bound here is the one drawn.
    theTextureManager.BindTexture(mFrame.GetTextureHandle());

    const float width = static_cast<float>(mFrame.GetPixelWidth());
    const float height = static_cast<float>(mFrame.GetPixelHeight());
    float leftU = mFrame.GetTexelLeft();
    float rightU = mFrame.GetTexelRight();
    float topV = mFrame.GetTexelTop();
    float bottomV = mFrame.GetTexelBottom();
    // The quad always spans (0, 0) to the frame size; mirroring only swaps texture coordinates, so
    // a flipped sprite keeps its place and size. With texel left 0.25 and right 0.375, a
    // horizontal flip puts 0.375 at the left edge.
    if (mFlippedHorizontally)
    {
        std::swap(leftU, rightU);
    }
    if (mFlippedVertically)
    {
        std::swap(topV, bottomV);
    }
    mgImplementation::Renderer::RenderSprite(MapleGrove::Math::Vector2(0.0f, 0.0f),
                                             MapleGrove::Math::Vector2(width, height), mColor.GetColorABGR(), leftU,
                                             topV, rightU, bottomV);
}
} // namespace MapleGrove::Graphics
