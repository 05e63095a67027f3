// A change of the window's size or mode in the middle of a 3D scene, as the game's settings make it. The platform
// keeps the GL context through the change, so the engine's programs, meshes and cube targets stay as they are
// while the framework's renderer, textures, render targets and texts are made again around it. The next frames
// draw the 3D image with the engine's programs, at the new size, with its shadows, and the 2D overlay with the
// renderer's new 2D program.

#include "scene_window.hpp"

#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "ofe/ofe_cascaded_shadow_maps.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

using EngineTestSupport::Pixel;
using MapleGrove::Math::Vector3;
using namespace OrchidForge;
using namespace SceneTestSupport;

namespace
{
// The game's handler rebuilds only the framework's objects around a window change, since the context stays; a
// new window (each suite opens one) needs the engine's objects made in its context too.
class GameLikeContextHandler : public SceneContextHandler
{
public:
    void OnCreateGraphicsContext() override
    {
        if (isWindowChanging)
        {
            GraphicsTestSupport::GraphicsContextHandler::OnCreateGraphicsContext();
        }
        else
        {
            SceneContextHandler::OnCreateGraphicsContext();
        }
    }
    void OnDestroyGraphicsContext() override
    {
        if (isWindowChanging)
        {
            GraphicsTestSupport::GraphicsContextHandler::OnDestroyGraphicsContext();
        }
        else
        {
            SceneContextHandler::OnDestroyGraphicsContext();
        }
    }

    bool isWindowChanging = false;
};

class WindowChangeTest : public SceneWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        auto gameLike = std::make_unique<GameLikeContextHandler>();
        gameLikeHandler = gameLike.get();
        OpenWindow(std::move(gameLike));
    }

    static void ChangeWindow(int width, int height, MapleGrove::Application::WindowMode mode)
    {
        MapleGrove::Application::WindowProperties properties;
        properties.mWindowWidth = static_cast<MapleGrove::int16>(width);
        properties.mWindowHeight = static_cast<MapleGrove::int16>(height);
        properties.mWindowMode = mode;
        properties.mVerticalSync = false;
        gameLikeHandler->isWindowChanging = true;
        ::testing::internal::CaptureStdout();
        application->SetWindowProperties(properties);
        ::testing::internal::GetCapturedStdout();
        gameLikeHandler->isWindowChanging = false;
    }

    static inline GameLikeContextHandler* gameLikeHandler = nullptr;
};

// A blue square in the middle of the window, drawn by the 2D renderer over the 3D image.
class SceneWithAnOverlay : public TestScene
{
public:
    void OnOrthographicRender() const override
    {
        TestScene::OnOrthographicRender();
        const float middleX = MapleGrove::Graphics::ScreenWidth() * 0.5f;
        const float middleY = MapleGrove::Graphics::ScreenHeight() * 0.5f;
        MapleGrove::Graphics::BoxShape box(20.0f, 20.0f, MapleGrove::Graphics::Color(0xFF0000FFu),
                                           MapleGrove::Math::Vector2(middleX - 10.0f, middleY - 10.0f));
        box.Render();
    }
};
} // namespace

TEST_F(WindowChangeTest, TheSceneDrawsOnWithItsProgramsShadowsAndOverlayAtEachNewSizeAndMode)
{
    scene->OnClose();
    scene = std::make_unique<SceneWithAnOverlay>();
    scene->OnOpen();
    ShadowSettings settings;
    settings.mapSize = 512;
    scene->EnableShadows(settings);
    scene->EnableEnvironmentMap(0, {64, false});
    const MeshHandle ground = CreatePlaneMesh(Rgba(180, 180, 180));
    const MeshHandle box = CreateCubeMesh(Rgba(180, 180, 180));
    scene->Add(ground, Vector3(0.0f, 0.0f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    scene->Add(box, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    theMeshManager.DestroyMesh(ground);
    theMeshManager.DestroyMesh(box);
    scene->Look(Vector3(0.0f, 12.0f, 4.0f), Vector3(0.0f, 0.0f, -1.0f));
    // In the box's shadow, and in the sun beside it.
    const Vector3 shadowed(0.0f, 0.0f, -2.3f);
    const Vector3 lit(3.0f, 0.0f, -2.3f);
    Frame();

    const struct
    {
        int width;
        int height;
        MapleGrove::Application::WindowMode mode;
    } changes[] = {{800, 450, MapleGrove::Application::kWindowed},
                   {1, 1, MapleGrove::Application::kFullScreen},
                   {1280, 720, MapleGrove::Application::kWindowed}};
    for (auto const& change : changes)
    {
        SCOPED_TRACE(std::to_string(change.width) + " x " + std::to_string(change.height) +
                     (change.mode == MapleGrove::Application::kWindowed ? " windowed" : " full screen"));
        ChangeWindow(change.width, change.height, change.mode);
        const int width = MapleGrove::Graphics::ScreenWidth();
        const int height = MapleGrove::Graphics::ScreenHeight();
        if (change.mode == MapleGrove::Application::kWindowed)
        {
            EXPECT_EQ(change.width, width);
            EXPECT_EQ(change.height, height);
        }

        TestSupport::ErrorRecorder errors;
        InstancedDrawRecorder draws;
        Frame();
        Frame();
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
        ASSERT_FALSE(draws.programs.empty());
        for (const MapleGrove::uint32 program : draws.programs)
        {
            EXPECT_NE(program, 0u);
            EXPECT_NE(program, mgImplementation::mgiBasicShaderProgram) << "a mesh drawn with the 2D program";
        }
        EXPECT_EQ(mgImplementation::Renderer::GetCurrentProgram(), mgImplementation::mgiBasicShaderProgram)
            << "the scene ends its frame with the renderer's own program current";

        const Image scene3D = SceneImage();
        EXPECT_EQ(width, scene3D.width);
        EXPECT_EQ(height, scene3D.height);
        const int dark = Brightness(AtWorld(scene3D, shadowed));
        const int bright = Brightness(AtWorld(scene3D, lit));
        EXPECT_LT(dark * 10, bright * 7) << dark << " against " << bright;
        EXPECT_GT(dark, 0);

        // The window shows the 3D image with the overlay on top, at the new size.
        const Image window = WindowImage();
        EXPECT_EQ(window.At(width / 2, height / 2), (Pixel{0, 0, 255, 255}));
        EXPECT_EQ(AtWorld(window, lit), AtWorld(scene3D, lit));
        EXPECT_EQ(AtWorld(window, shadowed), AtWorld(scene3D, shadowed));
    }
}
