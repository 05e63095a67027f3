/*
 * Shows the notice centred on the title's interface and hides it for good on the first dismissal.
 * Dismissal is either a left-button press strictly inside the button's rectangle or the release of
 * any bound key or controller button. Dismiss plays the select sound once, and only while the
 * notice is still visible.
 */
#include "entities_2d/alpha_notice_entity.hpp"

#include "maple_grove/game/mg_game_input.hpp"
#include "scenes/scene_manager.hpp"
#include "scenes/title_scene.hpp"
#include "user_interface/interface_functions.hpp"

namespace
{
// The notice's button, from the sprite's top-left corner.
constexpr float kButtonLeft = 133.0f;
constexpr float kButtonTop = 499.0f;
constexpr float kButtonWidth = 242.0f;
constexpr float kButtonHeight = 76.0f;
} // namespace

AlphaNoticeEntity::AlphaNoticeEntity() : Entity(kEntityType), mSprite(kSheetName, "alpha_notice")
{
    AddGraphic(mSprite);
    mDismissAction.AddBinding(MapleGrove::Application::kEnter);
    mDismissAction.AddBinding(MapleGrove::Application::kSpace);
    mDismissAction.AddBinding(0, 4);
    mDismissAction.AddBinding(0, 10);
}

AlphaNoticeEntity::~AlphaNoticeEntity() = default;

void AlphaNoticeEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    TitleScene& title = SceneManager::GetSceneAs<TitleScene>(kTitleScene);
    if (!IsVisible())
    {
        return;
    }

    const MapleGrove::Math::Vector2 size = title.GetInterfaceSize();
    // Re-centred every frame, so the notice follows any change of interface size; for a 1920 x
    // 1080 interface it sits at (960, 540).
    mSprite.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mSprite.SetPosition(size.x * 0.5f, size.y * 0.5f);

    if (MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kLeftMouse))
    {
        const MapleGrove::Math::Vector2 mouse = title.GetMousePositionOnInterface();
        // The sprite's top-left corner plus the button's offset, because the sprite's position is
        // its centre.
        const float left = mSprite.GetPosition().x - mSprite.GetPixelWidth() * 0.5f + kButtonLeft;
        const float top = mSprite.GetPosition().y - mSprite.GetPixelHeight() * 0.5f + kButtonTop;
        if (left < mouse.x && mouse.x < left + kButtonWidth && top < mouse.y && mouse.y < top + kButtonHeight)
        {
            Dismiss();
        }
    }
    // The click acts on press and the bindings act on release. Both reach Dismiss, whose
    // visibility check keeps a second call in the same frame silent.
    if (mDismissAction.IsReleased())
    {
        Dismiss();
    }
}

void AlphaNoticeEntity::Dismiss()
{
    if (IsVisible())
    {
        ZingoDash::Interface::PlaySelectEvent();
        SetVisible(false);
    }
}
