#pragma once
// The menus over the race: the pause menu (Continue, Restart, Level Select, Settings) and the result menu shown
// after a finish (the race time, the best time, Next Level, Restart, Level Select). It is not one of the
// numbered scenes: the race owns it and draws it over itself, and it draws into its own 1920 x 1080 interface
// image like every menu. Each showing rebuilds its frame and texts; the buttons live as long as the scene.

#include "entities_2d/interface_renderer_entity.hpp"
#include "maple_grove/express/graphics/mgx_nine_slice.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"
#include "scenes/base_interface_scene.hpp"
#include "user_interface/icon_text_button.hpp"

#include <array>
#include <string>
#include <vector>

class GameplayInterfaceScene : public BaseInterfaceScene
{
public:
    // What the race's pause key does, by what the menus show.
    enum class PauseKeyAction
    {
        kNothing,     // the settings screen is open over the pause menu
        kLevelSelect, // the result menu is up
        kContinue,    // the pause menu is up
        kPause,       // no menu
    };

    GameplayInterfaceScene();
    ~GameplayInterfaceScene() override;

    void OnUpdate(float deltaTime) override;

    // Shows the pause menu with "Continue" focused.
    void ShowPauseMenu();
    // Shows the result menu of a finish with "Next Level" focused; the finish is already recorded, so a new
    // best shows as the best time.
    void ShowVictoryMenu(unsigned int raceTime, int trackNumber);
    // Hides both menus; the argument changes nothing.
    void ClearMenu(bool unused = false);
    // The settings screen is open over the pause menu.
    bool IsSettingsMenu() const;

    bool IsResultMenu() const { return mIsResultMenu; }
    // Shown, even while the settings screen covers it and it is not drawn.
    bool IsPauseMenuShown() const { return mMenuShown && !mIsResultMenu; }
    bool IsResultMenuShown() const { return mMenuShown && mIsResultMenu; }
    // Whether the menu's frame, title and buttons are drawn: not while the settings screen lies over them.
    bool IsMenuDrawn() const { return mPauseGroup.IsVisible() || mResultGroup.IsVisible(); }
    PauseKeyAction GetPauseKeyAction() const;

    // The texts of the menu shown last, top to bottom: its title, then for the result menu the two times.
    std::vector<std::string> GetShownTexts() const;
    // The frame of the menu shown last; null before any showing.
    MapleGroveExpress::Graphics::NineSlice const* GetShownFrame() const;
    // The buttons of each menu, top to bottom.
    std::array<IconTextButton*, 4> GetPauseButtons()
    {
        return {&mContinue, &mPauseRestart, &mPauseLevelSelect, &mPauseSettings};
    }
    std::array<IconTextButton*, 3> GetResultButtons() { return {&mNextLevel, &mResultRestart, &mResultLevelSelect}; }

private:
    void OpenSettings();
    // Draws the shown menu unless the settings screen covers it: its panel would show the menu's texts and
    // buttons faintly through, competing with its own.
    void ShowMenuGroups();
    // The frame and the title that both menus start with; the frame holds the menu down to its last button.
    void StartMenu(MapleGrove::Graphics::GraphicList& group, std::string const& title,
                   MapleGroveExpress::Interface::Unstable::Element const& lastButton);
    void FinishMenu(MapleGrove::Graphics::GraphicList& group, ZingoDash::Interface::InterfaceRendererEntity& renderer);

    MapleGroveExpress::Interface::Unstable::SingleColumnScreen mPauseScreen;
    MapleGroveExpress::Interface::Unstable::SingleColumnScreen mResultScreen;
    ZingoDash::Interface::InterfaceRendererEntity mPauseRenderer;
    ZingoDash::Interface::InterfaceRendererEntity mResultRenderer;
    MapleGrove::Graphics::GraphicList mPauseGroup;
    MapleGrove::Graphics::GraphicList mResultGroup;
    IconTextButton mResultLevelSelect;
    IconTextButton mResultRestart;
    IconTextButton mNextLevel;
    IconTextButton mResultSettings;
    IconTextButton mPauseLevelSelect;
    IconTextButton mPauseRestart;
    IconTextButton mContinue;
    IconTextButton mPauseSettings;
    bool mIsResultMenu;
    // A menu is shown (the result menu when mIsResultMenu is set), whether or not the settings screen covers it.
    bool mMenuShown = false;
};
