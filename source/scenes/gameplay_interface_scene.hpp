#pragma once
// The race's menu layer: the pause menu, and the result menu after a finish. The race scene owns it, draws it over
// the heads-up display, runs its entities every step and asks it which menu is up. Until the menus are built it
// shows the menu's title (and the result's times) and takes no input: the pause key and the reset action work.

#include "maple_grove/graphics/mg_graphic_list.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "scenes/base_interface_scene.hpp"

class GameplayInterfaceScene : public BaseInterfaceScene
{
public:
    GameplayInterfaceScene();
    ~GameplayInterfaceScene() override;

    void ShowPauseMenu();
    // The race time and the track's best time, which already counts this finish.
    void ShowVictoryMenu(unsigned int raceTime, int trackNumber);
    // Hides both menus; the argument is not used.
    void ClearMenu(bool);

    // The settings screen is open over the pause menu.
    bool IsSettingsMenu() const;
    // The result menu is the menu in use.
    bool IsResultMenu() const { return mIsResultMenu; }
    bool IsPauseMenuShown() const { return mPauseGroup.IsVisible(); }
    bool IsResultMenuShown() const { return mResultGroup.IsVisible(); }

private:
    MapleGrove::Graphics::GraphicList mPauseGroup;
    MapleGrove::Graphics::GraphicList mResultGroup;
    MapleGrove::Graphics::Text mPauseTitle;
    MapleGrove::Graphics::Text mResultTitle;
    MapleGrove::Graphics::Text mResultTimes;
    bool mIsResultMenu = false;
};
