#pragma once
// Scene 5, between the level select and the race. It shows the chosen track's title, its tile carrying the
// player's own best time and place on the leaderboard, and the track's top five times, each row popping in after
// the one before once the leaderboard answers. Clicking a row chooses its ghost to race against (a second click
// drops it); the race button or the activate action starts the race, Escape, the back button or the cancel
// action return to the level select.

#include "entities_2d/back_button_entity.hpp"
#include "entities_2d/level_information_entities.hpp"
#include "entities_2d/level_select_entities.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "scenes/base_interface_scene.hpp"

#include <array>
#include <memory>
#include <string>

class LevelInformationScene : public BaseInterfaceScene
{
public:
    static constexpr int kShownRows = 5;
    // How long the spinner waits for the leaderboard before the message replaces it.
    static constexpr float kLeaderboardWaitSeconds = 10.0f;

    LevelInformationScene();
    ~LevelInformationScene() override;

    void OnUpdate(float deltaTime) override;
    void OnSimulate() override;
    void OnOpen() override;

    // Shows the track and asks the leaderboard for its times and the player's place; unless forced, selecting
    // the selected track again does nothing. Replies that arrive once another track is selected are dropped.
    void SetSelectedTrackNumber(int trackNumber, bool force);
    int GetSelectedTrackNumber() const { return mSelectedTrack; }

    LevelInformationRankEntity const& GetRow(int row) const { return mRows[static_cast<size_t>(row)]; }
    LevelSelectTrackEntity const& GetTrackTile() const { return mTrackTile; }
    LevelInformationRaceButtonEntity const& GetRaceButton() const { return mRaceButton; }
    std::string const& GetTitleText() const { return mTitle.GetText().GetText(); }
    bool IsWaitingForLeaderboard() const { return mSpinner.IsVisible(); }
    bool IsShowingNoLeaderboardMessage() const { return mMessageLine1.IsVisible(); }

private:
    void OnTimesArrived(std::vector<TrackManager::TrackTime> const& times);
    // The leaderboard cannot be had: the spinner gives way to the two message lines.
    void ShowNoLeaderboardMessage();
    // A left click with the mouse over a row: moves, drops or takes the choice of online ghost.
    void ClickRow(size_t clicked);
    void StartRace();

    int mSelectedTrack;
    MapleGroveExpress::Graphics::ShadowedText mTitle;
    MapleGrove::Graphics::Text mMessageLine1;
    MapleGrove::Graphics::Text mMessageLine2;
    MapleGrove::Graphics::Sprite mSpinner;
    BackButtonEntity mBackButton;
    LevelInformationRaceButtonEntity mRaceButton;
    LevelSelectTrackEntity mTrackTile;
    std::array<LevelInformationRankEntity, kShownRows> mRows;
    float mSpinnerCountdown;
    MapleGrove::Game::GameTimer mOpenFade;
    MapleGrove::Game::InputAction mBackAction;

    MapleGrove::Graphics::BoxShape mBackground;
    MapleGrove::Graphics::BoxShape mLeftBand;
    MapleGrove::Graphics::BoxShape mRightBand;
    MapleGrove::Graphics::BoxShape mTopBar;
    MapleGrove::Graphics::BoxShape mBottomBar;
    MapleGrove::Graphics::BoxShape mLeaderboardPanel;
    MapleGrove::Graphics::Text mLeaderboardText;

    // Leaderboard replies hold a weak reference: one arriving after the scene is gone is dropped.
    std::shared_ptr<LevelInformationScene*> mSelf;
};
