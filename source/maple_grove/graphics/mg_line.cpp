/*
 * Untextured coloured lines. LineContainer bakes its current colour, in ABGR byte order, into each
 * vertex as it is added, and draws the vertices with the blank texture as separate segments or as
 * one strip. Line keeps its two end points and rebuilds both vertices whenever either point is
 * set.
 */
#include "maple_grove/graphics/mg_line.hpp"

#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

namespace MapleGrove::Graphics
{
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

LineContainer::LineContainer() : mPrimitiveType(Renderer::kLines) {}

LineContainer::LineContainer(LineContainer const& other) : Graphic(other), mPrimitiveType(other.mPrimitiveType) {}

void LineContainer::AddVertex(Vector2 const& position)
{
    // The colour is fixed into the vertex now; a later SetColor recolours the existing vertices.
    mVertices.push_back(MakeVertex2D(position, mColor.GetColorABGR()));
}

void LineContainer::ClearVertices()
{
    mVertices.clear();
}

void LineContainer::SetAsLines()
{
    mPrimitiveType = Renderer::kLines;
}

void LineContainer::SetAsLineStrip()
{
    mPrimitiveType = Renderer::kLineStrip;
}

void LineContainer::SetColor(Color const& color)
{
    // Recolours the vertices already held, then stores the colour so that later AddVertex calls
    // use it too.
    SetVertexColors(mVertices, color.GetColorABGR());
    Graphic::SetColor(color);
}

void LineContainer::OnRender() const
{
    // With fewer than two vertices no segment can form, so a single vertex is skipped silently.
    if (mVertices.size() < 2)
    {
        return;
    }
    // Binds the blank texture so the draw does not pick up whatever texture was bound last.
    theTextureManager.BindTexture(mgImplementation::mgiBlankTextureHandle);
    Renderer::Render(mPrimitiveType, mVertices.data(), mVertices.size());
}

Line::Line(Vector2 const& startPosition, Vector2 const& finalPosition, Color const& color)
    : mStartPosition(startPosition), mFinalPosition(finalPosition)
{
    // Stores the colour first, so that RebuildVertices bakes it into both new vertices.
    SetColor(color);
    RebuildVertices();
}

Line::Line(Line const& other)
    : LineContainer(other), mStartPosition(other.mStartPosition), mFinalPosition(other.mFinalPosition)
{
}

void Line::SetStartPosition(Vector2 const& position)
{
    mStartPosition = position;
    RebuildVertices();
}

void Line::SetFinalPosition(Vector2 const& position)
{
    mFinalPosition = position;
    RebuildVertices();
}

void Line::RebuildVertices()
{
    // Clearing first keeps exactly two vertices, start then final, however often a point changes.
    ClearVertices();
    AddVertex(mStartPosition);
    AddVertex(mFinalPosition);
}
} // namespace MapleGrove::Graphics
