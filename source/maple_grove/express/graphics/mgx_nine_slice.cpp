/*
 * Implements the nine-slice panel declared in the header. The constructor checks the panel size
 * against the slices' summed edges, and checks that the slices line up in columns of equal width
 * and rows of equal height. OnRender takes the corner sizes from slices 0, 2 and 6 and gives the
 * middle column and row what is left of the panel. It emits two triangles per cell into a fixed
 * array and binds only slice 0's texture before the draw.
 */
#include "maple_grove/express/graphics/mgx_nine_slice.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <algorithm>
#include <utility>

namespace MapleGroveExpress::Graphics
{
using MapleGrove::uint16;
using MapleGrove::Core::Error::TriggerErrorIf;
using mgImplementation::Renderer::Vertex2D;

namespace
{
// 9 cells × 2 triangles × 3 vertices.
constexpr size_t kVertexCount = 54;

// Positions are in the panel's own pixel space, with (0,0) at its top left; u and v come from the
// slice's sprite frame.
void SetCorner(Vertex2D& vertex, float x, float y, float u, float v)
{
    vertex.x = x;
    vertex.y = y;
    vertex.red = vertex.green = vertex.blue = vertex.alpha = 0xFF;
    vertex.u = u;
    vertex.v = v;
}
} // namespace

NineSlice::NineSlice(std::array<MapleGrove::Graphics::Sprite, 9> slices, uint16 width, uint16 height)
    : mSlices(std::move(slices)), mWidth(width), mHeight(height)
{
    TriggerErrorIf(mWidth < MinimumWidth(), __FILE__, __LINE__,
                   "mgExternalError: Expected width to be at least the minimum value");
    TriggerErrorIf(mHeight < MinimumHeight(), __FILE__, __LINE__,
                   "mgExternalError: Expected height to be at least the minimum value");
    const auto widthOf = [this](int slice) { return mSlices[slice].GetPixelWidth(); };
    const auto heightOf = [this](int slice) { return mSlices[slice].GetPixelHeight(); };
    // Compares the top slice of each column with the two below it, so the columns are {0,3,6},
    // {1,4,7} and {2,5,8}.
    for (auto const& pair :
         {std::pair(0, 3), std::pair(0, 6), std::pair(1, 4), std::pair(1, 7), std::pair(2, 5), std::pair(2, 8)})
    {
        TriggerErrorIf(widthOf(pair.first) != widthOf(pair.second), __FILE__, __LINE__,
                       "mgExternalError: Expected each column width to be the same.");
    }
    // The same for rows: the first slice of each row against the other two, giving rows {0,1,2},
    // {3,4,5} and {6,7,8}.
    for (auto const& pair :
         {std::pair(0, 1), std::pair(0, 2), std::pair(3, 4), std::pair(3, 5), std::pair(6, 7), std::pair(6, 8)})
    {
        TriggerErrorIf(heightOf(pair.first) != heightOf(pair.second), __FILE__, __LINE__,
                       "mgExternalError: Expected each row height to be the same.");
    }
}

uint16 NineSlice::MinimumWidth() const
{
    // Example: corners 16 px wide and a top edge 32 px wide give a minimum width of 64.
    return static_cast<uint16>(mSlices[0].GetPixelWidth() + mSlices[1].GetPixelWidth() + mSlices[2].GetPixelWidth());
}

uint16 NineSlice::MinimumHeight() const
{
    return static_cast<uint16>(mSlices[0].GetPixelHeight() + mSlices[3].GetPixelHeight() + mSlices[6].GetPixelHeight());
}

void NineSlice::OnRender() const
{
    // A panel smaller than its corners (reported at construction) gets no middle instead of a wrapped one.
    const float c0 = mSlices[0].GetPixelWidth();
    const float c2 = mSlices[2].GetPixelWidth();
    // Example: width 100 with 16 px corners gives a middle of 68, so the column boundaries are 0,
    // 16, 84 and 100.
    const float c1 = std::max(0.0f, mWidth - c0 - c2);
    const float r0 = mSlices[0].GetPixelHeight();
    const float r2 = mSlices[6].GetPixelHeight();
    const float r1 = std::max(0.0f, mHeight - r0 - r2);
    // Boundaries of the three columns and three rows: cell (row, column) spans
    // lefts[column]..lefts[column + 1] and tops[row]..tops[row + 1].
    const float lefts[4] = {0.0f, c0, c0 + c1, c0 + c1 + c2};
    const float tops[4] = {0.0f, r0, r0 + r1, r0 + r1 + r2};

    std::array<Vertex2D, kVertexCount> vertices;
    size_t next = 0;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            MapleGrove::Graphics::SpriteFrame const& frame = mSlices[row * 3 + column].GetSpriteFrame();
            const float left = lefts[column];
            const float right = lefts[column + 1];
            const float top = tops[row];
            const float bottom = tops[row + 1];
            // Top-left, top-right, bottom-left, then bottom-left, top-right, bottom-right. The
            // texel corners follow the same order, so each slice's whole image is stretched over
            // its cell.
            SetCorner(vertices[next++], left, top, frame.GetTexelLeft(), frame.GetTexelTop());
            SetCorner(vertices[next++], right, top, frame.GetTexelRight(), frame.GetTexelTop());
            SetCorner(vertices[next++], left, bottom, frame.GetTexelLeft(), frame.GetTexelBottom());
            SetCorner(vertices[next++], left, bottom, frame.GetTexelLeft(), frame.GetTexelBottom());
            SetCorner(vertices[next++], right, top, frame.GetTexelRight(), frame.GetTexelTop());
            SetCorner(vertices[next++], right, bottom, frame.GetTexelRight(), frame.GetTexelBottom());
        }
    }
    // All nine slices are drawn with this one texture, so their frames must come from the texture
    // of slice 0.
    MapleGrove::Graphics::theTextureManager.BindTexture(mSlices[0].GetSpriteFrame().GetTextureHandle());
    mgImplementation::Renderer::Render(mgImplementation::Renderer::kTriangles, vertices.data(), vertices.size());
}
} // namespace MapleGroveExpress::Graphics
