/*
 * Builds the race's pause and result menus. Two single-column screens borrow the button members.
 * Each showing clears a graphic list, adds a fresh frame, a title and any texts, then the screen's
 * renderer, and marks the menu shown. Each update first decides which group is drawn (none while a
 * settings screen entity is present) and lets the base draw the interface. Only then, if a menu is
 * shown and uncovered, does it restore focus and route the controller to that menu's screen.
 * Button actions log and play the select sound, then restart, change scene, unpause or open the
 * settings.
 */
#include "scenes/gameplay_interface_scene.hpp"

#include "entities_2d/settings_screen_entity.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/express/graphics/mgx_nine_slice.hpp"
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/express/interface/mgx_interface.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "user_interface/interface_functions.hpp"

namespace
{
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::Point;

const MapleGrove::Graphics::Color kShadowColor(0xFF202020u);
// The frame's top edge, 200 pixels above the title's centre, and the room it leaves below the last button.
constexpr float kFrameTop = 290.0f;
constexpr float kFrameWidth = 500.0f;
constexpr float kFrameBottomMargin = 40.0f;

// The race scene looked up by its scene id. Every button action reaches the race through it.
GameplayScene& Race()
{
    return SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
}

// A grid of tiles, like the level select's, rather than the gear of "Settings".
constexpr char kLevelSelectIcon[] = "level_select";

// Marks the button as the focused element, even when its state still says focused from an earlier showing.
void Focus(Element& button)
{
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(&button);
    button.SetState(Element::Focused);
}

// Centred on x 960, the middle of the 1920-wide interface, at the given y. The callers add the
// result to a menu group, which StartMenu clears at the next showing.
MapleGroveExpress::Graphics::ShadowedText* CentredText(std::string const& text, float pointSize, float y)
{
    auto* shown = new MapleGroveExpress::Graphics::ShadowedText(text, pointSize, "", kShadowColor);
    shown->SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    shown->SetPosition(960.0f, y);
    return shown;
}
} // namespace

GameplayInterfaceScene::GameplayInterfaceScene()
    : BaseInterfaceScene(kInterfaceWidth, kInterfaceHeight, kInterfaceAlignCenter), mPauseScreen(20, Point(960, 450)),
      mResultScreen(20, Point(960, 550)), mPauseRenderer(&mPauseScreen), mResultRenderer(&mResultScreen),
      mResultLevelSelect(kLevelSelectIcon, "Level Select"), mResultRestart("restart", "Restart"),
      mNextLevel("next", "Next Level"), mResultSettings("settings", "Settings"),
      mPauseLevelSelect(kLevelSelectIcon, "Level Select"), mPauseRestart("restart", "Restart"),
      mContinue("play", "Continue"), mPauseSettings("settings", "Settings"), mIsResultMenu(false)
{
    // Added in the same order in which GetPauseButtons and GetResultButtons return them.
    mPauseScreen.AddElement(mContinue);
    mPauseScreen.AddElement(mPauseRestart);
    mPauseScreen.AddElement(mPauseLevelSelect);
    mPauseScreen.AddElement(mPauseSettings);
    mResultScreen.AddElement(mNextLevel);
    mResultScreen.AddElement(mResultRestart);
    mResultScreen.AddElement(mResultLevelSelect);

    // Every action plays the select sound before it acts, and says in the log which button acted.
    const auto action = [](char const* label, std::function<void()> act)
    {
        // Every label passed in is a string literal, so the captured pointer outlives the returned
        // function. The act is held by value inside it.
        return [label, act]()
        {
            MapleGrove::Core::Debug::Log("Menu action: %s.\n", label);
            ZingoDash::Interface::PlaySelectEvent();
            act();
        };
    };
    // Restart, Level Select and Settings each build one function that both menus share.
    const auto restart = action("Restart",
                                [this]()
                                {
                                    // The race's reset also leaves the pause when the race is
                                    // paused. A restart from the pause menu therefore needs no
                                    // separate unpause.
                                    Race().ResetRacecar();
                                    ClearMenu();
                                });
    const auto levelSelect = action("Level Select",
                                    [this]()
                                    {
                                        SceneManager::ChangeToScene(kLevelSelectScene);
                                        ClearMenu();
                                    });
    // Settings does not clear the menu: the menu stays shown under the settings screen and is
    // drawn again once no settings entity remains.
    const auto settings = action("Settings", [this]() { OpenSettings(); });
    mContinue.SetFunction(action("Continue",
                                 [this]()
                                 {
                                     // Unpausing resumes the car's audio, the controls and the
                                     // particles before the menu is cleared.
                                     Race().UnpauseGame();
                                     ClearMenu();
                                 }));
    mPauseRestart.SetFunction(restart);
    mPauseLevelSelect.SetFunction(levelSelect);
    mPauseSettings.SetFunction(settings);
    mNextLevel.SetFunction(action("Next Level",
                                  [this]()
                                  {
                                      // On the last track this leads to the victory scene instead
                                      // of a next track.
                                      Race().JumpToNextTrack();
                                      ClearMenu();
                                  }));
    mResultRestart.SetFunction(restart);
    mResultLevelSelect.SetFunction(levelSelect);
    mResultSettings.SetFunction(settings);

    // Hidden until a menu is shown. From then on, ShowMenuGroups sets their visibility on every
    // update.
    mPauseGroup.SetVisible(false);
    mResultGroup.SetVisible(false);
    AddGraphic(mPauseGroup);
    AddGraphic(mResultGroup);
}

GameplayInterfaceScene::~GameplayInterfaceScene()
{
    // The settings screen leaves before the buttons it may have left focused.
    ClearEntities();
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    // The screens borrow the buttons, which are freed first.
    for (Element* button : {&mContinue, &mPauseRestart, &mPauseLevelSelect, &mPauseSettings})
    {
        mPauseScreen.RemoveElement(button);
    }
    for (Element* button : {&mNextLevel, &mResultRestart, &mResultLevelSelect})
    {
        mResultScreen.RemoveElement(button);
    }
}

// Clears the previous showing's frame, texts and renderer out of the group, then adds the new
// frame and the title. Callers add the rest and end with FinishMenu.
void GameplayInterfaceScene::StartMenu(MapleGrove::Graphics::GraphicList& group, std::string const& title,
                                       Element const& lastButton)
{
    group.ClearGraphics();
    std::array<MapleGrove::Graphics::Sprite, 9> slices = {MapleGrove::Graphics::Sprite("interface_sheet", "nine0"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine1"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine2"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine3"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine4"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine5"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine6"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine7"),
                                                          MapleGrove::Graphics::Sprite("interface_sheet", "nine8")};
    // A square of 500 from y 290 would end above the last button of either menu (four buttons from y 450, three
    // from y 550): the frame reaches down to hold the menu's last button with a margin.
    const float bottom = float(lastButton.GetPosition().y + lastButton.GetPixelSize().y) + kFrameBottomMargin;
    // Height example: a last button at y 700 and 80 pixels tall gives a bottom of 700 + 80 + 40 =
    // 820, so the frame is 820 - 290 = 530 pixels high.
    auto* frame = new MapleGroveExpress::Graphics::NineSlice(slices, MapleGrove::uint16(kFrameWidth),
                                                             MapleGrove::uint16(bottom - kFrameTop));
    frame->SetOrigin(MapleGrove::Graphics::kAnchorTopCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    // The top-centre origin puts the frame's top edge at y 290, centred on the interface's middle
    // column.
    frame->SetPosition(960.0f, kFrameTop);
    group.AddGraphic(frame);
    group.AddGraphic(CentredText(title, 62.0f, 340.0f));
}

void GameplayInterfaceScene::FinishMenu(MapleGrove::Graphics::GraphicList& group,
                                        ZingoDash::Interface::InterfaceRendererEntity& renderer)
{
    // Added after StartMenu cleared the group, so each showing holds the renderer once.
    group.AddGraphic(renderer);
    mMenuShown = true;
    // Called after mMenuShown is set, so the group becomes visible now unless a settings screen
    // covers it. The scene itself is then made active and visible.
    ShowMenuGroups();
    SetActive(true);
    SetVisible(true);
}

void GameplayInterfaceScene::ShowMenuGroups()
{
    const bool covered = IsSettingsMenu();
    mPauseGroup.SetVisible(IsPauseMenuShown() && !covered);
    mResultGroup.SetVisible(IsResultMenuShown() && !covered);
}

void GameplayInterfaceScene::ShowPauseMenu()
{
    mIsResultMenu = false;
    Focus(mContinue);
    StartMenu(mPauseGroup, "Game Paused!", mPauseSettings);
    FinishMenu(mPauseGroup, mPauseRenderer);
}

void GameplayInterfaceScene::ShowVictoryMenu(unsigned int raceTime, int trackNumber)
{
    mIsResultMenu = true;
    Focus(mNextLevel);
    StartMenu(mResultGroup, "Victory!", mResultLevelSelect);
    const unsigned int best = TrackManager::GetTrackBestTime(trackNumber);
    // The two times sit at y 480 and 520, between the title at 340 and the result buttons.
    mResultGroup.AddGraphic(CentredText("Time: " + LapCraft::Core::TimeToString(raceTime), 32.0f, 480.0f));
    mResultGroup.AddGraphic(CentredText("Best: " + LapCraft::Core::TimeToString(best), 32.0f, 520.0f));
    FinishMenu(mResultGroup, mResultRenderer);
}

// Only hides the groups. Their contents, the focus and the scene's own active and visible state
// stay as they were.
void GameplayInterfaceScene::ClearMenu(bool)
{
    mIsResultMenu = false;
    mMenuShown = false;
    ShowMenuGroups();
}

bool GameplayInterfaceScene::IsSettingsMenu() const
{
    // Any settings screen entity in this scene counts, and OpenSettings adds one.
    return !GetEntitiesByType(SettingsScreenEntity::kEntityType).empty();
}

GameplayInterfaceScene::PauseKeyAction GameplayInterfaceScene::GetPauseKeyAction() const
{
    // Checked first: while a settings screen is open, the pause key does nothing, whichever menu
    // lies under it.
    if (IsSettingsMenu())
    {
        return PauseKeyAction::kNothing;
    }
    if (mIsResultMenu)
    {
        // mIsResultMenu is set only by ShowVictoryMenu and reset by every other showing and by
        // ClearMenu, so here the result menu is shown.
        return PauseKeyAction::kLevelSelect;
    }
    return IsPauseMenuShown() ? PauseKeyAction::kContinue : PauseKeyAction::kPause;
}

std::vector<std::string> GameplayInterfaceScene::GetShownTexts() const
{
    std::vector<std::string> texts;
    // ClearMenu only hides the groups, so this still reads the last showing. After a clear,
    // mIsResultMenu is false, so the pause group is the one read. The texts come in the order they
    // were added.
    MapleGrove::Graphics::GraphicList const& group = mIsResultMenu ? mResultGroup : mPauseGroup;
    for (MapleGrove::Graphics::Graphic const* graphic : group.GetGraphics())
    {
        if (auto const* text = dynamic_cast<MapleGroveExpress::Graphics::ShadowedText const*>(graphic))
        {
            texts.push_back(text->GetText().GetText());
        }
    }
    return texts;
}

MapleGroveExpress::Graphics::NineSlice const* GameplayInterfaceScene::GetShownFrame() const
{
    MapleGrove::Graphics::GraphicList const& group = mIsResultMenu ? mResultGroup : mPauseGroup;
    for (MapleGrove::Graphics::Graphic const* graphic : group.GetGraphics())
    {
        // StartMenu adds exactly one frame to a group per showing, so the first match is that
        // showing's frame.
        if (auto const* frame = dynamic_cast<MapleGroveExpress::Graphics::NineSlice const*>(graphic))
        {
            return frame;
        }
    }
    return nullptr;
}

void GameplayInterfaceScene::OpenSettings()
{
    // The entity's presence alone is what IsSettingsMenu tests, so the menus stop being drawn from
    // the next update.
    auto* settings = new SettingsScreenEntity();
    settings->SetForPauseScreen(true);
    AddEntity(settings);
}

void GameplayInterfaceScene::OnUpdate(float deltaTime)
{
    // Before the base draws the interface: the settings screen may have opened or closed since the last frame.
    ShowMenuGroups();
    BaseInterfaceScene::OnUpdate(deltaTime);
    // No input reaches either menu screen while a settings screen is open or no menu is shown.
    if (IsSettingsMenu() || !mMenuShown)
    {
        return;
    }
    // When nothing holds focus, the shown menu's first button takes it, so keyboard and pad input
    // have a button to act on.
    if (MapleGroveExpress::Interface::Unstable::GetFocusedElementPointer() == nullptr)
    {
        Focus(mIsResultMenu ? mNextLevel : mContinue);
    }
    UpdateInterface(ZingoDash::GetInterfaceController(), mIsResultMenu ? mResultScreen : mPauseScreen);
}
