/*
 * Runs the settings scene. Each open adds the member settings screen as an entity and starts a
 * fade-in. Each simulation step then checks whether that screen has left the scene's entities;
 * when it has, a single fade-out starts, and its end changes to the title. Closing removes the
 * entities, so the next open can add the screen again.
 */
#include "scenes/settings_scene.hpp"

#include "scenes/scene_fade.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/interface_functions.hpp"

namespace
{
const MapleGrove::Game::GameTimer kFadeInTime(500);
const MapleGrove::Game::GameTimer kFadeOutTime(500);
} // namespace

SettingsScene::SettingsScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mFadeInTimer(kFadeInTime),
      mIsClosing(false), mBackdrop("data/textures/title/title_splash.png", 0, 0, 1920, 1080)
{
    mSettingsScreen.SetForPauseScreen(false);
    AddGraphic(mBackdrop);
}

SettingsScene::~SettingsScene()
{
    // The screen is a member: it leaves the entity manager before it is freed.
    RemoveEntity(&mSettingsScreen);
}

void SettingsScene::OnOpen()
{
    BaseInterfaceScene::OnOpen();
    AddEntity(mSettingsScreen);
    mFadeInTimer = kFadeInTime;
    mFadeOutTimer = MapleGrove::Game::GameTimer::Zero();
    // Starts fully transparent, matching the start colour of the fade-in that the first step
    // applies.
    SetColor(ZingoDash::Interface::kTransparentWhite);
    mIsClosing = false;
}

void SettingsScene::OnSimulate()
{
    using namespace ZingoDash::Interface;
    StepFade(mFadeInTimer, kFadeInTime, kTransparentWhite, kOpaqueWhite, *this);
    if (StepFade(mFadeOutTimer, kFadeOutTime, kOpaqueWhite, kTransparentWhite, *this))
    {
        SceneManager::ChangeToScene(kTitleScene);
    }
    // The settings screen leaves its manager on its own once the player has accepted.
    if (!mIsClosing && GetEntitiesByType(SettingsScreenEntity::kEntityType).empty())
    {
        PlaySelectBackEvent();
        mFadeOutTimer = kFadeOutTime;
        mIsClosing = true;
    }
    BaseInterfaceScene::OnSimulate();
}

void SettingsScene::OnUpdate(float deltaTime)
{
    mBackdrop.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mBackdrop.SetPosition(GetInterfaceSize().x * 0.5f, GetInterfaceSize().y * 0.5f);
    BaseInterfaceScene::OnUpdate(deltaTime);
}

void SettingsScene::OnRender() const
{
    BaseInterfaceScene::OnRender();
}

void SettingsScene::OnClose()
{
    // The screen is added back in OnOpen, so each opening starts with it newly added.
    RemoveEntities(MapleGrove::Game::Entity::kInvalidType);
    BaseInterfaceScene::OnClose();
}
