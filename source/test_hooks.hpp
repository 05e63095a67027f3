#pragma once
// Hooks that let a test drive the whole game, each off unless its environment variable is set; when all are
// off nothing is installed and the game runs, looks and logs exactly as without them.
//
// - ZINGO_SCENE_TRACE (any value): logs "scene N open" in the frame in which scene N opens.
// - ZINGO_FIXED_STEP (any value): every frame counts as exactly one 10 ms step, so a slow renderer does not
//   cost simulated time (nor does a fast one gain it).
// - ZINGO_FRAME_TRACE (any value): for the program's first frame (drawn before the loading, scene -1) and the
//   first frame of every scene that opens, logs "frame presented: scene N, X ms after it began, at T ms, peak
//   resident R kB" once it is on the screen: X from the start of that frame (the opening of the scene included)
//   to its presentation, T on the system's monotonic clock (so another process can tell the time since it
//   started the program), R the process's peak resident memory so far. A frame of the loop counts as presented
//   when the next one begins.
// - ZINGO_INPUT_SCRIPT (a file path): plays the script's commands, one a line, from inside the frame loop as
//   a player's input would arrive:
//       wait_log <text>      until a log line written after the previous wait_log match contains the text
//                            (read from the log file, or from standard output when the run has no log file
//                            and its standard output is a file)
//       wait_file <path>     until something stands at the path, which another process makes when the game
//                            may go on
//       wait_frames <n>      n frames
//       key_down <key>       a key by its full name in the key table ("Enter", "Escape", "UpArrow", "A" ...)
//       key_up <key>
//       click <x> <y>        a left click at that point of the 1920 x 1080 interface (the race's menus in the
//                            race; window pixels in a scene without one): the pointer moves there, the button
//                            goes down in the next frame and up in the one after
//       quick_click <x> <y>  the same with the press and the release both between the next two frames
//       tap <x> <y>          the same with the pointer arriving together with the press, as a touch screen's
//                            tap or a remote desktop's click: both before the next frame, the release before
//                            the one after
//       screenshot <file>    draws the current scene and saves the window as a PNG under that name
//   Blank lines and lines starting with "#" are skipped. A script that cannot be read, holds an unknown
//   command or waits longer than 60000 frames at one line is logged and ends the game.

#include "maple_grove/game/mg_game_application.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ZingoDash
{
class InputScript;

class TestHooks
{
public:
    TestHooks();
    ~TestHooks();
    TestHooks(TestHooks const&) = delete;
    TestHooks& operator=(TestHooks const&) = delete;

    // Reads the environment; the hooks run (see OnRealtimeUpdate) only when some hook is on.
    void Install(MapleGrove::Game::GameApplication& application);
    void Remove(MapleGrove::Game::GameApplication& application);
    bool IsInstalled() const { return mInstalled; }

    // Runs before every frame of the game, called by the game's window handler while installed.
    void OnRealtimeUpdate();
    // The application's first frame, traced when the frame trace is on.
    void PresentFirstFrame(MapleGrove::Game::GameApplication& application);

private:
    void TraceFrame();

    bool mSceneTrace = false;
    bool mFixedStep = false;
    bool mFrameTrace = false;
    // The frame whose presentation the frame trace reports when the next one begins.
    bool mFramePending = false;
    int mPendingScene = -1;
    double mPendingStart = 0.0;
    bool mInstalled = false;
    std::unique_ptr<InputScript> mScript;
};

// One command of an input script.
struct InputCommand
{
    enum Type
    {
        kWaitLog,
        kWaitFile,
        kWaitFrames,
        kKeyDown,
        kKeyUp,
        kClick,
        // A click whose press and release both come between two frames, as a quick click at a low frame rate.
        kQuickClick,
        // A click whose pointer arrives between the same two frames as its press.
        kTap,
        kScreenshot,
    };
    Type type = kWaitFrames;
    std::string text;
    int key = 0;
    int count = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Parses a script's text; false with a message naming the line for the first line it cannot read.
bool ParseInputScript(std::string const& text, std::vector<InputCommand>& commands, std::string& error);
} // namespace ZingoDash
