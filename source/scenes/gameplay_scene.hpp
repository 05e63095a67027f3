#pragma once
// Scene 6, the race. Until the race world is in place it stands in for the race: it names the track to race,
// and Escape leads back to the title.

#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_text.hpp"

class GameplayScene : public MapleGrove::Game::GameScene
{
public:
    GameplayScene();
    ~GameplayScene() override;

    void OnSimulate() override;
    void OnOpen() override;

    // The 1-based number of the track the next opening races.
    void SetTrackNumber(int trackNumber) { mTrackNumber = trackNumber; }
    int GetTrackNumber() const { return mTrackNumber; }

private:
    MapleGrove::Graphics::Text mTrackText;
    MapleGrove::Game::InputAction mLeaveAction;
    int mTrackNumber = 1;
};
