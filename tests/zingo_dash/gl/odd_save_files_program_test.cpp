// A save folder that fights back: a named pipe, a folder or a link to a pipe where the profile, the settings, the
// track's ghost or the lock on the user folder belongs. The whole game starts all the same, reaches the title and opens
// a race on track 1 without waiting on the odd file, and leaves it as it found it.

#include "game_program.hpp"

#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::GameProgramTest;
using GameTestSupport::Press;
namespace fs = std::filesystem;

// From the title into the race on track 1. The profile is never read, so the player names themselves on the
// way: a capital X after the default name, Return, then "Done".
std::string ToTrackOne()
{
    return "wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + "wait_frames 10\n" + Press("Enter") +
           "wait_log scene 2 open\nwait_frames 60\nkey_down LeftShift\n" + Press("X") + "key_up LeftShift\n" +
           Press("Enter") + Press("DownArrow") + Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n" +
           Press("Enter") + "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") +
           "wait_log scene 6 open\nwait_frames 10\n";
}

// The pause menu's third button leaves for the level select, Escape returns to the title, and again quits.
const std::string kLeaveAndQuit = Press("Escape") + Press("DownArrow") + Press("DownArrow") + Press("Enter") +
                                  "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") +
                                  "wait_log scene 1 open\nwait_frames 30\n" + Press("Escape");

class OddSaveFilesProgramTest : public GameProgramTest
{
protected:
    TestSupport::TemporaryDirectory elsewhere;
};

// Three runs, each with all three files odd, so that every file meets every kind once.
TEST_F(OddSaveFilesProgramTest, TheGameStartsAndRacesWhateverStandsWhereItsFilesBelong)
{
    struct OddFile
    {
        const char* file;
        // The log line that refuses it.
        const char* refusal;
    };
    const OddFile files[] = {
        {"saves/user.dat", "Unable to load the user profile information from"},
        {"saves/user_settings.cfg", "Failed to load the user_settings.cfg file."},
        {"saves/ghosts/easy_does_it.rec", "The path is not a ghost file."},
        // The lock that keeps a second game off the folder: the game goes on without it.
        {"zingo_dash.lock", "The user folder is not locked (\""},
    };
    const std::string pipe = elsewhere.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    for (size_t run = 0; run < 3; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        fs::remove_all(home.Path());
        fs::create_directories(home.Path());
        std::vector<std::pair<std::string, fs::file_type>> made;
        for (size_t index = 0; index < std::size(files); ++index)
        {
            const std::string path = UserFolder() + files[index].file;
            fs::create_directories(fs::path(path).parent_path());
            TestSupport::OddFile const& odd = TestSupport::kOddFiles[(run + index) % std::size(TestSupport::kOddFiles)];
            ASSERT_TRUE(TestSupport::MakeOddFile(odd.kind, path, pipe)) << odd.what;
            made.emplace_back(path, odd.type);
        }

        ASSERT_EQ(0, RunGame(ToTrackOne() + kLeaveAndQuit));
        const std::string log = Log();
        for (OddFile const& file : files)
        {
            EXPECT_NE(std::string::npos, log.find(file.refusal)) << file.file;
        }
        EXPECT_NE(std::string::npos, log.find("scene 6 open\n")) << "the race opened";
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
        // Each left as it was found, however often the game tried to save over it.
        for (auto const& [path, type] : made)
        {
            EXPECT_EQ(type, fs::symlink_status(path).type()) << path;
            if (type == fs::file_type::directory)
            {
                EXPECT_TRUE(fs::is_empty(path)) << path;
            }
            if (type == fs::file_type::symlink)
            {
                EXPECT_EQ(pipe, fs::read_symlink(path).string());
            }
        }
        EXPECT_EQ(fs::file_type::fifo, fs::status(pipe).type());
    }
}
} // namespace
