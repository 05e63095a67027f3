#pragma once
// A grid of equal frames on one texture, addressed by index (row by row) or by column and row. Tile sets and
// animations are cut from it. Frames lie edge to edge: the spacing fields exist but must be 0.
//
// A cell that does not lie on the texture is reported and gives an empty frame (no size, no texture), which
// draws nothing.

#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>

namespace MapleGrove::Graphics
{
class SpriteMap
{
public:
    SpriteMap(TextureHandle const& texture, PixelSpace const& frameWidth, PixelSpace const& frameHeight,
              PixelSpace const& spacingX, PixelSpace const& spacingY, PixelSpace const& offsetX,
              PixelSpace const& offsetY);
    SpriteMap(SpriteMap const& other) = default;
    SpriteMap& operator=(SpriteMap const& other) = default;
    virtual ~SpriteMap() = default;

    // 0 for a map whose frame does not fit its texture (reported at construction).
    size_t GetColumnCount() const;
    size_t GetRowCount() const;
    size_t GetIndexCount() const;

    SpriteFrame GetSpriteFrameAtIndex(size_t const& index) const;
    SpriteFrame GetSpriteFrameAtLocation(size_t const& column, size_t const& row) const;

    PixelSpace GetFrameWidth() const { return mFrameWidth; }
    PixelSpace GetFrameHeight() const { return mFrameHeight; }
    TextureHandle const& GetTextureHandle() const { return mTexture; }

    // Draws rows x columns cells from the index array (row by row) starting at the position; indices beyond the
    // map (65535, say) leave their cell empty.
    void RenderSpritesByIndex(PixelSpace const* indices, size_t const& columns, size_t const& rows,
                              MapleGrove::Math::Vector2 const& position) const;

private:
    // Reports an invalid texture; true when the map can answer.
    bool CheckTexture() const;
    size_t CountColumns() const;
    size_t CountRows() const;
    SpriteFrame CreateFrame(size_t const& column, size_t const& row) const;

    TextureHandle mTexture;
    PixelSpace mTextureWidth;
    PixelSpace mTextureHeight;
    PixelSpace mFrameWidth;
    PixelSpace mFrameHeight;
    PixelSpace mSpacingX;
    PixelSpace mSpacingY;
    PixelSpace mOffsetX;
    PixelSpace mOffsetY;
};
} // namespace MapleGrove::Graphics
