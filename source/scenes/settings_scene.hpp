#pragma once
// Stands in for the settings menu until it is built.

#include "scenes/placeholder_menu_scene.hpp"

class SettingsScene : public PlaceholderMenuScene
{
public:
    SettingsScene() : PlaceholderMenuScene("Settings") {}
};
