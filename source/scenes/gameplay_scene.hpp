#pragma once
// Scene 6, the race. Until the race world is in place it stands in for the race: it names the track to race,
// and Escape leads back to the title.

#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <string>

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

    // The leaderboard ghost to race against; it counts only while its track is the one raced.
    void SetOnlineGhost(std::string const& ghostName, unsigned int time, int trackNumber);
    void InvalidateOnlineGhost();
    std::string const& GetOnlineGhostName() const { return mOnlineGhostName; }
    unsigned int GetOnlineGhostTime() const { return mOnlineGhostTime; }
    int GetOnlineGhostTrack() const { return mOnlineGhostTrack; }

    // What the pause and result menus ask of the race. Until the race world is in place there is no car to
    // restart and no pause to leave.
    void UnpauseGame() {}
    void ResetRacecar() {}
    // Races the next track, or shows the victory after the last one.
    void JumpToNextTrack();

private:
    MapleGrove::Graphics::Text mTrackText;
    MapleGrove::Game::InputAction mLeaveAction;
    int mTrackNumber = 1;
    std::string mOnlineGhostName;
    unsigned int mOnlineGhostTime = 0;
    int mOnlineGhostTrack = 0;
};
