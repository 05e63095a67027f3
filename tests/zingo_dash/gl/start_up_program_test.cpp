// Where the game may be started from: the program finds the data folder it belongs to from any working folder,
// passing over a "data" folder of some other program there, and without its own anywhere it says so in a message
// box and ends with status 1 instead of dying on a shader. Wherever it starts, its user folder is one.

#include "game_program.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::GameProgramTest;
namespace fs = std::filesystem;

const std::string kStartAndQuit = "wait_log scene 1 open\n"
                                  "wait_frames 5\n"
                                  "key_down Escape\n"
                                  "wait_frames 2\n"
                                  "key_up Escape\n";

// The program itself at `path`: linked where the file system allows, so the process knows itself by that path.
void PlaceProgram(std::string const& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::error_code error;
    fs::create_hard_link(ZINGO_DASH_PROGRAM, path, error);
    if (error)
    {
        fs::copy_file(ZINGO_DASH_PROGRAM, path);
    }
}

class StartUpProgramTest : public GameProgramTest
{
protected:
    // Another program's data folder in the folder the game is started from, with files of other names (one
    // folder even named as one of the game's).
    void PutForeignDataFolder()
    {
        fs::create_directories(elsewhere.File("data/interface"));
        TestSupport::WriteFile(elsewhere.File("data/readme.txt"), "not the game's\n");
        TestSupport::WriteFile(elsewhere.File("data/interface/theme.json"), "{}");
    }

    // The generated data folder in the folder the game is started from, every file linked, without the given
    // files and folders (paths below the start folder, such as "data/shaders").
    void PutDataWithout(std::vector<std::string> const& missing)
    {
        const fs::path generated = ZINGO_CONTENT_ROOT "/data";
        const fs::path data = elsewhere.File("data");
        fs::remove_all(data);
        fs::create_directory(data);
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(generated))
        {
            const fs::path copy = data / fs::relative(entry.path(), generated);
            if (entry.is_directory())
            {
                fs::create_directory(copy);
            }
            else
            {
                fs::create_symlink(entry.path(), copy);
            }
        }
        for (std::string const& path : missing)
        {
            ASSERT_TRUE(fs::remove_all(elsewhere.File(path)) > 0) << path;
        }
    }

    TestSupport::TemporaryDirectory elsewhere;
};

TEST_F(StartUpProgramTest, TheReleaseLayoutStartsFromAnyWorkingDirectory)
{
    // As the release build lays it out: the data folder at the top, the program three folders below it.
    program = work.File("build/release/source/zingo_dash");
    PlaceProgram(program);
    PutForeignDataFolder();
    for (std::string const& folder : {elsewhere.Path(), work.File("build/release")})
    {
        SCOPED_TRACE(folder);
        workingFolder = folder;
        ASSERT_EQ(0, RunGame(kStartAndQuit));
        const std::string log = Log();
        EXPECT_NE(std::string::npos, log.find("scene 1 open\n")) << "reaches the title";
        EXPECT_NE(std::string::npos, log.find("mgApplication: Changin Working Directory to: " + work.Path() + "\n"));
        EXPECT_EQ(std::string::npos, log.find("Failed to load vertex shader"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));
        // The game's files are found and written where they belong, not in the folder it was started from.
        EXPECT_FALSE(fs::exists(fs::path(folder) / "crash_report.txt"));
        EXPECT_TRUE(fs::exists(UserFolder() + "saves/user.dat"));
        fs::remove(UserFolder() + "debug_log.txt");
    }
}

// A relative XDG_DATA_HOME names no folder, as the desktop's convention says: it is passed over for HOME's, so the
// lock, the log and the saves stand in one folder however the working folder moves, and nothing is written below
// the folder the game was started in or the one it moves to.
TEST_F(StartUpProgramTest, ARelativeDataHomeIsPassedOverAndTheUserFolderStaysOne)
{
    program = work.File("build/release/source/zingo_dash");
    PlaceProgram(program);
    workingFolder = elsewhere.Path();
    TestSupport::TemporaryDirectory account;
    environment.emplace_back("XDG_DATA_HOME", "rel");
    environment.emplace_back("HOME", account.Path());
    const std::string userFolder = account.Path() + "/.local/share/Quillfen/ZingoDash/";

    ASSERT_EQ(0, RunGame(kStartAndQuit));
    EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "nothing below the folder it was started in";
    EXPECT_FALSE(fs::exists(work.File("rel"))) << "nor below the game's";
    for (char const* file : {"zingo_dash.lock", "debug_log.txt", "saves/user.dat"})
    {
        EXPECT_TRUE(fs::is_regular_file(userFolder + file)) << file;
    }
    const std::string log = TestSupport::ReadFile(userFolder + "debug_log.txt");
    EXPECT_NE(std::string::npos, log.find("mgApplication: Changin Working Directory to: " + work.Path() + "\n"));
    EXPECT_NE(std::string::npos,
              log.find("Started: ZingoDash\nXDG_DATA_HOME (\"rel\") is a relative path and is passed over. Per-user "
                       "data go to \"" +
                       account.Path() + "/.local/share/\".\n"))
        << log;
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));
}

TEST_F(StartUpProgramTest, ASettingsFileInTheStartFolderIsReadThoughTheWorkingFolderMoves)
{
    program = work.File("build/release/source/zingo_dash");
    PlaceProgram(program);
    workingFolder = elsewhere.Path();
    TestSupport::WriteFile(elsewhere.File("user_settings.cfg"), R"({ "window_width": 800, "window_height": 450 })");
    const std::string picture = elsewhere.File("window.png");

    ASSERT_EQ(0, RunGame("wait_log scene 1 open\n"
                         "wait_frames 5\n"
                         "screenshot " +
                         picture + "\n" + kStartAndQuit.substr(kStartAndQuit.find("key_down"))));
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("mgApplication: Changin Working Directory to: " + work.Path() + "\n"));
    // The window has the size the start folder's file asks for (the width and height of the PNG's header).
    const std::string png = TestSupport::ReadFile(picture);
    ASSERT_GE(png.size(), 24u) << log;
    const auto word = [&png](size_t at)
    {
        return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(800u, word(16));
    EXPECT_EQ(450u, word(20));
    EXPECT_FALSE(fs::exists(UserFolder() + "saves/user_settings.cfg")) << "the start folder's file is the one used";
}

TEST_F(StartUpProgramTest, WithoutADataFolderAnywhereTheGameEndsWithAMessage)
{
    TestSupport::TemporaryDirectory bare;
    program = bare.File("bin/zingo_dash");
    PlaceProgram(program);
    PutForeignDataFolder();
    environment.emplace_back("MAPLEGROVE_NO_DIALOGS", "1");

    // Started from elsewhere, and from the program's own folder, which is then named once.
    for (std::string const& start : {elsewhere.Path(), bare.File("bin")})
    {
        SCOPED_TRACE(start);
        workingFolder = start;
        fs::remove_all(home.Path());
        fs::create_directories(home.Path());
        EXPECT_EQ(1, RunGame(kStartAndQuit));
        const std::string log = Log();
        const std::string title = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot start\n";
        const size_t box = log.find(title);
        ASSERT_NE(std::string::npos, box) << log;
        const std::string said = log.substr(box, log.find("Start the game from", box) - box);
        // The box names every folder looked in, each once: the working folder, the program's and those above it.
        for (std::string const& folder : {start, bare.File("bin"), bare.Path(), std::string("/")})
        {
            const size_t named = said.find("\n" + folder + "\n");
            EXPECT_NE(std::string::npos, named) << folder << "\n" << said;
            EXPECT_EQ(std::string::npos, said.find("\n" + folder + "\n", named + 1)) << folder << "\n" << said;
        }
        EXPECT_EQ(std::string::npos, log.find("scene 0 open"));
        EXPECT_EQ(std::string::npos, log.find("Failed to load vertex shader"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log;
        EXPECT_FALSE(fs::exists(start + "/crash_report.txt"));
        EXPECT_FALSE(fs::exists(UserFolder() + "saves/user.dat")) << "nothing is saved by a game that never started";
    }
}

// A data folder with only some of what the start-up reads (the game's own, copied in part, or a folder where a
// file belongs) is not taken for the game's: the start goes on to the data above the program, or, with none
// there, ends with the message box and status 1 instead of dying on the first file it cannot load.
TEST_F(StartUpProgramTest, ADataFolderMissingAnyFileTheStartUpReadsIsPassedOver)
{
    TestSupport::TemporaryDirectory bare;
    program = bare.File("bin/zingo_dash");
    PlaceProgram(program);
    workingFolder = elsewhere.Path();
    environment.emplace_back("MAPLEGROVE_NO_DIALOGS", "1");
    struct Case
    {
        const char* what;
        std::vector<std::string> missing;
        // Whether a folder of each missing file's name stands in its place.
        bool foldersInstead = false;
    };
    const Case cases[] = {
        {"the shaders", {"data/shaders"}},
        {"one program's fragment source", {"data/shaders/water_effect_gl3_2.frag"}},
        {"the particle sheet", {"data/particles.json"}},
        {"a sprite sheet and the runtime configuration",
         {"data/alpha_notice_sheet.json", "data/runtime_configuration.json"}},
        {"a folder named as the particle sheet", {"data/particles.json"}, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        PutDataWithout(c.missing);
        for (std::string const& path : c.foldersInstead ? c.missing : std::vector<std::string>())
        {
            fs::create_directory(elsewhere.File(path));
        }
        EXPECT_EQ(1, RunGame(kStartAndQuit));
        const std::string log = Log();
        EXPECT_NE(std::string::npos,
                  log.find("mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot start\n"))
            << log;
        EXPECT_NE(std::string::npos, log.find("\n" + elsewhere.Path() + "\n")) << "named among the folders searched";
        EXPECT_EQ(std::string::npos, log.find("Changin Working Directory"));
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log;
    }

    // The release layout, started beside the data without its shaders, races from its own.
    program = work.File("build/release/source/zingo_dash");
    PlaceProgram(program);
    PutDataWithout({"data/shaders"});
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("mgApplication: Changin Working Directory to: " + work.Path() + "\n"));
    EXPECT_NE(std::string::npos, log.find("scene 1 open\n")) << "reaches the title";
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));
}
} // namespace
