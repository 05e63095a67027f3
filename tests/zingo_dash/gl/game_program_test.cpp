// The whole game as a player starts it: the real program in a real window, with a temporary user folder, the
// generated data folder and an input script that plays the keys.

#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_program.hpp"
#include "lap_craft/ghost_file.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "window_picture.hpp"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::GameProgramTest;
using GameTestSupport::kProfileSize;
using GameTestSupport::NumbersAfter;
using GameTestSupport::Press;
using GameTestSupport::WriteLightSettings;
constexpr size_t kProfileNameOffset = 8;

std::string IdentifierOf(std::string const& profile)
{
    return profile.substr(24, 32);
}

bool IsHexadecimal(std::string const& text)
{
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
        {
            return false;
        }
    }
    return !text.empty();
}

const std::string kStartAndQuit = "wait_log scene 1 open\n"
                                  "wait_frames 5\n"
                                  "key_down Escape\n"
                                  "wait_frames 2\n"
                                  "key_up Escape\n";

TEST_F(GameProgramTest, StartsThroughTheSplashAndQuitsCleanlyFromTheTitle)
{
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    const std::string log = Log();
    EXPECT_EQ(0u, log.find("Started: ZingoDash\n"));
    // The window closes, the graphics and audio objects go, then the entry's last line.
    const size_t close = log.find("mgInfo: GameApplication marked for close, closing application window.\n");
    ASSERT_NE(std::string::npos, close);
    EXPECT_EQ(std::string::npos, log.find("scene ", close)) << "no scene opens after the close";
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 400 ? log.size() - 400 : 0);
    // The splash scene opens after the framework's splash, then the title.
    const size_t splash = log.find("scene 0 open\n");
    ASSERT_NE(std::string::npos, splash);
    EXPECT_NE(std::string::npos, log.find("scene 1 open\n", splash));
    EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
    // The game gives back what it loaded: no table is left for the audio device's release to find.
    EXPECT_EQ(std::string::npos, log.find("mgWarning: EventTable")) << log;
    struct stat info;
    EXPECT_NE(0, stat(work.File("crash_report.txt").c_str(), &info)) << "no crash report";

    const std::string profile = TestSupport::ReadFile(UserFolder() + "saves/user.dat");
    ASSERT_EQ(kProfileSize, profile.size());
    const std::string identifier = IdentifierOf(profile);
    EXPECT_TRUE(IsHexadecimal(identifier)) << identifier;
    EXPECT_EQ('\0', profile[24 + 32]);

    // A second run keeps the machine's identifier.
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    EXPECT_EQ(identifier, IdentifierOf(TestSupport::ReadFile(UserFolder() + "saves/user.dat")));
}

TEST_F(GameProgramTest, AProfileSaveKilledBeforeItsRenameLeavesNothingBehindAfterTheNextStart)
{
    WriteProfile("Racer", 3);
    const std::string saves = UserFolder() + "saves/";
    const std::string before = TestSupport::ReadFile(saves + "user.dat");
    TestSupport::WriteFile(saves + "user.dat.backup", "the player's own copy");

    // The save at shut-down dies between writing its temporary file and renaming it.
    environment.emplace_back("ZINGO_TEST_KILL_BEFORE_RENAME", "1");
    ASSERT_EQ(-1, RunGame(kStartAndQuit));
    std::vector<std::string> temporary;
    for (auto const& entry : std::filesystem::directory_iterator(saves))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("user.dat.saving-", 0) == 0)
        {
            temporary.push_back(name);
        }
    }
    ASSERT_EQ(1u, temporary.size());
    EXPECT_EQ(before, TestSupport::ReadFile(saves + "user.dat"));

    environment.clear();
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    EXPECT_NE(std::string::npos, Log().find("Removed 1 temporary file(s) left by interrupted saves.\n")) << Log();
    EXPECT_FALSE(std::filesystem::exists(saves + temporary[0]));
    EXPECT_EQ("the player's own copy", TestSupport::ReadFile(saves + "user.dat.backup"));
    const std::string profile = TestSupport::ReadFile(saves + "user.dat");
    ASSERT_EQ(kProfileSize, profile.size());
    EXPECT_EQ("Racer", std::string(profile.c_str() + kProfileNameOffset));
    LoadProfile();
    EXPECT_EQ(TrackManager::kGolden, TrackManager::GetTrackStatus(3));
}

// The start that keeps an unreadable profile aside, killed after the profile and its ghost went aside and before
// its box: the next start tells the player where they are, and the tidy of its start-up leaves them all.
TEST_F(GameProgramTest, AProfileKeptAsideByAStartKilledBeforeItsBoxIsToldAtTheNextStart)
{
    const std::string saves = UserFolder() + "saves/";
    std::filesystem::create_directories(saves + "ghosts");
    TestSupport::WriteFile(saves + "user.dat", "a profile of another game's version");
    TestSupport::WriteFile(saves + "ghosts/easy_does_it.rec", "its ghost of the first track");

    environment.emplace_back("ZINGO_TEST_KILL_BEFORE_TELLING_OF", "user_unreadable_1.dat");
    ASSERT_EQ(-1, RunGame(kStartAndQuit));
    EXPECT_EQ(std::string::npos, Log().find("Zingo Dash cannot read your progress")) << Log();

    environment.clear();
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("Zingo Dash cannot read your progress\nYour progress could not be read "
                                          "from:\n" +
                                          saves + "user.dat\nThe file is kept, as it was, as:\n" + saves +
                                          "user_unreadable_1.dat\nIts ghosts are kept with it, as they were, in:\n" +
                                          saves + "user_unreadable_1_ghosts/\n"))
        << log;
    EXPECT_EQ("a profile of another game's version", TestSupport::ReadFile(saves + "user_unreadable_1.dat"));
    EXPECT_EQ("its ghost of the first track",
              TestSupport::ReadFile(saves + "user_unreadable_1_ghosts/easy_does_it.rec"));
    EXPECT_EQ((std::vector<std::string>{"ghosts", "user.dat", "user_unreadable_1.dat", "user_unreadable_1_ghosts"}),
              TestSupport::NamesIn(saves));
    EXPECT_EQ(std::vector<std::string>{"online"}, TestSupport::NamesIn(saves + "ghosts"));

    // Told once.
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    EXPECT_EQ(std::string::npos, Log().find("Zingo Dash cannot")) << Log();
}

TEST_F(GameProgramTest, SkippingTheSplashAndAnUnreadableScriptEndTheRunCleanly)
{
    // Escape skips the splash's logo; the title follows half a second later.
    ASSERT_EQ(0, RunGame("wait_log scene 0 open\n"
                         "wait_frames 5\n"
                         "key_down Space\n"
                         "wait_frames 2\n"
                         "key_up Space\n"
                         "wait_log scene 1 open\n"
                         "key_down Escape\n"
                         "wait_frames 2\n"
                         "key_up Escape\n"));
    std::string log = Log();
    const size_t splash = log.find("scene 0 open\n");
    const size_t title = log.find("scene 1 open\n");
    ASSERT_NE(std::string::npos, splash);
    ASSERT_NE(std::string::npos, title);
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));

    // A script the hooks cannot read ends the game at once, still through the whole shut-down.
    ASSERT_EQ(0, RunGame("jump_around\n"));
    log = Log();
    EXPECT_NE(std::string::npos, log.find("line 1: \"jump_around\""));
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));
    EXPECT_EQ(kProfileSize, TestSupport::ReadFile(UserFolder() + "saves/user.dat").size());
}

// A script line that saves the window as a picture for a person to look at.
std::string Screenshot(char const* name)
{
    return "screenshot " + GameTestSupport::PicturePath(name) + "\n";
}

// The scenes in the order they opened, as "0 1 4".
std::string OpenedScenes(std::string const& log)
{
    std::string scenes;
    const std::string prefix = "scene ";
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
    {
        const size_t end = log.find(" open\n", at);
        if (end != std::string::npos && (at == 0 || log[at - 1] == '\n'))
        {
            scenes += (scenes.empty() ? "" : " ") + log.substr(at + prefix.size(), end - at - prefix.size());
        }
    }
    return scenes;
}

// The title's notice goes with Return; the buttons take the keys from then on.
const std::string kDismissTheNotice = "wait_log scene 1 open\nwait_frames 60\n" + Press("Enter");

// A player with a name goes by Return through the title, the level select and the level information into the
// race on track 1.
const std::string kToTrackOne = "wait_log scene 1 open\n" + GameTestSupport::FromTheTitleToTrackOne();

// The longest run of the name box's cream text colour down one column of the box, in window pixels: the cursor
// bar is half the box high, taller than any letter.
int TallestCreamRunInTheNameBox(GameTestSupport::WindowPicture const& picture)
{
    // The box, 396 x 59, is the second element of the column centred at x 960 from y 600, below the 58 high label.
    const GameTestSupport::Rgb cream{255, 248, 240};
    int tallest = 0;
    for (int x = picture.ToWindow(960 - 198); x < picture.ToWindow(960 + 198); ++x)
    {
        int run = 0;
        for (int y = picture.ToWindow(678); y < picture.ToWindow(678 + 59); ++y)
        {
            run = GameTestSupport::Difference(picture.At(x, y), cream) <= 40 ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

TEST_F(GameProgramTest, ANewPlayerNamesThemselvesAndReachesTheLevelSelect)
{
    // "Race" leads a player without a name to the name scene, whose box is being edited from the start with the
    // default name: a capital X typed at once follows the name, Return ends typing, "Done" below stores the name
    // and opens the level select. Escape returns to the title and Escape again quits. The frame trace is on.
    environment.push_back({"ZINGO_FRAME_TRACE", "1"});
    ASSERT_EQ(0, RunGame(kDismissTheNotice + "wait_frames 10\n" + Screenshot("title.png") + Press("Enter") +
                         "wait_log scene 2 open\nwait_frames 60\n" + "key_down LeftShift\n" + Press("X") +
                         "key_up LeftShift\n" + Screenshot("player_name_typing.png") + Press("Enter") +
                         Screenshot("player_name.png") + Press("DownArrow") + Press("Enter") +
                         "wait_log scene 4 open\nwait_frames 10\n" + Screenshot("level_select.png") + Press("Escape") +
                         "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape")));
    const std::string log = Log();
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
    EXPECT_EQ("0 1 2 4 1", OpenedScenes(log));
    // The frame trace: the program's first frame (the framework's splash, no scene of the game), then the first
    // frame of every scene that opened, each once and in order, with a time and a memory peak that only grows.
    std::string tracedScenes;
    double lastAt = 0.0;
    long lastPeak = 0;
    const std::string traced = "frame presented: ";
    for (size_t at = log.find(traced); at != std::string::npos; at = log.find(traced, at + 1))
    {
        int scene = 0;
        double milliseconds = 0.0;
        double monotonic = 0.0;
        long peak = 0;
        ASSERT_EQ(4, std::sscanf(log.c_str() + at + traced.size(),
                                 "scene %d, %lf ms after it began, at %lf ms, peak resident %ld kB", &scene,
                                 &milliseconds, &monotonic, &peak))
            << log.substr(at, 100);
        tracedScenes += (tracedScenes.empty() ? "" : " ") + std::to_string(scene);
        EXPECT_GT(milliseconds, 0.0);
        EXPECT_GE(monotonic, lastAt + milliseconds);
        EXPECT_GE(peak, lastPeak);
        lastAt = monotonic;
        lastPeak = peak;
    }
    EXPECT_EQ("-1 0 1 2 4 1", tracedScenes);
    EXPECT_GT(lastPeak, 10000) << "kB";
    const std::string profile = TestSupport::ReadFile(UserFolder() + "saves/user.dat");
    ASSERT_EQ(kProfileSize, profile.size());
    EXPECT_EQ("SpeedyCometX", std::string(profile.c_str() + kProfileNameOffset));

    // The logo, cut from the title picture below the backdrop, lies over the sky from interface row 30 with 60 empty
    // rows on top: at the window's 720 rows its top edge shows no line of the backdrop's bottom. The sky changes
    // smoothly there, so each row lies between its neighbours.
    const GameTestSupport::WindowPicture title(ZINGO_SCREENSHOT_DIR "/title.png");
    ASSERT_TRUE(title.IsLoaded());
    ASSERT_EQ(720, title.Height());
    const int edge = title.ToWindow(30);
    int worst = 0;
    for (int x = title.ToWindow(1090); x < title.ToWindow(1890); ++x)
    {
        for (int y = edge - 1; y <= edge + 1; ++y)
        {
            const GameTestSupport::Rgb above = title.At(x, y - 1);
            const GameTestSupport::Rgb row = title.At(x, y);
            const GameTestSupport::Rgb below = title.At(x, y + 1);
            const GameTestSupport::Rgb between{(above.r + below.r) / 2, (above.g + below.g) / 2,
                                               (above.b + below.b) / 2};
            worst = std::max(worst, GameTestSupport::Difference(row, between));
        }
    }
    EXPECT_LE(worst, 3) << "a line along the logo's top edge at row " << edge;
    // The backdrop reaches the window's first and last rows whole, with neither its bottom darkened nor its top lit
    // by the logo's empty rows: across the sea on the right and the sky above it, the two rows at each edge read as
    // the row four further in.
    for (const auto& [row, inner] : {std::pair{0, 4}, std::pair{1, 4}, std::pair{719, 715}, std::pair{718, 715}})
    {
        int step = 0;
        for (int x = title.ToWindow(1100); x < title.ToWindow(1900); ++x)
        {
            step = std::max(step, GameTestSupport::Difference(title.At(x, row), title.At(x, inner)));
        }
        EXPECT_LE(step, 2) << "a line along the edge at row " << row;
    }

    // The cursor bar, 29 interface pixels high, stands in the box while the name is typed and goes with Return.
    const GameTestSupport::WindowPicture typing(ZINGO_SCREENSHOT_DIR "/player_name_typing.png");
    const GameTestSupport::WindowPicture typed(ZINGO_SCREENSHOT_DIR "/player_name.png");
    ASSERT_TRUE(typing.IsLoaded());
    ASSERT_TRUE(typed.IsLoaded());
    const int cursorHeight = typing.ToWindow(29);
    EXPECT_GE(TallestCreamRunInTheNameBox(typing), cursorHeight - 1);
    EXPECT_LT(TallestCreamRunInTheNameBox(typed), cursorHeight * 4 / 5);
}

TEST_F(GameProgramTest, QuickTypingKeepsItsOrderAndOneClickAndOneTapEachActOnce)
{
    // Letters typed within one frame, shift held for the first only, follow the default name in their order; one
    // click on "Done" ends the typing and chooses it; a tap of Escape on the level information, pressed and
    // released within one frame, goes back to the level select and no further.
    const std::string typeAnaInOneFrame = "key_down LeftShift\nkey_down A\nkey_up A\nkey_up LeftShift\n"
                                          "key_down N\nkey_up N\nkey_down A\nkey_up A\nwait_frames 2\n";
    const int status = RunGame(kDismissTheNotice + "wait_frames 10\n" + Press("Enter") + "wait_log scene 2 open\n" +
                               "wait_frames 60\n" + typeAnaInOneFrame + Screenshot("player_name_quick.png") +
                               "click 960 801\n" + "wait_log scene 4 open\nwait_frames 20\n" + Press("Enter") +
                               "wait_log scene 5 open\nwait_frames 30\nkey_down Escape\nkey_up Escape\n" +
                               "wait_log scene 4 open\nwait_frames 60\n" + Press("Escape") +
                               "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape"));
    const std::string log = Log();
    ASSERT_EQ(0, status) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ("0 1 2 4 5 4 1", OpenedScenes(log));
    const std::string profile = TestSupport::ReadFile(UserFolder() + "saves/user.dat");
    ASSERT_EQ(kProfileSize, profile.size());
    EXPECT_EQ("SpeedyCometAna", std::string(profile.c_str() + kProfileNameOffset));
}

// Script lines for the title's buttons, 480 x 86 from (1342, 692), (1342, 792) and (1342, 892), at their centres:
// a click, or a tap, whose pointer arrives with the press.
const std::string kClickSetup = "click 1582 835\n";
const std::string kTapSetup = "tap 1582 835\n";
const std::string kTapExit = "tap 1582 935\n";

TEST_F(GameProgramTest, SetupClickedAgainWithThePointerRestingOnItOpensTheSettings)
{
    // "Setup" opens the settings, Escape comes back to the title with "Race" focused by the keys, and a click on
    // "Setup" where the pointer has rested since opens the settings again. Escape then leaves the settings (or,
    // had the click done nothing, the title and the game) and Escape again quits.
    const int status =
        RunGame(kDismissTheNotice + "wait_frames 10\n" + kClickSetup + "wait_log scene 3 open\nwait_frames 60\n" +
                Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" + kClickSetup + "wait_frames 200\n" +
                Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape"));
    const std::string log = Log();
    ASSERT_EQ(0, status) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ("0 1 3 1 3 1", OpenedScenes(log));
}

TEST_F(GameProgramTest, TapsWhosePointerArrivesWithThePressChooseSetupAndExit)
{
    // With "Race" focused by the keys, a tap on "Setup" opens the settings; back on the title, a tap on "Exit"
    // ends the game before the script can take its picture. Had a tap done nothing, Escape would end the game.
    const std::string stillRunning = work.File("still_running.png");
    const int status =
        RunGame(kDismissTheNotice + "wait_frames 10\n" + kTapSetup + "wait_frames 200\n" + Press("Escape") +
                "wait_log scene 1 open\nwait_frames 60\n" + kTapExit + "wait_frames 200\nscreenshot " + stillRunning +
                "\n" + Press("Escape") + "wait_frames 60\n" + Press("Escape"));
    const std::string log = Log();
    ASSERT_EQ(0, status) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ("0 1 3 1", OpenedScenes(log));
    EXPECT_FALSE(std::filesystem::exists(stillRunning)) << "the tap on Exit left the game running";
}

// The display's pointer rests at a point of the interface of a full-screen title (scaled to the screen's height, its
// right edge on the screen's) for as long as this lives, then goes back where it was found. A connection to the
// display is held all along: an X server started without -noreset starts afresh, its pointer in the middle, once
// its last client leaves.
class RestingPointer
{
public:
    RestingPointer(int interfaceX, int interfaceY)
    {
        SDL_Rect screen;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            return;
        }
        mIsStarted = true;
        SDL_GetGlobalMouseState(&mFoundX, &mFoundY);
        if (SDL_GetDisplayBounds(0, &screen) == 0)
        {
            const double scale = screen.h / 1080.0;
            const int offset = static_cast<int>(1920.0 - screen.w / scale);
            SDL_WarpMouseGlobal(screen.x + static_cast<int>((interfaceX - offset) * scale),
                                screen.y + static_cast<int>(interfaceY * scale));
        }
    }
    ~RestingPointer()
    {
        if (mIsStarted)
        {
            SDL_WarpMouseGlobal(mFoundX, mFoundY);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    RestingPointer(RestingPointer const&) = delete;
    RestingPointer& operator=(RestingPointer const&) = delete;

private:
    bool mIsStarted = false;
    int mFoundX = 0;
    int mFoundY = 0;
};

TEST_F(GameProgramTest, APointerRestingOverExitWhereTheWindowOpensLeavesReturnToRace)
{
    // The full-screen window opens under a pointer resting over "Exit", as a player's may rest anywhere. Not moved
    // since, it takes no focus: Return after the notice's chooses "Race", which leads a named player to the level
    // select; Escape comes back and Escape again quits. Had the pointer taken the focus, Return would quit at once.
    WriteProfile("Tester", 0);
    GameTestSupport::WriteSettings(home.Path(),
                                   [](GameSettings::SettingsInformation& settings) { settings.fullscreen = true; });
    const RestingPointer overExit(1582, 935);
    const int status = RunGame(kDismissTheNotice + "wait_frames 10\n" + Screenshot("title_pointer_on_exit.png") +
                               Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n" + Press("Escape") +
                               "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape"));
    const std::string log = Log();
    ASSERT_EQ(0, status) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ("0 1 4 1", OpenedScenes(log));
}

TEST_F(GameProgramTest, ThrottleBoundToWByCaptureIsWrittenWithEverySetting)
{
    // The Controls tab, the fourth of the tabs standing on the panel's top edge, takes a quick click, pressed and
    // released between two frames; its first control, the throttle's binding button, has the focus: Return starts
    // the capture, W is captured and Escape accepts the settings and leaves for the title.
    const int tabWidth = int(360 * 0.66f);
    const int tabHeight = int(100 * 0.66f);
    const std::string controlsTab = "quick_click " + std::to_string(960 - 1260 / 2 + 3 * tabWidth + tabWidth / 2) +
                                    " " + std::to_string(225 - tabHeight / 2) + "\nwait_frames 5\n";
    ASSERT_EQ(0, RunGame(kDismissTheNotice + Press("DownArrow") + Press("Enter") +
                         "wait_log scene 3 open\nwait_frames 60\n" + controlsTab + Press("Enter") + Press("W") +
                         Screenshot("settings.png") + Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" +
                         Press("Escape")));
    const std::string log = Log();
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ("0 1 3 1", OpenedScenes(log));
    EXPECT_NE(std::string::npos, log.find("The key you pressed was: \"W\"\n"));

    const MapleGrove::Core::DynamicStructure settings =
        MapleGrove::Core::LoadJsonFile(UserFolder() + "saves/user_settings.cfg");
    ASSERT_TRUE(settings.IsStructure());
    EXPECT_EQ("W", settings["control_throttle"].AsString(false));
    EXPECT_EQ(46u, settings.StructureSize());
    EXPECT_EQ("DownArrow", settings["control_brake"].AsString(false)) << "the other bindings keep their defaults";

    // A second run takes the binding from the file: W alone drives track 1 to the finish and its ghost is saved.
    WriteLightSettings(home.Path());
    WriteProfile("Tester", 0);
    ASSERT_EQ(0, RunGame(kToTrackOne +
                         "key_down W\n"
                         "wait_log Saved Ghost\n"
                         "key_up W\n"
                         "wait_frames 5\n" +
                         Press("Escape") + "wait_log scene 4 open\n" + Press("Escape") + "wait_log scene 1 open\n" +
                         "wait_frames 5\n" + Press("Escape")));
    const std::string raceLog = Log();
    EXPECT_NE(std::string::npos, raceLog.find("Finished track 1 in "));
    EXPECT_EQ(std::string::npos, raceLog.find("Error Condition Triggered"));
    EXPECT_TRUE(EndsWith(raceLog, "Clean shutdown.\n"));
    struct stat ghost;
    EXPECT_EQ(0, stat((UserFolder() + "saves/ghosts/easy_does_it.rec").c_str(), &ghost));
}

// A settings file edited by hand and left without its closing brace: the run plays with the defaults, and the
// first visit to the settings, which saves them, costs the player nothing: the file is kept aside whole first,
// and its box says where.
TEST_F(GameProgramTest, ASettingsFileWithATypoIsKeptAsideBeforeSetupSavesOverIt)
{
    const std::string saves = UserFolder() + "saves/";
    std::filesystem::create_directories(saves);
    const std::string typo = "{\n    \"window_width\": 1024,\n    \"window_height\": 600,\n    \"music_volume\": 0.2\n";
    TestSupport::WriteFile(saves + "user_settings.cfg", typo);
    ASSERT_EQ(0, RunGame(kDismissTheNotice + Press("DownArrow") + Press("Enter") +
                         "wait_log scene 3 open\nwait_frames 30\n" + Press("Escape") +
                         "wait_log scene 1 open\nwait_frames 30\n" + Press("Escape")));
    const std::string log = Log();
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    EXPECT_EQ("0 1 3 1", OpenedScenes(log));
    EXPECT_NE(std::string::npos, log.find("Failed to load the user_settings.cfg file.\n"));
    EXPECT_NE(std::string::npos, log.find("Zingo Dash cannot read the text of your settings\nThe text of your "
                                          "settings is not settings the game can read (perhaps a brace or a comma "
                                          "is left out) in:\n" +
                                          saves + "user_settings.cfg\nThe file is kept, as it was, as:\n" + saves +
                                          "user_settings_unreadable_1.cfg\nThe game goes on with the default "
                                          "settings. Mend the kept file, and once the game is closed, rename it "
                                          "back to user_settings.cfg: the next start reads it.\n"))
        << log;
    EXPECT_EQ(typo, TestSupport::ReadFile(saves + "user_settings_unreadable_1.cfg"));
    const MapleGrove::Core::DynamicStructure settings = MapleGrove::Core::LoadJsonFile(saves + "user_settings.cfg");
    ASSERT_TRUE(settings.IsStructure());
    EXPECT_EQ(46u, settings.StructureSize());
    EXPECT_EQ(1280, settings["window_width"].AsInteger(false)) << "the run's defaults are what Setup saved";
}

// A named pipe where the debug log belongs, which nothing reads: the game neither waits on it nor writes into it.
// It reaches the title and quits by Escape as always, says once on standard error why it keeps no log file, and
// logs to standard output.
TEST_F(GameProgramTest, ANamedPipeWhereTheLogBelongsStopsNothing)
{
    std::filesystem::create_directories(UserFolder());
    const std::string logPath = UserFolder() + "debug_log.txt";
    ASSERT_EQ(0, mkfifo(logPath.c_str(), 0600));
    keepOutput = true;
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    const std::string printed = StandardOutput();
    EXPECT_NE(std::string::npos, printed.find("Failed to open file for log: \"" + logPath + "\".\n")) << printed;
    EXPECT_NE(std::string::npos, printed.find("scene 1 open\n"));
    EXPECT_NE(std::string::npos, printed.find("mgInfo: GameApplication marked for close"));
    EXPECT_TRUE(EndsWith(printed, "Clean shutdown.\n"))
        << printed.substr(printed.size() > 400 ? printed.size() - 400 : 0);
    const std::string said = StandardError();
    const std::string why = "No log file is kept at \"" + logPath +
                            "\": it is a named pipe. The log goes to standard "
                            "output only.\n";
    const size_t first = said.find(why);
    EXPECT_NE(std::string::npos, first) << said;
    EXPECT_EQ(std::string::npos, said.find(why, first + 1)) << "said once";
    EXPECT_EQ(std::filesystem::file_type::fifo, std::filesystem::symlink_status(logPath).type());
    EXPECT_EQ(kProfileSize, TestSupport::ReadFile(UserFolder() + "saves/user.dat").size());
}

TEST_F(GameProgramTest, RacesTrackOneToTheFinishRecordsItAndRestartsOnTheResetAction)
{
    WriteLightSettings(home.Path());
    WriteProfile("Tester", 0);
    // Return through the title, the level select and the level information races track 1; the throttle is held
    // to the finish, then the reset action starts a second run, held to the finish too; Escape on the result
    // menu leaves the race, then the level select returns to the title, which quits.
    ASSERT_EQ(0, RunGame(kToTrackOne + "key_down UpArrow\n"
                                       "wait_log Finished track 1\n"
                                       "key_up UpArrow\n"
                                       "wait_frames 30\n"
                                       "key_down R\n"
                                       "wait_frames 2\n"
                                       "key_up R\n"
                                       "key_down UpArrow\n"
                                       "wait_log Finished track 1\n"
                                       "key_up UpArrow\n"
                                       "wait_frames 5\n"
                                       "key_down Escape\n"
                                       "wait_frames 2\n"
                                       "key_up Escape\n"
                                       "wait_log scene 4 open\n"
                                       "key_down Escape\n"
                                       "wait_frames 2\n"
                                       "key_up Escape\n"
                                       "wait_log scene 1 open\n"
                                       "wait_frames 5\n"
                                       "key_down Escape\n"
                                       "wait_frames 2\n"
                                       "key_up Escape\n"));
    const std::string log = Log();
    EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));

    // Two runs, each finished once; the first always saves its ghost.
    const std::vector<unsigned int> times = NumbersAfter(log, "Finished track 1 in ");
    ASSERT_EQ(2u, times.size());
    const std::vector<unsigned int> keyFrames = NumbersAfter(log, "keyFrames: ");
    ASSERT_FALSE(keyFrames.empty());
    struct stat ghost;
    ASSERT_EQ(0, stat((UserFolder() + "saves/ghosts/easy_does_it.rec").c_str(), &ghost));
    EXPECT_EQ(off_t(4 + 18 * keyFrames.back()), ghost.st_size);

    // The profile holds the best and the last time, and track 2 is open.
    LoadProfile();
    EXPECT_EQ(std::min(times[0], times[1]), TrackManager::GetTrackBestTime(1));
    EXPECT_EQ(times[1], TrackManager::theTrackInformation[0].mProgress.mLastTime);
    EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
}

// The finish's two renames, the profile's and then the new best's ghost's, with the game killed between them: the
// next start puts the staged ghost in place, so the profile and the ghost beside it are of the same run.
TEST_F(GameProgramTest, AFinishKilledBetweenTheProfilesRenameAndTheGhostsKeepsTheNewBestsGhost)
{
    WriteLightSettings(home.Path());
    WriteProfile("Tester", 0);
    // An old best, slower than any run of the straight, with its own ghost.
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    TrackManager::theTrackInformation.clear();
    TrackManager::LoadTrackInformation();
    TrackManager::theTrackInformation[0].mProgress = {600000, 600000, TrackManager::kFinished};
    TrackManager::SaveUserProfileInformation();
    unsetenv("XDG_DATA_HOME");
    const std::string ghosts = UserFolder() + "saves/ghosts/";
    std::filesystem::create_directories(ghosts);
    const std::string oldGhost = LapCraft::EncodeGhost(std::vector<LapCraft::GhostKeyFrame>(3));
    TestSupport::WriteFile(ghosts + "easy_does_it.rec", oldGhost);

    environment.emplace_back("ZINGO_TEST_KILL_BEFORE_RENAME_OF", "easy_does_it.rec");
    ASSERT_EQ(-1, RunGame(kToTrackOne + "key_down UpArrow\nwait_log Saved Ghost\nkey_up UpArrow\n"));
    const std::string raceLog = Log();
    const std::vector<unsigned int> times = NumbersAfter(raceLog, "Finished track 1 in ");
    ASSERT_EQ(1u, times.size()) << raceLog.substr(raceLog.size() > 2000 ? raceLog.size() - 2000 : 0);
    EXPECT_EQ(std::string::npos, raceLog.find("Saved Ghost"));
    // The profile on disk names the new best already: the ghost waits for it, never the other way round.
    LoadProfile();
    ASSERT_EQ(times[0], TrackManager::GetTrackBestTime(1));
    EXPECT_TRUE(oldGhost == TestSupport::ReadFile(ghosts + "easy_does_it.rec")) << "the old ghost is left";
    std::vector<std::string> staged = TestSupport::NamesIn(ghosts);
    staged.erase(std::remove_if(staged.begin(), staged.end(),
                                [](std::string const& name) { return name.rfind("easy_does_it.rec.", 0) != 0; }),
                 staged.end());
    ASSERT_EQ(1u, staged.size());
    EXPECT_EQ(0u, staged[0].find("easy_does_it.rec." + std::to_string(times[0]) + "ms.saving-")) << staged[0];
    const std::string newGhost = TestSupport::ReadFile(ghosts + staged[0]);

    environment.clear();
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    EXPECT_NE(std::string::npos, Log().find("The ghost of the best time on track 1 (" + std::to_string(times[0]) +
                                            " ms), which an interrupted save left beside it, is put in place"))
        << Log();
    EXPECT_TRUE(newGhost == TestSupport::ReadFile(ghosts + "easy_does_it.rec")) << "the staged ghost is in place";
    std::vector<LapCraft::GhostKeyFrame> keyFrames;
    std::string reason;
    EXPECT_TRUE(LapCraft::LoadGhostFile(ghosts + "easy_does_it.rec", keyFrames, reason)) << reason;
    EXPECT_GT(keyFrames.size(), 3u) << "a run of the straight, not the old ghost";
    EXPECT_EQ((std::vector<std::string>{"easy_does_it.rec", "online"}), TestSupport::NamesIn(ghosts));
    LoadProfile();
    EXPECT_EQ(times[0], TrackManager::GetTrackBestTime(1));
}
} // namespace
