#include "scenes/player_name_scene.hpp"

#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "scenes/title_scene.hpp"

#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "maple_grove/express/interface/mgx_interface.hpp"
#include "scenes/scene_fade.hpp"
#include "user_interface/interface_functions.hpp"

namespace
{
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::Point;

const MapleGrove::Game::GameTimer kFadeTime(500);
} // namespace

PlayerNameScene::PlayerNameScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignRight), mFadeInTimer(kFadeTime),
      mBackAction(MapleGrove::Application::kEscape), mBackdrop(TitleScene::kPicture, 0, 0, 1920, 1080),
      mLogo(TitleScene::kPicture, 0, TitleScene::kLogoTop, 800, 500),
      mPrompt("data/player_name_prompt.png", 1, 1, 511, 629), mScreen(20, Point(960, 600)),
      mLabel("What is your name?"), mDoneButton("Done"), mRenderer(&mScreen), mNextScene(kLevelSelectScene),
      mNameWasChosen(false)
{
    mPrompt.SetOrigin(MapleGrove::Graphics::kAnchorTopCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mPrompt.SetPosition(960.0f, 350.0f);
    AddGraphic(mBackdrop);
    AddGraphic(mLogo);
    AddGraphic(mPrompt);
    AddEntity(mRenderer);
    // Most runs start with a name and never show the prompt; it is loaded again when first drawn.
    MapleGrove::Graphics::theTextureManager.SetTextureAside(mPrompt.GetSpriteFrame().GetTextureHandle());

    // 16 is exclusive: at most 15 letters and digits, as many as the profile keeps.
    mNameBox.SetMaximumLength(16);
    mNameBox.SetAlphaNumeric(true);
    mScreen.AddElement(mLabel);
    mScreen.AddElement(mNameBox);
    mScreen.AddElement(mDoneButton);
    mNameBox.SetTextString(TrackManager::GetUsername());
    mDoneButton.SetFunction([this]() { AcceptName(); });
}

PlayerNameScene::~PlayerNameScene()
{
    RemoveEntity(&mRenderer);
}

void PlayerNameScene::AcceptName()
{
    ZingoDash::Interface::PlaySelectEvent();
    // The track manager saves the profile when the name changes.
    TrackManager::SetUsername(mNameBox.GetTextString());
    mNameWasChosen = true;
    mNextScene = kLevelSelectScene;
    mFadeOutTimer = kFadeTime;
}

void PlayerNameScene::OnOpen()
{
    BaseInterfaceScene::OnOpen();
    mFadeInTimer = kFadeTime;
    mFadeOutTimer = MapleGrove::Game::GameTimer::Zero();
    SetColor(ZingoDash::Interface::kTransparentWhite);
    // The scene lives for the whole run while the name can change in the settings meanwhile; "Done" stores what
    // the box holds, so it must start from the name as it is now.
    mNameBox.SetTextString(TrackManager::GetUsername());
    // The box is being edited from the start, so the player types the name at once; Return ends the typing and
    // lets the arrows reach "Done".
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(&mNameBox);
    mNameBox.SetState(Element::Active);
}

void PlayerNameScene::OnClose()
{
    // Leaving while the box is edited (Escape still held at the end of the fade) must not leave the typing keys
    // read by the menus that follow.
    if (mNameBox.GetState() == Element::Active)
    {
        mNameBox.SetState(Element::Focused);
    }
    MapleGrove::Graphics::theTextureManager.SetTextureAside(mPrompt.GetSpriteFrame().GetTextureHandle());
    if (mNextScene == kLevelSelectScene)
    {
        SetTitleArtAside(mBackdrop);
    }
    BaseInterfaceScene::OnClose();
}

void PlayerNameScene::OnSimulate()
{
    using namespace ZingoDash::Interface;
    StepFade(mFadeInTimer, kFadeTime, kTransparentWhite, kOpaqueWhite, *this);
    if (StepFade(mFadeOutTimer, kFadeTime, kOpaqueWhite, kTransparentWhite, *this))
    {
        SceneManager::ChangeToScene(mNextScene);
    }
    if (mBackAction.IsPressed())
    {
        mNextScene = kTitleScene;
        mFadeOutTimer = kFadeTime;
    }
    if (mDoneButton.GetState() != Element::Focused)
    {
        mDoneButton.SetState(mNameBox.GetTextString().size() < kMinimumNameLength ? Element::Disabled : Element::Idle);
    }
    BaseInterfaceScene::OnSimulate();
}

void PlayerNameScene::OnUpdate(float deltaTime)
{
    UpdateInterface(ZingoDash::GetInterfaceController(), mScreen);
    mBackdrop.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mBackdrop.SetPosition(960.0f, 540.0f);
    mLogo.SetVisible(false);
    BaseInterfaceScene::OnUpdate(deltaTime);
}
