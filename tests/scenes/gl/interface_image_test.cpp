// The interface image of the menu scenes in a real window: one image for all the scenes of one size, made when the
// first of them draws and given back with the last, and a scene that shows nothing leaves the window as it was.

#include "scenes/base_interface_scene.hpp"

#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>

namespace
{
namespace Renderer = mgImplementation::Renderer;
// Red, green and blue: the window has no alpha of its own.
using Pixel = std::array<MapleGrove::uint8, 3>;

// A menu filled by one box of its colour.
class BoxScene : public BaseInterfaceScene
{
public:
    explicit BoxScene(MapleGrove::uint32 color)
        : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter),
          mBox(float(kInterfaceWidth), float(kInterfaceHeight), MapleGrove::Graphics::Color(color),
               MapleGrove::Math::Vector2(0.0f, 0.0f))
    {
        mBox.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
        mBox.SetPosition(float(kInterfaceWidth) / 2.0f, float(kInterfaceHeight) / 2.0f);
        AddGraphic(mBox);
    }

    MapleGrove::Graphics::BoxShape mBox;
};

// The window's centre after the scene's frame: its update, then its picture on a black window.
Pixel CentreAfterFrame(BaseInterfaceScene& scene)
{
    scene.OnUpdate(0.01f);
    Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    Renderer::BeginDraw();
    scene.Render();
    Renderer::EndDraw();
    Pixel pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(MapleGrove::Graphics::ScreenWidth() / 2, MapleGrove::Graphics::ScreenHeight() / 2, 1, 1, GL_RGB,
                 GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

TEST(InterfaceImageTest, TheScenesShareOneImageMadeAtTheFirstDrawAndAHiddenSceneDrawsNothing)
{
    // The size the other window of these tests has, which the window state it leaves behind must not disturb.
    MapleGrove::Game::GameApplication application(MapleGrove::Application::kWindowed, 1920, 1080, false, false);
    std::vector<mgImplementation::RenderTargetData*> const& targets = mgImplementation::mgiRenderTargets;
    const size_t before = targets.size();
    {
        BoxScene red(0xFFFF0000u);
        BoxScene blue(0xFF0000FFu);
        EXPECT_EQ(targets.size(), before) << "no image while no scene has drawn";

        EXPECT_EQ(CentreAfterFrame(red), (Pixel{255, 0, 0}));
        EXPECT_EQ(targets.size(), before + 1);
        EXPECT_EQ(CentreAfterFrame(blue), (Pixel{0, 0, 255}));
        EXPECT_EQ(CentreAfterFrame(red), (Pixel{255, 0, 0}));
        EXPECT_EQ(targets.size(), before + 1) << "one image for both";

        red.mBox.SetVisible(false);
        EXPECT_EQ(CentreAfterFrame(red), (Pixel{0, 0, 0})) << "nothing laid over the window";
        red.mBox.SetVisible(true);
        EXPECT_EQ(CentreAfterFrame(red), (Pixel{255, 0, 0}));
    }
    EXPECT_EQ(targets.size(), before) << "given back with the scenes";
}
} // namespace
