#pragma once
// Scene 2 asks for the name under which the player's times reach the leaderboard: a text box holding the stored
// name, being edited from the opening on, and "Done", usable from 3 characters on. "Done" stores the name and fades
// over to the level select; Escape fades back to the title without storing anything.

#include "entities_2d/interface_renderer_entity.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "scenes/base_interface_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/skinned_widgets.hpp"

class PlayerNameScene : public BaseInterfaceScene
{
public:
    static constexpr size_t kMinimumNameLength = 3;

    PlayerNameScene();
    ~PlayerNameScene() override;

    void OnUpdate(float deltaTime) override;
    void OnSimulate() override;
    void OnOpen() override;
    void OnClose() override;

    // Stores the name box's text as the player name and leaves for the level select.
    void AcceptName();
    // Whether the player confirmed a name in this run, the prefilled one included.
    bool WasNameChosen() const { return mNameWasChosen; }

    Textbox& GetNameBox() { return mNameBox; }
    Button& GetDoneButton() { return mDoneButton; }
    SceneId GetNextScene() const { return mNextScene; }

private:
    MapleGrove::Game::GameTimer mFadeInTimer;
    MapleGrove::Game::GameTimer mFadeOutTimer;
    MapleGrove::Game::InputAction mBackAction;
    MapleGrove::Graphics::Sprite mBackdrop;
    MapleGrove::Graphics::Sprite mLogo;
    MapleGrove::Graphics::Sprite mPrompt;
    MapleGroveExpress::Interface::Unstable::SingleColumnScreen mScreen;
    Label mLabel;
    Textbox mNameBox;
    Button mDoneButton;
    ZingoDash::Interface::InterfaceRendererEntity mRenderer;
    SceneId mNextScene;
    bool mNameWasChosen;
};
