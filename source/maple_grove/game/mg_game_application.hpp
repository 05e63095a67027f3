#pragma once
// The one application object of a game: it opens the window, makes itself the receiver of every reported
// error and runs the platform loop, turning each 0.01 s tick into one frame of the current scene.
//
// From the end of its construction until its destruction every reported error shows the error box and ends
// the program.

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/system/mg_timer.hpp"

namespace MapleGrove::Game
{
class GameApplication : public MapleGrove::Application::RealtimeApplication,
                        public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    // Width and height 0 in windowed mode stand for the default window (1280 x 720 at 100, 100).
    GameApplication(MapleGrove::Application::WindowMode const& mode, unsigned short const& width,
                    unsigned short const& height, bool verticalSync, bool resizable);
    ~GameApplication() override;

    // Draws the first picture of the framework splash (or of the default scene) and puts it on the window at once,
    // so that a game can show it before it loads what it needs; the splash's time still starts with RunGame.
    void PresentFirstFrame();
    // Shows the framework splash, then the scene; returns when the application has closed.
    void RunGame(GameScene& scene);
    // Receives the platform's callbacks after the game application has handled them (null removes it).
    void SetApplicationHandler(MapleGrove::Application::ApplicationHandlerInterface* handler);
    // The game closes at the end of the current frame.
    void MarkForClose();
    bool IsGameActive() const;

    void OnErrorFired(std::string const& errorMessage) override;
};
} // namespace MapleGrove::Game

namespace mgImplementation
{
// Receives the platform's callbacks for the game application and forwards them to the user's handler.
class GameApplicationHandler : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    void OnWindowOpen() override;
    void OnWindowClose() override;
    bool OnWindowRequestClose() override;
    bool CanWindowResize() const override { return mResizable; }
    void OnBecomeActive() override;
    void OnBecomeInactive() override;
    // One frame.
    void OnRealtimeUpdate() override;
    void OnMenuAction(unsigned short const& menu, unsigned short const& item) override;
    void OnDialogAction(unsigned short const& dialog, unsigned short const& control) override;
    void CollectWindowProperties(MapleGrove::Application::WindowProperties& properties) override;
    void OnCreateGraphicsContext() override;
    void OnDestroyGraphicsContext() override;

    MapleGrove::Game::GameApplication* mGameApplication = nullptr;
    MapleGrove::Application::ApplicationHandlerInterface* mUserHandler = nullptr;
    MapleGrove::System::Timer::Timer mFrameTimer;
    MapleGrove::Application::WindowProperties mWindowProperties;
    bool mResizable = false;
};

extern GameApplicationHandler mgiGameApplicationHandler;
extern bool mgiIsGameActive;
// Frame times above this are cut to it, so a stall never asks for a burst of catching up.
constexpr float kMaximumFrameTime = 0.1f;
// When above 0, every frame takes this time instead of the measured one (a test hook for a steady simulation).
extern float mgiFixedFrameTime;
} // namespace mgImplementation
