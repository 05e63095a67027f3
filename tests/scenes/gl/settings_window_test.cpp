// The settings screen over a real full-screen window: the "Resolution" list shows the window size kept for when
// full screen ends; a size picked there while "Fullscreen" stays ticked is kept for then and leaves the window as
// it is, and unticking "Fullscreen" gives the window that size.

#include "race_window.hpp"
#include "support/test_screen.hpp"

#include "entities_2d/settings_screen_entity.hpp"
#include "game/game_settings.hpp"
#include "game_main.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "user_interface/skinned_widgets.hpp"

#include <SDL2/SDL.h>

namespace
{
using MapleGroveExpress::Interface::Unstable::Element;

class EmptyScene : public MapleGrove::Game::GameScene
{
};

class SettingsWindowTest : public SceneTestSupport::RaceWindowTest
{
protected:
    void TearDown() override
    {
        ZingoDash::theGameApplication = nullptr;
        // The tests after this one go on in the same window, as they found it.
        GameSettings::ResetDefault();
        GameSettings::SettingsInformation found = GameSettings::GetSettings();
        found.window_width = 1920;
        found.window_height = 1080;
        found.vertical_sync = false;
        mApplication->SetWindowProperties(SettingsScreenEntity::WindowPropertiesFor(found));
        RaceWindowTest::TearDown();
    }

    static std::string Shown(SettingsScreenEntity& screen)
    {
        Dropdown& list = screen.GetResolutionDropdown();
        return list.GetItems()[list.GetSelectedIndex()];
    }
    static void Use(Element& control)
    {
        control.SetState(Element::Focused);
        control.OnActivate();
    }
    static bool IsFullScreen()
    {
        return (SDL_GetWindowFlags(mgImplementation::GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    EmptyScene mScene;
};

TEST_F(SettingsWindowTest, ASizePickedInFullScreenWaitsForTheWindowedWindow)
{
    // Full screen covers the screen, which the tests expect of their own size.
    SKIP_UNLESS_ON_THE_TEST_SCREEN(kExactly);
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.window_width = 1680;
    settings.window_height = 1050;
    settings.fullscreen = true;
    settings.vertical_sync = false;
    GameSettings::SetSettings(settings);
    mApplication->SetWindowProperties(SettingsScreenEntity::WindowPropertiesFor(settings));
    ZingoDash::theGameApplication = mApplication.get();
    ASSERT_TRUE(IsFullScreen());
    ASSERT_EQ(1920, MapleGrove::Graphics::ScreenWidth()) << "the tests' screen is 1920 x 1080";

    SettingsScreenEntity screen;
    mScene.AddEntity(screen);
    EXPECT_EQ("1680x1050", Shown(screen));
    const MapleGrove::uint32 starts = mgImplementation::Renderer::GetRendererStartCount();
    Use(screen.GetResolutionDropdown());
    screen.GetResolutionDropdown().SetSelectedIndex(4);
    screen.OnAcceptSettings();
    EXPECT_EQ(starts, mgImplementation::Renderer::GetRendererStartCount()) << "the window is not rebuilt";
    EXPECT_TRUE(IsFullScreen());
    EXPECT_EQ(1920, MapleGrove::Graphics::ScreenWidth());
    EXPECT_EQ(1280, GameSettings::GetSettings().window_width);
    EXPECT_TRUE(GameSettings::GetSettings().fullscreen);
    mScene.RemoveEntity(&screen);

    mScene.AddEntity(screen);
    EXPECT_EQ("1280x720", Shown(screen));
    Use(screen.GetFullscreenBox());
    screen.OnAcceptSettings();
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    mScene.RemoveEntity(&screen);
    EXPECT_FALSE(IsFullScreen());
    EXPECT_EQ(1280, MapleGrove::Graphics::ScreenWidth());
    EXPECT_EQ(720, MapleGrove::Graphics::ScreenHeight());
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(mgImplementation::GetSdlWindow(), &width, &height);
    EXPECT_EQ(1280, width);
    EXPECT_EQ(720, height);
}
} // namespace
