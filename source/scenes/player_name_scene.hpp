#pragma once
// Stands in for the player name menu until it is built.

#include "scenes/placeholder_menu_scene.hpp"

class PlayerNameScene : public PlaceholderMenuScene
{
public:
    PlayerNameScene() : PlaceholderMenuScene("Player Name") {}
};
