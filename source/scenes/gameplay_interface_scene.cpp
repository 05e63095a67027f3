#include "scenes/gameplay_interface_scene.hpp"

#include "game/track_manager.hpp"
#include "lap_craft/lap_craft_core.hpp"

namespace Graphics = MapleGrove::Graphics;
using MapleGrove::Math::Vector2;

namespace
{
void PlaceTitle(Graphics::Text& text, float y)
{
    text.SetOrigin(Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    text.SetPosition(kInterfaceWidth * 0.5f, y);
}
} // namespace

GameplayInterfaceScene::GameplayInterfaceScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mPauseTitle("Game Paused!", 62.0f),
      mResultTitle("Victory!", 62.0f), mResultTimes("", 32.0f)
{
    PlaceTitle(mPauseTitle, 340.0f);
    PlaceTitle(mResultTitle, 340.0f);
    mPauseGroup.AddGraphic(mPauseTitle);
    mResultGroup.AddGraphic(mResultTitle);
    mResultGroup.AddGraphic(mResultTimes);
    mPauseGroup.SetVisible(false);
    mResultGroup.SetVisible(false);
    AddGraphic(mPauseGroup);
    AddGraphic(mResultGroup);
}

GameplayInterfaceScene::~GameplayInterfaceScene() = default;

void GameplayInterfaceScene::ShowPauseMenu()
{
    mIsResultMenu = false;
    mPauseGroup.SetVisible(true);
}

void GameplayInterfaceScene::ShowVictoryMenu(unsigned int raceTime, int trackNumber)
{
    mIsResultMenu = true;
    mResultTimes.SetText("Time: " + LapCraft::Core::TimeToString(raceTime) +
                         "    Best: " + LapCraft::Core::TimeToString(TrackManager::GetTrackBestTime(trackNumber)));
    PlaceTitle(mResultTimes, 500.0f);
    mResultGroup.SetVisible(true);
}

void GameplayInterfaceScene::ClearMenu(bool)
{
    mIsResultMenu = false;
    mPauseGroup.SetVisible(false);
    mResultGroup.SetVisible(false);
}

bool GameplayInterfaceScene::IsSettingsMenu() const
{
    return !GetEntitiesByType("SettingsScreenEntity").empty();
}
