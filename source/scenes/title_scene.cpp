/*
 * Runs the title menu: three buttons on an interface screen, drawn by a renderer entity that is
 * shown only once the notice entity is hidden. Race and Setup record the next scene and start one
 * fade-out, whose end changes to that scene. Exit and Escape ask the game to quit at once. Each
 * open resets both fades and focuses Race, and closing towards the level select sets the title
 * artwork aside; the player-name scene calls the same helper.
 */
#include "scenes/title_scene.hpp"

#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "scenes/player_name_scene.hpp"
#include "scenes/scene_fade.hpp"
#include "user_interface/interface_functions.hpp"
#include "zingo_dash_version.hpp"

namespace
{
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::NavigationDirection;
using MapleGroveExpress::Interface::Unstable::Point;

const MapleGrove::Game::GameTimer kFadeTime(500);
} // namespace

TitleScene::TitleScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignRight), mFadeInTimer(kFadeTime),
      mVersionText("Zingo Dash v" + ZingoDash::Version::VersionString(), 24.0f),
      mBackground(kPicture, 0, 0, 1920, 1080), mLogo(kPicture, 0, kLogoTop, 800, 500), mRaceButton("Race"),
      mSetupButton("Setup"), mExitButton("Exit"), mRenderer(&mScreen), mNextScene(kLevelSelectScene), mIsLeaving(false)
{
    AddGraphic(mBackground);
    AddGraphic(mLogo);
    mVersionText.SetOrigin(MapleGrove::Graphics::kAnchorBottomCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mVersionText.SetPosition(960.0f, 1040.0f);
    mVersionText.SetColor(MapleGrove::Graphics::Color(0xFF000000u));
    AddGraphic(mVersionText);
    mQuitAction.AddBinding(MapleGrove::Application::kEscape);

    AddEntity(mNotice);
    AddEntity(mRenderer);
    // The notice shows first. As long as it stays visible, OnUpdate keeps the renderer hidden and
    // does not read the buttons.
    mNotice.SetVisible(true);
    mRenderer.SetVisible(false);

    mScreen.AddElement(mRaceButton, Point(1342, 692));
    mScreen.AddElement(mSetupButton, Point(1342, 792));
    mScreen.AddElement(mExitButton, Point(1342, 892));
    mRaceButton.SetFunction([this]() { ChooseRace(); });
    mSetupButton.SetFunction([this]() { ChooseSetup(); });
    mExitButton.SetFunction([this]() { ChooseExit(); });
    // The Down links wrap from Exit back to Race.
    mRaceButton.LinkToNeighbor(NavigationDirection::Down, &mSetupButton);
    mSetupButton.LinkToNeighbor(NavigationDirection::Down, &mExitButton);
    mExitButton.LinkToNeighbor(NavigationDirection::Down, &mRaceButton);
}

TitleScene::~TitleScene()
{
    RemoveEntity(&mRenderer);
    RemoveEntity(&mNotice);
}

void TitleScene::ChooseRace()
{
    ZingoDash::Interface::PlaySelectEvent();
    // A player still carrying the name every new profile starts with has not chosen one, unless they accepted it
    // in the name scene: that is a choice like any other.
    const std::string name = TrackManager::GetUsername();
    // Example: if the stored name equals theDefaultUsername and no name was accepted in this run,
    // unnamed is true and Race leads to the name scene. After Done in that scene, the same name
    // leads straight to the level select.
    const bool unnamed = name.empty() || (name == TrackManager::theDefaultUsername &&
                                          !SceneManager::GetSceneAs<PlayerNameScene>(kPlayerNameScene).WasNameChosen());
    mNextScene = unnamed ? kPlayerNameScene : kLevelSelectScene;
    StartLeaving();
}

void TitleScene::ChooseSetup()
{
    ZingoDash::Interface::PlaySelectEvent();
    mNextScene = kSettingsScene;
    StartLeaving();
}

void TitleScene::ChooseExit()
{
    ZingoDash::Interface::PlaySelectBackEvent();
    SceneManager::QuitGame();
}

void TitleScene::StartLeaving()
{
    // The fade-out still takes a second choice. A chosen button stays active, which keeps the next key and the next
    // press for itself and only ends its being active; focused, it looks the same and lets them reach the buttons.
    for (TitleButton* button : {&mRaceButton, &mSetupButton})
    {
        if (button->GetState() == Element::Active)
        {
            button->SetState(Element::Focused);
        }
    }
    // A second choice during the fade only changes mNextScene. The timer is not restarted, so the
    // fade still ends on time.
    if (!mIsLeaving)
    {
        mIsLeaving = true;
        mFadeOutTimer = kFadeTime;
    }
}

void TitleScene::OnOpen()
{
    BaseInterfaceScene::OnOpen();
    mFadeInTimer = kFadeTime;
    mFadeOutTimer = MapleGrove::Game::GameTimer::Zero();
    SetColor(ZingoDash::Interface::kTransparentWhite);
    // Race is focused on every open, so returning from another scene starts at the top button.
    mRaceButton.SetState(Element::Focused);
    mIsLeaving = false;
}

void SetTitleArtAside(MapleGrove::Graphics::Sprite const& titlePicture)
{
    MapleGrove::Graphics::theTextureManager.SetTextureAside(titlePicture.GetSpriteFrame().GetTextureHandle());
    MapleGrove::Graphics::theTextureManager.SetTextureAside(
        MapleGrove::Graphics::theSpriteManager.GetSpriteSheetTextureHandle(AlphaNoticeEntity::kSheetName));
}

void TitleScene::OnClose()
{
    // Only the level-select path sets the art aside, because the name scene draws the same
    // picture.
    if (mNextScene == kLevelSelectScene)
    {
        SetTitleArtAside(mBackground);
    }
    BaseInterfaceScene::OnClose();
}

void TitleScene::OnSimulate()
{
    using namespace ZingoDash::Interface;
    StepFade(mFadeInTimer, kFadeTime, kTransparentWhite, kOpaqueWhite, *this);
    if (StepFade(mFadeOutTimer, kFadeTime, kOpaqueWhite, kTransparentWhite, *this))
    {
        SceneManager::ChangeToScene(mNextScene);
    }
    // Escape quits even in the middle of a fade; QuitGame lets the current frame finish.
    if (mQuitAction.IsPressed())
    {
        SceneManager::QuitGame();
    }
    BaseInterfaceScene::OnSimulate();
}

void TitleScene::OnUpdate(float deltaTime)
{
    // This is checked on every update, so the buttons appear as soon as the notice hides.
    mRenderer.SetVisible(!mNotice.IsVisible());
    if (!mNotice.IsVisible())
    {
        UpdateInterface(ZingoDash::GetInterfaceController(), mScreen);
    }
    const MapleGrove::Math::Vector2 size = GetInterfaceSize();
    // Anchored at centre-right and placed at the interface's right edge, half-way down, so the
    // picture stays against the right edge whatever the interface width.
    mBackground.SetOrigin(MapleGrove::Graphics::kAnchorCenterRight, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mBackground.SetPosition(size.x, size.y * 0.5f);
    mLogo.SetOrigin(MapleGrove::Graphics::kAnchorTopRight, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mLogo.SetPosition(size.x - 30.0f, 30.0f);
    mVersionText.SetColor(MapleGrove::Graphics::Color(0xFF000000u));
    BaseInterfaceScene::OnUpdate(deltaTime);
}
