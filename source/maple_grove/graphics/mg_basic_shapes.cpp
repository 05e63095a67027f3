/*
 * Builds and draws untextured shapes as lists of coloured vertices. Each added vertex takes the
 * graphic's colour at that moment and widens a running bounding box, which gives the shape's pixel
 * width and height. Rendering checks the vertex count against the primitive type, binds the blank
 * texture and sends every vertex in one call. The outlined variant keeps a second polygon, a line
 * loop, that it fills separately and draws after the fill. The box and circle constructors set
 * colours before adding vertices because each vertex copies its colour when added.
 */
#include "maple_grove/graphics/mg_basic_shapes.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

// The bounds start at plus and minus infinity so that the first AddVertex makes both the minimum
// and the maximum equal to that vertex's coordinates.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The rim of a circle in its own frame: segments + 1 points from angle 0 round to 2 pi. Without segments there
// is no rim (0 / 0 would give no point at all), so the shape is reported when drawn.
template <typename AddPoint> void ForEachRimPoint(float radius, int segments, AddPoint addPoint)
{
    // The segments > 0 test keeps zero or negative segments from producing any point, so a circle
    // then holds only its centre, one vertex, which CheckVertexCount reports at render. Example,
    // radius 10 and segments 4: points near (20, 10), (10, 20), (0, 10), (10, 0) and (20, 10)
    // again, the last closing the fan.
    for (int i = 0; i <= segments && segments > 0; ++i)
    {
        const float angle = static_cast<float>(i) / static_cast<float>(segments) * 6.2831855f;
        const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
        const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
        // Adding radius to each coordinate puts the centre at (radius, radius), so every point
        // lies between 0 and 2 * radius.
        addPoint(Vector2(c * radius + radius, s * radius + radius));
    }
}

// The fewest vertices each primitive type draws with, and the name its reports give it; indexed by type.
struct VertexCountRule
{
    size_t minimum;
    const char* name;
};
constexpr VertexCountRule kVertexCountRules[] = {
    {3, "Triangles"}, {3, "TriangleStrip"}, {3, "TriangleFan"}, {2, "Lines"}, {2, "LineStrip"}, {3, "LineLoop"},
};

void CheckVertexCount(Renderer::PrimitiveType type, size_t count)
{
    using MapleGrove::Core::Error::TriggerErrorIf;
    // Types outside this range have no rule and are drawn unchecked; inside it the type value
    // indexes kVertexCountRules directly.
    if (type < Renderer::kTriangles || type > Renderer::kLineLoop)
    {
        return;
    }
    const VertexCountRule& rule = kVertexCountRules[type];
    TriggerErrorIf(count < rule.minimum, __FILE__, __LINE__,
                   "mgExternalError: Expected at least %zu vertices to be added to a PolygonContainer with type %s",
                   rule.minimum, rule.name);
    // Triangles also need whole triples: 6 vertices pass, while 4 pass the minimum but are
    // reported here.
    TriggerErrorIf(type == Renderer::kTriangles && count % 3 != 0, __FILE__, __LINE__,
                   "mgExternalError: Expected vertices to contain a multiple of 3 for a PolygonContainer with type "
                   "Triangles");
}
} // namespace

namespace MapleGrove::Graphics
{
void SetVertexColor(Renderer::Vertex2D& vertex, uint32 colorABGR)
{
    // Red comes from the low byte and alpha from the high byte; GetVertexColor puts the bytes back
    // in the same places.
    vertex.red = static_cast<uint8>(colorABGR);
    vertex.green = static_cast<uint8>(colorABGR >> 8);
    vertex.blue = static_cast<uint8>(colorABGR >> 16);
    vertex.alpha = static_cast<uint8>(colorABGR >> 24);
}

void SetVertexColors(std::vector<Renderer::Vertex2D>& vertices, uint32 colorABGR)
{
    for (Renderer::Vertex2D& vertex : vertices)
    {
        SetVertexColor(vertex, colorABGR);
    }
}

uint32 GetVertexColor(Renderer::Vertex2D const& vertex)
{
    return uint32(vertex.red) | (uint32(vertex.green) << 8) | (uint32(vertex.blue) << 16) |
           (uint32(vertex.alpha) << 24);
}

Renderer::Vertex2D MakeVertex2D(Vector2 const& position, uint32 colorABGR)
{
    Renderer::Vertex2D vertex;
    vertex.x = position.x;
    vertex.y = position.y;
    SetVertexColor(vertex, colorABGR);
    vertex.u = 0.0f;
    vertex.v = 0.0f;
    return vertex;
}

PolygonShape::PolygonShape()
    : mPrimitiveType(Renderer::kTriangles), mMinimumX(kInfinity), mMinimumY(kInfinity), mMaximumX(-kInfinity),
      mMaximumY(-kInfinity)
{
}

void PolygonShape::SetColor(Color const& color)
{
    SetVertexColors(mVertices, color.GetColorABGR());
    Graphic::SetColor(color);
}

PixelSpace PolygonShape::GetPixelWidth() const
{
    // The empty test matters because the infinite starting bounds give no usable difference.
    // Example: a 20 by 10 box spans x 0..20 and y 0..10, giving 20 and 10.
    return mVertices.empty() ? 0 : static_cast<PixelSpace>(mMaximumX - mMinimumX);
}

PixelSpace PolygonShape::GetPixelHeight() const
{
    return mVertices.empty() ? 0 : static_cast<PixelSpace>(mMaximumY - mMinimumY);
}

void PolygonShape::OnRender() const
{
    // An empty shape draws nothing and is not reported, so a cleared or never-filled shape stays
    // silent.
    if (mVertices.empty())
    {
        return;
    }
    CheckVertexCount(mPrimitiveType, mVertices.size());
    // The blank texture is opaque white, so the vertex colours come through unchanged.
    theTextureManager.BindTexture(mgImplementation::mgiBlankTextureHandle);
    Renderer::Render(mPrimitiveType, mVertices.data(), mVertices.size());
}

void PolygonShape::ClearVertices()
{
    mVertices.clear();
    mMinimumX = kInfinity;
    mMinimumY = kInfinity;
    mMaximumX = -kInfinity;
    mMaximumY = -kInfinity;
}

void PolygonShape::AddVertex(Vector2 const& position)
{
    // The vertex copies the current mColor, which is why the constructors set the colour before
    // adding vertices.
    mVertices.push_back(MakeVertex2D(position, mColor.GetColorABGR()));
    mMinimumX = std::min(mMinimumX, position.x);
    mMinimumY = std::min(mMinimumY, position.y);
    mMaximumX = std::max(mMaximumX, position.x);
    mMaximumY = std::max(mMaximumY, position.y);
}

OutlinedPolygonShape::OutlinedPolygonShape()
{
    mOutline.mPrimitiveType = Renderer::kLineLoop;
    // Drawn inside this shape's transform, which has already taken the camera off once.
    mOutline.mCameraFactor = Vector2(0.0f, 0.0f);
}

void OutlinedPolygonShape::SetFillColor(Color const& color)
{
    PolygonShape::SetColor(color);
}

void OutlinedPolygonShape::SetOutlineColor(Color const& color)
{
    mOutline.SetColor(color);
}

void OutlinedPolygonShape::SetColor(Color const& color)
{
    SetFillColor(color);
}

void OutlinedPolygonShape::OnRender() const
{
    PolygonShape::OnRender();
    // The fill is drawn first so that the outline lands on top of it.
    mOutline.Render();
}

void OutlinedPolygonShape::ClearVertices()
{
    // Both vertex lists are emptied and both sets of bounds go back to their infinite starting
    // values.
    mOutline.ClearVertices();
    PolygonShape::ClearVertices();
}

void OutlinedPolygonShape::AddVertex(Vector2 const& position)
{
    PolygonShape::AddVertex(position);
}

void OutlinedPolygonShape::AddShapeVertex(Vector2 const& position)
{
    PolygonShape::AddVertex(position);
}

void OutlinedPolygonShape::AddOutlineVertex(Vector2 const& position)
{
    mOutline.AddVertex(position);
}

void OutlinedPolygonShape::AddShapeAndOutlineVertex(Vector2 const& position)
{
    mOutline.AddVertex(position);
    PolygonShape::AddVertex(position);
}

BoxShape::BoxShape(float width, float height, Color const& color, Vector2 const& position)
{
    SetPosition(position);
    // The colour is set before the vertices because AddVertex copies the graphic's colour into
    // each vertex.
    SetColor(color);
    // In strip order, (0,h), (0,0), (w,h), (w,0) form two triangles that share the diagonal from
    // (0,0) to (w,h); the four vertices pass the strip minimum of 3.
    mPrimitiveType = Renderer::kTriangleStrip;
    AddVertex(Vector2(0.0f, height));
    AddVertex(Vector2(0.0f, 0.0f));
    AddVertex(Vector2(width, height));
    AddVertex(Vector2(width, 0.0f));
}

FullScreenQuad::FullScreenQuad(Color const& color)
    : BoxShape(static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()), color, Vector2(0.0f, 0.0f))
{
}

CircleShape::CircleShape(float radius, Color const& color, Vector2 const& position, int segments)
{
    SetPosition(position);
    SetColor(color);
    mPrimitiveType = Renderer::kTriangleFan;
    // The fan's first vertex is the centre, and each consecutive pair of rim points makes one
    // wedge with it.
    AddVertex(Vector2(radius, radius));
    ForEachRimPoint(radius, segments, [this](Vector2 const& point) { AddVertex(point); });
}

OutlinedBoxShape::OutlinedBoxShape(float width, float height, Color const& fillColor, Color const& outlineColor,
                                   Vector2 const& position)
{
    SetPosition(position);
    // The fill colour goes in before the fill vertices and the outline colour before the outline
    // vertices, because each vertex copies its polygon's colour when added.
    SetFillColor(fillColor);
    mPrimitiveType = Renderer::kTriangleStrip;
    AddShapeVertex(Vector2(0.0f, height));
    AddShapeVertex(Vector2(0.0f, 0.0f));
    AddShapeVertex(Vector2(width, height));
    AddShapeVertex(Vector2(width, 0.0f));
    SetOutlineColor(outlineColor);
    // The outline runs round the perimeter rather than in strip order, which as a loop would cross
    // the box diagonally.
    AddOutlineVertex(Vector2(0.0f, height));
    AddOutlineVertex(Vector2(width, height));
    AddOutlineVertex(Vector2(width, 0.0f));
    AddOutlineVertex(Vector2(0.0f, 0.0f));
}

OutlinedCircleShape::OutlinedCircleShape(float radius, Color const& fillColor, Color const& outlineColor,
                                         Vector2 const& position, int segments)
{
    SetPosition(position);
    SetFillColor(fillColor);
    SetOutlineColor(outlineColor);
    mPrimitiveType = Renderer::kTriangleFan;
    AddShapeVertex(Vector2(radius, radius));
    // Rim points go to both polygons and the centre only to the fill. With segments of 0 or less
    // the outline stays empty and so draws nothing without a report, unlike the fill.
    ForEachRimPoint(radius, segments, [this](Vector2 const& point) { AddShapeAndOutlineVertex(point); });
}
} // namespace MapleGrove::Graphics
