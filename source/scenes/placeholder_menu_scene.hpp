#pragma once
// A stand-in for a menu scene that is not built yet: it shows its name on the interface and goes on to one scene
// on Enter and back to another on Escape, so that every scene number leads somewhere.

#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "scenes/base_interface_scene.hpp"
#include "scenes/scene_manager.hpp"

class PlaceholderMenuScene : public BaseInterfaceScene
{
public:
    PlaceholderMenuScene(std::string const& name, SceneId enterScene, SceneId escapeScene);
    ~PlaceholderMenuScene() override;

    void OnSimulate() override;

private:
    MapleGrove::Graphics::Text mNameText;
    MapleGrove::Game::InputAction mEnterAction;
    MapleGrove::Game::InputAction mEscapeAction;
    SceneId mEnterScene;
    SceneId mEscapeScene;
};
