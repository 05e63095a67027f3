// The settings screen over a real full-screen window: the "Resolution" list shows the window size kept for when
// full screen ends; a size picked there while "Fullscreen" stays ticked is kept for then and leaves the window as
// it is, and unticking "Fullscreen" gives the window that size. The open list's current entry reads on its
// highlight.

#include "race_window.hpp"
#include "support/test_screen.hpp"

#include "entities_2d/settings_screen_entity.hpp"
#include "game/game_settings.hpp"
#include "game_main.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_screenshot.hpp"
#include "scenes/settings_scene.hpp"
#include "user_interface/skinned_widgets.hpp"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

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

// The contrast of two colours as the usual bar for text measures it: (lighter + 0.05) / (darker + 0.05) of their
// relative luminances.
double Luminance(SceneTestSupport::Pixel const& pixel)
{
    const double weights[] = {0.2126, 0.7152, 0.0722};
    double luminance = 0.0;
    for (size_t channel = 0; channel < 3; ++channel)
    {
        const double value = pixel[channel] / 255.0;
        luminance += weights[channel] * (value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
    }
    return luminance;
}

double Contrast(SceneTestSupport::Pixel const& a, SceneTestSupport::Pixel const& b)
{
    const double one = Luminance(a);
    const double other = Luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// The open list drawn in the window, one entry current: the box itself as its first row and the others below.
TEST_F(SettingsWindowTest, TheOpenResolutionListsCurrentEntryReadsOnItsHighlight)
{
    using SceneTestSupport::Pixel;
    // The current entry's text colour, set by the widgets' look.
    const Pixel text{0x2E, 0x9F, 0xFF};
    const struct
    {
        size_t entry;
        size_t plainEntry;
        const char* picture;
    } cases[] = {{0, 3, "settings_resolution_list_first_current.png"},
                 {2, 4, "settings_resolution_list_third_current.png"}};
    GameSettings::ResetDefault();
    SettingsScene& settings = SceneManager::GetSceneAs<SettingsScene>(kSettingsScene);
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.picture);
        settings.OnOpen();
        SceneTestSupport::Step(settings, 60);
        SettingsScreenEntity& screen = settings.GetSettingsScreen();
        screen.SetSelectedTab(1);
        // Any move of the pointer is taken before the list opens: one later would close it.
        settings.OnUpdate(0.01f);
        Dropdown& list = screen.GetResolutionDropdown();
        list.SetSelectedIndex(c.entry);
        Use(list);
        ASSERT_EQ(Element::Active, list.GetState());
        settings.OnUpdate(0.01f);
        ASSERT_EQ(Element::Active, list.GetState()) << "the list stays open";
        mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        mgImplementation::Renderer::BeginDraw();
        settings.Render();
        mgImplementation::Renderer::EndDraw();
        const int width = MapleGrove::Graphics::ScreenWidth();
        const int height = MapleGrove::Graphics::ScreenHeight();
        ASSERT_EQ(1920, width) << "the interface's own size, one window pixel to one interface pixel";
        std::vector<MapleGrove::uint8> window(static_cast<size_t>(width) * height * 4);
        mgImplementation::ReadScreenPixels(width, height, window.data());
        mkdir(ZINGO_SCREENSHOT_DIR, 0755);
        EXPECT_TRUE(
            MapleGrove::Graphics::Unstable::SaveScreenshot(std::string(ZINGO_SCREENSHOT_DIR) + "/" + c.picture));

        // Inside an entry's row, clear of its edges and of the box's arrow: the colour most of it shows, and the
        // pixels drawn in the current entry's text colour.
        const auto row = [&](size_t entry, std::vector<Pixel>* textPixels)
        {
            const int rowHeight = list.GetPixelSize().y;
            const int top = list.GetPosition().y + int(entry) * rowHeight;
            std::map<Pixel, int> counts;
            for (int y = top + 8; y < top + rowHeight - 8; ++y)
            {
                for (int x = list.GetPosition().x + 8; x < list.GetPosition().x + list.GetPixelSize().x * 3 / 4; ++x)
                {
                    const MapleGrove::uint8* rgba = &window[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                    const Pixel pixel{rgba[0], rgba[1], rgba[2]};
                    ++counts[pixel];
                    const bool inTextColour = std::abs(pixel[0] - text[0]) <= 12 &&
                                              std::abs(pixel[1] - text[1]) <= 12 && std::abs(pixel[2] - text[2]) <= 12;
                    if (textPixels != nullptr && inTextColour)
                    {
                        textPixels->push_back(pixel);
                    }
                }
            }
            return std::max_element(counts.begin(), counts.end(),
                                    [](auto const& a, auto const& b) { return a.second < b.second; })
                ->first;
        };
        std::vector<Pixel> textPixels;
        const Pixel highlight = row(c.entry, &textPixels);
        const Pixel plain = row(c.plainEntry, nullptr);
        ASSERT_GE(textPixels.size(), 40u) << "the current entry's text is drawn in its colour";
        std::array<int, 3> sum{};
        for (Pixel const& pixel : textPixels)
        {
            for (size_t channel = 0; channel < 3; ++channel)
            {
                sum[channel] += pixel[channel];
            }
        }
        const auto count = static_cast<int>(textPixels.size());
        const Pixel drawnText{MapleGrove::uint8(sum[0] / count), MapleGrove::uint8(sum[1] / count),
                              MapleGrove::uint8(sum[2] / count)};
        EXPECT_GE(Contrast(drawnText, highlight), 4.5)
            << "text " << int(drawnText[0]) << "," << int(drawnText[1]) << "," << int(drawnText[2]) << " on "
            << int(highlight[0]) << "," << int(highlight[1]) << "," << int(highlight[2]);
        const int apart = std::max(
            {std::abs(highlight[0] - plain[0]), std::abs(highlight[1] - plain[1]), std::abs(highlight[2] - plain[2])});
        EXPECT_GE(apart, 16) << "the highlight stands out from the other entries' rows";

        list.SetState(Element::Focused);
        MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
        settings.OnClose();
    }
}
} // namespace
