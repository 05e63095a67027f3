// Shapes and lines drawn into an off-screen target: where they land under a moved camera, and the vertex-count
// reports that only shapes make.

#include "graphics_window.hpp"

#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_line.hpp"
#include "support/test_support.hpp"

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Graphics::Camera;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::ColorPalette;
using MapleGrove::Graphics::RenderTarget;
using MapleGrove::Math::Vector2;

namespace
{
// The target's side in pixels, and also the starting value that any found pixel's x and y will be
// below.
constexpr int kSize = 64;

struct Box
{
    // Left and top start past the image and right and bottom before it, so the first match sets
    // all four; with a count of 0 the box stays inverted.
    int left = kSize, top = kSize, right = -1, bottom = -1;
    int count = 0;
};

// The bounds of every pixel of exactly that colour, in drawn coordinates (y down).
Box FindPixels(std::vector<uint8> const& image, uint8 red, uint8 green, uint8 blue)
{
    Box box;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            // The read-back rows run bottom-up, so row kSize - 1 - y gives drawn row y, with 4
            // bytes per pixel in red, green, blue, alpha order.
            uint8 const* pixel = &image[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
            // Only opaque, exact-colour pixels count, so partly covered or blended pixels are left
            // out.
            if (pixel[0] == red && pixel[1] == green && pixel[2] == blue && pixel[3] == 255)
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
    }
    return box;
}

class ShapesGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override
    {
        // Every test draws under a camera moved by (10, 10).
        camera.SetPosition(Vector2(10.0f, 10.0f));
        MapleGrove::Graphics::SetActiveCamera(camera);
        target.BindRenderTarget();
        // The target is bound before drawing starts, so everything drawn lands in it.
        mgImplementation::Renderer::BeginDraw();
    }
    // Clears the active camera, which was set from this fixture's member, before the fixture is
    // destroyed.
    void TearDown() override { MapleGrove::Graphics::SetActiveCamera(static_cast<Camera*>(nullptr)); }

    std::vector<uint8> Finish()
    {
        // The target is unbound before its texture is read back.
        target.UnbindRenderTarget();
        return ReadTexture(target.GetTextureHandle());
    }

    Camera camera;
    RenderTarget target{kSize, kSize, MapleGrove::Graphics::kColorTarget};
};

TEST_F(ShapesGlTest, OutlineStaysOnItsFillUnderAMovedCamera)
{
    // FindPixels looks for the fill in pure red and the outline in pure blue.
    MapleGrove::Graphics::OutlinedBoxShape box(20.0f, 10.0f, Color(ColorPalette(4)), Color(ColorPalette(8)),
                                               Vector2(20.0f, 20.0f));
    box.Render();
    const std::vector<uint8> image = Finish();

    // The fill covers (10, 10) to (30, 20) once the camera is taken off; the outline runs along its edges.
    const Box fill = FindPixels(image, 255, 0, 0);
    EXPECT_GE(fill.left, 10);
    EXPECT_GE(fill.top, 10);
    // The limit is 29, not 30: the fill's right edge at 30 is the end of its span and no pixel of
    // its own.
    EXPECT_LE(fill.right, 29);
    EXPECT_LE(fill.bottom, 19);
    // A 20 x 10 fill has 200 pixels; the lower limit leaves room for outline pixels drawn over its
    // edges.
    EXPECT_GT(fill.count, 100);
    const Box outline = FindPixels(image, 0, 0, 255);
    EXPECT_GT(outline.count, 20);
    // The outline may lie one pixel outside the fill on each side.
    EXPECT_GE(outline.left, 9);
    EXPECT_GE(outline.top, 9);
    EXPECT_LE(outline.right, 30);
    EXPECT_LE(outline.bottom, 20);
}

TEST_F(ShapesGlTest, LineIsPlacedByItsGraphic)
{
    MapleGrove::Graphics::Line line(Vector2(0.0f, 0.0f), Vector2(10.0f, 0.0f), Color(ColorPalette(6)));
    line.SetPosition(Vector2(50.0f, 50.0f));
    line.Render();
    const std::vector<uint8> image = Finish();
    const Box drawn = FindPixels(image, 0, 255, 0);
    EXPECT_GE(drawn.count, 9);
    // Position (50, 50) less the camera's (10, 10) starts the line near (40, 40), so it runs from
    // x 40 to 50.
    EXPECT_GE(drawn.left, 40);
    EXPECT_LE(drawn.right, 50);
    EXPECT_GE(drawn.top, 39);
    EXPECT_LE(drawn.bottom, 40);
}

TEST_F(ShapesGlTest, ShapesReportShortVertexListsAndLinesDoNot)
{
    TestSupport::ErrorRecorder recorder;
    // Its error messages show that a PolygonShape draws Triangles and a CircleShape draws a
    // TriangleFan.
    MapleGrove::Graphics::PolygonShape triangles;
    triangles.Render();
    EXPECT_TRUE(recorder.messages.empty()) << "no vertex, nothing drawn, nothing reported";

    for (Vector2 const& point : {Vector2(10, 10), Vector2(20, 10), Vector2(10, 20), Vector2(30, 30)})
    {
        triangles.AddVertex(point);
    }
    triangles.Render();
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"mgExternalError: Expected vertices to contain a multiple "
                                                          "of 3 for a PolygonContainer with type Triangles"});
    recorder.messages.clear();
    // Six vertices make two whole triangles, so nothing is reported.
    triangles.AddVertex(Vector2(40, 30));
    triangles.AddVertex(Vector2(30, 40));
    triangles.Render();
    EXPECT_TRUE(recorder.messages.empty());

    // With its last argument at -1, this circle ends up with fewer than three fan vertices, which
    // is reported.
    MapleGrove::Graphics::CircleShape dot(5.0f, Color(), Vector2(), -1);
    dot.Render();
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"mgExternalError: Expected at least 3 vertices to be added "
                                                          "to a PolygonContainer with type TriangleFan"});
    recorder.messages.clear();

    MapleGrove::Graphics::LineContainer lines;
    lines.AddVertex(Vector2(1, 1));
    // A LineContainer checks no count, so neither one vertex nor three is reported.
    lines.Render();
    lines.AddVertex(Vector2(5, 1));
    lines.AddVertex(Vector2(5, 5));
    lines.Render();
    EXPECT_TRUE(recorder.messages.empty());
    // Unbinds the target even though its image is not checked here.
    Finish();
}
} // namespace
