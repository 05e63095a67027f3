#pragma once
// The game's own loop in a real window for the layers above the framework: a scene that calls the test's
// script once per fixed step and once per frame, run by the game application without the splash, and keys
// pushed through SDL as a player's keyboard delivers them.

#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mgi_default_scene.hpp"

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>

namespace GameTestSupport
{
class ScriptedScene : public MapleGrove::Game::GameScene
{
public:
    // Runs after the step's simulate pass of the input actions.
    std::function<void()> onStep;
    // Runs after the frame's update pass of the input actions; frames count from 0.
    std::function<void(int frame, float deltaTime)> onFrame;

    // The game closes at the end of this frame.
    void Finish() { mFinished = true; }
    bool IsFinished() const { return mFinished; }

    void OnSimulate() override
    {
        GameScene::OnSimulate();
        if (onStep)
        {
            onStep();
        }
    }
    void OnUpdate(float deltaTime) override
    {
        GameScene::OnUpdate(deltaTime);
        if (onFrame)
        {
            onFrame(mFrame, deltaTime);
        }
        ++mFrame;
    }

private:
    int mFrame = 0;
    bool mFinished = false;
};

// Opens the game window, runs the scene until its script finishes it (or, for a script that never does, until a
// minute has passed, far longer than any script needs however busy the machine) and closes the window.
inline void RunInGameWindow(ScriptedScene& scene, std::chrono::seconds timeLimit = std::chrono::seconds(60))
{
    const auto giveUp = std::chrono::steady_clock::now() + timeLimit;
    mgImplementation::mgiShowMapleGroveSplashScene = false;
    mgImplementation::mgiMarkedForClosing = false;
    MapleGrove::Game::GameApplication application(MapleGrove::Application::kWindowed, 0, 0, false, false);
    std::function<void(int, float)> script = scene.onFrame;
    scene.onFrame = [&](int frame, float deltaTime)
    {
        script(frame, deltaTime);
        if (scene.IsFinished() || std::chrono::steady_clock::now() > giveUp)
        {
            application.MarkForClose();
        }
    };
    application.RunGame(scene);
}

// A key as the keyboard delivers it; the loop takes it in before the next frame.
inline void PushKey(Uint32 type, SDL_Scancode scancode)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}
} // namespace GameTestSupport
