#pragma once
// A stand-in for a menu scene that is not built yet: it shows its name on the interface and goes back to the
// title on Escape or Enter, so that every scene number leads somewhere.

#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "scenes/base_interface_scene.hpp"

class PlaceholderMenuScene : public BaseInterfaceScene
{
public:
    explicit PlaceholderMenuScene(std::string const& name);
    ~PlaceholderMenuScene() override;

    void OnSimulate() override;

private:
    MapleGrove::Graphics::Text mNameText;
    MapleGrove::Game::InputAction mBackAction;
};
