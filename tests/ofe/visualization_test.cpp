// Debug shapes as vertex lists: colours in byte order, the shapes' vertex counts and positions, and which lists
// clearing empties.

#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_visualization.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;
using OrchidForge::Visualization;

TEST(VisualizationTest, ALineKeepsItsColourAsRedGreenBlueAlphaBytes)
{
    Visualization visuals;
    // Each line adds two vertices, so the two calls leave four vertices; lines[1] is the end of
    // the first line, at x = 1.
    visuals.VisualizeLine(Vector3(0, 0, 0), Vector3(1, 0, 0), 0xFF00FF00u);
    // The argument is read as alpha, red, green, blue from the high byte down. So 0x80112233
    // stores red 0x11, green 0x22, blue 0x33 and alpha 0x80, and 0xFF00FF00 is opaque green.
    visuals.VisualizeLine(Vector3(0, 0, 0), Vector3(1, 0, 0), 0x80112233u);
    auto const& lines = visuals.GetLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].red, 0);
    EXPECT_EQ(lines[0].green, 255);
    EXPECT_EQ(lines[0].blue, 0);
    EXPECT_EQ(lines[0].alpha, 255);
    EXPECT_EQ(lines[1].x, 1.0f);
    EXPECT_EQ((std::array<int, 4>{lines[2].red, lines[2].green, lines[2].blue, lines[2].alpha}),
              (std::array<int, 4>{0x11, 0x22, 0x33, 0x80}));
}

TEST(VisualizationTest, ShapesAddTheirVertices)
{
    // One shape call together with the line and triangle vertex counts it must add to an empty
    // visualization.
    struct ShapeCase
    {
        char const* name;
        void (*add)(Visualization&);
        size_t lineVertices;
        size_t triangleVertices;
    };
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Static because the lambdas capture nothing and must convert to plain function pointers, yet
    // still reach the points.
    static std::vector<Vector3> points;
    points = three;
    // Three points give two segments, or four vertices, when open; closing adds a third segment
    // for six. One circle gives 50 line vertices, and a circle at each of the three points gives
    // 150. The arrow gives three segments. The box gives 12 triangle vertices. An open strip gives
    // 12, that is two segments of two triangles each, and a closed strip gives 18.
    const ShapeCase cases[] = {
        {"open polyline", [](Visualization& v) { v.VisualizeLines(points, 1u, false); }, 4, 0},
        {"closed polyline", [](Visualization& v) { v.VisualizeLines(points, 1u, true); }, 6, 0},
        {"circle", [](Visualization& v) { v.VisualizeCircle(Vector3(0, 0, 0), 2.0f, 1u, false); }, 50, 0},
        {"two circles", [](Visualization& v) { v.VisualizeCircles(points, 1.0f, 1u, true); }, 150, 0},
        {"arrow",
         [](Visualization& v) { v.VisualizeArrow(Vector3(0, 0, 0), Vector3(0, 0, 5), 1u, 1.0f, Vector3(0, 1, 0)); }, 6,
         0},
        {"box", [](Visualization& v) { v.VisualizeBox(Vector2(0, 0), 2.0f, 1.0f, 1u); }, 0, 12},
        {"open strip", [](Visualization& v) { v.VisualizeStrip(points, 1u, 0.5f, false, Vector3(0, 0, 1)); }, 0, 12},
        {"closed strip", [](Visualization& v) { v.VisualizeStrip(points, 1u, 0.5f, true, Vector3(0, 0, 1)); }, 0, 18},
    };
    for (ShapeCase const& c : cases)
    {
        // Names the current case in any failure message.
        SCOPED_TRACE(c.name);
        Visualization visuals;
        c.add(visuals);
        EXPECT_EQ(visuals.GetLines().size(), c.lineVertices);
        EXPECT_EQ(visuals.GetTriangles().size(), c.triangleVertices);
    }
}

TEST(VisualizationTest, CirclesAndBoxesLieInTheirPlanes)
{
    Visualization visuals;
    visuals.VisualizeCircle(Vector3(0, 0, 0), 2.0f, 1u, false);
    visuals.VisualizeBox(Vector2(0, 0), 2.0f, 1.0f, 1u);
    // The first circle vertex lies at (0, 2, 0): the circle lies in the XY plane at radius 2 and
    // starts on +Y.
    EXPECT_NEAR(visuals.GetLines()[0].y, 2.0f, 1e-6f);
    EXPECT_NEAR(visuals.GetLines()[0].x, 0.0f, 1e-6f);
    // Only the circle adds line vertices, so every one of them must lie exactly 2 from the centre.
    for (auto const& vertex : visuals.GetLines())
    {
        EXPECT_EQ(vertex.z, 0.0f);
        EXPECT_NEAR(std::hypot(vertex.x, vertex.y), 2.0f, 1e-5f);
    }
    for (auto const& vertex : visuals.GetTriangles())
    {
        EXPECT_EQ(vertex.z, 0.0f);
    }
}

TEST(VisualizationTest, ClearingLeavesPermanentShapesUnlessAsked)
{
    Visualization visuals;
    visuals.VisualizeLine(Vector3(0, 0, 0), Vector3(1, 0, 0), 1u);
    visuals.PermanentLine(Vector3(0, 0, 0), Vector3(1, 0, 0), 1u);
    visuals.PermanentTriangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), 1u);
    // False empties only the per-frame lists. The permanent line keeps its 2 vertices and the
    // permanent triangle its 3.
    visuals.ClearVisuals(false);
    EXPECT_TRUE(visuals.GetLines().empty());
    EXPECT_EQ(visuals.GetPermanentLines().size(), 2u);
    EXPECT_EQ(visuals.GetPermanentTriangles().size(), 3u);
    visuals.ClearVisuals(true);
    EXPECT_TRUE(visuals.GetPermanentLines().empty());
    EXPECT_TRUE(visuals.GetPermanentTriangles().empty());
}

TEST(VisualizationTest, TooFewPointsAndRenderingWithoutProgramsAreReported)
{
    TestSupport::ErrorRecorder errors;
    Visualization visuals;
    // A single point is rejected for both the polyline and the strip. Each call adds a message and
    // no vertices.
    visuals.VisualizeLines({Vector3(0, 0, 0)}, 1u, false);
    visuals.PermanentStrip({Vector3(0, 0, 0)}, 1u, 1.0f, false, Vector3(0, 1, 0));
    ASSERT_EQ(errors.messages.size(), 2u);
    // The two messages word the minimum differently, so each search matches its own wording.
    EXPECT_NE(errors.messages[0].find("at least 2 points"), std::string::npos);
    EXPECT_NE(errors.messages[1].find("at least two points"), std::string::npos);
    EXPECT_TRUE(visuals.GetLines().empty());

    // Relies on no earlier test in the process having created the shaders. A hidden visualization
    // renders nothing and reports nothing, while a visible one reports the missing programs.
    ASSERT_FALSE(ofeShaders::theShadersCreated);
    visuals.SetVisible(false);
    visuals.Render();
    EXPECT_EQ(errors.messages.size(), 2u);
    visuals.SetVisible(true);
    visuals.Render();
    ASSERT_EQ(errors.messages.size(), 3u);
    EXPECT_NE(errors.messages[2].find("Expected shaders to be created"), std::string::npos);
}
