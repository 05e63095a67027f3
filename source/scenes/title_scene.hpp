#pragma once
// Scene 1, for now a stand-in for the title menu: the game's name and version, Enter races track 1, Escape
// ends the game.

#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "scenes/base_interface_scene.hpp"

class TitleScene : public BaseInterfaceScene
{
public:
    TitleScene();
    ~TitleScene() override;

    void OnSimulate() override;

private:
    MapleGrove::Graphics::Text mTitleText;
    MapleGrove::Graphics::Text mHintText;
    MapleGrove::Graphics::Text mVersionText;
    MapleGrove::Game::InputAction mRaceAction;
    MapleGrove::Game::InputAction mQuitAction;
};
