// Start-up, track opening and memory of the real program: runs the game as a player starts it (default settings,
// a 1280 x 720 window, shadows and particles on) in the generated data folder, with a profile that has a name
// and every track open, and plays it by an input script: past the splash and the title into the race on track 1,
// the throttle held for 300 steps of the game (3 s, one a frame), then through the pause menu's "Level Select" to
// the next track, and so on for every track asked for. The game's frame trace (ZINGO_FRAME_TRACE) says when each
// first frame was presented; this program prints
// - the time from starting the program to its first presented frame,
// - the time the level select's first opening takes (it makes the shadow atlas every race draws into),
// - for each track, the time from the frame that opens the race to that frame's presentation (the closing of the
//   level information, the track load and the first race frame),
// - the peak resident memory when the first race is left (the peak of the menus and that race) and of the whole
//   run.
//
// Usage, under a display (Xvfb will do): start_up_probe [number of tracks, all by default [game program]]
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/start_up_probe
// The game program is the one built beside this probe unless another is named (a build to compare with).

#include "game/track_manager.hpp"
#include "support/test_support.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kTimeoutSeconds = 1800;

double MonotonicMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Press(char const* key)
{
    return std::string("key_down ") + key + "\nwait_frames 2\nkey_up " + key + "\nwait_frames 2\n";
}

// Title, level select, level information, race on track 1; then, for each further track, the pause menu's
// "Level Select" (its third button), one track to the right, its level information and its race. The first
// race drives for a while so that its memory peak is reached; the others open and leave.
std::string Script(int tracks)
{
    std::string script = "wait_log scene 0 open\nwait_frames 5\n" + Press("Space") +
                         "wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + "wait_frames 10\n" +
                         Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n" + Press("Enter") +
                         "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") + "wait_log scene 6 open\n" +
                         "wait_frames 20\nkey_down UpArrow\nwait_frames 300\nkey_up UpArrow\n";
    for (int track = 2; track <= tracks; ++track)
    {
        script += Press("Escape") + Press("DownArrow") + Press("DownArrow") + Press("Enter") +
                  "wait_log scene 4 open\nwait_frames 10\n" + Press("RightArrow") + Press("Enter") +
                  "wait_log scene 5 open\nwait_frames 10\n" + Press("Enter") + "wait_log scene 6 open\n" +
                  "wait_frames 20\n";
    }
    return script + Press("Escape") + Press("DownArrow") + Press("DownArrow") + Press("Enter") +
           "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") + "wait_log scene 1 open\nwait_frames 60\n" +
           Press("Escape");
}

struct Presented
{
    int scene = 0;
    double milliseconds = 0.0;
    double at = 0.0;
    long peakKilobytes = 0;
};

std::vector<Presented> ReadTrace(std::string const& log)
{
    std::vector<Presented> frames;
    const std::string prefix = "frame presented: ";
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
    {
        Presented frame;
        if (std::sscanf(log.c_str() + at + prefix.size(), "scene %d, %lf ms after it began, at %lf ms, peak resident %ld",
                        &frame.scene, &frame.milliseconds, &frame.at, &frame.peakKilobytes) == 4)
        {
            frames.push_back(frame);
        }
    }
    return frames;
}

// A player named "Prober" with every track golden, so that every track can be chosen.
void WriteProfile(std::string const& home)
{
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    TrackManager::LoadTrackInformation();
    TrackManager::SetUsername("Prober");
    for (int track = 1; track <= TrackManager::GetNumberOfTracks(); ++track)
    {
        TrackManager::TrackProgress& progress = TrackManager::theTrackInformation[size_t(track - 1)].mProgress;
        progress.mBestTime = TrackManager::GetTrackTargetTime(track, TrackManager::kGolden);
        progress.mLastTime = progress.mBestTime;
        progress.mStatus = TrackManager::kGolden;
    }
    TrackManager::SaveUserProfileInformation();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 2 ? std::filesystem::absolute(argv[2]).string() : ZINGO_DASH_PROGRAM;
    TestSupport::TemporaryDirectory work;
    TestSupport::TemporaryDirectory home;
    std::filesystem::create_directory_symlink(ZINGO_CONTENT_ROOT "/data", work.File("data"));
    if (chdir(work.Path().c_str()) != 0)
    {
        return 1;
    }
    WriteProfile(home.Path());
    const int available = TrackManager::GetNumberOfTracks();
    const int tracks = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, available) : available;
    const std::string scriptPath = work.File("script.txt");
    TestSupport::WriteFile(scriptPath, Script(tracks));

    const double start = MonotonicMilliseconds();
    const pid_t child = fork();
    if (child == 0)
    {
        setenv("ZINGO_INPUT_SCRIPT", scriptPath.c_str(), 1);
        setenv("ZINGO_SCENE_TRACE", "1", 1);
        setenv("ZINGO_FRAME_TRACE", "1", 1);
        // Each frame advances the game by one step, however long it took to draw: the first race then covers
        // the same ground on every machine and never reaches its finish line, where the result menu would
        // take the pause menu's keys. The times measured are the frames' own, not the game's.
        setenv("ZINGO_FIXED_STEP", "1", 1);
        setenv("MAPLEGROVE_NO_DIALOGS", "1", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The game writes its log to standard output too; the log file is read afterwards.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
        {
            _exit(126);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    while (wait4(child, &status, WNOHANG, &usage) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            std::fprintf(stderr, "The game did not finish the script in %d s.\n", kTimeoutSeconds);
            return 1;
        }
        usleep(20 * 1000);
    }
    const std::string log = TestSupport::ReadFile(home.Path() + "/Quillfen/ZingoDash/debug_log.txt");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || log.find("Error Condition Triggered") != std::string::npos)
    {
        std::fprintf(stderr, "The game ended with status %d; its log ends:\n%s\n", status,
                     log.substr(log.size() > 2000 ? log.size() - 2000 : 0).c_str());
        return 1;
    }

    const std::vector<Presented> frames = ReadTrace(log);
    if (frames.empty())
    {
        std::fprintf(stderr, "The game's log holds no frame trace.\n");
        return 1;
    }
    std::printf("program start to its first presented frame: %.0f ms (peak resident then %.0f MB)\n",
                frames.front().at - start, frames.front().peakKilobytes / 1024.0);
    for (Presented const& frame : frames)
    {
        if (frame.scene == 1)
        {
            std::printf("program start to the title's first presented frame: %.0f ms\n", frame.at - start);
            break;
        }
    }
    // The level select makes the race's shadow atlas the first time it opens.
    for (Presented const& frame : frames)
    {
        if (frame.scene == 4)
        {
            std::printf("level select's first opening to its first presented frame: %.1f ms\n", frame.milliseconds);
            break;
        }
    }
    std::vector<double> opens;
    long peakAfterFirstRace = 0;
    for (Presented const& frame : frames)
    {
        if (frame.scene == 6)
        {
            opens.push_back(frame.milliseconds);
            std::printf("track %2zu: race opened to its first presented frame in %6.1f ms\n", opens.size(),
                        frame.milliseconds);
        }
        else if (opens.size() == 1 && peakAfterFirstRace == 0 && frame.scene == 4)
        {
            peakAfterFirstRace = frame.peakKilobytes;
        }
    }
    if (opens.size() > 1)
    {
        const std::vector<double> later(opens.begin() + 1, opens.end());
        const auto worst = std::max_element(later.begin(), later.end());
        std::printf("race opening after the first race: median %.1f ms, worst %.1f ms (track %d)\n", Median(later),
                    *worst, int(worst - later.begin()) + 2);
    }
    std::printf("peak resident memory: %.0f MB through the first race, %.0f MB over the whole run\n",
                peakAfterFirstRace / 1024.0, usage.ru_maxrss / 1024.0);
    return 0;
}
