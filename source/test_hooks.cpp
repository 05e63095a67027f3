#include "test_hooks.hpp"

#include "core/key_binder.hpp"
#include "game_main.hpp"
#include "implementation/sdl/sdl_input_injection.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_screenshot.hpp"
#include "scenes/base_interface_scene.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ZingoDash
{
namespace
{
constexpr int kMaximumWaitFrames = 60000;

bool IsSet(char const* name)
{
    return std::getenv(name) != nullptr;
}

// The interface the player points at in the current scene: the scene's own, or the race's menus over the race.
BaseInterfaceScene const* CurrentInterface()
{
    MapleGrove::Game::GameScene* current = mgImplementation::mgiCurrentScene;
    if (auto* race = dynamic_cast<GameplayScene*>(current))
    {
        return &race->GetInterfaceScene();
    }
    return dynamic_cast<BaseInterfaceScene const*>(current);
}

// The window pixel of an interface point in the current scene.
void InterfaceToWindow(float& x, float& y)
{
    BaseInterfaceScene const* scene = CurrentInterface();
    if (scene == nullptr)
    {
        return;
    }
    const MapleGrove::Math::Vector2 offset = scene->InterfaceOffset();
    const float toWindow = float(MapleGrove::Graphics::ScreenHeight()) / scene->GetInterfaceSize().y;
    x = (x - offset.x) * toWindow;
    y = (y - offset.y) * toWindow;
}

double MonotonicMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The process's peak resident memory so far in kB; 0 where it cannot be read. The kernel's high-water mark is
// brought up to date only now and then, and between updates it reads as the current size when that is higher:
// once memory is given back, a later read can be lower than an earlier one. The highest read is the peak.
long PeakResidentKilobytes()
{
    static long highest = 0;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
        {
            highest = std::max(highest, std::strtol(line.c_str() + 6, nullptr, 10));
            break;
        }
    }
    return highest;
}

// The frame trace's line for a frame of the scene (-1 for none of the game's) that began then and is on the
// window now.
void LogPresented(int scene, double began)
{
    const double now = MonotonicMilliseconds();
    MapleGrove::Core::Debug::Log("frame presented: scene %d, %.1f ms after it began, at %.1f ms, peak resident %ld "
                                 "kB\n",
                                 scene, now - began, now, PeakResidentKilobytes());
}

// The hooks run before the frame is drawn, when the window's buffer no longer holds the last one: the current
// scene is drawn once more for the picture.
void SaveScreenshot(std::string const& fileName)
{
    MapleGrove::Game::GameScene* scene = mgImplementation::mgiCurrentScene;
    if (scene == nullptr || !mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        MapleGrove::Core::Debug::Log("Input script: no scene to take a screenshot of.\n");
        return;
    }
    mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    mgImplementation::Renderer::BeginDraw();
    scene->Render();
    mgImplementation::Renderer::EndDraw();
    MapleGrove::Graphics::Unstable::SaveScreenshot(fileName);
}
} // namespace

bool ParseInputScript(std::string const& text, std::vector<InputCommand>& commands, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name[0] == '#')
        {
            continue;
        }
        InputCommand command;
        bool valid = true;
        if (name == "wait_log")
        {
            command.type = InputCommand::kWaitLog;
            std::getline(words >> std::ws, command.text);
            valid = !command.text.empty();
        }
        else if (name == "wait_file")
        {
            command.type = InputCommand::kWaitFile;
            std::getline(words >> std::ws, command.text);
            valid = !command.text.empty();
        }
        else if (name == "wait_frames")
        {
            command.type = InputCommand::kWaitFrames;
            valid = static_cast<bool>(words >> command.count) && command.count >= 0;
        }
        else if (name == "key_down" || name == "key_up")
        {
            command.type = name == "key_down" ? InputCommand::kKeyDown : InputCommand::kKeyUp;
            std::string keyName;
            words >> keyName;
            command.key = Core::KeyBinder::KeyFromName(keyName);
            valid = command.key != MapleGrove::Application::kNoKey;
        }
        else if (name == "screenshot")
        {
            command.type = InputCommand::kScreenshot;
            std::getline(words >> std::ws, command.text);
            valid = !command.text.empty();
        }
        else if (name == "click" || name == "quick_click" || name == "tap")
        {
            command.type = name == "click"         ? InputCommand::kClick
                           : name == "quick_click" ? InputCommand::kQuickClick
                                                   : InputCommand::kTap;
            valid = static_cast<bool>(words >> command.x >> command.y);
        }
        else
        {
            valid = false;
        }
        if (!valid)
        {
            error = "line " + std::to_string(lineNumber) + ": \"" + line + "\"";
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

// Plays the commands, one frame at a time.
class InputScript
{
public:
    explicit InputScript(std::vector<InputCommand> commands) : mCommands(std::move(commands)) {}

    // False once the script has failed and the game should end.
    bool RunFrame()
    {
        // A click spans three frames, as a player's mouse click does: the pointer arrives, the button goes down,
        // then up; a quick click two, its press and release in the second; a tap two, the pointer arriving with
        // the press in the first.
        switch (mClickStage)
        {
        case ClickStage::kPress:
            mClickStage = ClickStage::kRelease;
            Implementation::InjectLeftMouse(mClickX, mClickY, true);
            return true;
        case ClickStage::kRelease:
            mClickStage = ClickStage::kNone;
            Implementation::InjectLeftMouse(mClickX, mClickY, false);
            return true;
        case ClickStage::kPressAndRelease:
            mClickStage = ClickStage::kNone;
            Implementation::InjectLeftMouse(mClickX, mClickY, true);
            Implementation::InjectLeftMouse(mClickX, mClickY, false);
            return true;
        case ClickStage::kNone:
            break;
        }
        while (mNext < mCommands.size())
        {
            InputCommand const& command = mCommands[mNext];
            if (command.type == InputCommand::kWaitLog || command.type == InputCommand::kWaitFile ||
                command.type == InputCommand::kWaitFrames)
            {
                if (!IsWaitOver(command))
                {
                    if (++mWaitedFrames > kMaximumWaitFrames)
                    {
                        MapleGrove::Core::Debug::Log("Input script: gave up waiting at command %zu.\n", mNext + 1);
                        return false;
                    }
                    return true;
                }
                mWaitedFrames = 0;
                ++mNext;
                continue;
            }
            ++mNext;
            if (command.type == InputCommand::kClick || command.type == InputCommand::kQuickClick ||
                command.type == InputCommand::kTap)
            {
                mClickX = command.x;
                mClickY = command.y;
                InterfaceToWindow(mClickX, mClickY);
                if (command.type == InputCommand::kTap)
                {
                    Implementation::InjectLeftMouse(mClickX, mClickY, true);
                    mClickStage = ClickStage::kRelease;
                    return true;
                }
                Implementation::InjectPointerMove(mClickX, mClickY);
                mClickStage = command.type == InputCommand::kClick ? ClickStage::kPress : ClickStage::kPressAndRelease;
                return true;
            }
            if (command.type == InputCommand::kScreenshot)
            {
                SaveScreenshot(command.text);
                continue;
            }
            Implementation::InjectKey(static_cast<MapleGrove::Application::Key>(command.key),
                                      command.type == InputCommand::kKeyDown);
        }
        return true;
    }

private:
    bool IsWaitOver(InputCommand const& command)
    {
        if (command.type == InputCommand::kWaitFrames)
        {
            return mWaitedFrames >= command.count;
        }
        if (command.type == InputCommand::kWaitFile)
        {
            struct stat status = {};
            return lstat(command.text.c_str(), &status) == 0;
        }
        ReadNewLogText();
        const size_t found = mLogText.find(command.text);
        if (found == std::string::npos)
        {
            return false;
        }
        mLogText.erase(0, found + command.text.size());
        return true;
    }

    // The log is flushed with every message, so the file holds every line written so far. A run without a log
    // file (something else stands at its name) is followed through standard output, when that is a file.
    void ReadNewLogText()
    {
        std::string written = mgImplementation::mgiLogPath;
        if (!mgImplementation::IsLogOpen())
        {
            struct stat output = {};
            if (fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode))
            {
                return;
            }
            std::fflush(stdout);
            written = "/proc/self/fd/" + std::to_string(STDOUT_FILENO);
        }
        std::ifstream log(written, std::ios::binary);
        if (!log)
        {
            return;
        }
        log.seekg(static_cast<std::streamoff>(mLogRead));
        std::string added((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        mLogRead += added.size();
        mLogText += added;
    }

    std::vector<InputCommand> mCommands;
    size_t mNext = 0;
    int mWaitedFrames = 0;
    size_t mLogRead = 0;
    std::string mLogText;
    enum class ClickStage
    {
        kNone,
        kPress,
        kRelease,
        kPressAndRelease,
    };
    ClickStage mClickStage = ClickStage::kNone;
    float mClickX = 0.0f;
    float mClickY = 0.0f;
};

TestHooks::TestHooks() = default;

TestHooks::~TestHooks() = default;

void TestHooks::Install(MapleGrove::Game::GameApplication& application)
{
    mSceneTrace = IsSet("ZINGO_SCENE_TRACE");
    mFixedStep = IsSet("ZINGO_FIXED_STEP");
    mFrameTrace = IsSet("ZINGO_FRAME_TRACE");
    if (char const* scriptPath = std::getenv("ZINGO_INPUT_SCRIPT"))
    {
        std::ifstream file(scriptPath, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        std::vector<InputCommand> commands;
        std::string error = "cannot be read";
        if (file && ParseInputScript(text.str(), commands, error))
        {
            mScript = std::make_unique<InputScript>(std::move(commands));
        }
        else
        {
            MapleGrove::Core::Debug::Log("Input script \"%s\": %s.\n", scriptPath, error.c_str());
            application.MarkForClose();
        }
    }
    if (mFixedStep)
    {
        mgImplementation::mgiFixedFrameTime = MapleGrove::Game::GameTimer::GetSecondsPerStep();
    }
    mInstalled = mSceneTrace || mFrameTrace || mScript != nullptr;
}

void TestHooks::Remove(MapleGrove::Game::GameApplication&)
{
    mInstalled = false;
    if (mFixedStep)
    {
        mgImplementation::mgiFixedFrameTime = 0.0f;
    }
}

void TestHooks::TraceFrame()
{
    if (mFramePending)
    {
        LogPresented(mPendingScene, mPendingStart);
        mFramePending = false;
    }
    MapleGrove::Game::GameScene const* opening = mgImplementation::mgiNextScene;
    if (opening != nullptr && !mgImplementation::mgiMarkedForClosing)
    {
        mFramePending = true;
        mPendingStart = MonotonicMilliseconds();
        mPendingScene = SceneManager::FindSceneId(*opening);
    }
}

void TestHooks::PresentFirstFrame(MapleGrove::Game::GameApplication& application)
{
    const double began = MonotonicMilliseconds();
    application.PresentFirstFrame();
    if (mFrameTrace)
    {
        LogPresented(-1, began);
    }
}

void TestHooks::OnRealtimeUpdate()
{
    if (mFrameTrace)
    {
        TraceFrame();
    }
    // The switch requested last takes effect in the frame that follows this call.
    if (mSceneTrace && mgImplementation::mgiNextScene != nullptr && !mgImplementation::mgiMarkedForClosing)
    {
        MapleGrove::Core::Debug::Log("scene %d open\n", SceneManager::FindSceneId(*mgImplementation::mgiNextScene));
    }
    if (mScript != nullptr && !mScript->RunFrame())
    {
        mScript.reset();
        if (theGameApplication != nullptr)
        {
            theGameApplication->MarkForClose();
        }
    }
}
} // namespace ZingoDash
