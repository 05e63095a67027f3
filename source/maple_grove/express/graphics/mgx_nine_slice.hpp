#pragma once
// A resizable panel drawn from nine sprites of one texture: the four corners keep their size, the edges stretch
// along one axis and the centre along both. Each slice's image is stretched over its cell, not tiled. The panel
// draws in one call of 54 vertices with one texture bind, whatever its size; its vertex colour is fixed white,
// so the graphic's colour does not tint it.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <array>

namespace MapleGroveExpress::Graphics
{
class NineSlice : public MapleGrove::Graphics::Graphic
{
public:
    // Slices in row-major order: 0 top left, 1 top, 2 top right, 3 left, 4 centre, 5 right, 6 bottom left,
    // 7 bottom, 8 bottom right. A size below the minimum and columns or rows of unequal slices are reported.
    NineSlice(std::array<MapleGrove::Graphics::Sprite, 9> slices, MapleGrove::uint16 width, MapleGrove::uint16 height);
    ~NineSlice() override = default;

    // The widths of the top three slices, and the heights of the left three.
    MapleGrove::uint16 MinimumWidth() const;
    MapleGrove::uint16 MinimumHeight() const;

    MapleGrove::Graphics::PixelSpace GetPixelWidth() const override { return mWidth; }
    MapleGrove::Graphics::PixelSpace GetPixelHeight() const override { return mHeight; }
    void OnRender() const override;

private:
    std::array<MapleGrove::Graphics::Sprite, 9> mSlices;
    MapleGrove::uint16 mWidth;
    MapleGrove::uint16 mHeight;
};
} // namespace MapleGroveExpress::Graphics
