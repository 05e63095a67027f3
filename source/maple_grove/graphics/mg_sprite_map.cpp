/*
 * Cuts a texture into a grid of equal frames. The constructor reads the texture's size once and
 * only reports bad parameters, keeping them as given. Every later query recomputes the grid size
 * from the stored numbers through CountFitting. Indices run row by row and become a column and
 * row; CreateFrame turns those into pixel positions and checks them against the texture.
 * RenderSpritesByIndex draws a grid by building and rendering one temporary Sprite per cell.
 */
#include "maple_grove/graphics/mg_sprite_map.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace MapleGrove::Graphics
{
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;

namespace
{
// CreateFrame refuses frame positions above this before any frame is built.
constexpr uint64 kLargestFramePosition = 65534;

// Whole frames that fit from the offset to the texture's edge; none when the frame has no size or no room.
size_t CountFitting(PixelSpace textureSize, PixelSpace offset, PixelSpace frameSize)
{
    if (frameSize == 0 || offset >= textureSize)
    {
        return 0;
    }
    // A 100-pixel texture with offset 10 and 32-pixel frames holds (100 - 10) / 32 = 2 whole
    // frames; the 26 pixels left over are not counted.
    return static_cast<size_t>((textureSize - offset) / frameSize);
}
} // namespace

SpriteMap::SpriteMap(TextureHandle const& texture, PixelSpace const& frameWidth, PixelSpace const& frameHeight,
                     PixelSpace const& spacingX, PixelSpace const& spacingY, PixelSpace const& offsetX,
                     PixelSpace const& offsetY)
    : mTexture(texture), mTextureWidth(theTextureManager.GetTextureWidth(texture)),
      mTextureHeight(theTextureManager.GetTextureHeight(texture)), mFrameWidth(frameWidth), mFrameHeight(frameHeight),
      mSpacingX(spacingX), mSpacingY(spacingY), mOffsetX(offsetX), mOffsetY(offsetY)
{
    // Each check only reports, and the map keeps the given numbers, so later queries must cope
    // with a frame that does not fit.
    TriggerErrorIf(!texture.IsValid(), __FILE__, __LINE__,
                   "mgExternalError: Expected parameter texture to be a valid texture.");
    TriggerErrorIf(mTextureWidth < frameWidth, __FILE__, __LINE__,
                   "mgExternalError: Expected texture width to be greater than frameWidth");
    TriggerErrorIf(mTextureHeight < frameHeight, __FILE__, __LINE__,
                   "mgExternalError: Expected texture height to be greater than frameHeight");
    TriggerErrorIf(frameWidth < 1 || frameWidth > mTextureWidth, __FILE__, __LINE__,
                   "mgExternalError: Expected parameter frameWidth to be within range: (1 <= frameWidth <= "
                   "textureWidth).");
    TriggerErrorIf(frameHeight < 1 || frameHeight > mTextureHeight, __FILE__, __LINE__,
                   "mgExternalError: Expected parameter frameHeight to be within range: (1 <= frameHeight <= "
                   "textureHeight).");
    // The int casts let the room go negative instead of wrapping when the frame is wider than what
    // is left of the texture.
    TriggerErrorIf(int(offsetX) > int(mTextureWidth) - int(frameWidth), __FILE__, __LINE__,
                   "mgExternalError: Expected parameter offsetX to allow enough room for at least one column of "
                   "frames.");
    TriggerErrorIf(int(offsetY) > int(mTextureHeight) - int(frameHeight), __FILE__, __LINE__,
                   "mgExternalError: Expected parameter offsetY to allow enough room for at least one row of frames.");
    TriggerErrorIf(spacingX != 0, __FILE__, __LINE__,
                   "mgInternalError: Currently SpriteMap does not support spacing between the SpriteFrames.");
    TriggerErrorIf(spacingY != 0, __FILE__, __LINE__,
                   "mgInternalError: Currently SpriteMap does not support spacing between the SpriteFrames.");
    TriggerErrorIf(CountColumns() < 1, __FILE__, __LINE__,
                   "mgInternalError: Expected GetColumnCount() to return at least 1.");
    TriggerErrorIf(CountRows() < 1, __FILE__, __LINE__,
                   "mgInternalError: Expected GetRowCount() to return at least 1.");
    TriggerErrorIf(CountColumns() * CountRows() < 1, __FILE__, __LINE__,
                   "mgInternalError: Expected GetIndexCount() to return at least 1.");
}

bool SpriteMap::CheckTexture() const
{
    TriggerErrorIf(!mTexture.IsValid(), __FILE__, __LINE__,
                   "mgInternalError: Expected parameter texture to be a valid texture at this point.");
    // When this is false, callers give 0 counts or the empty frame.
    return mTexture.IsValid();
}

size_t SpriteMap::CountColumns() const
{
    return CountFitting(mTextureWidth, mOffsetX, mFrameWidth);
}

size_t SpriteMap::CountRows() const
{
    return CountFitting(mTextureHeight, mOffsetY, mFrameHeight);
}

size_t SpriteMap::GetColumnCount() const
{
    return CheckTexture() ? CountColumns() : 0;
}

size_t SpriteMap::GetRowCount() const
{
    return CheckTexture() ? CountRows() : 0;
}

size_t SpriteMap::GetIndexCount() const
{
    return CheckTexture() ? CountColumns() * CountRows() : 0;
}

SpriteFrame SpriteMap::GetSpriteFrameAtIndex(size_t const& index) const
{
    if (!CheckTexture())
    {
        return SpriteFrame();
    }
    const size_t columns = CountColumns();
    if (columns == 0)
    {
        // The map's frame does not fit its texture: there is no cell at all.
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected GetColumnCount() to return at least 1.");
        return SpriteFrame();
    }
    // With 3 columns, index 7 is column 7 % 3 = 1 of row 7 / 3 = 2.
    return CreateFrame(index % columns, index / columns);
}

// There is no texture check here; an invalid texture reaches SpriteFrame::CreateWith, which
// reports it.
SpriteFrame SpriteMap::GetSpriteFrameAtLocation(size_t const& column, size_t const& row) const
{
    return CreateFrame(column, row);
}

SpriteFrame SpriteMap::CreateFrame(size_t const& column, size_t const& row) const
{
    // Columns and rows beyond 65535 lie off any texture; limiting them keeps the products within 64 bits.
    const uint64 x = std::min<uint64>(column, 65536) * (uint64(mFrameWidth) + mSpacingX) + mOffsetX;
    const uint64 y = std::min<uint64>(row, 65536) * (uint64(mFrameHeight) + mSpacingY) + mOffsetY;
    // With 32-pixel frames and offset 4, column 2 starts at x = 2 * (32 + 0) + 4 = 68. A column
    // far enough out to pass 65534 is refused here.
    if (x > kLargestFramePosition)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected frameX value to fall within PixelSpace range.");
        return SpriteFrame();
    }
    if (y > kLargestFramePosition)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected frameY value to fall within PixelSpace range.");
        return SpriteFrame();
    }
    // The frame's creation reports a cell off the texture; such a cell gives the empty frame.
    const SpriteFrame frame = SpriteFrame::CreateWith(mTexture, static_cast<PixelSpace>(x), static_cast<PixelSpace>(y),
                                                      mFrameWidth, mFrameHeight);
    // The 64-bit sums cannot wrap. On a 100-wide texture with offset 4, column 3 gives x = 100,
    // and 100 + 32 > 100, so the cell is off the texture.
    if (mFrameWidth == 0 || mFrameHeight == 0 || x + mFrameWidth > mTextureWidth || y + mFrameHeight > mTextureHeight)
    {
        return SpriteFrame();
    }
    return frame;
}

void SpriteMap::RenderSpritesByIndex(PixelSpace const* indices, size_t const& columns, size_t const& rows,
                                     MapleGrove::Math::Vector2 const& position) const
{
    if (!CheckTexture() || indices == nullptr)
    {
        return;
    }
    // The cell count is computed once for the whole grid. An index at or above it, or any index in
    // a map with no cells, leaves that cell empty without a report.
    const size_t indexCount = CountColumns() * CountRows();
    for (size_t row = 0; row < rows; ++row)
    {
        for (size_t column = 0; column < columns; ++column)
        {
            // The array must hold rows * columns indices, read row by row. The row stride is the
            // columns argument, not the map's own column count.
            const PixelSpace index = indices[row * columns + column];
            if (index >= indexCount)
            {
                continue;
            }
            Sprite sprite(GetSpriteFrameAtIndex(index));
            // Cells are placed by frame size alone, with no offset or spacing. At position (10,
            // 20) with 32 x 16 frames, column 2 of row 1 lands at (74, 36).
            sprite.SetPosition(position.x + static_cast<float>(mFrameWidth) * column,
                               position.y + static_cast<float>(mFrameHeight) * row);
            sprite.Render();
        }
    }
}
} // namespace MapleGrove::Graphics
