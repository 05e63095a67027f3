// One game at a time on a user folder: a second start while a game runs there changes nothing in the folder, not
// even the running game's log, says in a box that Zingo Dash is already running and ends with status 0, and the
// running game goes on to save its progress. The lock holds to the last save; a game killed keeps no one out; of two
// starts at the same instant exactly one runs; and on a file system without locks the game plays unlocked.

#include "game_program.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::GameProgramTest;
using GameTestSupport::NumbersAfter;
using GameTestSupport::Press;
namespace fs = std::filesystem;

// The throttle held to the finish of track 1; then Escape on the result menu leaves for the level select, Escape
// again returns to the title, and a third Escape quits.
const std::string kFinishAndQuit = "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 5\n" +
                                   Press("Escape") + "wait_log scene 4 open\n" + Press("Escape") +
                                   "wait_log scene 1 open\nwait_frames 5\n" + Press("Escape");
const std::string kRaceAndQuit = "wait_log scene 1 open\n" + GameTestSupport::FromTheTitleToTrackOne() + kFinishAndQuit;

const std::string kAlreadyRunning =
    "Zingo Dash is already running\nZingo Dash is already running, with its saves in:\n";

using TestSupport::CountOf;

// Everything below the folder: each entry's kind, and a plain file's bytes, by its path in the folder.
std::map<std::string, std::string> ContentsOf(std::string const& folder)
{
    std::map<std::string, std::string> contents;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(folder))
    {
        const fs::file_status status = entry.symlink_status();
        std::string& content = contents[fs::relative(entry.path(), folder).string()];
        content = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status))
        {
            content += ": " + TestSupport::ReadFile(entry.path().string());
        }
    }
    return contents;
}

// The paths whose kind or bytes differ between two listings of ContentsOf, or that only one holds: the names alone,
// as a profile's bytes are many.
std::vector<std::string> ChangedBetween(std::map<std::string, std::string> const& before,
                                        std::map<std::string, std::string> const& after)
{
    std::vector<std::string> changed;
    for (auto const& [path, content] : before)
    {
        const auto now = after.find(path);
        if (now == after.end() || now->second != content)
        {
            changed.push_back(path);
        }
    }
    for (auto const& [path, content] : after)
    {
        if (before.count(path) == 0)
        {
            changed.push_back(path);
        }
    }
    return changed;
}

class OneGamePerFolderProgramTest : public GameProgramTest
{
protected:
    void SetUp() override
    {
        GameProgramTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        GameTestSupport::WriteLightSettings(home.Path());
        WriteProfile("Tester", 0);
        keepOutput = true;
    }

    // Waits until the game's log holds the text: false when the game ended first, or after the run's time limit.
    bool WaitForLog(pid_t game, std::string const& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(GameTestSupport::kTimeoutSeconds);
        while (Log().find(text) == std::string::npos)
        {
            int status = 0;
            if (waitpid(game, &status, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The best time on track 1 in the profile on disk, and whether track 2 is open.
    void ExpectTheFinishSaved(unsigned int time)
    {
        LoadProfile();
        EXPECT_EQ(time, TrackManager::GetTrackBestTime(1));
        EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
    }
};

TEST_F(OneGamePerFolderProgramTest, ASecondStartChangesNothingInTheFolderAndTheFirstRacesOnAndKeepsItsProgress)
{
    const std::string go = work.File("go");
    const pid_t first = StartGame("wait_log scene 1 open\nwait_file " + go + "\n" +
                                      GameTestSupport::FromTheTitleToTrackOne() + kFinishAndQuit,
                                  "first");
    ASSERT_NE(-1, first);
    ASSERT_TRUE(WaitForLog(first, "scene 1 open\n")) << Log();
    // An unfinished save that no save holds, such as a kill leaves: a start tidies it away, but only once it has the
    // folder to itself.
    TestSupport::WriteFile(UserFolder() + "saves/user.dat.saving-a1B2c3", "cut short");
    const std::map<std::string, std::string> saves = ContentsOf(UserFolder() + "saves");
    const std::string log = Log();

    // The second start would race track 1 to its finish and save it, as the first has loaded the profile without.
    EXPECT_EQ(0, RunGame(kRaceAndQuit)) << StandardOutput();
    const std::string said = StandardError();
    EXPECT_EQ(1u, CountOf(said, kAlreadyRunning + UserFolder() + "\n")) << said;
    EXPECT_EQ(std::string::npos, StandardOutput().find("scene ")) << StandardOutput();
    EXPECT_EQ(std::vector<std::string>(), ChangedBetween(saves, ContentsOf(UserFolder() + "saves")))
        << "the save folder is byte for byte as it was";
    const std::string logNow = Log();
    EXPECT_EQ(0u, logNow.find(log)) << "the running game's log goes on whole";
    EXPECT_EQ(std::string::npos, logNow.find("already running")) << logNow;

    TestSupport::WriteFile(go, "");
    ASSERT_EQ(0, WaitForGame(first));
    const std::string raceLog = Log();
    EXPECT_EQ(1u, CountOf(raceLog, "Started: ZingoDash\n"));
    EXPECT_EQ(std::string::npos, raceLog.find("Error Condition Triggered"));
    EXPECT_TRUE(EndsWith(raceLog, "Clean shutdown.\n"))
        << raceLog.substr(raceLog.size() > 600 ? raceLog.size() - 600 : 0);
    const std::vector<unsigned int> times = NumbersAfter(raceLog, "Finished track 1 in ");
    ASSERT_EQ(1u, times.size()) << raceLog;
    ExpectTheFinishSaved(times[0]);
}

TEST_F(OneGamePerFolderProgramTest, AGameKilledAtItsTitleKeepsNoOneOut)
{
    const pid_t killed = StartGame("wait_log scene 1 open\nwait_log never logged\n", "killed");
    ASSERT_NE(-1, killed);
    ASSERT_TRUE(WaitForLog(killed, "scene 1 open\n")) << Log();
    ASSERT_EQ(0, kill(killed, SIGKILL));
    ASSERT_EQ(-1, WaitForGame(killed));

    ASSERT_EQ(0, RunGame(kRaceAndQuit)) << StandardError();
    const std::string log = Log();
    EXPECT_EQ(std::string::npos, StandardError().find("already running"));
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    const std::vector<unsigned int> times = NumbersAfter(log, "Finished track 1 in ");
    ASSERT_EQ(1u, times.size()) << log;
    ExpectTheFinishSaved(times[0]);
}

// The lock is held through the shut-down save: at each rename onto the profile, the last of them included, the game
// stops, and a start then is kept out. The game goes on, and its progress is on disk.
TEST_F(OneGamePerFolderProgramTest, AStartWhileTheGameSavesItsProgressIsKeptOutToTheLastSave)
{
    environment.emplace_back("ZINGO_TEST_PAUSE_BEFORE_RENAME_OF", "user.dat");
    const pid_t first = StartGame(kRaceAndQuit, "first");
    ASSERT_NE(-1, first);
    environment.clear();
    int stops = 0;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(GameTestSupport::kTimeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const pid_t changed = waitpid(first, &status, WNOHANG | WUNTRACED);
        ASSERT_NE(-1, changed);
        if (changed == 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (!WIFSTOPPED(status))
        {
            break;
        }
        ++stops;
        SCOPED_TRACE("stop " + std::to_string(stops));
        EXPECT_EQ(0, RunGame(kRaceAndQuit)) << StandardOutput();
        EXPECT_EQ(1u, CountOf(StandardError(), kAlreadyRunning)) << StandardError();
        ASSERT_EQ(0, kill(first, SIGCONT));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the game still ran at the time limit, or was killed";
    EXPECT_EQ(0, WEXITSTATUS(status));
    // The finish's save and the shut-down's at least.
    EXPECT_GE(stops, 2);
    const std::string log = Log();
    EXPECT_EQ(1u, CountOf(log, "Started: ZingoDash\n"));
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    const std::vector<unsigned int> times = NumbersAfter(log, "Finished track 1 in ");
    ASSERT_EQ(1u, times.size()) << log;
    ExpectTheFinishSaved(times[0]);
}

// On a file system without locks the game plays all the same, without the lock, and says so in its log.
TEST_F(OneGamePerFolderProgramTest, OnAFileSystemWithoutLocksTheGamePlaysAndSaysItsFolderIsNotLocked)
{
    environment.emplace_back("LD_PRELOAD", ZINGO_WITHOUT_FILE_LOCKS);
    // The sanitizer's runtime would otherwise refuse to start after a library loaded before it.
    const char* sanitizer = getenv("ASAN_OPTIONS");
    environment.emplace_back("ASAN_OPTIONS",
                             std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0");
    ASSERT_EQ(0, RunGame(kRaceAndQuit)) << StandardError();
    EXPECT_EQ(std::string::npos, StandardError().find("already running")) << StandardError();
    const std::string log = Log();
    EXPECT_EQ(1u, CountOf(log, "The user folder is not locked (\"" + UserFolder() + "zingo_dash.lock\": " +
                                   std::strerror(ENOLCK) + "); a second game started on it is not kept out.\n"))
        << log;
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    const std::vector<unsigned int> times = NumbersAfter(log, "Finished track 1 in ");
    ASSERT_EQ(1u, times.size()) << log;
    ExpectTheFinishSaved(times[0]);
}

// Both starts stop just before the lock and go on together.
TEST_F(OneGamePerFolderProgramTest, OfTwoStartsAtTheSameInstantExactlyOneRuns)
{
    environment.emplace_back("ZINGO_TEST_PAUSE_BEFORE_LOCK", "1");
    const std::string script = "wait_log scene 1 open\nwait_frames 5\n" + Press("Escape");
    const pid_t starts[] = {StartGame(script, "one"), StartGame(script, "two")};
    for (pid_t start : starts)
    {
        ASSERT_NE(-1, start);
        int status = 0;
        ASSERT_EQ(start, waitpid(start, &status, WUNTRACED));
        ASSERT_TRUE(WIFSTOPPED(status));
    }
    for (pid_t start : starts)
    {
        ASSERT_EQ(0, kill(start, SIGCONT));
    }
    for (pid_t start : starts)
    {
        EXPECT_EQ(0, WaitForGame(start));
    }

    size_t ran = 0;
    size_t refused = 0;
    for (char const* run : {"one", "two"})
    {
        SCOPED_TRACE(run);
        const std::string printed = StandardOutput(run);
        const bool wasRefused = StandardError(run).find(kAlreadyRunning) != std::string::npos;
        refused += wasRefused ? 1 : 0;
        ran += EndsWith(printed, "Clean shutdown.\n") ? 1 : 0;
        EXPECT_NE(wasRefused, printed.find("scene 1 open\n") != std::string::npos) << printed;
    }
    EXPECT_EQ(1u, ran);
    EXPECT_EQ(1u, refused);
    const std::string log = Log();
    EXPECT_EQ(0u, log.find("Started: ZingoDash\n"));
    EXPECT_EQ(1u, CountOf(log, "Started: ZingoDash\n"));
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));
}
} // namespace
