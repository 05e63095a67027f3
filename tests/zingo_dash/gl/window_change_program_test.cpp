// A change of the window in the whole game, as a player makes it in the settings: a size from the "Resolution"
// list and the "Fullscreen" box on and off again, from the title's settings each followed by a race on the first
// track, and from the pause menu's settings in a race that goes on. The race draws at the new size with the car
// on the road and the sea to both sides, and the game ends cleanly.

#include "game_program.hpp"
#include "window_picture.hpp"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::PicturePath;
using GameTestSupport::Press;
using GameTestSupport::Rgb;
using GameTestSupport::ToString;
using GameTestSupport::WindowPicture;

// The settings' Graphics tab, the second of the tabs standing on the panel's top edge, taken with a click; its
// first control, the "Resolution" list, has the focus.
std::string GraphicsTab()
{
    const int tabWidth = int(360 * 0.66f);
    const int tabHeight = int(100 * 0.66f);
    return "quick_click " + std::to_string(960 - 1260 / 2 + tabWidth + tabWidth / 2) + " " +
           std::to_string(225 - tabHeight / 2) + "\nwait_frames 5\n";
}

// From the title, whose first button has the focus, to its settings' Graphics tab.
const std::string kToGraphicsSettings =
    Press("DownArrow") + Press("Enter") + "wait_log scene 3 open\nwait_frames 30\n" + GraphicsTab();
// Escape accepts the settings and leaves for the title.
const std::string kAcceptSettings = Press("Escape") + "wait_log scene 1 open\nwait_frames 30\n";

// From the light settings' 640 x 360, which the list does not hold, so that it shows its first size, the list's
// last, 1024 x 768; and the "Fullscreen" box below the list.
const std::string kPickTheLastSize = Press("Enter") + Press("DownArrow") + Press("DownArrow") + Press("DownArrow") +
                                     Press("DownArrow") + Press("DownArrow") + Press("Enter");
const std::string kToggleFullScreen = Press("DownArrow") + Press("Enter");

// From the title to the race on track 1; the race's picture some frames in; and back to the title.
std::string RaceAndPicture(std::string const& picture)
{
    return Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n" + Press("Enter") +
           "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") + "wait_log scene 6 open\nwait_frames 30\n" +
           "screenshot " + PicturePath(picture) + "\n" + Press("Escape") + Press("DownArrow") + Press("DownArrow") +
           Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") +
           "wait_log scene 1 open\nwait_frames 30\n";
}

// The race on the first track's opening straight as the chase camera shows it, whatever the window's size: the car's
// blue in the lower middle, grey asphalt ahead of it, the sea at both sides halfway up.
void ExpectTheRace(std::string const& name, int width, int height)
{
    const WindowPicture picture(PicturePath(name));
    ASSERT_TRUE(picture.IsLoaded()) << name;
    EXPECT_EQ(width, picture.Width()) << name;
    EXPECT_EQ(height, picture.Height()) << name;
    int carPixels = 0;
    for (int y = picture.Height() / 2; y < picture.Height(); ++y)
    {
        for (int x = picture.Width() / 3; x < picture.Width() * 2 / 3; ++x)
        {
            const Rgb colour = picture.At(x, y);
            carPixels += colour.b >= 120 && colour.b >= colour.r + 80 && colour.b >= colour.g + 60;
        }
    }
    EXPECT_GE(carPixels, 300) << name << ": no car of its own blue";
    // Left of the centre line, a third of the way down.
    const Rgb road = picture.At(picture.Width() * 2 / 5, picture.Height() / 3);
    EXPECT_TRUE(std::max({road.r, road.g, road.b}) - std::min({road.r, road.g, road.b}) <= 30 && road.g >= 70 &&
                road.g <= 160)
        << name << ": the road ahead is " << ToString(road);
    for (const int x : {picture.Width() / 20, picture.Width() * 19 / 20})
    {
        const Rgb sea = picture.At(x, picture.Height() / 2);
        EXPECT_TRUE(sea.b >= sea.r + 60 && sea.b >= sea.g + 25) << name << ": " << ToString(sea) << " at " << x;
    }
}

class WindowChangeProgramTest : public GameTestSupport::GameProgramTest
{
protected:
    void SetUp() override
    {
        // Full screen covers the screen, which the tests expect of their own size.
        SKIP_UNLESS_ON_THE_TEST_SCREEN(kExactly);
        GameProgramTest::SetUp();
        // The first track as the game has it.
        workingFolder = ZINGO_CONTENT_ROOT;
        GameTestSupport::WriteLightSettings(home.Path());
        WriteProfile("Tester", 0);
    }

    void ExpectCleanRun(int status)
    {
        const std::string log = Log();
        EXPECT_EQ(0, status) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_EQ(std::string::npos, log.find("OpenGL errors")) << "a GL call refused after a change";
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    }
};

TEST_F(WindowChangeProgramTest, FromTheTitlesSettingsASizeAndFullScreenOnAndOffEachRaceAtTheNewSize)
{
    // From the light settings' 640 x 360, which the list does not hold, so it shows its first size: the list's
    // last, 1024 x 768. Then the "Fullscreen" box below the list, on, and off again.
    const std::string kPickTheLastSize = Press("Enter") + Press("DownArrow") + Press("DownArrow") + Press("DownArrow") +
                                         Press("DownArrow") + Press("DownArrow") + Press("Enter");
    const std::string kToggleFullScreen = Press("DownArrow") + Press("Enter");
    const int status =
        RunGame("wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + kToGraphicsSettings + kPickTheLastSize +
                kAcceptSettings + RaceAndPicture("window_change_size.png") + kToGraphicsSettings + kToggleFullScreen +
                kAcceptSettings + RaceAndPicture("window_change_full_screen.png") + kToGraphicsSettings +
                kToggleFullScreen + kAcceptSettings + RaceAndPicture("window_change_windowed.png") + Press("Escape"));
    ExpectCleanRun(status);
    const std::string log = Log();
    EXPECT_EQ((std::vector<unsigned int>{1024, 1024, 1024}),
              GameTestSupport::NumbersAfter(log, "User changed resolution: "));
    ExpectTheRace("window_change_size.png", 1024, 768);
    // Full screen covers the tests' 1920 x 1080 screen.
    ExpectTheRace("window_change_full_screen.png", 1920, 1080);
    ExpectTheRace("window_change_windowed.png", 1024, 768);

    const GameSettings::SettingsInformation settings = [this]
    {
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        GameSettings::LoadSettings();
        unsetenv("XDG_DATA_HOME");
        return GameSettings::GetSettings();
    }();
    EXPECT_EQ(1024, settings.window_width);
    EXPECT_EQ(768, settings.window_height);
    EXPECT_FALSE(settings.fullscreen);
}

TEST_F(WindowChangeProgramTest, FromThePauseMenusSettingsASizeAndFullScreenOnAndOffAndTheRaceGoesOn)
{
    // In the race: the pause menu's "Settings", the change, Escape back to the pause menu, whose "Continue" has
    // the focus again; the car then drives on and the race is pictured under way.
    const auto changeInTheRace = [](std::string const& change, std::string const& picture)
    {
        return Press("Escape") + "wait_frames 10\nclick 960 761\nwait_frames 30\n" + GraphicsTab() + change +
               Press("Escape") + "wait_frames 10\n" + Press("Enter") + "wait_frames 5\nkey_down UpArrow\n" +
               "wait_frames 40\nscreenshot " + PicturePath(picture) + "\nkey_up UpArrow\nwait_frames 5\n";
    };
    const int status =
        RunGame("wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + Press("Enter") +
                "wait_log scene 4 open\nwait_frames 20\n" + Press("Enter") + "wait_log scene 5 open\nwait_frames 20\n" +
                Press("Enter") + "wait_log scene 6 open\nwait_frames 30\n" +
                changeInTheRace(kPickTheLastSize, "window_change_in_race_size.png") +
                changeInTheRace(kToggleFullScreen, "window_change_in_race_full_screen.png") +
                changeInTheRace(kToggleFullScreen, "window_change_in_race_windowed.png") + Press("Escape") +
                Press("DownArrow") + Press("DownArrow") + Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n" +
                Press("Escape") + "wait_log scene 1 open\nwait_frames 30\n" + Press("Escape"));
    ExpectCleanRun(status);
    const std::string log = Log();
    EXPECT_EQ(3u, GameTestSupport::NumbersAfter(log, "Menu action: Settings.").size());
    EXPECT_EQ((std::vector<unsigned int>{1024, 1024, 1024}),
              GameTestSupport::NumbersAfter(log, "User changed resolution: "));
    EXPECT_EQ(std::string::npos, log.find("scene 6 open", log.find("User changed resolution: ")))
        << "the race goes on, not opened again";
    ExpectTheRace("window_change_in_race_size.png", 1024, 768);
    ExpectTheRace("window_change_in_race_full_screen.png", 1920, 1080);
    ExpectTheRace("window_change_in_race_windowed.png", 1024, 768);
}
} // namespace
