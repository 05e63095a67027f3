#include "scenes/title_scene.hpp"

#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "zingo_dash_version.hpp"

namespace Graphics = MapleGrove::Graphics;
using MapleGrove::Math::Vector2;

TitleScene::TitleScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignRight), mTitleText("Zingo Dash!", 85.0f),
      mHintText("Enter: race    Escape: exit", 42.0f),
      mVersionText("Zingo Dash v" + ZingoDash::Version::VersionString(), 24.0f)
{
    mTitleText.SetOrigin(Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    mTitleText.SetPosition(kInterfaceWidth * 0.5f, 400.0f);
    mHintText.SetOrigin(Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
    mHintText.SetPosition(kInterfaceWidth * 0.5f, 600.0f);
    mVersionText.SetOrigin(Graphics::kAnchorBottomCenter, Vector2(0.0f, 0.0f));
    mVersionText.SetPosition(960.0f, 1040.0f);
    AddGraphic(mTitleText);
    AddGraphic(mHintText);
    AddGraphic(mVersionText);
    mRaceAction.AddBinding(MapleGrove::Application::kEnter);
    mQuitAction.AddBinding(MapleGrove::Application::kEscape);
}

TitleScene::~TitleScene() = default;

void TitleScene::OnSimulate()
{
    if (mRaceAction.IsReleased())
    {
        SceneManager::GetSceneAs<GameplayScene>(kGameplayScene).SetTrackNumber(1);
        SceneManager::ChangeToScene(kGameplayScene);
    }
    if (mQuitAction.IsPressed())
    {
        SceneManager::QuitGame();
    }
    BaseInterfaceScene::OnSimulate();
}
