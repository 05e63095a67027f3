// A save folder that fights back: a named pipe, a folder or a link to a pipe where the profile, the settings, the
// track's ghost or the lock on the user folder belongs. The whole game starts all the same, reaches the title and opens
// a race on track 1 without waiting on the odd file, and leaves it as it found it. A finish whose ghost cannot be
// written is in the profile on disk before the box that tells of the ghost, and a ghost left waiting for a profile
// that could never be saved is let go cleanly as the game ends.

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
using GameTestSupport::NumbersAfter;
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

// The box waits for an answer, and a game closed from the task manager or by the end of the session meanwhile is
// gone: whatever the finish saves must be on disk before it. The game is killed at the moment its box would come.
TEST_F(OddSaveFilesProgramTest, AFinishWhoseGhostCannotBeWrittenIsSavedBeforeTheBoxTellsOfTheGhost)
{
    GameTestSupport::WriteLightSettings(home.Path());
    WriteProfile("Tester", 0);
    const std::string ghost = UserFolder() + "saves/ghosts/easy_does_it.rec";
    fs::create_directories(ghost);
    environment.emplace_back("ZINGO_TEST_KILL_BEFORE_TELLING_OF", "easy_does_it.rec");

    // The script would go on to quit; the kill comes first.
    EXPECT_EQ(-1, RunGame("wait_log scene 1 open\n" + GameTestSupport::FromTheTitleToTrackOne() +
                          "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 600\n" +
                          Press("Escape") + "wait_log scene 4 open\n" + Press("Escape") + "wait_log scene 1 open\n" +
                          Press("Escape")));
    const std::string log = Log();
    EXPECT_EQ(std::string::npos, log.find("Telling the player that saves fail")) << "killed before the box";
    EXPECT_FALSE(EndsWith(log, "Clean shutdown.\n"));

    LoadProfile();
    const unsigned int best = TrackManager::GetTrackBestTime(1);
    EXPECT_NE(0u, best) << "the finish is in the profile";
    EXPECT_EQ(std::vector<unsigned int>{best}, NumbersAfter(log, "Finished track 1 in ")) << "the race's time";
    TrackManager::TrackStatus medal = TrackManager::kFinished;
    for (TrackManager::TrackStatus trophy : {TrackManager::kBronze, TrackManager::kSilver, TrackManager::kGolden})
    {
        if (best <= TrackManager::GetTrackTargetTime(1, trophy))
        {
            medal = trophy;
        }
    }
    EXPECT_EQ(static_cast<int>(medal), static_cast<int>(TrackManager::GetTrackStatus(1)));
    EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(ghost)));
    EXPECT_TRUE(fs::is_empty(ghost));
}

// A new best's ghost waits for the profile it belongs with; when the profile cannot be saved it still waits as the
// game ends, and is let go by the exit handlers after everything else. The game quits cleanly all the same: the
// sanitizers of the test build say nothing, and nothing of the ghost is left behind.
TEST_F(OddSaveFilesProgramTest, AGhostStillWaitingForAnUnsaveableProfileEndsCleanly)
{
    GameTestSupport::WriteLightSettings(home.Path());
    const std::string profile = UserFolder() + "saves/user.dat";
    fs::create_directories(profile);
    keepOutput = true;

    EXPECT_EQ(0,
              RunGame(ToTrackOne() + "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 100\n" +
                      Press("Escape") + "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") +
                      "wait_log scene 1 open\nwait_frames 30\n" + Press("Escape")));
    const std::string log = Log();
    EXPECT_EQ(1u, NumbersAfter(log, "Finished track 1 in ").size());
    EXPECT_NE(std::string::npos, log.find("Zingo Dash cannot save")) << "the player was told of the profile";
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    const std::string said = StandardError();
    EXPECT_EQ(std::string::npos, said.find("Sanitizer")) << said;
    EXPECT_EQ(std::string::npos, said.find("runtime error")) << said;
    EXPECT_TRUE(fs::is_empty(profile));
    // The ghost never landed, and its staged copy is gone with the game: the ghosts' folders hold no file.
    std::vector<std::string> files;
    for (auto const& entry : fs::recursive_directory_iterator(UserFolder() + "saves/ghosts"))
    {
        if (!entry.is_directory())
        {
            files.push_back(entry.path().string());
        }
    }
    EXPECT_EQ(std::vector<std::string>(), files);
}
} // namespace
