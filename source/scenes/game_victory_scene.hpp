#pragma once
// Scene 7: "You Win!" fading in over half a second; a continue input fades it out again and leads to the title.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_text.hpp"

class GameVictoryScene : public MapleGrove::Game::GameScene
{
public:
    static constexpr unsigned int kFadeInTime = 500;
    static constexpr unsigned int kFadeOutTime = 500;

    GameVictoryScene();
    ~GameVictoryScene() override;

    void OnSimulate() override;
    void OnOpen() override;

private:
    MapleGrove::Game::GameTimer mFadeInTimer;
    MapleGrove::Game::GameTimer mFadeOutTimer;
    MapleGrove::Game::InputAction mContinueAction;
    MapleGrove::Graphics::Text mVictoryText;
};
