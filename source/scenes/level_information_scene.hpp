#pragma once
// Stands in for the level information menu until it is built.

#include "scenes/placeholder_menu_scene.hpp"

class LevelInformationScene : public PlaceholderMenuScene
{
public:
    LevelInformationScene() : PlaceholderMenuScene("Level Information") {}
};
