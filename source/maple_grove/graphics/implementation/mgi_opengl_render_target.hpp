#pragma once
// The GL side of render targets.

#include "maple_grove/graphics/mg_render_target.hpp"

namespace mgImplementation
{
MapleGrove::uint32 MaximumRenderBufferSize();
// The target's framebuffer with a viewport of its size, cleared to white with alpha 0 and depth 1 unless told not.
void BindTargetFrameBuffer(RenderTargetData const& data, bool clear = true);
void BindScreenFrameBuffer(MapleGrove::Graphics::PixelSpace width, MapleGrove::Graphics::PixelSpace height);
// Onto the window of the given height, over the rectangle of width x height at its top-left corner.
void CopyTargetColorToScreen(RenderTargetData const& data, MapleGrove::Graphics::PixelSpace windowHeight,
                             MapleGrove::Graphics::PixelSpace width, MapleGrove::Graphics::PixelSpace height);
// Reads the bound framebuffer into the kept pixels: RGBA bytes and 16-bit depth values.
void ReadTargetPixels(RenderTargetData& data, bool color, bool depth);
} // namespace mgImplementation
