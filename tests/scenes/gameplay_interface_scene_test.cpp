// The race's pause and result menus: which button has the focus, what the result menu shows after a finish,
// what each button does and what the race's pause key does by what the menus show.

#include "scenes/gameplay_interface_scene.hpp"

#include "lap_craft/lap_craft_core.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/express/interface/mgx_interface.hpp"
#include "scene_steps.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_information_scene.hpp"
#include "scenes/level_select_scene.hpp"

#include <functional>
#include <iterator>
#include <string>

namespace
{
using namespace SceneTestSupport;
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::GetFocusedElementPointer;
using PauseKeyAction = GameplayInterfaceScene::PauseKeyAction;

class GameplayInterfaceSceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        menus = std::make_unique<GameplayInterfaceScene>();
        race = &SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
    }
    void TearDown() override
    {
        menus.reset();
        SceneFixture::TearDown();
    }

    std::unique_ptr<GameplayInterfaceScene> menus;
    GameplayScene* race = nullptr;
};

TEST_F(GameplayInterfaceSceneTest, ThePauseMenuFocusesContinueAndClearingHidesEitherMenu)
{
    EXPECT_EQ(menus->GetPauseKeyAction(), PauseKeyAction::kPause);
    for (bool argument : {true, false})
    {
        menus->ShowPauseMenu();
        EXPECT_EQ(GetFocusedElementPointer(), menus->GetPauseButtons()[0]);
        EXPECT_TRUE(menus->IsPauseMenuShown());
        EXPECT_FALSE(menus->IsResultMenuShown());
        EXPECT_EQ(menus->GetShownTexts(), std::vector<std::string>{"Game Paused!"});
        EXPECT_EQ(menus->GetPauseKeyAction(), PauseKeyAction::kContinue);
        menus->ClearMenu(argument);
        EXPECT_FALSE(menus->IsPauseMenuShown()) << argument;
        EXPECT_EQ(menus->GetPauseKeyAction(), PauseKeyAction::kPause) << argument;

        menus->ShowVictoryMenu(61000, 1);
        EXPECT_TRUE(menus->IsResultMenu());
        EXPECT_EQ(menus->GetPauseKeyAction(), PauseKeyAction::kLevelSelect)
            << "the pause key leaves for the level select";
        menus->ClearMenu(argument);
        EXPECT_FALSE(menus->IsResultMenu()) << argument;
        EXPECT_FALSE(menus->IsResultMenuShown()) << argument;
    }

    // Focused when shown again, even though the button's state still says focused from the last showing.
    menus->ShowPauseMenu();
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    menus->ShowPauseMenu();
    EXPECT_EQ(GetFocusedElementPointer(), menus->GetPauseButtons()[0]);
}

// Every button of the menu shown lies inside its frame, clear of the frame's border.
void ExpectButtonsInsideTheFrame(GameplayInterfaceScene const& menus,
                                 std::vector<MapleGroveExpress::Interface::Unstable::Element const*> const& buttons)
{
    MapleGroveExpress::Graphics::NineSlice const* frame = menus.GetShownFrame();
    ASSERT_NE(frame, nullptr);
    const float left = frame->GetPosition().x - frame->GetOrigin().x;
    const float top = frame->GetPosition().y - frame->GetOrigin().y;
    // The border is drawn 4 pixels in from the frame's edge, 5 pixels wide.
    constexpr float kBorder = 9.0f;
    for (auto const* button : buttons)
    {
        const auto position = button->GetPosition();
        const auto size = button->GetPixelSize();
        EXPECT_GT(position.x, left + kBorder);
        EXPECT_GT(position.y, top + kBorder);
        EXPECT_LT(position.x + size.x, left + frame->GetPixelWidth() - kBorder);
        EXPECT_LT(position.y + size.y, top + frame->GetPixelHeight() - kBorder) << "button at y " << position.y;
    }
}

TEST_F(GameplayInterfaceSceneTest, EachMenuFrameHoldsItsButtons)
{
    menus->ShowPauseMenu();
    auto const pause = menus->GetPauseButtons();
    ExpectButtonsInsideTheFrame(*menus, {pause.begin(), pause.end()});
    menus->ShowVictoryMenu(61000, 1);
    auto const result = menus->GetResultButtons();
    ExpectButtonsInsideTheFrame(*menus, {result.begin(), result.end()});
}

TEST_F(GameplayInterfaceSceneTest, TheResultMenuFocusesNextLevelAndShowsTheTimeAndTheBest)
{
    TrackManager::TrackInformation& track = TrackManager::theTrackInformation[2];
    const struct
    {
        unsigned int raceTime;
        unsigned int best; // as recorded at the finish
    } cases[] = {
        {61000, 61000}, // a new best: both the same
        {65000, 61000}, // slower than the best
        {3599999, 3599999},
    };
    for (auto const& c : cases)
    {
        track.mProgress.mBestTime = c.best;
        menus->ShowVictoryMenu(c.raceTime, 3);
        EXPECT_EQ(GetFocusedElementPointer(), menus->GetResultButtons()[0]);
        EXPECT_TRUE(menus->IsResultMenuShown());
        EXPECT_FALSE(menus->IsPauseMenuShown());
        const std::vector<std::string> expected = {"Victory!", "Time: " + LapCraft::Core::TimeToString(c.raceTime),
                                                   "Best: " + LapCraft::Core::TimeToString(c.best)};
        EXPECT_EQ(menus->GetShownTexts(), expected) << c.raceTime;
    }
}

TEST_F(GameplayInterfaceSceneTest, NextLevelRacesTheFollowingTrackOrShowsTheVictoryAfterTheLast)
{
    race->SetTrackNumber(5);
    menus->ShowVictoryMenu(61000, 5);
    menus->GetResultButtons()[0]->OnActivate();
    EXPECT_FALSE(menus->IsResultMenuShown());
    EXPECT_EQ(race->GetTrackNumber(), 6);
    EXPECT_EQ(SceneManager::GetSceneAs<LevelSelectScene>(kLevelSelectScene).GetSelectedTrackNumber(), 6);
    EXPECT_EQ(SceneManager::GetSceneAs<LevelInformationScene>(kLevelInformationScene).GetSelectedTrackNumber(), 6);
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kGameplayScene));

    race->SetTrackNumber(TrackManager::GetNumberOfTracks());
    menus->ShowVictoryMenu(61000, TrackManager::GetNumberOfTracks());
    menus->GetResultButtons()[0]->OnActivate();
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kVictoryScene));
    EXPECT_EQ(race->GetTrackNumber(), TrackManager::GetNumberOfTracks());
}
TEST_F(GameplayInterfaceSceneTest, LevelSelectLeavesAndTheSettingsScreenHoldsOffThePauseKey)
{
    // "Continue" and "Restart" act on an open race: the whole game's tests run them.
    const struct
    {
        bool resultMenu;
        size_t button;
        char const* label;
    } cases[] = {
        {false, 2, "Level Select"},
        {true, 2, "Level Select"},
    };
    for (auto const& c : cases)
    {
        mgImplementation::mgiNextScene = nullptr;
        if (c.resultMenu)
        {
            menus->ShowVictoryMenu(61000, 1);
        }
        else
        {
            menus->ShowPauseMenu();
        }
        IconTextButton& button =
            c.resultMenu ? *menus->GetResultButtons()[c.button] : *menus->GetPauseButtons()[c.button];
        EXPECT_EQ(button.GetLabel(), c.label);
        button.OnActivate();
        EXPECT_FALSE(menus->IsPauseMenuShown()) << c.label;
        EXPECT_FALSE(menus->IsResultMenuShown()) << c.label;
        EXPECT_FALSE(menus->IsResultMenu()) << c.label;
        EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kLevelSelectScene)) << c.label;
    }

    // Settings opens the settings screen over the pause menu, which stays; the pause key then does nothing.
    menus->ShowPauseMenu();
    EXPECT_EQ(menus->GetPauseButtons()[3]->GetLabel(), "Settings");
    menus->GetPauseButtons()[3]->OnActivate();
    EXPECT_TRUE(menus->IsSettingsMenu());
    EXPECT_TRUE(menus->IsPauseMenuShown());
    EXPECT_EQ(menus->GetPauseKeyAction(), PauseKeyAction::kNothing);
    // Under the settings panel nothing of the pause menu is drawn; once the settings close, it is again.
    menus->OnUpdate(0.016f);
    EXPECT_FALSE(menus->IsMenuDrawn());
    Tap(*menus, MapleGrove::Application::kEscape);
    menus->OnUpdate(0.016f);
    Step(*menus, 2);
    menus->OnUpdate(0.016f);
    EXPECT_FALSE(menus->IsSettingsMenu());
    EXPECT_TRUE(menus->IsPauseMenuShown());
    EXPECT_TRUE(menus->IsMenuDrawn());
}

// A click on a menu button acts whether or not the pointer moved since the menu was shown: the menus open and
// close in place, and a player clicking "Restart" once more after a restart, or "Settings" again once the settings
// close, has left the pointer resting on that button, where the last showing saw it.
TEST_F(GameplayInterfaceSceneTest, AClickActsOnTheButtonUnderThePointerAlsoWhenThePointerRestsThere)
{
    const MapleGrove::uint16 width = mgImplementation::mgiActualWindowWidth;
    const MapleGrove::uint16 height = mgImplementation::mgiActualWindowHeight;
    // The interface at two thirds.
    mgImplementation::mgiActualWindowWidth = 1280;
    mgImplementation::mgiActualWindowHeight = 720;
    mgImplementation::StartNewFrame();
    const auto frame = [this]()
    {
        mgImplementation::UpdateInputActions(0.1f);
        menus->OnUpdate(0.1f);
        mgImplementation::StartNewFrame();
    };
    using MapleGrove::Application::kLeftMouse;
    // How long the button is held: pressed and released between two frames, over two frames, or over six.
    const std::function<void()> clicks[] = {
        [&]()
        {
            mgImplementation::OnPressKey(kLeftMouse);
            mgImplementation::OnReleaseKey(kLeftMouse);
            frame();
        },
        [&]()
        {
            mgImplementation::OnPressKey(kLeftMouse);
            frame();
            mgImplementation::OnReleaseKey(kLeftMouse);
            frame();
        },
        [&]()
        {
            mgImplementation::OnPressKey(kLeftMouse);
            for (int held = 0; held < 5; ++held)
            {
                frame();
            }
            mgImplementation::OnReleaseKey(kLeftMouse);
            frame();
        },
    };
    const struct
    {
        bool resultMenu;
        size_t button;
        char const* label;
    } cases[] = {
        {false, 2, "Level Select"},
        {false, 3, "Settings"},
        {true, 0, "Next Level"},
        {true, 2, "Level Select"},
    };
    const auto acted = [this](char const* label)
    {
        if (std::string(label) == "Settings")
        {
            return menus->IsSettingsMenu();
        }
        return mgImplementation::mgiNextScene ==
               &SceneManager::GetScene(std::string(label) == "Next Level" ? kGameplayScene : kLevelSelectScene);
    };
    for (auto const& c : cases)
    {
        for (size_t click = 0; click < std::size(clicks); ++click)
        {
            SCOPED_TRACE(std::string(c.label) + ", click " + std::to_string(click));
            race->SetTrackNumber(1);
            Element& button = c.resultMenu ? *menus->GetResultButtons()[c.button] : *menus->GetPauseButtons()[c.button];
            const MapleGroveExpress::Interface::Unstable::Point place = button.GetPosition();
            const MapleGroveExpress::Interface::Unstable::Point size = button.GetPixelSize();
            mgImplementation::UpdateMousePosition(10, 10);
            // The first showing sees the pointer arrive over the button; the second opens under it at rest.
            for (const bool resting : {false, true})
            {
                mgImplementation::mgiNextScene = nullptr;
                menus->ClearEntities();
                if (c.resultMenu)
                {
                    menus->ShowVictoryMenu(61000, 1);
                }
                else
                {
                    menus->ShowPauseMenu();
                }
                frame();
                if (!resting)
                {
                    mgImplementation::UpdateMousePosition((place.x + size.x / 2) * 2 / 3,
                                                          (place.y + size.y / 2) * 2 / 3);
                    frame();
                }
                clicks[click]();
                EXPECT_TRUE(acted(c.label)) << (resting ? "the pointer resting on it" : "the pointer moved onto it");
            }
        }
    }
    menus->ClearEntities();
    mgImplementation::mgiNextScene = nullptr;
    mgImplementation::UpdateMousePosition(0, 0);
    mgImplementation::mgiActualWindowWidth = width;
    mgImplementation::mgiActualWindowHeight = height;
}
} // namespace
