#pragma once
// Untextured shapes of coloured 2D vertices: a polygon of one primitive type, its outlined variant (a fill with
// a line loop drawn on top), and ready-made boxes and circles. The ready-made shapes put their vertices between
// (0, 0) and their width and height (a circle is centred at (radius, radius)); the position given to them is
// therefore where their top-left corner goes, as long as the origin is left at (0, 0).

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

#include <vector>

namespace MapleGrove::Graphics
{
// Writes a packed vertex colour (ABGR: red in the low byte) into the vertex's colour bytes.
void SetVertexColor(mgImplementation::Renderer::Vertex2D& vertex, uint32 colorABGR);
// Recolours every vertex of a shape or line.
void SetVertexColors(std::vector<mgImplementation::Renderer::Vertex2D>& vertices, uint32 colorABGR);
// The packed vertex colour of the vertex's colour bytes.
uint32 GetVertexColor(mgImplementation::Renderer::Vertex2D const& vertex);
// An untextured vertex: u and v are 0.
mgImplementation::Renderer::Vertex2D MakeVertex2D(MapleGrove::Math::Vector2 const& position, uint32 colorABGR);

class PolygonShape : public Graphic
{
public:
    PolygonShape();
    PolygonShape(PolygonShape const& other) = default;
    PolygonShape& operator=(PolygonShape const& other) = default;

    // Rewrites the colour of every vertex, then the graphic's.
    void SetColor(Color const& color) override;
    // The bounds of the vertices; 0 without vertices.
    PixelSpace GetPixelWidth() const override;
    PixelSpace GetPixelHeight() const override;
    // Checks the vertex count against the primitive type and draws every vertex in one call.
    void OnRender() const override;

    virtual void ClearVertices();
    // In the graphic's current colour; widens the bounds.
    virtual void AddVertex(MapleGrove::Math::Vector2 const& position);

    std::vector<mgImplementation::Renderer::Vertex2D> const& GetVertices() const { return mVertices; }
    mgImplementation::Renderer::PrimitiveType GetPrimitiveType() const { return mPrimitiveType; }

protected:
    friend class OutlinedPolygonShape;

    std::vector<mgImplementation::Renderer::Vertex2D> mVertices;
    mgImplementation::Renderer::PrimitiveType mPrimitiveType;
    float mMinimumX;
    float mMinimumY;
    float mMaximumX;
    float mMaximumY;
};

// The inherited polygon is the fill; the outline is a line loop drawn on top within the same transform.
class OutlinedPolygonShape : public PolygonShape
{
public:
    OutlinedPolygonShape();
    OutlinedPolygonShape(OutlinedPolygonShape const& other) = default;
    OutlinedPolygonShape& operator=(OutlinedPolygonShape const& other) = default;

    void SetFillColor(Color const& color);
    void SetOutlineColor(Color const& color);
    // The fill only.
    void SetColor(Color const& color) override;
    void OnRender() const override;
    void ClearVertices() override;
    // A fill vertex.
    void AddVertex(MapleGrove::Math::Vector2 const& position) override;
    void AddShapeVertex(MapleGrove::Math::Vector2 const& position);
    void AddOutlineVertex(MapleGrove::Math::Vector2 const& position);
    // The outline first, then the fill.
    void AddShapeAndOutlineVertex(MapleGrove::Math::Vector2 const& position);

    PolygonShape const& GetOutline() const { return mOutline; }

private:
    PolygonShape mOutline;
};

class BoxShape : public PolygonShape
{
public:
    BoxShape(float width, float height, Color const& color, MapleGrove::Math::Vector2 const& position);
};

// A box of the window's size at the time of construction; it does not follow later resizes.
class FullScreenQuad : public BoxShape
{
public:
    explicit FullScreenQuad(Color const& color);
};

// A triangle fan of the centre and segments + 1 rim points, the last closing on the first.
class CircleShape : public PolygonShape
{
public:
    CircleShape(float radius, Color const& color, MapleGrove::Math::Vector2 const& position, int segments);
};

class OutlinedBoxShape : public OutlinedPolygonShape
{
public:
    OutlinedBoxShape(float width, float height, Color const& fillColor, Color const& outlineColor,
                     MapleGrove::Math::Vector2 const& position);
};

class OutlinedCircleShape : public OutlinedPolygonShape
{
public:
    OutlinedCircleShape(float radius, Color const& fillColor, Color const& outlineColor,
                        MapleGrove::Math::Vector2 const& position, int segments);
};
} // namespace MapleGrove::Graphics
