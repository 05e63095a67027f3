#pragma once
// A panel of any size built from nine sprites on one texture: the corners are drawn at their own size, the edges
// stretch in one direction and the centre in both (each image is scaled over its cell, never repeated). However
// large the panel, drawing it takes a single texture bind and a single draw of 54 vertices. Its vertices are
// always white, so the graphic's colour does not tint it.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <array>

namespace MapleGroveExpress::Graphics
{
class NineSlice : public MapleGrove::Graphics::Graphic
{
public:
    // The slices are numbered along each row from the left, top row first, so 4 is the centre and 8 the bottom right
    // corner. Reported: a size below the minimum, a column of unequal widths, a row of unequal heights.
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
