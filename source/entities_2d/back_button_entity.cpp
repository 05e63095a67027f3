/*
 * A menu button made of a face sprite with the back icon centred on it. Each frame OnUpdate
 * hit-tests the pointer against the face and swaps the face's frame through SetLit. On a left
 * press inside the face it either runs the callback, or plays the back sound and changes scene.
 * The remaining overrides only forward to the base entity.
 */
#include "entities_2d/back_button_entity.hpp"

#include "maple_grove/game/mg_game_input.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "scenes/level_select_scene.hpp"
#include "user_interface/interface_functions.hpp"

namespace
{
constexpr char kSheet[] = "interface_sheet";
constexpr char kNormalFace[] = "icon_button_normal";
constexpr char kLitFace[] = "icon_button_active";
} // namespace

BackButtonEntity::BackButtonEntity(SceneId backToScene)
    : Entity(kEntityType), mFace(kSheet, kNormalFace), mIcon(kSheet, "icon_back"), mBackToScene(backToScene),
      mIsLit(false)
{
    mIcon.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    // The icon is centred on the face, because the entity's position is the face's top-left
    // corner; the hit test in OnUpdate measures from there too.
    mIcon.SetPosition(mFace.GetPixelWidth() * 0.5f, mFace.GetPixelHeight() * 0.5f);
    mIcon.SetScale(1.3f);
    AddGraphic(mFace);
    AddGraphic(mIcon);
}

BackButtonEntity::~BackButtonEntity() = default;

void BackButtonEntity::OnSimulate()
{
    Entity::OnSimulate();
}

void BackButtonEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);

    // Every scene showing the button uses the level select's interface size and alignment, so its mapping of
    // the pointer holds for them all.
    const MapleGrove::Math::Vector2 mouse =
        SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene).GetMousePositionOnInterface();
    const MapleGrove::Math::Vector2 position = GetPosition();
    const bool inside = position.x < mouse.x && mouse.x < position.x + mFace.GetPixelWidth() && position.y < mouse.y &&
                        mouse.y < position.y + mFace.GetPixelHeight();
    if (!inside)
    {
        SetLit(false);
        return;
    }
    if (!MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kLeftMouse))
    {
        SetLit(true);
        return;
    }
    // A set callback replaces both the scene change and the sound. The lit state is left as the
    // previous frame set it.
    if (mCallback)
    {
        mCallback();
        return;
    }
    ZingoDash::Interface::PlaySelectBackEvent();
    SceneManager::ChangeToScene(mBackToScene);
}

void BackButtonEntity::OnRender() const
{
    Entity::OnRender();
}

void BackButtonEntity::OnCollide(MapleGrove::Game::Entity const& other)
{
    Entity::OnCollide(other);
}

void BackButtonEntity::OnAdd()
{
    Entity::OnAdd();
}

void BackButtonEntity::OnRemove()
{
    Entity::OnRemove();
}

void BackButtonEntity::SetLit(bool lit)
{
    // The frame is swapped only on a change, so the sprite manager is not asked for it every
    // frame.
    if (lit == mIsLit)
    {
        return;
    }
    mIsLit = lit;
    mFace.SetSpriteFrame(MapleGrove::Graphics::theSpriteManager.GetSpriteFrame(kSheet, lit ? kLitFace : kNormalFace));
}
