#include "scenes/gameplay_scene.hpp"

#include "game/track_manager.hpp"
#include "scenes/level_information_scene.hpp"
#include "scenes/level_select_scene.hpp"
#include "scenes/scene_manager.hpp"

#include <string>

GameplayScene::GameplayScene() : mTrackText("", 42.0f)
{
    AddGraphic(mTrackText);
    mLeaveAction.AddBinding(MapleGrove::Application::kEscape);
}

GameplayScene::~GameplayScene() = default;

void GameplayScene::OnOpen()
{
    GameScene::OnOpen();
    mTrackText.SetText("Track " + std::to_string(mTrackNumber) + ": " +
                       TrackManager::GetTrackDisplayName(mTrackNumber));
    mTrackText.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mTrackText.SetPosition(MapleGrove::Graphics::ScreenCenter());
}

void GameplayScene::OnSimulate()
{
    GameScene::OnSimulate();
    if (mLeaveAction.IsReleased())
    {
        SceneManager::ChangeToScene(kTitleScene);
    }
}

void GameplayScene::SetOnlineGhost(std::string const& ghostName, unsigned int time, int trackNumber)
{
    mOnlineGhostName = ghostName;
    mOnlineGhostTime = time;
    mOnlineGhostTrack = trackNumber;
}

void GameplayScene::InvalidateOnlineGhost()
{
    mOnlineGhostName.clear();
    mOnlineGhostTime = 0;
    mOnlineGhostTrack = 0;
}

void GameplayScene::JumpToNextTrack()
{
    if (mTrackNumber == TrackManager::GetNumberOfTracks())
    {
        SceneManager::ChangeToScene(kVictoryScene);
        return;
    }
    const int next = mTrackNumber + 1;
    SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene).SetSelectedTrackNumber(next, false);
    SceneManager::GetSceneAs<LevelInformationScene>(kLevelInformationScene).SetSelectedTrackNumber(next, false);
    mTrackNumber = next;
    SceneManager::ChangeToScene(kGameplayScene);
}
