#pragma once
// Scene 1, the title: the title picture, the game's logo, the version and three large buttons. "Race" leads to
// the player-name scene while no name has been chosen and to the level select once one has, "Setup" to the
// settings, "Exit" and Escape end the game. The scene fades in on opening and out before it changes. The notice
// over it must be dismissed once per run before the buttons show and respond.

#include "entities_2d/alpha_notice_entity.hpp"
#include "entities_2d/interface_renderer_entity.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "scenes/base_interface_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/title_button.hpp"

// Only the title, the name and the settings scenes show the title picture and the notice: leaving one of them for
// the level select sets both aside (their storage goes) until one of those scenes draws them again.
void SetTitleArtAside(MapleGrove::Graphics::Sprite const& titlePicture);

class TitleScene : public BaseInterfaceScene
{
public:
    // The title picture, which the player name scene shows too: the backdrop (0, 0, 1920, 1080) and, four rows
    // below it so that neither shows along the other's edge when the menus draw them smaller, the logo at
    // (0, kLogoTop, 800, 500).
    static constexpr char kPicture[] = "data/textures/title/title_splash.png";
    static constexpr MapleGrove::uint16 kLogoTop = 1084;

    TitleScene();
    ~TitleScene() override;

    void OnUpdate(float deltaTime) override;
    void OnSimulate() override;
    void OnOpen() override;
    void OnClose() override;

    // The buttons' choices; a second choice while fading out changes where the fade leads, not its time.
    void ChooseRace();
    void ChooseSetup();
    void ChooseExit();

    SceneId GetNextScene() const { return mNextScene; }
    bool IsLeaving() const { return mIsLeaving; }
    AlphaNoticeEntity& GetNotice() { return mNotice; }

private:
    void StartLeaving();

    MapleGrove::Game::GameTimer mFadeInTimer;
    MapleGrove::Game::GameTimer mFadeOutTimer;
    MapleGrove::Game::InputAction mQuitAction;
    MapleGrove::Graphics::Text mVersionText;
    MapleGrove::Graphics::Sprite mBackground;
    MapleGrove::Graphics::Sprite mLogo;
    AlphaNoticeEntity mNotice;
    MapleGroveExpress::Interface::Unstable::Screen mScreen;
    TitleButton mRaceButton;
    TitleButton mSetupButton;
    TitleButton mExitButton;
    ZingoDash::Interface::InterfaceRendererEntity mRenderer;
    SceneId mNextScene;
    bool mIsLeaving;
};
