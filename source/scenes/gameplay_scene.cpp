#include "scenes/gameplay_scene.hpp"

#include "game/track_manager.hpp"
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
