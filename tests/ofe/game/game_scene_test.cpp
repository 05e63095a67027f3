// The 3D scene without a window, as the race's tests run it: its projection, where world points land on the
// screen, the frame-rate counter, the target that follows the window, its switches and its refusals.

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "ofe/express/ofe_sky.hpp"
#include "ofe/ofe_cascaded_shadow_maps.hpp"
#include "ofe/ofe_cube_render_target.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "support/test_scene.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using MapleGrove::Math::Vector3;
using namespace OrchidForge;
using SceneTestSupport::TestScene;

namespace
{
// Sets the window size the scene reads, restoring it afterwards.
class WindowSize
{
public:
    WindowSize(MapleGrove::uint16 width, MapleGrove::uint16 height)
        : mWidth(mgImplementation::mgiActualWindowWidth), mHeight(mgImplementation::mgiActualWindowHeight)
    {
        mgImplementation::mgiActualWindowWidth = width;
        mgImplementation::mgiActualWindowHeight = height;
    }
    ~WindowSize()
    {
        mgImplementation::mgiActualWindowWidth = mWidth;
        mgImplementation::mgiActualWindowHeight = mHeight;
    }

private:
    MapleGrove::uint16 mWidth;
    MapleGrove::uint16 mHeight;
};
} // namespace

TEST(GameSceneTest, TheProjectionDividesTheFieldOfViewByTheAspect)
{
    const float aspect = 16.0f / 9.0f;
    const MapleGrove::Math::Matrix4 projection = Game::ComputeSceneProjection(1.5707963f, aspect, 0.5f, 500.0f);
    const float t = std::tan(1.5707963f / aspect * 0.5f);
    EXPECT_FLOAT_EQ(projection[0], 1.0f / (aspect * t));
    EXPECT_FLOAT_EQ(projection[5], 1.0f / t);
    EXPECT_FLOAT_EQ(projection[10], -500.5f / 499.5f);
    EXPECT_EQ(projection[11], -1.0f);
    EXPECT_FLOAT_EQ(projection[14], -500.0f / 499.5f);
    EXPECT_EQ(projection[15], 0.0f);
}

TEST(GameSceneTest, TheLookAtPointLandsOnTheScreenCentre)
{
    WindowSize window(1280, 720);
    TestScene scene;
    scene.OnOpen();
    // The default view: from (10, 10, 10) at the origin.
    scene.GetCamera().ApplyView();
    const Vector3 screen = scene.WorldPositionToScreenPosition(Vector3(0, 0, 0));
    EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 360.0f, 1e-3f);
    // A point above the look-at point is higher on the screen, whose y grows downwards.
    EXPECT_LT(scene.WorldPositionToScreenPosition(Vector3(0, 1, 0)).y, 360.0f);
    const Vector3 sized = scene.WorldPositionToScreenPosition(Vector3(0, 0, 0), 200.0f, 100.0f);
    EXPECT_NEAR(sized.x, 100.0f, 1e-3f);
    EXPECT_NEAR(sized.y, 50.0f, 1e-3f);
    scene.OnClose();
}

TEST(GameSceneTest, TheFrameRateCountsTheFramesOfTheLastWholeSecond)
{
    TestScene scene;
    scene.OnOpen();
    const unsigned expected[] = {0, 0, 0, 4, 4};
    for (unsigned frameRate : expected)
    {
        scene.OnUpdate(0.3f);
        EXPECT_EQ(scene.GetCurrentFrameRate(), frameRate);
    }
    scene.OnClose();
}

// Built at start-up with every other scene, a 3D scene holds no image and no shadow atlas until it draws.
TEST(GameSceneTest, ASceneHoldsNoImageUntilItIsShown)
{
    const size_t before = mgImplementation::mgiRenderTargets.size();
    TestScene scene;
    EXPECT_EQ(mgImplementation::mgiRenderTargets.size(), before);
    EXPECT_TRUE(scene.AreShadowsEnabled());
    EXPECT_EQ(scene.GetShadowMaps(), nullptr);
    scene.OnUpdate(0.01f);
    EXPECT_EQ(mgImplementation::mgiRenderTargets.size(), before + 1) << "the scene's image, at the first update";
}

TEST(GameSceneTest, TheTargetFollowsTheWindowButNeverBelowAHundred)
{
    TestScene scene;
    WindowSize window(80, 600);
    scene.OnUpdate(0.01f);
    EXPECT_EQ(scene.GetSceneTarget().GetWidth(), 100);
    EXPECT_EQ(scene.GetSceneTarget().GetHeight(), 600);
}

TEST(GameSceneTest, EnvironmentMapSlotsRefuseWhatTheyCannotDo)
{
    TestScene scene;
    ASSERT_NE(scene.GetEnvironmentMap(0), nullptr);
    EXPECT_EQ(scene.GetEnvironmentMap(0)->GetWidth(), 256);
    TestSupport::ErrorRecorder errors;
    scene.EnableEnvironmentMap(8, {64, false});
    scene.EnableEnvironmentMap(0, {0, false});
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_NE(errors.messages[0].find("mapIndex is out of range"), std::string::npos);
    EXPECT_NE(errors.messages[1].find("cannot be disabled"), std::string::npos);
    EXPECT_NE(scene.GetEnvironmentMap(0), nullptr);

    scene.EnableEnvironmentMap(3, {32, true});
    ASSERT_NE(scene.GetEnvironmentMap(3), nullptr);
    EXPECT_EQ(scene.GetEnvironmentMap(3)->GetAspectRatio(), 1.0f);
    scene.DisableEnvironmentMap(3);
    EXPECT_EQ(scene.GetEnvironmentMap(3), nullptr);
}

TEST(GameSceneTest, WithoutAWindowTheSceneUpdatesAndItsSkyIsQueued)
{
    TestSupport::ErrorRecorder errors;
    TestScene scene;
    auto const& queued = TheRenderQueue().GetGraphics();
    EXPECT_NE(std::find(queued.begin(), queued.end(), &scene.GetSky()), queued.end());
    EXPECT_TRUE(scene.AreShadowsEnabled());
    scene.DisableShadows();
    EXPECT_FALSE(scene.AreShadowsEnabled());
    scene.EnableShadows(ShadowSettings());
    scene.OnOpen();
    scene.OnUpdate(0.016f);
    scene.OnSimulate();
    EXPECT_TRUE(errors.messages.empty());

    // Drawing needs the built-in programs, which need a window.
    scene.OnRender();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Shaders have not been loaded"), std::string::npos);
    scene.OnClose();
}
