#pragma once
// The whole game as a player starts it: the real program in a real window, with a temporary user folder, the
// generated data folder and an input script that plays the keys and clicks.

#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_support/race_data_folder.hpp"
#include "support/test_screen.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace GameTestSupport
{
constexpr size_t kProfileSize = 65 + 62 * 1488;
// A run takes under a minute on a quiet machine and several on one busy beside it; one that still runs after this
// is stopped and fails its test, well before the test's own time limit.
constexpr int kTimeoutSeconds = 900;

// Makes the file, truncated, the descriptor's: false when it cannot be opened.
inline bool RedirectTo(int descriptor, std::string const& path)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return file >= 0 && dup2(file, descriptor) == descriptor && close(file) == 0;
}

// A working folder holding the generated data with a short straight as track 1, and a user folder, both
// temporary.
class GameProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game's windows, whose pictures the tests read, stand whole on a screen as large as the tests' own.
        SKIP_UNLESS_ON_THE_TEST_SCREEN(kAtLeast);
        GameTestSupport::MakeRaceDataFolder(work.Path(), ZINGO_CONTENT_ROOT "/data");
        GameTestSupport::WriteStraightTrack(work.File("data/tracks/easy_does_it.trk"), 1);
    }

    std::string UserFolder() const { return home.Path() + "/Quillfen/ZingoDash/"; }
    std::string Log() const { return TestSupport::ReadFile(UserFolder() + "debug_log.txt"); }

    // Runs the game with the script; the exit status, or -1 when it had to be killed or did not exit normally.
    int RunGame(std::string const& script) { return WaitForGame(StartGame(script)); }

    // Starts the game with the script and goes on at once; `run` names the run's own script and output files, so
    // that several games can run at once. The process, or -1 when it could not be started.
    pid_t StartGame(std::string const& script, std::string const& run = std::string())
    {
        const std::string scriptPath = work.File(RunFile(run, "script.txt"));
        TestSupport::WriteFile(scriptPath, script);
        const std::string output = work.File(RunFile(run, "stdout.txt"));
        const std::string errors = work.File(RunFile(run, "stderr.txt"));
        const pid_t child = fork();
        if (child == 0)
        {
            if (chdir((workingFolder.empty() ? work.Path() : workingFolder).c_str()) != 0)
            {
                _exit(126);
            }
            setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
            setenv("ZINGO_INPUT_SCRIPT", scriptPath.c_str(), 1);
            setenv("ZINGO_SCENE_TRACE", "1", 1);
            setenv("ZINGO_FIXED_STEP", "1", 1);
            for (auto const& [name, value] : environment)
            {
                setenv(name.c_str(), value.c_str(), 1);
            }
            if (keepOutput && (!RedirectTo(STDOUT_FILENO, output) || !RedirectTo(STDERR_FILENO, errors)))
            {
                _exit(126);
            }
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    // The exit status of a game started, or -1 when it had to be killed or did not exit normally.
    static int WaitForGame(pid_t child)
    {
        if (child <= 0)
        {
            return -1;
        }
        const time_t deadline = time(nullptr) + kTimeoutSeconds;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0)
        {
            if (time(nullptr) > deadline)
            {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            usleep(50 * 1000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What the last run, or the run named, printed on its standard output and error, when keepOutput was set.
    std::string StandardOutput(std::string const& run = std::string()) const
    {
        return TestSupport::ReadFile(work.File(RunFile(run, "stdout.txt")));
    }
    std::string StandardError(std::string const& run = std::string()) const
    {
        return TestSupport::ReadFile(work.File(RunFile(run, "stderr.txt")));
    }

    // A profile of a player who chose a name, with the tracks up to goldenThrough finished at their golden time.
    void WriteProfile(std::string const& name, int goldenThrough)
    {
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        TrackManager::SetUsername(name);
        for (int track = 1; track <= goldenThrough; ++track)
        {
            TrackManager::TrackProgress& progress = TrackManager::theTrackInformation[size_t(track - 1)].mProgress;
            progress.mBestTime = TrackManager::GetTrackTargetTime(track, TrackManager::kGolden);
            progress.mLastTime = progress.mBestTime;
            progress.mStatus = TrackManager::kGolden;
        }
        TrackManager::SaveUserProfileInformation();
        unsetenv("XDG_DATA_HOME");
    }

    // The track table with the profile the game left behind merged in.
    void LoadProfile()
    {
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        unsetenv("XDG_DATA_HOME");
    }

    static std::string RunFile(std::string const& run, char const* name)
    {
        return run.empty() ? std::string(name) : run + "_" + name;
    }

    TestSupport::TemporaryDirectory work;
    TestSupport::TemporaryDirectory home;
    // Set in the game's environment besides the hooks'.
    std::vector<std::pair<std::string, std::string>> environment;
    // The run's standard output and error go to files of the working folder (StandardOutput, StandardError).
    bool keepOutput = false;
    // The program run and the folder it starts in (the data's folder when empty).
    std::string program = ZINGO_DASH_PROGRAM;
    std::string workingFolder;
};

// Script lines that press a key as a player does: down for two frames, then up, and framesAfter frames more.
inline std::string Press(char const* key, int framesAfter = 2)
{
    return std::string("key_down ") + key + "\nwait_frames 2\nkey_up " + key + "\nwait_frames " +
           std::to_string(framesAfter) + "\n";
}

// From the title, once it is open, by Return into the race on track 1, for a player with a name: the title's notice
// goes with the first Return, then come "Race", the level select's first track and the level information's "Race".
inline std::string FromTheTitleToTrackOne()
{
    return "wait_frames 60\n" + Press("Enter") + "wait_frames 10\n" + Press("Enter") + "wait_log scene 4 open\n" +
           "wait_frames 20\n" + Press("Enter") + "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") +
           "wait_log scene 6 open\n";
}

// Where a test leaves a picture of the window for a person to look at: the screenshots folder, made when missing.
inline std::string PicturePath(std::string const& name)
{
    mkdir(ZINGO_SCREENSHOT_DIR, 0755);
    return std::string(ZINGO_SCREENSHOT_DIR) + "/" + name;
}

// The numbers that follow each occurrence of the text in the log.
inline std::vector<unsigned int> NumbersAfter(std::string const& log, std::string const& text)
{
    std::vector<unsigned int> numbers;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
    {
        numbers.push_back(static_cast<unsigned int>(std::strtoul(log.c_str() + at + text.size(), nullptr, 10)));
    }
    return numbers;
}

// Writes the user settings file below `home` (left as XDG_DATA_HOME): the defaults as `change` alters them.
template <typename Change> void WriteSettings(std::string const& home, Change change)
{
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    GameSettings::theLocalSettings = false;
    GameSettings::LoadSettings();
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    change(settings);
    GameSettings::SetSettings(settings);
    GameSettings::SaveSettings();
}

// The settings a software renderer races at in reasonable time: a small window without shadows and particles.
inline void WriteLightSettings(std::string const& home)
{
    WriteSettings(home,
                  [](GameSettings::SettingsInformation& settings)
                  {
                      settings.window_width = 640;
                      settings.window_height = 360;
                      settings.show_shadows = false;
                      settings.show_particles = false;
                  });
}

inline bool EndsWith(std::string const& text, std::string const& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace GameTestSupport
