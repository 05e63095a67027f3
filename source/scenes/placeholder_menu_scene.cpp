/*
 * Shows its name as one centred text and changes to one of two scenes fixed at construction: the
 * enter scene when Enter is released, otherwise the escape scene when Escape is released.
 */
#include "scenes/placeholder_menu_scene.hpp"

PlaceholderMenuScene::PlaceholderMenuScene(std::string const& name, SceneId enterScene, SceneId escapeScene)
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mNameText(name, 62.0f),
      mEnterAction(MapleGrove::Application::kEnter), mEscapeAction(MapleGrove::Application::kEscape),
      mEnterScene(enterScene), mEscapeScene(escapeScene)
{
    mNameText.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mNameText.SetPosition(kInterfaceWidth * 0.5f, kInterfaceHeight * 0.5f);
    AddGraphic(mNameText);
}

PlaceholderMenuScene::~PlaceholderMenuScene() = default;

void PlaceholderMenuScene::OnSimulate()
{
    BaseInterfaceScene::OnSimulate();
    // Enter is tested first, so releasing both keys in the same step leads only to the enter
    // scene.
    if (mEnterAction.IsReleased())
    {
        SceneManager::ChangeToScene(mEnterScene);
    }
    else if (mEscapeAction.IsReleased())
    {
        SceneManager::ChangeToScene(mEscapeScene);
    }
}
