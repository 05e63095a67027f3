// A change of the window's size or mode while a race is open, as the pause menu's settings make it: the race
// draws on at the new size, its 3D image through the engine's programs with its shadows, and the pause menu over
// it, without a single error.

#include "race_window.hpp"
#include "support/test_screen.hpp"

#include "game/game_settings.hpp"

#include <set>
#include <string>

namespace
{
using SceneTestSupport::Pixel;
using SceneTestSupport::ReadColor;

// The window the settings ask for.
MapleGrove::Application::WindowProperties Window(int width, int height, bool fullScreen)
{
    MapleGrove::Application::WindowProperties properties;
    properties.mWindowWidth = static_cast<MapleGrove::int16>(width);
    properties.mWindowHeight = static_cast<MapleGrove::int16>(height);
    properties.mWindowMode = fullScreen ? MapleGrove::Application::kFullScreen : MapleGrove::Application::kWindowed;
    properties.mVerticalSync = false;
    return properties;
}

class RaceWindowChangeTest : public SceneTestSupport::RaceWindowTest
{
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            MapleGrove::Game::GameScene::PerformFrame(*mRace, 0.01f);
        }
    }

    // The race's picture: water beside the track halfway up, the track, its obstacles and the car in many more
    // colours in the lower third.
    void ExpectTheRace(int width, int height)
    {
        MapleGrove::Graphics::RenderTarget const& target = mRace->GetSceneTarget();
        ASSERT_EQ(width, target.GetWidth());
        ASSERT_EQ(height, target.GetHeight());
        const std::vector<Pixel> pixels = ReadColor(target);
        const Pixel water = pixels[static_cast<size_t>(height / 2) * width + width / 20];
        EXPECT_GT(water[2], water[0] + 60) << "blue beside the track";
        const std::set<Pixel> colours(pixels.begin(), pixels.begin() + pixels.size() / 3);
        EXPECT_GT(colours.size(), 100u) << "the race, not a cleared target";
        EXPECT_NE(mRace->GetShadowMaps(), nullptr);
    }
};

TEST_F(RaceWindowChangeTest, ThePausedRaceDrawsOnAtEachNewSizeAndModeAndRacesOn)
{
    SKIP_UNLESS_ON_THE_TEST_SCREEN(kExactly);
    // The race as the player sees it by default: with shadows and particles.
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.show_shadows = true;
    settings.show_particles = true;
    GameSettings::SetSettings(settings);
    const MapleGrove::Application::WindowProperties found =
        Window(MapleGrove::Graphics::ScreenWidth(), MapleGrove::Graphics::ScreenHeight(), false);
    mApplication->SetWindowProperties(Window(1280, 720, false));
    mRace->SetTrackNumber(1);
    mRace->OnOpen();
    Frames(5);
    ExpectTheRace(1280, 720);

    const struct
    {
        int width;
        int height;
        bool fullScreen;
    } changes[] = {{1920, 1080, false}, {1024, 768, true}, {1280, 720, false}};
    for (auto const& change : changes)
    {
        SCOPED_TRACE(std::to_string(change.width) + " x " + std::to_string(change.height) +
                     (change.fullScreen ? " full screen" : ""));
        mRace->PauseGame();
        Frames(2);
        mApplication->SetWindowProperties(Window(change.width, change.height, change.fullScreen));
        Frames(2);
        mRace->UnpauseGame();
        Frames(5);
        // Full screen covers the tests' 1920 x 1080 screen whatever the size asked for.
        ExpectTheRace(change.fullScreen ? 1920 : change.width, change.fullScreen ? 1080 : change.height);
        EXPECT_TRUE(mErrors->messages.empty()) << mErrors->messages.front();
    }
    mRace->OnClose();
    // The tests after this one go on in the same window, as they found it.
    mApplication->SetWindowProperties(Window(found.mWindowWidth, found.mWindowHeight, false));
}
} // namespace
