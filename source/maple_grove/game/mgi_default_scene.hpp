#pragma once
// The framework's splash: its logo for 2.5 s, fading out over the last 0.35 s, with its jingle at 0.25 s; then
// it requests the game's first scene. It is performed while no scene is current and never becomes current.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <cstddef>

namespace mgImplementation
{
class DefaultScene : public MapleGrove::Game::GameScene
{
public:
    DefaultScene();
    ~DefaultScene() override;

    void OnSimulate() override;
    void OnUpdate(float) override {}
    void OnRender() const override;
    void OnOpen() override {}

    // Schedules the splash in front of the scene.
    void SetNextScene(MapleGrove::Game::GameScene* scene);
    MapleGrove::Graphics::Color const& GetLogoColor() const { return mLogoColor; }

private:
    MapleGrove::Game::GameScene* mNextScene = nullptr;
    MapleGrove::Game::GameTimer mLogoTimer;
    MapleGrove::Game::GameTimer mJingleTimer;
    MapleGrove::Graphics::Color mLogoColor;
};

extern DefaultScene mgiDefaultScene;
extern bool mgiShowMapleGroveSplashScene;

// Stores the scene to show after the splash and starts the splash's timers.
void SetDefaultSceneToNextScene(MapleGrove::Game::GameScene* scene);

// The embedded 256 x 256 logo, drawn by our own generator at build time.
extern const unsigned char theMapleGroveLogoSourceData[];
extern const size_t theMapleGroveLogoSourceSize;
} // namespace mgImplementation
