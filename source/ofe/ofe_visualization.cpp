/*
 * Builds debug geometry on the CPU as flat lists of coloured vertices and draws them with the
 * visualization program. Each public Visualize and Permanent call hands its shape to one shared
 * builder in the anonymous namespace and picks either a per-frame list or a permanent one. Lines
 * go into line lists as vertex pairs, and filled shapes go into triangle lists as vertex triples.
 * Render binds the program with a push, makes one draw per non-empty list and pops back to the
 * earlier program, so the built-in shaders must exist first. DrawOrigin follows the same bind,
 * draw and pop path with a temporary list that is never stored.
 */
#include "ofe/ofe_visualization.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "ofe/ofe_camera.hpp"
#include "ofe/ofe_internal_shaders.hpp"

#include <cmath>

namespace OrchidForge
{
using MapleGrove::Core::TriggerErrorIf;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
using Vertex = Visualization::Vertex;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// Points per circle; a closed circle makes this many segments, which is 50 vertices.
constexpr int kCircleSegments = 25;

// Two vertices per segment, as kLines pairs them; segments share no vertices.
void AddLine(std::vector<Vertex>& list, Vector3 const& from, Vector3 const& to, unsigned int color)
{
    list.push_back(Visualization::CreateVertex(from, MapleGrove::Graphics::Color(color)));
    list.push_back(Visualization::CreateVertex(to, MapleGrove::Graphics::Color(color)));
}

// Three vertices in the order given; that winding decides which side faces front.
void AddTriangle(std::vector<Vertex>& list, Vector3 const& a, Vector3 const& b, Vector3 const& c, unsigned int color)
{
    const MapleGrove::Graphics::Color colour(color);
    list.push_back(Visualization::CreateVertex(a, colour));
    list.push_back(Visualization::CreateVertex(b, colour));
    list.push_back(Visualization::CreateVertex(c, colour));
}

// line is the caller's line number and is used only in the report. Example: three points give two
// segments (four vertices) when open and three (six) when closed; with exactly two points, closed
// draws the same segment twice.
void AddLines(std::vector<Vertex>& list, std::vector<Vector3> const& points, unsigned int color, bool closed, int line)
{
    if (points.size() < 2)
    {
        TriggerErrorIf(true, __FILE__, line, "Expected pointList to contain at least 2 points to render a line.");
        return;
    }
    for (size_t index = 1; index < points.size(); ++index)
    {
        AddLine(list, points[index - 1], points[index], color);
    }
    if (closed)
    {
        AddLine(list, points.back(), points.front(), color);
    }
}

// Point k sits at angle k/25 of a full turn; its sine goes to x and its cosine to y, or to z when
// horizontal. Example: k 0 with radius 2 lands at center + (0, 2, 0), or at center + (0, 0, 2)
// when horizontal.
void AddCircle(std::vector<Vertex>& list, Vector3 const& center, float radius, unsigned int color, bool horizontal,
               int line)
{
    std::vector<Vector3> points;
    points.reserve(kCircleSegments);
    for (int k = 0; k < kCircleSegments; ++k)
    {
        const double angle = static_cast<double>(k) / kCircleSegments * 2.0 * 3.14159265358979323846;
        const float across = static_cast<float>(std::sin(angle)) * radius;
        const float along = static_cast<float>(std::cos(angle)) * radius;
        points.emplace_back(center.x + across, horizontal ? center.y : center.y + along,
                            horizontal ? center.z + along : center.z);
    }
    AddLines(list, points, color, true, line);
}

// The head is two lines from the tip, each going back along the shaft by headSize and sideways by
// headSize along d × up. Example: from the origin to (2, 0, 0) with up (0, 1, 0) and head 0.5, the
// head ends at (1.5, 0, 0.5) and (1.5, 0, -0.5). When from equals to, or up is parallel to the
// shaft, the side offset is zero and the head folds onto the shaft or the tip.
void AddArrow(std::vector<Vertex>& list, Vector3 const& from, Vector3 const& to, unsigned int color, float headSize,
              Vector3 const& up)
{
    const Vector3 d = NormalizedOrZero(to - from);
    const Vector3 side = Cross(d, up);
    AddLine(list, from, to, color);
    AddLine(list, to, to - d * headSize + side * headSize, color);
    AddLine(list, to, to - d * headSize - side * headSize, color);
}

// Both windings are emitted (a-b-c and a-c-d, then their reverses), so one triangle of each pair
// faces either way; that makes twelve vertices per box.
void AddBox(std::vector<Vertex>& list, Vector2 const& corner, float width, float height, unsigned int color)
{
    const Vector3 a(corner.x, corner.y, 0.0f);
    const Vector3 b(corner.x + width, corner.y, 0.0f);
    const Vector3 c(corner.x + width, corner.y + height, 0.0f);
    const Vector3 d(corner.x, corner.y + height, 0.0f);
    AddTriangle(list, a, b, c, color);
    AddTriangle(list, a, c, d, color);
    AddTriangle(list, a, c, b, color);
    AddTriangle(list, a, d, c, color);
}

// Each segment gets its own half-width offset, perpendicular to both the segment and up, and
// starts from the previous segment's end corners. Example: (0,0,0) to (4,0,0) with up (0,1,0) and
// width 2 gives side (0,0,1), so the corners are (0,0,-1), (0,0,1), (4,0,-1) and (4,0,1).
void AddStrip(std::vector<Vertex>& list, std::vector<Vector3> const& points, unsigned int color, float width,
              bool closed, Vector3 const& up, int line)
{
    if (points.size() < 2)
    {
        TriggerErrorIf(true, __FILE__, line, "Expected a strip to contain at least two points to render.");
        return;
    }
    Vector3 left;
    Vector3 right;
    Vector3 firstLeft;
    Vector3 firstRight;
    for (size_t index = 1; index < points.size(); ++index)
    {
        // A zero-length segment, or one parallel to up, gives a zero offset and flat triangles.
        const Vector3 side = NormalizedOrZero(Cross(points[index] - points[index - 1], up)) * (width * 0.5f);
        // The first segment fixes the start corners, and a closed strip returns to them.
        if (index == 1)
        {
            firstLeft = left = points[0] - side;
            firstRight = right = points[0] + side;
        }
        const Vector3 endLeft = points[index] - side;
        const Vector3 endRight = points[index] + side;
        AddTriangle(list, left, endLeft, endRight, color);
        AddTriangle(list, right, left, endRight, color);
        left = endLeft;
        right = endRight;
    }
    // The closing pair spans from the last point's end corners to the first point's start corners,
    // so each end keeps its own segment's offset.
    if (closed)
    {
        AddTriangle(list, left, firstLeft, firstRight, color);
        AddTriangle(list, right, left, firstRight, color);
    }
}

// Empty lists are skipped, so a render call is made only when there is geometry.
void Draw(Renderer::PrimitiveType type, std::vector<Vertex> const& list)
{
    if (!list.empty())
    {
        Renderer::Render(type, list.data(), list.size());
    }
}
} // namespace

// The colour's ABGR form keeps red in the low byte, then green, then blue, with alpha in the top
// byte; each byte goes to its own vertex field.
Vertex Visualization::CreateVertex(Vector3 const& position, MapleGrove::Graphics::Color const& color)
{
    const MapleGrove::uint32 abgr = color.GetColorABGR();
    Vertex vertex{};
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
    vertex.red = static_cast<MapleGrove::uint8>(abgr & 0xFFu);
    vertex.green = static_cast<MapleGrove::uint8>((abgr >> 8) & 0xFFu);
    vertex.blue = static_cast<MapleGrove::uint8>((abgr >> 16) & 0xFFu);
    vertex.alpha = static_cast<MapleGrove::uint8>((abgr >> 24) & 0xFFu);
    return vertex;
}

ShaderHandle Visualization::GetShaderHandle()
{
    return ofeShaders::theVisualizationShader;
}

void Visualization::VisualizeLine(Vector3 const& from, Vector3 const& to, unsigned int const& color)
{
    AddLine(mLines, from, to, color);
}

void Visualization::VisualizeLines(std::vector<Vector3> const& points, unsigned int const& color, bool closed)
{
    // Reports about too few points carry this line of this file, not the caller's.
    AddLines(mLines, points, color, closed, __LINE__);
}

void Visualization::VisualizeCircle(Vector3 const& center, float radius, unsigned int const& color, bool horizontal)
{
    AddCircle(mLines, center, radius, color, horizontal, __LINE__);
}

void Visualization::VisualizeCircles(std::vector<Vector3> const& centers, float radius, unsigned int const& color,
                                     bool horizontal)
{
    // Each center adds a full 25-segment circle to the per-frame lines.
    for (Vector3 const& center : centers)
    {
        AddCircle(mLines, center, radius, color, horizontal, __LINE__);
    }
}

void Visualization::VisualizeArrow(Vector3 const& from, Vector3 const& to, unsigned int const& color, float headSize,
                                   Vector3 const& up)
{
    AddArrow(mLines, from, to, color, headSize, up);
}

void Visualization::VisualizeTriangle(Vector3 const& a, Vector3 const& b, Vector3 const& c, unsigned int const& color)
{
    AddTriangle(mTriangles, a, b, c, color);
}

void Visualization::VisualizeBox(Vector2 const& corner, float width, float height, unsigned int const& color)
{
    AddBox(mTriangles, corner, width, height, color);
}

void Visualization::VisualizeStrip(std::vector<Vector3> const& points, unsigned int const& color, float width,
                                   bool closed, Vector3 const& up)
{
    AddStrip(mTriangles, points, color, width, closed, up, __LINE__);
}

// The permanent variants use the same builders, but their lists are emptied only by
// ClearPermanentVisuals or by ClearVisuals(true).
void Visualization::PermanentLine(Vector3 const& from, Vector3 const& to, unsigned int const& color)
{
    AddLine(mPermanentLines, from, to, color);
}

void Visualization::PermanentLines(std::vector<Vector3> const& points, unsigned int const& color, bool closed)
{
    AddLines(mPermanentLines, points, color, closed, __LINE__);
}

void Visualization::PermanentCircle(Vector3 const& center, float radius, unsigned int const& color, bool horizontal)
{
    AddCircle(mPermanentLines, center, radius, color, horizontal, __LINE__);
}

void Visualization::PermanentCircles(std::vector<Vector3> const& centers, float radius, unsigned int const& color,
                                     bool horizontal)
{
    for (Vector3 const& center : centers)
    {
        AddCircle(mPermanentLines, center, radius, color, horizontal, __LINE__);
    }
}

void Visualization::PermanentArrow(Vector3 const& from, Vector3 const& to, unsigned int const& color, float headSize,
                                   Vector3 const& up)
{
    AddArrow(mPermanentLines, from, to, color, headSize, up);
}

void Visualization::PermanentTriangle(Vector3 const& a, Vector3 const& b, Vector3 const& c, unsigned int const& color)
{
    AddTriangle(mPermanentTriangles, a, b, c, color);
}

void Visualization::PermanentBox(Vector2 const& corner, float width, float height, unsigned int const& color)
{
    AddBox(mPermanentTriangles, corner, width, height, color);
}

void Visualization::PermanentStrip(std::vector<Vector3> const& points, unsigned int const& color, float width,
                                   bool closed, Vector3 const& up)
{
    AddStrip(mPermanentTriangles, points, color, width, closed, up, __LINE__);
}

// The per-frame lists are always emptied; the permanent ones only when asked.
void Visualization::ClearVisuals(bool alsoPermanent)
{
    mLines.clear();
    mTriangles.clear();
    if (alsoPermanent)
    {
        ClearPermanentVisuals();
    }
}

void Visualization::ClearPermanentVisuals()
{
    mPermanentLines.clear();
    mPermanentTriangles.clear();
}

void Visualization::Render() const
{
    // Hidden visuals skip the draw but keep their lists.
    if (!mVisible)
    {
        return;
    }
    // Drawing needs the built-in programs; without them this reports the problem and draws
    // nothing.
    if (!ofeShaders::theShadersCreated)
    {
        TriggerErrorIf(true, __FILE__, __LINE__,
                       "ofeError: Expected shaders to be created before rendering visualizations.");
        return;
    }
    // The push and pop restore whatever program was bound before, and the push sends the current
    // matrices to the visualization program.
    theShaderManager.PushAndBindShader(GetShaderHandle());
    // The per-frame lists are drawn before the permanent ones, so permanent shapes are drawn later
    // wherever they overlap.
    Draw(Renderer::kLines, mLines);
    Draw(Renderer::kTriangles, mTriangles);
    Draw(Renderer::kLines, mPermanentLines);
    Draw(Renderer::kTriangles, mPermanentTriangles);
    theShaderManager.PopShader();
}

// Static: it builds a local list and draws it at once, so nothing is kept for Render.
void Visualization::DrawOrigin(float size, bool withNegativeAxes)
{
    if (!ofeShaders::theShadersCreated)
    {
        TriggerErrorIf(true, __FILE__, __LINE__,
                       "ofeError: Expected shaders to be created before rendering visualization origins.");
        return;
    }
    std::vector<Vertex> lines;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    // The positive axes are full-intensity red, green and blue in 0xAARRGGBB; the negative axes
    // use 0x88 and are darker.
    AddLine(lines, origin, Vector3(size, 0.0f, 0.0f), 0xFFFF0000u);
    AddLine(lines, origin, Vector3(0.0f, size, 0.0f), 0xFF00FF00u);
    AddLine(lines, origin, Vector3(0.0f, 0.0f, size), 0xFF0000FFu);
    if (withNegativeAxes)
    {
        AddLine(lines, origin, Vector3(-size, 0.0f, 0.0f), 0xFF880000u);
        AddLine(lines, origin, Vector3(0.0f, -size, 0.0f), 0xFF008800u);
        AddLine(lines, origin, Vector3(0.0f, 0.0f, -size), 0xFF000088u);
    }
    theShaderManager.PushAndBindShader(GetShaderHandle());
    Draw(Renderer::kLines, lines);
    theShaderManager.PopShader();
}
} // namespace OrchidForge
