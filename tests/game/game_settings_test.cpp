#include "progress_fixture.hpp"

#include "maple_grove/core/mg_json.hpp"
#include "support/unprivileged_check.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace
{
class GameSettingsTest : public ProgressTest
{
protected:
    std::string SavedSettingsPath() const { return SaveFolder() + "user_settings.cfg"; }

    void WriteSavedSettings(const std::string& text)
    {
        std::filesystem::create_directories(SaveFolder());
        TestSupport::WriteFile(SavedSettingsPath(), text);
    }

    const GameSettings::SettingsInformation& Load()
    {
        GameSettings::LoadSettings();
        return GameSettings::GetSettings();
    }
};

TEST_F(GameSettingsTest, DefaultsWithoutAFile)
{
    const GameSettings::SettingsInformation& s = Load();
    EXPECT_EQ(s.control_throttle, "UpArrow");
    EXPECT_EQ(s.control_brake, "DownArrow");
    EXPECT_EQ(s.control_steer_left, "LeftArrow");
    EXPECT_EQ(s.control_steer_right, "RightArrow");
    EXPECT_EQ(s.control_reset, "R");
    EXPECT_FLOAT_EQ(s.control_steering_deadzone, 0.125f);
    EXPECT_EQ(s.camcontrol_y2, "axis0_3");
    EXPECT_TRUE(s.camcontrol_y2_invert);
    EXPECT_FALSE(s.camcontrol_x1_invert);
    EXPECT_EQ(s.camcontrol_lock, "j0_5");
    EXPECT_EQ(s.window_width, 1280);
    EXPECT_EQ(s.window_height, 720);
    EXPECT_EQ(s.super_sampling, 1);
    EXPECT_FLOAT_EQ(s.music_volume, 0.7f);
    EXPECT_FLOAT_EQ(s.effect_volume, 1.0f);
    EXPECT_TRUE(s.vertical_sync);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.show_ghost);
    // Loading without a file writes none.
    EXPECT_FALSE(std::filesystem::exists(SavedSettingsPath()));
}

TEST_F(GameSettingsTest, ValuesAreClampedToTheirRanges)
{
    struct Case
    {
        const char* json;
        unsigned width, height, superSampling;
        float fieldOfView, music, effects, deadzone;
    };
    const Case cases[] = {
        {R"({ "window_width": 50, "window_height": 4000 })", 128, 2160, 1, 90, 0.7f, 1, 0},
        {R"({ "window_width": 20000, "window_height": 10 })", 11520, 128, 1, 90, 0.7f, 1, 0},
        {R"({ "super_sampling": 0, "field_of_view": 10 })", 1280, 720, 1, 45, 0.7f, 1, 0},
        {R"({ "super_sampling": 9, "field_of_view": 179 })", 1280, 720, 4, 178, 0.7f, 1, 0},
        {R"({ "music_volume": 1.5, "effect_volume": -0.2 })", 1280, 720, 1, 90, 1, 0, 0},
        {R"({ "control_steering_deadzone": 0.5 })", 1280, 720, 1, 90, 0.7f, 1, 0.25f},
        {R"({ "control_steering_deadzone": 0.1 })", 1280, 720, 1, 90, 0.7f, 1, 0.1f},
        // Sizes are read whole before the clamp; numbers given as text are numbers.
        {R"({ "window_width": 4000.7, "window_height": "600" })", 4000, 600, 1, 90, 0.7f, 1, 0},
        // The largest sizes a 16-bit side holds, clamped like any other.
        {R"({ "window_width": 65535, "window_height": 65535.9 })", 11520, 2160, 1, 90, 0.7f, 1, 0},
        {R"({ "music_volume": "0.25", "field_of_view": 100 })", 1280, 720, 1, 100, 0.25f, 1, 0},
        // An empty object holds no members: the defaults, except the missing dead zone.
        {R"({ })", 1280, 720, 1, 90, 0.7f, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        WriteSavedSettings(c.json);
        const GameSettings::SettingsInformation& s = Load();
        EXPECT_EQ(s.window_width, c.width);
        EXPECT_EQ(s.window_height, c.height);
        EXPECT_EQ(s.super_sampling, c.superSampling);
        EXPECT_FLOAT_EQ(s.field_of_view, c.fieldOfView);
        EXPECT_FLOAT_EQ(s.music_volume, c.music);
        EXPECT_FLOAT_EQ(s.effect_volume, c.effects);
        EXPECT_FLOAT_EQ(s.control_steering_deadzone, c.deadzone);
    }
}

// A hand-edited value that cannot stand for its key keeps that key's default, says which key in the log, ends
// nothing and leaves the rest of the file read.
TEST_F(GameSettingsTest, AMalformedValueKeepsItsKeysDefaultAndTheRestOfTheFile)
{
    using Settings = GameSettings::SettingsInformation;
    struct Case
    {
        const char* member;
        const char* key;
        const char* expected;
        bool (*holdsDefault)(Settings const&);
    };
    const Case cases[] = {
        {R"("window_width": -1)", "window_width", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.window_width == 1280; }},
        {R"("window_height": -720)", "window_height", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.window_height == 720; }},
        {R"("window_width": 70000)", "window_width", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.window_width == 1280; }},
        // One past the largest: no 16-bit side, nor a side of 0 that would clamp to the smallest window.
        {R"("window_height": 65536)", "window_height", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.window_height == 720; }},
        {R"("window_width": { "pixels": 800 })", "window_width", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.window_width == 1280; }},
        {R"("super_sampling": "lots")", "super_sampling", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.super_sampling == 1; }},
        {R"("music_volume": "loud")", "music_volume", "a number",
         [](Settings const& s) { return s.music_volume == 0.7f; }},
        {R"("effect_volume": [1])", "effect_volume", "a number",
         [](Settings const& s) { return s.effect_volume == 1.0f; }},
        {R"("control_steering_deadzone": true)", "control_steering_deadzone", "a number",
         [](Settings const& s) { return s.control_steering_deadzone == 0.125f; }},
        {R"("fullscreen": "yes")", "fullscreen", "true or false", [](Settings const& s) { return !s.fullscreen; }},
        {R"("vertical_sync": 7)", "vertical_sync", "true or false", [](Settings const& s) { return s.vertical_sync; }},
        {R"("control_throttle": { "key": "W" })", "control_throttle", "text",
         [](Settings const& s) { return s.control_throttle == "UpArrow"; }},
        {R"("camcontrol_lock": false)", "camcontrol_lock", "text",
         [](Settings const& s) { return s.camcontrol_lock == "j0_5"; }},
        // Numbers no double holds and bare words, which the JSON reader would refuse the whole file for.
        {R"("window_width": 1e999)", "window_width", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.window_width == 1280; }},
        {R"("music_volume": NaN)", "music_volume", "a number",
         [](Settings const& s) { return s.music_volume == 0.7f; }},
        {R"("field_of_view": -Infinity)", "field_of_view", "a number",
         [](Settings const& s) { return s.field_of_view == 90.0f; }},
        {R"("control_steering_deadzone": -1e999)", "control_steering_deadzone", "a number",
         [](Settings const& s) { return s.control_steering_deadzone == 0.125f; }},
        {R"("fullscreen": nan)", "fullscreen", "true or false", [](Settings const& s) { return !s.fullscreen; }},
        {R"("control_throttle": Infinity)", "control_throttle", "text",
         [](Settings const& s) { return s.control_throttle == "UpArrow"; }},
        {R"("super_sampling": 2.5e99999)", "super_sampling", "a whole number from 0 to 65535",
         [](Settings const& s) { return s.super_sampling == 1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        TestSupport::ErrorRecorder errors;
        WriteSavedSettings(std::string("{ \"show_hud\": false, ") + c.member + ", \"control_reset\": \"T\" }");
        testing::internal::CaptureStdout();
        const Settings& s = Load();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(c.holdsDefault(s));
        EXPECT_NE(log.find(std::string("The settings file's \"") + c.key + "\" is not " + c.expected +
                           "; its default is kept.\n"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
        // The members around it are read as written.
        EXPECT_FALSE(s.show_hud);
        EXPECT_EQ(s.control_reset, "T");
    }
}

// Numbers at the edges of what a double holds are numbers all the same, and a text that only looks like a bad
// number is text.
TEST_F(GameSettingsTest, NumbersADoubleHoldsAndTextAreReadAsWritten)
{
    WriteSavedSettings(R"({ "music_volume": 1e-999, "field_of_view": 1.5e2, "effect_volume": -0.0,
                            "window_width": 1E3, "control_throttle": "NaN", "camcontrol_lock": "1e999" })");
    const GameSettings::SettingsInformation& s = Load();
    EXPECT_EQ(s.music_volume, 0.0f);
    EXPECT_EQ(s.field_of_view, 150.0f);
    EXPECT_EQ(s.effect_volume, 0.0f);
    EXPECT_EQ(s.window_width, 1000);
    EXPECT_EQ(s.control_throttle, "NaN");
    EXPECT_EQ(s.camcontrol_lock, "1e999");
}

// A named pipe, a folder or a link to a pipe where the settings belong: start-up neither waits on it nor reads
// it, the defaults hold, and no save replaces it.
TEST_F(GameSettingsTest, SomethingOtherThanAFileWhereTheSettingsBelongIsLeftWhereItIs)
{
    TestSupport::TemporaryDirectory elsewhere;
    const std::string pipe = elsewhere.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    for (const TestSupport::OddFile& c : TestSupport::kOddFiles)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        ASSERT_TRUE(TestSupport::MakeOddFile(c.kind, SavedSettingsPath(), pipe));
        testing::internal::CaptureStdout();
        const GameSettings::SettingsInformation& s = Load();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ("Failed to load the user_settings.cfg file.\n\t\"" + SavedSettingsPath() + "\": " + c.reason + ".\n",
                  log);
        EXPECT_EQ(s.window_width, 1280);
        EXPECT_FALSE(GameSettings::theLocalSettings);

        testing::internal::CaptureStdout();
        GameSettings::SaveSettings();
        const std::string saved = testing::internal::GetCapturedStdout();
        EXPECT_NE(saved.find("Failed to save the settings at: \"" + SavedSettingsPath()), std::string::npos) << saved;
        EXPECT_EQ(std::filesystem::symlink_status(SavedSettingsPath()).type(), c.type);
    }
    // The same in the working folder is no settings file there: the save folder's is read and written.
    std::filesystem::remove_all(SaveFolder());
    ASSERT_EQ(0, mkfifo("user_settings.cfg", 0600));
    WriteSavedSettings(R"({ "window_width": 640 })");
    EXPECT_EQ(Load().window_width, 640);
    EXPECT_FALSE(GameSettings::theLocalSettings);
    EXPECT_EQ(std::filesystem::status("user_settings.cfg").type(), std::filesystem::file_type::fifo);
}

using TestSupport::CountOf;

mode_t ModeOf(std::string const& path)
{
    struct stat status = {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

// Settings the game cannot read are still the player's: they are moved aside whole, beside the file, before the
// defaults could be saved in their place; the player is told where, once; and what is saved instead is read by
// the next start. Run as a player who owns the files, since root reads a file of any mode.
TEST_F(GameSettingsTest, SettingsThatCannotBeReadAreKeptAsideWholeAndThePlayerTold)
{
    const std::string written = R"({ "field_of_view": 100, "window_width": 800 })";
    struct Case
    {
        const char* what;
        // A mode the owner may not read with, or none for the link.
        int mode;
        int alreadyKept;
        // A start before it, killed before the rename onto the kept name or before the box about it.
        const char* killedBefore = nullptr;
    };
    const Case cases[] = {
        {"a file of mode 000", 0000, 0},
        {"a file its owner may only write, with one kept before", 0200, 1},
        {"a file of mode 000, with 99 kept before", 0000, 99},
        {"a link that leads to itself", -1, 0},
        {"a start killed just after the kept name is claimed", 0000, 1, "ZINGO_TEST_KILL_BEFORE_RENAME_OF"},
        {"a start killed before the box", 0000, 0, "ZINGO_TEST_KILL_BEFORE_TELLING_OF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        for (int kept = 1; kept <= c.alreadyKept; ++kept)
        {
            TestSupport::WriteFile(SaveFolder() + "user_settings_unreadable_" + std::to_string(kept) + ".cfg", "older");
        }
        if (c.mode < 0)
        {
            std::filesystem::create_symlink("user_settings.cfg", SavedSettingsPath());
        }
        else
        {
            TestSupport::WriteFile(SavedSettingsPath(), written);
            ASSERT_EQ(0, chmod(SavedSettingsPath().c_str(), static_cast<mode_t>(c.mode)));
        }
        TestSupport::GiveToTheUnprivilegedUser(mHome.Path());
        const std::string kept =
            SaveFolder() + "user_settings_unreadable_" + std::to_string(c.alreadyKept + 1) + ".cfg";
        const std::string box = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot read your "
                                "settings\nYour settings could not be read from:\n" +
                                SavedSettingsPath() + "\nThe file is kept, as it was, as:\n" + kept + "\n";
        const bool keptBeforeTheKill =
            c.killedBefore != nullptr && std::string(c.killedBefore) == "ZINGO_TEST_KILL_BEFORE_TELLING_OF";
        const auto asThePlayer = [&]
        {
            if (c.killedBefore != nullptr)
            {
                EXPECT_EXIT(
                    {
                        setenv(c.killedBefore, std::filesystem::path(kept).filename().c_str(), 1);
                        Load();
                    },
                    testing::KilledBySignal(SIGKILL), "");
            }
            testing::internal::CaptureStdout();
            EXPECT_FLOAT_EQ(Load().field_of_view, 90.0f);
            const std::string log = testing::internal::GetCapturedStdout();
            const std::string keptLine =
                keptBeforeTheKill ? "The unreadable settings were kept as \"" + kept +
                                        "\" by a start that ended before it could tell.\n"
                                  : "The unreadable settings are kept as \"" + kept + "\"; the defaults are used.\n";
            EXPECT_NE(log.find(keptLine), std::string::npos) << log;
            EXPECT_EQ(CountOf(log, box), 1u) << log;
            if (c.killedBefore != nullptr)
            {
                // Nothing of the keep-aside the kill cut short is left but the kept file.
                std::vector<std::string> names = {"user_settings_unreadable_" + std::to_string(c.alreadyKept + 1) +
                                                  ".cfg"};
                for (int before = 1; before <= c.alreadyKept; ++before)
                {
                    names.push_back("user_settings_unreadable_" + std::to_string(before) + ".cfg");
                }
                std::sort(names.begin(), names.end());
                EXPECT_EQ(TestSupport::NamesIn(SaveFolder()), names);
            }

            // Leaving the settings screen saves a new file, which the next start reads and keeps nothing of.
            GameSettings::SettingsInformation changed = GameSettings::GetSettings();
            changed.field_of_view = 120.0f;
            GameSettings::SetSettings(changed);
            GameSettings::SaveSettings();
            testing::internal::CaptureStdout();
            EXPECT_FLOAT_EQ(Load().field_of_view, 120.0f);
            const std::string next = testing::internal::GetCapturedStdout();
            EXPECT_EQ(next.find("unreadable"), std::string::npos) << next;
            EXPECT_EQ(next.find("Zingo Dash cannot"), std::string::npos) << next;
        };
        EXPECT_TRUE(TestSupport::RunWithoutPrivileges(asThePlayer));
        // The kept file is the player's as it was: its content and mode, or the link.
        if (c.mode < 0)
        {
            EXPECT_EQ(std::filesystem::read_symlink(kept), "user_settings.cfg");
        }
        else
        {
            EXPECT_EQ(TestSupport::ReadFileOfAnyMode(kept), written);
            EXPECT_EQ(ModeOf(kept), static_cast<mode_t>(c.mode));
        }
        for (int before = 1; before <= c.alreadyKept; ++before)
        {
            EXPECT_EQ(
                TestSupport::ReadFile(SaveFolder() + "user_settings_unreadable_" + std::to_string(before) + ".cfg"),
                "older");
        }
    }
}

// Settings that cannot be read nor moved aside (a save folder the player may not write to at the start) stay where
// they are: the player is told once that changes last only until the game ends, and no save of the run replaces
// them, even once the folder could be written again.
TEST_F(GameSettingsTest, SettingsThatCannotBeReadNorKeptAsideAreNeverSavedOver)
{
    const std::string written = R"({ "field_of_view": 100 })";
    WriteSavedSettings(written);
    ASSERT_EQ(0, chmod(SavedSettingsPath().c_str(), 0000));
    TestSupport::GiveToTheUnprivilegedUser(mHome.Path());
    ZingoDash::ForgetThatSavesFailed();
    const auto asThePlayer = [&]
    {
        testing::internal::CaptureStdout();
        chmod(SaveFolder().c_str(), 0555);
        Load();
        chmod(SaveFolder().c_str(), 0755);
        GameSettings::SaveSettings();
        GameSettings::SaveSettings();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("The unreadable settings \"" + SavedSettingsPath() + "\" could not be kept as \"" +
                           SaveFolder() +
                           "user_settings_unreadable_1.cfg\": Permission denied; no save "
                           "replaces them.\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(CountOf(log, "Zingo Dash cannot save\nYour progress or settings could not be saved to:\n" +
                                   SavedSettingsPath() + "\nThe settings file found there cannot be read"),
                  1u)
            << log;
        EXPECT_EQ(CountOf(log, "Failed to save the settings at: \"" + SavedSettingsPath() +
                                   "\": the unreadable file there stays.\n"),
                  2u)
            << log;
    };
    EXPECT_TRUE(TestSupport::RunWithoutPrivileges(asThePlayer));
    EXPECT_EQ(TestSupport::ReadFileOfAnyMode(SavedSettingsPath()), written);
    EXPECT_EQ(ModeOf(SavedSettingsPath()), 0000u);
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "user_settings_unreadable_1.cfg"));
    ZingoDash::ForgetThatSavesFailed();
}

// Text that is no JSON object (a brace left out by hand, say) keeps the defaults for the run. When the file holds
// anything but blanks it is the player's all the same: it is kept aside whole before a save could replace it, in
// the save folder or the folder the game starts from, and the player is told once. A blank file holds nothing.
TEST_F(GameSettingsTest, TextThatIsNoSettingsKeepsTheDefaultsAndIsKeptAsideWhole)
{
    struct Case
    {
        const char* text;
        bool inStartFolder;
        bool kept;
        // A start killed before its box, whose file the next start tells of.
        bool killedBeforeTheBox = false;
    };
    const Case cases[] = {
        {"{ \"window_width\": 640, \"field_of_view\": 100\n", false, true},
        {"{ \"window_width\": 640, \"field_of_view\": 100\n", false, true, true},
        {"not json at all", false, true},
        {"[1, 2, 3]", false, true},
        {"42", false, true},
        {"{ \"window_width\": 640, ", true, true},
        {"", false, false},
        {" \n\t\n", false, false},
    };
    const std::string here = std::filesystem::current_path().string() + "/";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        std::filesystem::remove(here + "user_settings.cfg");
        std::filesystem::remove(here + "user_settings_unreadable_1.cfg");
        GameSettings::theLocalSettings = false;
        const std::string folder = c.inStartFolder ? here : SaveFolder();
        const std::string path = folder + "user_settings.cfg";
        const std::string kept = folder + "user_settings_unreadable_1.cfg";
        TestSupport::WriteFile(path, c.text);
        if (c.killedBeforeTheBox)
        {
            EXPECT_EXIT(
                {
                    setenv("ZINGO_TEST_KILL_BEFORE_TELLING_OF", "user_settings_unreadable_1.cfg", 1);
                    Load();
                },
                testing::KilledBySignal(SIGKILL), "");
        }

        testing::internal::CaptureStdout();
        const GameSettings::SettingsInformation& s = Load();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("Failed to load the user_settings.cfg file.\n") != std::string::npos, !c.killedBeforeTheBox)
            << log;
        EXPECT_EQ(s.window_width, 1280);
        EXPECT_FLOAT_EQ(s.control_steering_deadzone, 0.125f);
        // The box, its title included, calls the text what it is, not a file that could not be read, and says how
        // to have it back: renamed only once the game is closed, as the running game saves its settings over it.
        const std::string box = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot read the text "
                                "of your settings\nThe text of your settings is not settings the game can read "
                                "(perhaps a brace or a comma is left out) in:\n" +
                                path + "\nThe file is kept, as it was, as:\n" + kept +
                                "\nThe game goes on with the default settings. Mend the kept file, and once the "
                                "game is closed, rename it back to user_settings.cfg: the next start reads it.\n";
        EXPECT_EQ(CountOf(log, box), c.kept ? 1u : 0u) << log;
        EXPECT_EQ(CountOf(log, "could not be read"), 0u) << log;

        // Leaving the settings screen saves the defaults where the file was; the kept text stays as it was.
        GameSettings::SaveSettings();
        EXPECT_EQ(MapleGrove::Core::LoadJsonFile(path).StructureSize(), 46u);
        if (c.kept)
        {
            EXPECT_EQ(TestSupport::ReadFile(kept), c.text);
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(kept));
        }
        testing::internal::CaptureStdout();
        Load();
        const std::string next = testing::internal::GetCapturedStdout();
        EXPECT_EQ(next.find("Zingo Dash cannot"), std::string::npos) << next;
        EXPECT_EQ(next.find("Failed"), std::string::npos) << next;
    }
}

TEST_F(GameSettingsTest, SaveThenLoadGivesBackTheRecord)
{
    GameSettings::LoadSettings();
    GameSettings::SettingsInformation changed = GameSettings::GetSettings();
    changed.control_throttle = "W";
    changed.control_steering_invert = true;
    changed.control_steering_deadzone = 0.2f;
    changed.camcontrol_a = "j1_3";
    changed.window_width = 1920;
    changed.window_height = 1080;
    changed.super_sampling = 3;
    changed.field_of_view = 100.5f;
    changed.music_volume = 0.25f;
    changed.effect_volume = 0.5f;
    changed.fullscreen = true;
    changed.show_hud = false;
    changed.developer = true;
    GameSettings::SetSettings(changed);
    GameSettings::SaveSettings();

    const MapleGrove::Core::DynamicStructure file = MapleGrove::Core::LoadJsonFile(SavedSettingsPath());
    EXPECT_EQ(file.StructureSize(), 46u);

    GameSettings::ResetDefault();
    const GameSettings::SettingsInformation& s = Load();
    EXPECT_EQ(s.control_throttle, "W");
    EXPECT_TRUE(s.control_steering_invert);
    EXPECT_FLOAT_EQ(s.control_steering_deadzone, 0.2f);
    EXPECT_EQ(s.camcontrol_a, "j1_3");
    EXPECT_EQ(s.window_width, 1920);
    EXPECT_EQ(s.window_height, 1080);
    EXPECT_EQ(s.super_sampling, 3);
    EXPECT_FLOAT_EQ(s.field_of_view, 100.5f);
    EXPECT_FLOAT_EQ(s.music_volume, 0.25f);
    EXPECT_FLOAT_EQ(s.effect_volume, 0.5f);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.show_hud);
    EXPECT_TRUE(s.developer);
    EXPECT_TRUE(s.camcontrol_y2_invert);
}

TEST_F(GameSettingsTest, WorkingDirectoryCopyTakesPrecedence)
{
    WriteSavedSettings(R"({ "window_width": 800 })");
    TestSupport::WriteFile(mWork.File("user_settings.cfg"), R"({ "window_width": 1024 })");
    EXPECT_EQ(Load().window_width, 1024);
    EXPECT_TRUE(GameSettings::theLocalSettings);

    GameSettings::SettingsInformation changed = GameSettings::GetSettings();
    changed.window_width = 1600;
    GameSettings::SetSettings(changed);
    GameSettings::SaveSettings();
    EXPECT_EQ(MapleGrove::Core::LoadJsonFile(mWork.File("user_settings.cfg"))["window_width"].AsInteger(), 1600);
    EXPECT_EQ(MapleGrove::Core::LoadJsonFile(SavedSettingsPath())["window_width"].AsInteger(), 800);
}

TEST_F(GameSettingsTest, AnUnwritableLocationIsLoggedAndTheGameGoesOn)
{
    GameSettings::LoadSettings();
    // A folder where the file should be: the save cannot replace it.
    std::filesystem::create_directories(SavedSettingsPath());
    testing::internal::CaptureStdout();
    GameSettings::SaveSettings();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Failed to save the settings at: \"" + SavedSettingsPath() + "\"."), std::string::npos) << log;
    EXPECT_EQ(GameSettings::GetSettings().window_width, 1280);
}
} // namespace
