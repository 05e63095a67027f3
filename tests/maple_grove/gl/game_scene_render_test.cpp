// Scenes drawn into the window as the frame loop draws them: turned about the screen centre by the active
// camera, and the framework splash with its logo in the middle of the screen.

#include "graphics_window.hpp"

#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mgi_default_scene.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

using GraphicsTestSupport::GraphicsWindowTest;
using MapleGrove::uint8;
using MapleGrove::Math::Vector2;

namespace
{
constexpr MapleGrove::uint32 kOpaqueRed = 0xFFFF0000u;

class BoxScene : public MapleGrove::Game::GameScene
{
public:
    explicit BoxScene(Vector2 const& position) : mBox(20.0f, 20.0f, MapleGrove::Graphics::Color(kOpaqueRed), position)
    {
        mBox.SetOrigin(MapleGrove::Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
        AddGraphic(mBox);
    }

private:
    MapleGrove::Graphics::BoxShape mBox;
};

class GameSceneGlTest : public GraphicsWindowTest
{
protected:
    void SetUp() override
    {
        namespace Renderer = mgImplementation::Renderer;
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        Renderer::BeginDraw();
    }
    void TearDown() override
    {
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
    }

    // The back buffer's pixel at window pixel (x, y), y down.
    static std::vector<uint8> PixelAt(int x, int y)
    {
        mgImplementation::Renderer::Flush();
        std::vector<uint8> pixel(4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, mgImplementation::mgiActualWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
    // The window may have no alpha channel: anything drawn over the black clear shows in its colour.
    static bool IsDrawn(int x, int y)
    {
        const std::vector<uint8> pixel = PixelAt(x, y);
        return pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
    }
    static bool IsRed(int x, int y)
    {
        const std::vector<uint8> pixel = PixelAt(x, y);
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
    }
};

TEST_F(GameSceneGlTest, SceneTurnsAboutTheScreenCentreAgainstTheCameraRotation)
{
    const int centerX = mgImplementation::mgiActualWindowWidth / 2;
    const int centerY = mgImplementation::mgiActualWindowHeight / 2;
    BoxScene scene(Vector2(static_cast<float>(centerX + 100), static_cast<float>(centerY)));
    scene.OnOpen();

    // Unturned, the box sits right of the centre.
    scene.Render();
    EXPECT_TRUE(IsRed(centerX + 100, centerY));

    // The camera turned clockwise by 90 degrees turns the world the other way: the box goes above the centre.
    mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    scene.GetCamera().SetRotation(90.0f);
    scene.Render();
    EXPECT_TRUE(IsRed(centerX, centerY - 100));
    EXPECT_FALSE(IsRed(centerX + 100, centerY));
    EXPECT_FALSE(IsRed(centerX, centerY + 100));
    EXPECT_TRUE(mgImplementation::mgiObjectToWorldTransformStack.empty()) << "the scene pops what it pushed";
}

TEST_F(GameSceneGlTest, SplashDrawsItsLogoInTheMiddleOfTheScreen)
{
    const int centerX = mgImplementation::mgiActualWindowWidth / 2;
    const int centerY = mgImplementation::mgiActualWindowHeight / 2;
    mgImplementation::mgiDefaultScene.Render();

    // The 256 x 256 logo covers something near the centre and nothing beyond its square.
    int drawnInside = 0;
    for (int offset = -120; offset <= 120; offset += 8)
    {
        drawnInside += IsDrawn(centerX + offset, centerY) ? 1 : 0;
        drawnInside += IsDrawn(centerX, centerY + offset) ? 1 : 0;
    }
    EXPECT_GT(drawnInside, 0);
    for (int offset : {-140, 140})
    {
        EXPECT_FALSE(IsDrawn(centerX + offset, centerY));
        EXPECT_FALSE(IsDrawn(centerX, centerY + offset));
    }
}
} // namespace
