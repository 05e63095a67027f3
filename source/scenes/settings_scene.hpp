#pragma once
// Scene 3, the settings menu reached from the title: the title backdrop with one settings screen over it. It
// fades in when it opens; once the settings screen has closed itself, it fades out and returns to the title.

#include "entities_2d/settings_screen_entity.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "scenes/base_interface_scene.hpp"

class SettingsScene : public BaseInterfaceScene
{
public:
    SettingsScene();
    ~SettingsScene() override;

    void OnUpdate(float deltaTime) override;
    void OnRender() const override;
    void OnSimulate() override;
    // Shows the settings screen again, which reloads its controls from the settings record.
    void OnOpen() override;
    void OnClose() override;

    SettingsScreenEntity& GetSettingsScreen() { return mSettingsScreen; }
    bool IsClosing() const { return mIsClosing; }

private:
    MapleGrove::Game::GameTimer mFadeInTimer;
    MapleGrove::Game::GameTimer mFadeOutTimer;
    bool mIsClosing;
    MapleGrove::Graphics::Sprite mBackdrop;
    SettingsScreenEntity mSettingsScreen;
};
