#pragma once
// Stands in for the level select menu until it is built.

#include "scenes/placeholder_menu_scene.hpp"

class LevelSelectScene : public PlaceholderMenuScene
{
public:
    LevelSelectScene() : PlaceholderMenuScene("Level Select") {}
};
