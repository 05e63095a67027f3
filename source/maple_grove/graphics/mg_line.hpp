#pragma once
// Untextured coloured lines: a container of vertices drawn as separate segments or as one strip, and a line of
// exactly one segment. Unlike shapes they never report a short vertex list; it simply draws nothing.

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

#include <vector>

namespace MapleGrove::Graphics
{
class LineContainer : public Graphic
{
public:
    LineContainer();
    // Copies the graphic state and the primitive type: the copy starts without vertices.
    LineContainer(LineContainer const& other);
    LineContainer& operator=(LineContainer const& other) = delete;

    // In the graphic's current colour.
    void AddVertex(MapleGrove::Math::Vector2 const& position);
    void ClearVertices();
    // Vertices 0-1, 2-3, ... are separate segments.
    void SetAsLines();
    // Each vertex joins the previous one.
    void SetAsLineStrip();

    void SetColor(Color const& color) override;
    void OnRender() const override;

    std::vector<mgImplementation::Renderer::Vertex2D> const& GetVertices() const { return mVertices; }
    mgImplementation::Renderer::PrimitiveType GetPrimitiveType() const { return mPrimitiveType; }

private:
    std::vector<mgImplementation::Renderer::Vertex2D> mVertices;
    mgImplementation::Renderer::PrimitiveType mPrimitiveType;
};

class Line : public LineContainer
{
public:
    Line(MapleGrove::Math::Vector2 const& startPosition, MapleGrove::Math::Vector2 const& finalPosition,
         Color const& color);
    // Copies both points but no vertices: the copy draws once either point is set.
    Line(Line const& other);

    // Stores the point and rebuilds both vertices in the graphic's current colour.
    void SetStartPosition(MapleGrove::Math::Vector2 const& position);
    void SetFinalPosition(MapleGrove::Math::Vector2 const& position);

private:
    void RebuildVertices();

    MapleGrove::Math::Vector2 mStartPosition;
    MapleGrove::Math::Vector2 mFinalPosition;
};
} // namespace MapleGrove::Graphics
