#pragma once
// Sprite frames and sprites.
//
// A sprite frame is a rectangle cut out of a texture, stored twice: as pixels and as fractions of the texture's
// size. It copies the texture handle and takes no reference. A sprite is a graphic drawing one frame as a
// textured quad in its own frame from (0, 0) to the frame's size, optionally mirrored.

#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <string>

namespace MapleGrove::Graphics
{
class SpriteFrame
{
public:
    // Every number 0, on the invalid texture.
    SpriteFrame();

    // The whole texture; for the invalid handle a 64 x 64 placeholder on the invalid handle, without a report.
    static SpriteFrame CreateWith(TextureHandle const& texture);
    // A rectangle of the texture. Passing 0 as the width (or height) means: use the texture's whole width (height).
    static SpriteFrame CreateWith(TextureHandle const& texture, PixelSpace const& frameX, PixelSpace const& frameY,
                                  PixelSpace const& frameWidth, PixelSpace const& frameHeight);

    PixelSpace GetPixelLeft() const { return static_cast<PixelSpace>(mPixelLeft); }
    PixelSpace GetPixelTop() const { return static_cast<PixelSpace>(mPixelTop); }
    PixelSpace GetPixelWidth() const { return static_cast<PixelSpace>(mPixelWidth); }
    PixelSpace GetPixelHeight() const { return static_cast<PixelSpace>(mPixelHeight); }
    PixelSpace GetPixelRight() const { return static_cast<PixelSpace>(mPixelLeft + mPixelWidth); }
    PixelSpace GetPixelBottom() const { return static_cast<PixelSpace>(mPixelTop + mPixelHeight); }

    float GetTexelLeft() const { return mTexelLeft; }
    float GetTexelTop() const { return mTexelTop; }
    float GetTexelWidth() const { return mTexelWidth; }
    float GetTexelHeight() const { return mTexelHeight; }
    float GetTexelRight() const { return mTexelLeft + mTexelWidth; }
    float GetTexelBottom() const { return mTexelTop + mTexelHeight; }

    TextureHandle const& GetTextureHandle() const { return mTexture; }

private:
    float mPixelLeft;
    float mPixelTop;
    float mPixelWidth;
    float mPixelHeight;
    float mTexelLeft;
    float mTexelTop;
    float mTexelWidth;
    float mTexelHeight;
    TextureHandle mTexture;
};

class Sprite : public Graphic
{
public:
    explicit Sprite(SpriteFrame const& frame);
    // Loads (or shares) the texture of the file; 0, 0, 0, 0 shows the whole image.
    Sprite(std::string const& textureFile, PixelSpace const& x, PixelSpace const& y, PixelSpace const& width,
           PixelSpace const& height);
    Sprite(TextureHandle const& texture, PixelSpace const& x, PixelSpace const& y, PixelSpace const& width,
           PixelSpace const& height);
    // The frame of a sprite of a registered sprite sheet (see the sprite manager); an empty frame when there is
    // no such sheet or sprite.
    Sprite(std::string const& sheetName, std::string const& spriteName);
    Sprite(Sprite const& other) = default;
    Sprite& operator=(Sprite const& other) = default;

    // The new frame is expected on the same texture; another texture is reported and stored all the same.
    void SetSpriteFrame(SpriteFrame const& frame);
    SpriteFrame const& GetSpriteFrame() const { return mFrame; }

    // Mirroring is done with these, never with negative scales.
    void SetFlippedHorizontally(bool flipped) { mFlippedHorizontally = flipped; }
    void SetFlippedVertically(bool flipped) { mFlippedVertically = flipped; }
    bool IsFlippedHorizontally() const { return mFlippedHorizontally; }
    bool IsFlippedVertically() const { return mFlippedVertically; }

    PixelSpace GetPixelWidth() const override { return mFrame.GetPixelWidth(); }
    PixelSpace GetPixelHeight() const override { return mFrame.GetPixelHeight(); }
    void OnRender() const override;

private:
    SpriteFrame mFrame;
    bool mFlippedHorizontally;
    bool mFlippedVertically;
};
} // namespace MapleGrove::Graphics
