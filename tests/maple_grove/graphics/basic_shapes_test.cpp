/*
 * Checks the vertex data the basic shapes build for the renderer: a box as a four-vertex triangle
 * strip, a circle as a triangle fan closed by repeating its first rim vertex, a polygon whose
 * pixel size follows the vertices added, outlined shapes that colour fill and outline apart, and
 * lines whose copies start with no vertices. Colours are read back through GetVertexColor, which
 * in these checks equals the colour's ABGR value: palette 4 packs to ARGB 0xFFFF0000 and so reads
 * 0xFF0000FF here.
 */
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_line.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using MapleGrove::Graphics::BoxShape;
using MapleGrove::Graphics::CircleShape;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::ColorPalette;
using MapleGrove::Graphics::GetVertexColor;
using MapleGrove::Graphics::Line;
using MapleGrove::Graphics::LineContainer;
using MapleGrove::Graphics::OutlinedBoxShape;
using MapleGrove::Graphics::OutlinedCircleShape;
using MapleGrove::Graphics::PolygonShape;
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// Keeps only the position of a vertex, so the checks compare where it lies and ignore colour and
// texture fields.
Vector2 At(Renderer::Vertex2D const& vertex)
{
    return Vector2(vertex.x, vertex.y);
}

TEST(BasicShapesTest, BoxIsAStripFromItsCorner)
{
    const BoxShape box(100.0f, 40.0f, Color(ColorPalette(4)), Vector2(10.0f, 20.0f));
    EXPECT_EQ(box.GetPixelWidth(), 100);
    EXPECT_EQ(box.GetPixelHeight(), 40);
    EXPECT_EQ(box.GetPosition(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(box.GetPrimitiveType(), Renderer::kTriangleStrip);
    ASSERT_EQ(box.GetVertices().size(), 4u);
    // Strip order (0, h), (0, 0), (w, h), (w, 0), relative to the shape: the position 10, 20 given
    // to the constructor does not appear in the vertices.
    const Vector2 corners[] = {{0, 40}, {0, 0}, {100, 40}, {100, 0}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(At(box.GetVertices()[i]), corners[i]);
        EXPECT_EQ(GetVertexColor(box.GetVertices()[i]), 0xFF0000FFu) << "red in the low byte";
        // Only u is checked; a shape built without a texture is expected to leave it at 0.
        EXPECT_EQ(box.GetVertices()[i].u, 0.0f);
    }
}

TEST(BasicShapesTest, CircleIsAClosedFan)
{
    // Radius 10, default colour, placed at the origin, 30 segments.
    const CircleShape circle(10.0f, Color(), Vector2(0.0f, 0.0f), 30);
    // One centre, 30 rim vertices and a repeat of the first rim vertex to close the fan: 1 + 30 +
    // 1 = 32.
    ASSERT_EQ(circle.GetVertices().size(), 32u);
    EXPECT_EQ(circle.GetPrimitiveType(), Renderer::kTriangleFan);
    // The centre sits at 10, 10, one radius in from each edge, so vertices are measured from the
    // circle's top-left corner; the first rim vertex lies one radius to its right.
    EXPECT_EQ(At(circle.GetVertices()[0]), Vector2(10.0f, 10.0f));
    EXPECT_EQ(At(circle.GetVertices()[1]), Vector2(20.0f, 10.0f));
    EXPECT_EQ(At(circle.GetVertices()[31]), At(circle.GetVertices()[1]));
    // Vertex 16 is rim point 15 of 30, half a turn round from the first, so x = 10 - 10 = 0.
    EXPECT_EQ(At(circle.GetVertices()[16]), Vector2(0.0f, 10.0f));
    // With 30 rim points none lands at a quarter turn (7.5 segments), so the top and bottom can
    // fall short of the radius; the tolerance of 1 allows for that.
    EXPECT_NEAR(circle.GetPixelWidth(), 20, 1);
    EXPECT_NEAR(circle.GetPixelHeight(), 20, 1);

    // No segments, no rim: only the centre.
    EXPECT_EQ(CircleShape(10.0f, Color(), Vector2(), -3).GetVertices().size(), 1u);
    EXPECT_EQ(CircleShape(10.0f, Color(), Vector2(), 0).GetVertices().size(), 1u);
}

TEST(BasicShapesTest, PolygonWithoutVerticesHasNoSize)
{
    PolygonShape shape;
    EXPECT_EQ(shape.GetPixelWidth(), 0);
    EXPECT_EQ(shape.GetPixelHeight(), 0);
    shape.AddVertex(Vector2(-5.0f, 3.0f));
    shape.AddVertex(Vector2(7.5f, -1.0f));
    // Bounds run from -5 to 7.5 and from -1 to 3; the width of 12.5 is expected as the integer 12.
    EXPECT_EQ(shape.GetPixelWidth(), 12);
    EXPECT_EQ(shape.GetPixelHeight(), 4);
    shape.ClearVertices();
    EXPECT_EQ(shape.GetPixelWidth(), 0);
    // A single vertex spans no area, so width 0 here shows the cleared vertices no longer count
    // towards the bounds.
    shape.AddVertex(Vector2(100.0f, 100.0f));
    EXPECT_EQ(shape.GetPixelWidth(), 0) << "the bounds start again after a clear";
}

TEST(BasicShapesTest, ColourRewritesVerticesAndReachesNewOnes)
{
    PolygonShape shape;
    shape.AddVertex(Vector2(0.0f, 0.0f));
    // Palette 13 packs to ARGB 0xFF996633, so vertex order gives 0xFF336699; the vertex added
    // before the change must be rewritten and the one added after must take the new colour too.
    shape.SetColor(Color(ColorPalette(13)));
    shape.AddVertex(Vector2(1.0f, 0.0f));
    for (auto const& vertex : shape.GetVertices())
    {
        EXPECT_EQ(GetVertexColor(vertex), 0xFF336699u);
    }
}

TEST(BasicShapesTest, OutlinedShapesColourFillAndOutlineApart)
{
    // Fill palette 4 and outline palette 8, 30 by 20 at 5, 5.
    OutlinedBoxShape box(30.0f, 20.0f, Color(ColorPalette(4)), Color(ColorPalette(8)), Vector2(5.0f, 5.0f));
    ASSERT_EQ(box.GetVertices().size(), 4u);
    ASSERT_EQ(box.GetOutline().GetVertices().size(), 4u);
    EXPECT_EQ(box.GetOutline().GetPrimitiveType(), Renderer::kLineLoop);
    // The outline goes round the rectangle in a different order from the fill's strip; a line loop
    // joins the last point back to the first.
    const Vector2 outline[] = {{0, 20}, {30, 20}, {30, 0}, {0, 0}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(At(box.GetOutline().GetVertices()[i]), outline[i]);
        EXPECT_EQ(GetVertexColor(box.GetOutline().GetVertices()[i]), 0xFFFF0000u);
        EXPECT_EQ(GetVertexColor(box.GetVertices()[i]), 0xFF0000FFu);
    }
    EXPECT_EQ(box.GetPixelWidth(), 30);

    // Changing the fill must leave the outline's colour as it was; SetOutlineColor below is
    // checked the other way round.
    box.SetColor(Color(ColorPalette(6)));
    EXPECT_EQ(GetVertexColor(box.GetVertices()[0]), 0xFF00FF00u);
    EXPECT_EQ(GetVertexColor(box.GetOutline().GetVertices()[0]), 0xFFFF0000u);
    box.SetOutlineColor(Color(ColorPalette(3)));
    EXPECT_EQ(GetVertexColor(box.GetVertices()[0]), 0xFF00FF00u);
    EXPECT_EQ(GetVertexColor(box.GetOutline().GetVertices()[0]), 0xFF000000u);

    // Radius 4 and 8 segments: the fill has 1 + 8 + 1 = 10 vertices, and the outline 9, the fill
    // without its centre, starting where the fill's rim starts.
    const OutlinedCircleShape circle(4.0f, Color(), Color(), Vector2(), 8);
    EXPECT_EQ(circle.GetVertices().size(), 10u);
    EXPECT_EQ(circle.GetOutline().GetVertices().size(), 9u);
    EXPECT_EQ(At(circle.GetOutline().GetVertices()[0]), At(circle.GetVertices()[1]));
}

TEST(LineTest, LinesRebuildInTheCurrentColourAndCopiesStartEmpty)
{
    Line line(Vector2(0.0f, 0.0f), Vector2(10.0f, 0.0f), Color(ColorPalette(4)));
    ASSERT_EQ(line.GetVertices().size(), 2u);
    EXPECT_EQ(line.GetPrimitiveType(), Renderer::kLines);
    EXPECT_EQ(GetVertexColor(line.GetVertices()[0]), 0xFF0000FFu);

    line.SetColor(Color(ColorPalette(8)));
    // The colour set first must be used when the move rebuilds the two vertices.
    line.SetStartPosition(Vector2(5.0f, 5.0f));
    ASSERT_EQ(line.GetVertices().size(), 2u);
    EXPECT_EQ(At(line.GetVertices()[0]), Vector2(5.0f, 5.0f));
    EXPECT_EQ(At(line.GetVertices()[1]), Vector2(10.0f, 0.0f));
    EXPECT_EQ(GetVertexColor(line.GetVertices()[0]), 0xFFFF0000u);
    EXPECT_EQ(GetVertexColor(line.GetVertices()[1]), 0xFFFF0000u);

    // A copy is expected to carry the end points and colour but no vertices until a setter
    // rebuilds them, as the start 5, 5 below shows.
    Line copy(line);
    EXPECT_TRUE(copy.GetVertices().empty());
    copy.SetFinalPosition(Vector2(1.0f, 1.0f));
    ASSERT_EQ(copy.GetVertices().size(), 2u);
    EXPECT_EQ(At(copy.GetVertices()[0]), Vector2(5.0f, 5.0f));

    LineContainer strip;
    // The strip setting must survive the copy even though the vertex added does not.
    strip.SetAsLineStrip();
    strip.AddVertex(Vector2(1.0f, 1.0f));
    const LineContainer stripCopy(strip);
    EXPECT_EQ(stripCopy.GetPrimitiveType(), Renderer::kLineStrip);
    EXPECT_TRUE(stripCopy.GetVertices().empty());
}
} // namespace
