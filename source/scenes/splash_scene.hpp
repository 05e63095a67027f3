#pragma once
// Scene 0: the maker's logo for four seconds after the framework's splash, fading in over the first second and
// out over the last half; Escape, Space or a click skips to the fade-out. Then the title.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

class SplashScene : public MapleGrove::Game::GameScene
{
public:
    static constexpr unsigned int kFadeInEnd = 1000;
    static constexpr unsigned int kFadeOutStart = 3500;
    static constexpr unsigned int kSplashEnd = 4000;

    SplashScene();
    ~SplashScene() override;

    void OnSimulate() override;
    void OnOpen() override;
    void OnClose() override;

    unsigned int GetElapsedTime() const { return mSplashTimer.GetElapsedTime(); }

private:
    MapleGrove::Graphics::Sprite mLogo;
    MapleGrove::Game::GameTimer mSplashTimer;
    MapleGrove::Game::InputAction mSkipAction;
};
