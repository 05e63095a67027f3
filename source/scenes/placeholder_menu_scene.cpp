#include "scenes/placeholder_menu_scene.hpp"

#include "scenes/scene_manager.hpp"

PlaceholderMenuScene::PlaceholderMenuScene(std::string const& name)
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mNameText(name, 62.0f)
{
    mNameText.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mNameText.SetPosition(kInterfaceWidth * 0.5f, kInterfaceHeight * 0.5f);
    AddGraphic(mNameText);
    mBackAction.AddBinding(MapleGrove::Application::kEscape);
    mBackAction.AddBinding(MapleGrove::Application::kEnter);
}

PlaceholderMenuScene::~PlaceholderMenuScene() = default;

void PlaceholderMenuScene::OnSimulate()
{
    BaseInterfaceScene::OnSimulate();
    if (mBackAction.IsReleased())
    {
        SceneManager::ChangeToScene(kTitleScene);
    }
}
