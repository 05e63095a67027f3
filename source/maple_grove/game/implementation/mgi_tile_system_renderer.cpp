/*
 * Collects tile quads into one vertex batch per texture slot, so drawing needs one bind and one
 * draw per texture. Clear empties every batch, AddQuad appends six vertices to the batch of the
 * frame's texture, and Render walks the batches in map order.
 */
#include "maple_grove/game/implementation/mgi_tile_system_renderer.hpp"

#include "maple_grove/graphics/mg_texture_manager.hpp"

namespace mgImplementation
{
namespace
{
Renderer::Vertex2D WhiteVertex(float x, float y, float u, float v)
{
    // The color is full white at full alpha, so only the frame's texel coordinates set what is
    // drawn.
    return Renderer::Vertex2D{x, y, 255, 255, 255, 255, u, v};
}
} // namespace

void TileSystemRenderer::Clear()
{
    mBatches.clear();
}

void TileSystemRenderer::AddQuad(MapleGrove::Graphics::SpriteFrame const& frame,
                                 MapleGrove::Math::Vector2 const& topLeft)
{
    // The size comes from the frame. For example, a 16 by 16 frame at (32, 48) ends at (48, 64).
    AddQuad(frame, topLeft,
            MapleGrove::Math::Vector2(topLeft.x + frame.GetPixelWidth(), topLeft.y + frame.GetPixelHeight()));
}

void TileSystemRenderer::AddQuad(MapleGrove::Graphics::SpriteFrame const& frame,
                                 MapleGrove::Math::Vector2 const& topLeft, MapleGrove::Math::Vector2 const& bottomRight)
{
    // The map's operator[] creates an empty batch the first time a slot is seen. Frames on the
    // same slot share one batch.
    Batch& batch = mBatches[frame.GetTextureHandle().GetSlotIndex()];
    batch.texture = frame.GetTextureHandle();
    const float left = topLeft.x;
    const float top = topLeft.y;
    const float right = bottomRight.x;
    const float bottom = bottomRight.y;
    const float texelLeft = frame.GetTexelLeft();
    const float texelTop = frame.GetTexelTop();
    const float texelRight = frame.GetTexelRight();
    const float texelBottom = frame.GetTexelBottom();
    // The quad is drawn as two triangles with no index buffer. The first is bottom-left, top-left,
    // bottom-right; the second is top-left, top-right, bottom-right.
    batch.vertices.push_back(WhiteVertex(left, bottom, texelLeft, texelBottom));
    batch.vertices.push_back(WhiteVertex(left, top, texelLeft, texelTop));
    batch.vertices.push_back(WhiteVertex(right, bottom, texelRight, texelBottom));
    batch.vertices.push_back(WhiteVertex(left, top, texelLeft, texelTop));
    batch.vertices.push_back(WhiteVertex(right, top, texelRight, texelTop));
    batch.vertices.push_back(WhiteVertex(right, bottom, texelRight, texelBottom));
}

void TileSystemRenderer::Render() const
{
    for (auto const& entry : mBatches)
    {
        // The bind must come before the draw so the triangles sample this batch's texture.
        MapleGrove::Graphics::theTextureManager.BindTexture(entry.second.texture);
        Renderer::Render(Renderer::kTriangles, entry.second.vertices.data(), entry.second.vertices.size());
    }
}
} // namespace mgImplementation
