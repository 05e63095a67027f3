#pragma once
// Stands in for the level information menu until it is built: Enter races the chosen track, Escape goes back to
// the level select.

#include "scenes/placeholder_menu_scene.hpp"

class LevelInformationScene : public PlaceholderMenuScene
{
public:
    LevelInformationScene() : PlaceholderMenuScene("Level Information", kGameplayScene, kLevelSelectScene) {}
};
