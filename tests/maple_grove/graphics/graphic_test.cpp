/*
 * Checks a graphic's defaults, how anchors set its origin, the refusal of negative scales, the
 * active and visible switches, and where a rendered graphic lands on screen once the active camera
 * is applied, plus the screen metrics read from the window size. Probe copies the renderer's
 * object-to-world matrix whenever OnRender runs, and Place maps one of its own pixels through that
 * copy. Placement tests therefore set up the camera and the graphic, call Render, then ask Place.
 * GraphicPlacementTest resets that matrix to the identity and makes its own camera active before
 * each test, and clears the active camera afterwards.
 */
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using MapleGrove::Graphics::AnchorLocation;
using MapleGrove::Graphics::Camera;
using MapleGrove::Graphics::Graphic;
using MapleGrove::Graphics::GraphicList;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector2;
namespace Renderer = mgImplementation::Renderer;

namespace
{
// A graphic of a given pixel size that remembers the object-to-world matrix it was drawn with.
class Probe : public Graphic
{
public:
    // Both sizes default to 0, which gives the sizeless graphic the anchor test uses to show every
    // anchor collapsing onto its offset.
    Probe(PixelSpace width = 0, PixelSpace height = 0) : mWidth(width), mHeight(height) {}
    PixelSpace GetPixelWidth() const override { return mWidth; }
    PixelSpace GetPixelHeight() const override { return mHeight; }
    // Reached only through Render, so renders counts real draws and drawnWith holds the matrix
    // current at that moment; the next Render overwrites it.
    void OnRender() const override
    {
        ++renders;
        drawnWith = Renderer::GetObjectToWorld();
    }
    void OnUpdate(float) override { ++updates; }

    // Where a point of the graphic's own pixel area lands on screen.
    Vector2 Place(Vector2 const& local) const
    {
        // Reads the matrix as the renderer applies it to a row vector: elements 0 and 1 are where
        // one pixel along x goes, 4 and 5 one pixel along y, and 12 and 13 the translation; with
        // the identity, (3, 4) stays (3, 4). Depth in element 14 plays no part here.
        const float* m = &drawnWith[0];
        return Vector2(local.x * m[0] + local.y * m[4] + m[12], local.x * m[1] + local.y * m[5] + m[13]);
    }

    mutable int renders = 0;
    mutable Matrix4 drawnWith;
    int updates = 0;

private:
    PixelSpace mWidth;
    PixelSpace mHeight;
};

::testing::AssertionResult Near(Vector2 const& actual, Vector2 const& expected)
{
    // Each axis must be within 0.001, and a failure prints the actual point so a wrong placement
    // shows its coordinates.
    if (std::fabs(actual.x - expected.x) < 0.001f && std::fabs(actual.y - expected.y) < 0.001f)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

class GraphicPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Renderer::SetObjectToWorld(Matrix4());
        MapleGrove::Graphics::SetActiveCamera(camera);
    }
    // The camera member is destroyed with the fixture, so it stops being the active camera first.
    void TearDown() override { MapleGrove::Graphics::SetActiveCamera(static_cast<Camera*>(nullptr)); }

    Camera camera;
};

TEST(GraphicTest, NewGraphicHasTheDefaults)
{
    const Probe graphic;
    EXPECT_TRUE(graphic.IsActive());
    EXPECT_TRUE(graphic.IsVisible());
    EXPECT_TRUE(graphic.IsRelative());
    EXPECT_EQ(graphic.GetColor().GetColorARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(graphic.GetPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(graphic.GetOrigin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(graphic.GetScale(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(graphic.GetRotation(), 0.0f);
    EXPECT_EQ(graphic.GetDepth(), 0.0f);
}

TEST(GraphicTest, AnchorsTakeTheSizeAtTheTimeOfTheCall)
{
    struct Case
    {
        int anchor;
        Vector2 offset;
        Vector2 origin;
    };
    // Expected origins for a 100 x 50 graphic, with the offset added to the anchor point: 0 gives
    // the centre, 1 the top-left corner, 2 to 8 the edge middles and remaining corners, so 8 with
    // (2, -3) is (100 + 2, 50 - 3) = (102, 47); 9 and -1 give the offset alone.
    const Case cases[] = {
        {0, {0, 0}, {50, 25}},   {1, {5, 6}, {5, 6}},    {2, {0, 0}, {50, 0}}, {3, {0, 0}, {100, 0}},
        {4, {0, 0}, {0, 25}},    {5, {0, 0}, {100, 25}}, {6, {0, 0}, {0, 50}}, {7, {0, 0}, {50, 50}},
        {8, {2, -3}, {102, 47}}, {9, {7, 8}, {7, 8}},    {-1, {7, 8}, {7, 8}},
    };
    for (const Case& c : cases)
    {
        Probe sized(100, 50);
        sized.SetOrigin(static_cast<AnchorLocation>(c.anchor), c.offset);
        EXPECT_EQ(sized.GetOrigin(), c.origin) << "anchor " << c.anchor;
        // With no size every anchor point is (0, 0), so only the offset remains.
        Probe sizeless;
        sizeless.SetOrigin(static_cast<AnchorLocation>(c.anchor), c.offset);
        EXPECT_EQ(sizeless.GetOrigin(), c.offset) << "anchor " << c.anchor;
    }
}

TEST(GraphicTest, NegativeScalesAreRefused)
{
    TestSupport::ErrorRecorder recorder;
    Probe graphic;
    graphic.SetScale(2.0f, 3.0f);
    // This call and the next two each carry a negative component, one uniform and two per axis;
    // each is reported and the scale stays (2, 3).
    graphic.SetScale(-1.0f);
    graphic.SetScale(Vector2(2.0f, -1.0f));
    graphic.SetScale(1.0f, -2.0f);
    ASSERT_EQ(recorder.messages.size(), 3u);
    EXPECT_EQ(recorder.messages[0],
              "mgExternalError: Cannot set negative scales, perhaps use SetFlipped on the Sprite?");
    EXPECT_EQ(graphic.GetScale(), Vector2(2.0f, 3.0f));
    // Zero is not negative: it is taken without a report, so the count stays at three.
    graphic.SetScale(0.0f);
    EXPECT_EQ(graphic.GetScale(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(recorder.messages.size(), 3u);
}

TEST(GraphicTest, SwitchesGateUpdateAndRender)
{
    Probe graphic;
    graphic.SetActive(false);
    graphic.Update(0.1f);
    EXPECT_EQ(graphic.updates, 0);
    graphic.SetActive(true);
    graphic.Update(0.1f);
    EXPECT_EQ(graphic.updates, 1);

    // An invisible graphic pushes nothing: a pop after it would find an empty stack.
    TestSupport::ErrorRecorder recorder;
    graphic.SetVisible(false);
    graphic.Render();
    EXPECT_EQ(graphic.renders, 0);
    Renderer::PopMatrix();
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST_F(GraphicPlacementTest, CameraMovesGraphicsOnceAndListsNotAtAll)
{
    camera.SetPosition(Vector2(100.0f, 50.0f));
    // The scene turns by the camera's rotation; a graphic does not turn by it on its own.
    camera.SetRotation(30.0f);
    Probe graphic;
    graphic.SetPosition(10.0f, 10.0f);
    graphic.Render();
    ASSERT_EQ(graphic.renders, 1);
    // Position less camera position: (10 - 100, 10 - 50) = (-90, -40).
    EXPECT_TRUE(Near(graphic.Place(Vector2(0.0f, 0.0f)), Vector2(-90.0f, -40.0f)));
    EXPECT_TRUE(Near(graphic.Place(Vector2(1.0f, 0.0f)), Vector2(-89.0f, -40.0f)));
    // The matrix stack is back where it was.
    EXPECT_TRUE(Near(Vector2(Renderer::GetObjectToWorld()[12], Renderer::GetObjectToWorld()[13]), Vector2(0, 0)));

    GraphicList list;
    Probe child;
    child.SetPosition(5.0f, 5.0f);
    list.SetPosition(Vector2(10.0f, 10.0f));
    list.AddGraphic(child);
    list.Render();
    // The child lands at list plus child less the camera once: (10 + 5 - 100, 10 + 5 - 50) = (-85,
    // -35), so rendering inside the list does not subtract the camera a second time.
    EXPECT_TRUE(Near(child.Place(Vector2(0.0f, 0.0f)), Vector2(-85.0f, -35.0f)));
}

TEST_F(GraphicPlacementTest, OriginLandsOnThePositionAndTheRestTurnsAndScalesAboutIt)
{
    camera.SetPosition(Vector2(-20.0f, 30.0f));
    Probe graphic(40, 20);
    graphic.SetPosition(100.0f, 100.0f);
    graphic.SetOrigin(MapleGrove::Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    graphic.SetScale(2.0f, 3.0f);
    graphic.SetRotation(90.0f);
    graphic.Render();

    // The centre of a 40 x 20 graphic is (20, 10), and it lands on the position less the camera:
    // (100 + 20, 100 - 30) = (120, 70).
    const Vector2 anchor(120.0f, 70.0f);
    EXPECT_TRUE(Near(graphic.Place(Vector2(20.0f, 10.0f)), anchor));
    // One pixel right of the origin is 2 pixels along x, turned clockwise on the y-down screen: down.
    EXPECT_TRUE(Near(graphic.Place(Vector2(21.0f, 10.0f)), anchor + Vector2(0.0f, 2.0f)));
    // One pixel down is 3 pixels along y, turned to the left.
    EXPECT_TRUE(Near(graphic.Place(Vector2(20.0f, 11.0f)), anchor + Vector2(-3.0f, 0.0f)));
    // Element 14 carries depth as z; it stays 0 until SetDepth, and drawnWith only changes on the
    // next Render.
    EXPECT_FLOAT_EQ(graphic.drawnWith[14], 0.0f);

    graphic.SetDepth(0.25f);
    graphic.Render();
    EXPECT_FLOAT_EQ(graphic.drawnWith[14], 0.25f);
}

TEST_F(GraphicPlacementTest, ShakeMovesWithTheCamera)
{
    camera.SetPosition(Vector2(10.0f, 10.0f));
    camera.ShakeCamera(Camera::kHeavy, 1.0f);
    camera.Update(0.1f);
    // Read after the update and before the render, so the expectation and the drawn matrix use the
    // same shaken position.
    const Vector2 shaken = camera.GetPositionWithShake();
    Probe graphic;
    graphic.Render();
    EXPECT_TRUE(Near(graphic.Place(Vector2(0.0f, 0.0f)), Vector2(-shaken.x, -shaken.y)));
}

TEST(ScreenMetricsTest, SizeComesFromTheWindow)
{
    // The window size lives in globals, so it is saved here and put back at the end; EXPECT rather
    // than ASSERT keeps that restore from being skipped.
    const auto width = mgImplementation::mgiActualWindowWidth;
    const auto height = mgImplementation::mgiActualWindowHeight;
    mgImplementation::mgiActualWindowWidth = 1280;
    mgImplementation::mgiActualWindowHeight = 720;
    EXPECT_EQ(MapleGrove::Graphics::ScreenWidth(), 1280);
    EXPECT_EQ(MapleGrove::Graphics::ScreenHeight(), 720);
    EXPECT_EQ(MapleGrove::Graphics::ScreenCenter(), Vector2(640.0f, 360.0f));
    EXPECT_NEAR(MapleGrove::Graphics::ScreenAspectRatio(), 1.777778f, 0.000001f);
    mgImplementation::mgiActualWindowWidth = width;
    mgImplementation::mgiActualWindowHeight = height;
}
} // namespace
