// The race's menus in the whole game: the pause menu opens with "Continue" focused, "Restart" starts the run
// again without saving a ghost before the next finish, the result menu opens with "Next Level" focused, and
// the pause menu's "Level Select" leaves the race; finishing the last track of a game with every other track
// golden opens the victory, which leads back to the title. Panels are opaque: the settings opened from the pause
// menu show nothing of it, and the result menu nothing of the race behind it.

#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_program.hpp"
#include "window_picture.hpp"

#include <string>
#include <sys/stat.h>

namespace
{
using GameTestSupport::Difference;
using GameTestSupport::EndsWith;
using GameTestSupport::PicturePath;
using GameTestSupport::Press;
using GameTestSupport::Rgb;
using GameTestSupport::ToString;
using GameTestSupport::WindowPicture;

// Skips the splash, dismisses the title's notice and takes "Race" to the level select.
const std::string kToLevelSelect = "wait_log scene 0 open\nwait_frames 5\n" + Press("Space") +
                                   "wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + "wait_frames 10\n" +
                                   Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n";
// The level select's track, its level information, and the race on it.
const std::string kRaceSelectedTrack =
    Press("Enter") + "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") + "wait_log scene 6 open\n";

class RaceMenusProgramTest : public GameTestSupport::GameProgramTest
{
protected:
    void SetUp() override
    {
        GameProgramTest::SetUp();
        GameTestSupport::WriteLightSettings(home.Path());
    }

    // Track n races on the short straight too.
    void WriteStraightTrack(int trackNumber)
    {
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        GameTestSupport::WriteStraightTrack(work.File(TrackManager::GetTrackFilepath(trackNumber)), 1);
    }

    void ExpectCleanRun()
    {
        const std::string log = Log();
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    }
};

TEST_F(RaceMenusProgramTest, PauseContinueRestartNextLevelAndLevelSelect)
{
    WriteProfile("Tester", 0);
    WriteStraightTrack(2);
    // Return on each menu activates the focused button: "Continue" on the pause menu, "Next Level" on the result
    // menu. "Restart" is the pause menu's second button and "Level Select" its third.
    ASSERT_EQ(0, RunGame(kToLevelSelect + kRaceSelectedTrack + "key_down UpArrow\nwait_frames 40\nkey_up UpArrow\n" +
                         Press("Escape") + Press("Enter") + "wait_log Menu action: Continue.\n" + Press("Escape") +
                         Press("DownArrow") + Press("Enter") + "wait_log Menu action: Restart.\n" +
                         "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 10\n" +
                         Press("Enter") + "wait_log Menu action: Next Level.\nwait_log scene 6 open\n" +
                         "wait_frames 10\n" + Press("Escape") + Press("DownArrow") + Press("DownArrow") +
                         Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") +
                         "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape")));
    ExpectCleanRun();
    const std::string log = Log();
    const size_t restart = log.find("Menu action: Restart.");
    const size_t finish = log.find("Finished track 1 in ");
    const size_t saved = log.find("Saved Ghost: \"" + UserFolder() + "saves/ghosts/easy_does_it.rec\"");
    ASSERT_NE(std::string::npos, finish);
    ASSERT_NE(std::string::npos, saved);
    // The ghost of the first run, cut short by the restart, is never saved; the finish saves the second run's
    // ghost right after the profile that records its time.
    EXPECT_LT(restart, finish);
    EXPECT_LT(finish, saved);
    EXPECT_EQ(std::string::npos, log.find("Saved Ghost", saved + 1));
    EXPECT_NE(std::string::npos, log.find("Menu action: Level Select.", finish));
    EXPECT_EQ(std::string::npos, log.find("Finished track 2"));
}

// The menus take one press of each kind, however it is held: a key held for two frames, a click pressed in one
// frame and released in the next, and a quick click pressed and released between two frames. Each kind chooses
// "Settings" on the pause menu and, once the settings close, again with the pointer resting where it clicked; then
// "Restart" on the result menu after two finishes, the second with the pointer resting on it from the first.
TEST_F(RaceMenusProgramTest, EveryKindOfPressChoosesSettingsAndRestartAlsoWithThePointerAtRest)
{
    WriteProfile("Tester", 0);
    // By the keys, and by clicks at the centres of "Settings", the pause menu's fourth button, and "Restart", the
    // result menu's second.
    const struct
    {
        std::string settings;
        std::string restart;
    } presses[] = {
        {Press("DownArrow") + Press("DownArrow") + Press("DownArrow") + Press("Enter"),
         Press("DownArrow") + Press("Enter")},
        {"click 960 762\n", "click 960 678\n"},
        {"quick_click 960 762\n", "quick_click 960 678\n"},
    };
    std::string script = kToLevelSelect + kRaceSelectedTrack + "wait_frames 10\n";
    for (auto const& press : presses)
    {
        script += Press("Escape") + "wait_frames 5\n";
        for (int time = 0; time < 2; ++time)
        {
            // Escape closes the settings; the pause menu is back with "Continue" focused.
            script += press.settings + "wait_log Menu action: Settings.\nwait_frames 10\n" + Press("Escape") +
                      "wait_frames 10\n";
        }
        script += Press("Escape") + "wait_frames 5\n";
    }
    for (auto const& press : presses)
    {
        for (int time = 0; time < 2; ++time)
        {
            script += "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 10\n" + press.restart +
                      "wait_log Menu action: Restart.\nwait_frames 5\n";
        }
    }
    // Escape on the result menu leaves for the level select, then the title, which it ends.
    script += "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 10\n" + Press("Escape") +
              "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" +
              Press("Escape");
    const int status = RunGame(script);
    const std::string log = Log();
    std::string actions;
    for (size_t at = log.find("Menu action: "); at != std::string::npos; at = log.find("Menu action: ", at + 1))
    {
        actions += log.substr(at + 13, log.find('.', at) - at - 13) + " ";
    }
    ASSERT_EQ(0, status) << "menu actions: " << actions;
    ExpectCleanRun();
    EXPECT_EQ(actions, "Settings Settings Settings Settings Settings Settings Restart Restart Restart Restart Restart "
                       "Restart ");
}

// The menu frame's dark fill and its orange border.
const Rgb kFrameInside{23, 33, 54};
const Rgb kFrameBorder{255, 159, 46};

bool IsFrameInside(Rgb const& colour)
{
    return Difference(colour, kFrameInside) <= 30;
}

bool IsFrameBorder(Rgb const& colour)
{
    return Difference(colour, kFrameBorder) <= 40;
}

// A part of a panel without text or buttons shows the panel's own fill and nothing of what lies behind it: no
// menu under it, no track, no water.
void ExpectBareFill(WindowPicture const& picture, std::string const& name, int left, int top, int right, int bottom)
{
    ASSERT_TRUE(picture.IsLoaded()) << name;
    for (int y = picture.ToWindow(top); y < picture.ToWindow(bottom); ++y)
    {
        for (int x = picture.ToWindow(left); x < picture.ToWindow(right); ++x)
        {
            ASSERT_LE(Difference(picture.At(x, y), kFrameInside), 2)
                << name << ": " << ToString(picture.At(x, y)) << " at " << x << ", " << y;
        }
    }
}

// The menu's last button lies inside the frame, with the frame's dark inside between it and each edge.
void ExpectButtonsInsideTheFrame(WindowPicture const& picture, std::string const& name)
{
    ASSERT_TRUE(picture.IsLoaded()) << name;
    // Down a column 200 pixels left of the centre, beside the buttons, the first orange below the title's line
    // is the frame's bottom edge.
    const int beside = picture.ToWindow(760);
    int bottom = picture.ToWindow(400);
    while (bottom < picture.Height() && !IsFrameBorder(picture.At(beside, bottom)))
    {
        ++bottom;
    }
    ASSERT_LT(bottom, picture.Height()) << name << ": no bottom edge";

    // Down the centre, through the buttons: the frame's inside for 10 pixels above that edge (less the edge's
    // two blended rows), the last button above that.
    const int centre = picture.ToWindow(960);
    const int aboveEdge = bottom - 2;
    int row = aboveEdge - 1;
    while (row >= aboveEdge - picture.ToWindow(10) && IsFrameInside(picture.At(centre, row)))
    {
        --row;
    }
    ASSERT_LT(row, aboveEdge - picture.ToWindow(10)) << name << ": the last button reaches the bottom edge at row "
                                                     << row << ", " << ToString(picture.At(centre, row));
    while (row > 0 && IsFrameInside(picture.At(centre, row)))
    {
        --row;
    }
    const int buttonBottom = row;
    while (row > 0 && !IsFrameInside(picture.At(centre, row)))
    {
        --row;
    }
    const int middle = (row + buttonBottom) / 2;
    EXPECT_GE(buttonBottom - row, picture.ToWindow(60)) << name << ": a button, not a line of text";

    // Across the button's middle, each way out from the centre: the button, at least 20 pixels of the frame's
    // inside, then the frame's side edge.
    for (const int step : {-1, 1})
    {
        int x = centre;
        while (x > 0 && x < picture.Width() && !IsFrameInside(picture.At(x, middle)))
        {
            x += step;
        }
        int inside = 0;
        for (; x > 0 && x < picture.Width() && IsFrameInside(picture.At(x, middle)); x += step)
        {
            ++inside;
        }
        EXPECT_GE(inside, picture.ToWindow(20)) << name << (step < 0 ? ": left" : ": right");
        EXPECT_TRUE(IsFrameBorder(picture.At(x, middle)) || IsFrameBorder(picture.At(x + step, middle)))
            << name << (step < 0 ? ": no left edge" : ": no right edge") << " at row " << middle;
    }
}

// The level select's 15 tiles, their badges and the selection marker stay clear of the two side bands, and each
// row shows five whole tiles.
void ExpectTilesBetweenTheBands(WindowPicture const& picture)
{
    ASSERT_TRUE(picture.IsLoaded());
    const Rgb band{219, 218, 202};
    const Rgb background{197, 196, 178};
    for (int y = picture.ToWindow(100); y < picture.ToWindow(700); ++y)
    {
        for (const int x : {picture.ToWindow(396) - 3, picture.ToWindow(396) - 1, picture.ToWindow(1524) + 1,
                            picture.ToWindow(1524) + 3})
        {
            ASSERT_LE(Difference(picture.At(x, y), band), 8)
                << "something of the grid over a side band at " << x << ", " << y << ": " << ToString(picture.At(x, y));
        }
    }
    for (int row = 0; row < 3; ++row)
    {
        // Below the numbers and the badges.
        const int y = picture.ToWindow(224 + 200 * row + 40);
        std::vector<int> widths;
        bool inTile = false;
        for (int x = picture.ToWindow(396); x < picture.ToWindow(1524); ++x)
        {
            const bool tile = Difference(picture.At(x, y), background) > 12;
            if (tile && !inTile)
            {
                widths.push_back(0);
            }
            if (tile)
            {
                ++widths.back();
            }
            inTile = tile;
        }
        ASSERT_EQ(widths.size(), 5u) << "row " << row;
        for (const int width : widths)
        {
            EXPECT_GE(width, picture.ToWindow(126)) << "row " << row;
        }
    }
}

// The text of the page button centred at x on the title band reads clearly against its box: the strongest
// contrast between a pixel of the text and the box.
double PageTextContrast(WindowPicture const& picture, int centreX)
{
    const Rgb box = picture.AtInterface(centreX - 118, 728);
    double best = 1.0;
    for (int y = picture.ToWindow(748 - 14); y < picture.ToWindow(748 + 14); ++y)
    {
        for (int x = picture.ToWindow(centreX - 90); x < picture.ToWindow(centreX + 90); ++x)
        {
            best = std::max(best, GameTestSupport::ContrastRatio(picture.At(x, y), box));
        }
    }
    return best;
}

TEST_F(RaceMenusProgramTest, MenusHoldTheirButtonsAndTheLevelSelectShowsWholeTilesAndReadablePageButtons)
{
    // Half the interface's size: large enough for the frames' edges and the page buttons' small text.
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    GameSettings::LoadSettings();
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.window_width = 960;
    settings.window_height = 540;
    GameSettings::SetSettings(settings);
    GameSettings::SaveSettings();
    unsetenv("XDG_DATA_HOME");
    // Tracks 1 to 15 golden: the next page is open, there is no previous one.
    WriteProfile("Tester", 15);
    const std::string levelSelect = PicturePath("level_select_pages.png");
    const std::string pause = PicturePath("pause_menu.png");
    const std::string result = PicturePath("result_menu.png");
    const std::string pauseSettings = PicturePath("pause_menu_settings.png");
    // "Settings" is the pause menu's fourth button; Escape closes the settings, and again leaves the pause.
    ASSERT_EQ(0, RunGame(kToLevelSelect + "screenshot " + levelSelect + "\n" + kRaceSelectedTrack + "wait_frames 30\n" +
                         Press("Escape") + "wait_frames 5\nscreenshot " + pause + "\n" + Press("DownArrow") +
                         Press("DownArrow") + Press("DownArrow") + Press("Enter") +
                         "wait_log Menu action: Settings.\nwait_frames 10\nscreenshot " + pauseSettings + "\n" +
                         Press("Escape") + "wait_frames 10\n" + Press("Escape") + "wait_frames 5\n" +
                         "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 30\n" +
                         "screenshot " + result + "\n" + Press("Escape") + "wait_log scene 4 open\nwait_frames 10\n" +
                         Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape")));
    ExpectCleanRun();

    ExpectButtonsInsideTheFrame(WindowPicture(pause), "pause menu");
    ExpectButtonsInsideTheFrame(WindowPicture(result), "result menu");
    // Beside the result menu's buttons, down both sides of its frame.
    ExpectBareFill(WindowPicture(result), "result menu", 725, 320, 780, 820);
    ExpectBareFill(WindowPicture(result), "result menu", 1140, 320, 1195, 820);
    // Where the pause menu's frame and buttons lie under the settings panel, below its first controls.
    ExpectBareFill(WindowPicture(pauseSettings), "settings over the pause menu", 700, 420, 1220, 900);

    const WindowPicture tiles(levelSelect);
    ExpectTilesBetweenTheBands(tiles);
    // The previous page's button (disabled, a dark box) and the next page's (a light box).
    EXPECT_GE(PageTextContrast(tiles, 524), 4.5) << "<< Prev LT";
    EXPECT_GE(PageTextContrast(tiles, 1396), 4.5) << "RT Next >>";
}

TEST_F(RaceMenusProgramTest, FinishingTheLastTrackOfAGoldenGameOpensTheVictory)
{
    WriteProfile("Tester", 61);
    WriteStraightTrack(62);
    // From track 1 twelve rows down and one to the right is track 62.
    std::string toLastTrack;
    for (int row = 0; row < 12; ++row)
    {
        toLastTrack += Press("DownArrow");
    }
    toLastTrack += Press("RightArrow");
    ASSERT_EQ(0, RunGame(kToLevelSelect + toLastTrack + kRaceSelectedTrack +
                         "key_down UpArrow\nwait_log Finished track 62\nkey_up UpArrow\n" +
                         "wait_log scene 7 open\nwait_frames 60\n" + Press("Space") + "wait_log scene 1 open\n" +
                         "wait_frames 60\n" + Press("Escape")));
    ExpectCleanRun();
    LoadProfile();
    EXPECT_TRUE(TrackManager::IsTrackCompleted(62));
}
} // namespace
