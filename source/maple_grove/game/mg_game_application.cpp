/*
 * Connects the platform's application callbacks to the game. A single global handler takes each
 * window, activity, menu, dialog and graphics-context callback, does the framework's part and
 * passes it on to the user's handler when one is set. The GameApplication constructor fills that
 * handler's window settings, registers itself with it, opens the window and ends the process if
 * the window did not open. After that, each realtime tick measures the frame time and performs one
 * scene frame. A close request only sets a flag, which is acted on once the frame is over.
 */
#include "maple_grove/game/mg_game_application.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_string.hpp"
#include "maple_grove/game/mgi_default_scene.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "maple_grove/system/mg_timer.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace mgImplementation
{
GameApplicationHandler mgiGameApplicationHandler;
// Set when the window opens and when the game becomes active, cleared when it becomes inactive;
// IsGameActive reads it.
bool mgiIsGameActive = false;
float mgiFixedFrameTime = 0.0f;

void GameApplicationHandler::OnWindowOpen()
{
    // The constructor stores the application before it calls Open(), so a null here means the
    // handler was opened some other way.
    mg_error_if(mGameApplication == nullptr,
                "mgInternalError: Game Application has not been set before OnWindowOpen().");
    MapleGrove::System::Timer::Reset();
    mFrameTimer.Reset();
    MapleGrove::Audio::OpenAudioDevice();
    MapleGrove::System::Unstable::theInputDeviceManager.ConnectWithDevices();
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnWindowOpen();
    }
    // Marked active only after the devices are connected and the user handler has seen the open.
    mgiIsGameActive = true;
}

void GameApplicationHandler::OnWindowClose()
{
    // The user handler sees the close first, while input and audio are still connected; teardown
    // then runs in the reverse order of the open.
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnWindowClose();
    }
    MapleGrove::System::Unstable::theInputDeviceManager.DisconnectFromDevices();
    MapleGrove::Audio::CloseAudioDevice();
}

bool GameApplicationHandler::OnWindowRequestClose()
{
    // With no user handler the close is always granted; otherwise the user's return value decides.
    if (mUserHandler == nullptr || mUserHandler->OnWindowRequestClose())
    {
        mgiMarkedForClosing = true;
    }
    // The game closes itself at the end of a frame; the platform must not close the window under it.
    return false;
}

void GameApplicationHandler::OnBecomeActive()
{
    mgiIsGameActive = true;
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnBecomeActive();
    }
}

void GameApplicationHandler::OnBecomeInactive()
{
    mgiIsGameActive = false;
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnBecomeInactive();
    }
}

void GameApplicationHandler::OnRealtimeUpdate()
{
    mg_error_if(mGameApplication == nullptr,
                "mgInternalError: Game Application has not been set before OnRealtimeUpdate().");
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnRealtimeUpdate();
    }
    mFrameTimer.Update();
    // A 0.5 s stall is cut to 0.1 s, which is ten 10 ms steps; PerformFrame runs at most 5 of them
    // and carries the rest over.
    const float measuredTime = std::min(static_cast<float>(mFrameTimer.GetDeltaTime()), kMaximumFrameTime);
    const float frameTime = mgiFixedFrameTime > 0.0f ? mgiFixedFrameTime : measuredTime;
    // Devices are polled before the frame, so this frame's input actions see this tick's device
    // state.
    MapleGrove::System::Unstable::theInputDeviceManager.PollInputDevices();
    MapleGrove::Game::GameScene::PerformFrame(frameTime);

    // Checked after PerformFrame, which has already closed the scene when the flag was set.
    if (mgiMarkedForClosing && mGameApplication != nullptr)
    {
        MapleGrove::Core::Debug::LogIf(true, "mgInfo: GameApplication marked for close, closing application window.\n");
        mGameApplication->Close();
    }
}

void GameApplicationHandler::OnMenuAction(unsigned short const& menu, unsigned short const& item)
{
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnMenuAction(menu, item);
    }
}

void GameApplicationHandler::OnDialogAction(unsigned short const& dialog, unsigned short const& control)
{
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnDialogAction(dialog, control);
    }
}

void GameApplicationHandler::CollectWindowProperties(MapleGrove::Application::WindowProperties& properties)
{
    properties = mWindowProperties;
}

void GameApplicationHandler::OnCreateGraphicsContext()
{
    // Context resources are created before the user's hook and destroyed after it, in reverse
    // order, so user code can use them in both hooks.
    MapleGrove::Graphics::TextureManager::CreateGraphicsContext();
    MapleGrove::Graphics::RenderTarget::CreateGraphicsContext();
    MapleGrove::Graphics::Text::CreateGraphicsContext();
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnCreateGraphicsContext();
    }
}

void GameApplicationHandler::OnDestroyGraphicsContext()
{
    if (mUserHandler != nullptr)
    {
        mUserHandler->OnDestroyGraphicsContext();
    }
    MapleGrove::Graphics::Text::DestroyGraphicsContext();
    MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
    MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
}
} // namespace mgImplementation

namespace MapleGrove::Game
{
using namespace mgImplementation;

namespace
{
// A game cannot run without its window and context. The platform's reason (what was asked for and why it was
// refused) is the fatal error, on standard error as well as in the log, and the process ends with a failure
// status at once rather than on some later, misleading report.
[[noreturn]] void EndWithoutWindow(GameApplication& application)
{
    // An empty platform reason falls back to a generic message, so the report is never blank.
    std::string reason = GetOpenFailure();
    if (reason.empty())
    {
        reason = "mgError: The window with its OpenGL 3.2 core context could not be opened.";
    }
    MapleGrove::Core::Debug::Log("mgFatalError: %s\n", reason.c_str());
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::fflush(stderr);
    application.OkayMessageBox("Error Condition Triggered", reason);
    MapleGrove::Core::Debug::SaveLog();
    std::exit(EXIT_FAILURE);
}
} // namespace
using MapleGrove::Application::WindowMode;
using MapleGrove::Application::WindowProperties;

GameApplication::GameApplication(WindowMode const& mode, unsigned short const& width, unsigned short const& height,
                                 bool verticalSync, bool resizable)
    : RealtimeApplication(mgiGameApplicationHandler)
{
    // Set before Open() so that CanWindowResize gives the caller's choice from the start.
    mgiGameApplicationHandler.mResizable = resizable;
    // Only one GameApplication may exist, because the handler it fills is global.
    mg_error_if(mgiGameApplicationHandler.mGameApplication != nullptr,
                "mgInternalError: GameApplication has already been set.");
    mgiGameApplicationHandler.mGameApplication = this;

    WindowProperties& window = mgiGameApplicationHandler.mWindowProperties;
    window.mWindowMode = mode;
    window.mWindowWidth = MapleGrove::Core::RangedCast<int16>(width);
    window.mWindowHeight = MapleGrove::Core::RangedCast<int16>(height);
    window.mVerticalSync = verticalSync;
    // Only both sizes 0 in windowed mode choose the defaults: 0 x 0 gives the default size and
    // position, while 0 x 600 keeps the 0 width as given.
    if (mode == MapleGrove::Application::kWindowed && width == 0 && height == 0)
    {
        const WindowProperties defaults;
        window.mWindowWidth = defaults.mWindowWidth;
        window.mWindowHeight = defaults.mWindowHeight;
        window.mWindowPositionX = defaults.mWindowPositionX;
        window.mWindowPositionY = defaults.mWindowPositionY;
    }
    // Everything the handler reports is set up before this call.
    Open();
    if (!IsRealtimeApplicationOpen())
    {
        EndWithoutWindow(*this);
    }
    MapleGrove::Core::Error::AddErrorHandler(this);
}

GameApplication::~GameApplication()
{
    MapleGrove::Core::Error::RemoveErrorHandler(this);
}

void GameApplication::PresentFirstFrame()
{
    if (!Renderer::mgiIsRendererAvailable)
    {
        return;
    }
    Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    Renderer::BeginDraw();
    // The default scene is drawn without a simulation or update pass, so no splash time passes.
    theDefaultScene->Render();
    Renderer::EndDraw();
    PresentRealtimeFrame();
}

void GameApplication::RunGame(GameScene& scene)
{
    // With the splash on, the scene is set to follow the default scene; otherwise it becomes
    // current at the first frame.
    if (mgiShowMapleGroveSplashScene)
    {
        SetDefaultSceneToNextScene(&scene);
    }
    else
    {
        GameScene::ChangeToScene(scene);
    }
    Run();
}

void GameApplication::SetApplicationHandler(MapleGrove::Application::ApplicationHandlerInterface* handler)
{
    mgiGameApplicationHandler.mUserHandler = handler;
}

void GameApplication::MarkForClose()
{
    // Only sets the flag; the scene and then the window close at the end of the current frame.
    mgiMarkedForClosing = true;
}

bool GameApplication::IsGameActive() const
{
    return mgiIsGameActive;
}

void GameApplication::OnErrorFired(std::string const& errorMessage)
{
    // For example "bad value", then a blank line, then the file name followed by "  LINE: 42".
    const std::string text =
        errorMessage + "\n\n" + GetFileName() + "  LINE: " + MapleGrove::Core::ToString(GetLineNumber());
    OkayMessageBox("Error Condition Triggered", text);
    // Every error reported while the game runs is fatal: nothing after it can be trusted.
    MapleGrove::Core::Debug::SaveLog();
    std::terminate();
}
} // namespace MapleGrove::Game
