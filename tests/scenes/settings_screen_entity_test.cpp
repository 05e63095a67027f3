// The settings screen driven as a player would: capturing bindings (keys, axes, Escape), the invert boxes that
// follow them, the dead zone and volumes, the window size kept unless the player picks another, and the settings
// file written on leaving, before any box about a profile that cannot be saved, against a temporary user directory.

#include "core/key_binder.hpp"
#include "entities_2d/settings_screen_entity.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "scenes/scene_steps.hpp"
#include "support/test_support.hpp"
#include "support/virtual_controller.hpp"
#include "user_interface/skinned_widgets.hpp"
#include "zingo_dash.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
using MapleGrove::Application::Key;
using MapleGroveExpress::Interface::Unstable::Element;

// A scene with no content of its own, so a settings screen can be added, simulated and removed
// without any real game scene.
class EmptyScene : public MapleGrove::Game::GameScene
{
};

class SettingsScreenEntityTest : public SceneTestSupport::SceneFixture
{
protected:
    void SetUp() override
    {
        // Set before the fixture's setup and unset after its teardown, so the settings file path
        // falls inside the temporary folder for the whole test.
        setenv("XDG_DATA_HOME", mUserFolder.Path().c_str(), 1);
        SceneFixture::SetUp();
        mgImplementation::mgiActualWindowWidth = 1280;
        mgImplementation::mgiActualWindowHeight = 720;
        // Each test starts from the default bindings the cases assert against: throttle on
        // UpArrow, steering on LeftArrow and RightArrow.
        GameSettings::ResetDefault();
        GameSettings::theLocalSettings = false;
        mgImplementation::StartNewFrame();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        // Settings are reset again after the scenes go, so later tests, including the fixture-less
        // window test, read defaults.
        GameSettings::ResetDefault();
        unsetenv("XDG_DATA_HOME");
    }

    // One frame of the screen: the held keys down, the input actions polled, the screen updated.
    static void Frame(SettingsScreenEntity& screen)
    {
        // Devices are polled before the actions update so a virtual pad button set by the test
        // reaches the actions the screen reads in OnUpdate. The new frame comes last, so the next
        // frame compares against this one.
        MapleGrove::System::Unstable::theInputDeviceManager.PollInputDevices();
        mgImplementation::UpdateInputActions(0.016f);
        screen.OnUpdate(0.016f);
        mgImplementation::StartNewFrame();
    }
    // Press and release fall in separate frames, so the screen sees the key down in one update and
    // up in the next.
    static void Tap(SettingsScreenEntity& screen, Key key)
    {
        mgImplementation::OnPressKey(key);
        Frame(screen);
        mgImplementation::OnReleaseKey(key);
        Frame(screen);
    }

    // The window at its size, and the settings record holding the size kept for the window and the mode.
    static void StartWith(int windowWidth, int windowHeight, int storedWidth, int storedHeight, bool fullscreen)
    {
        mgImplementation::mgiActualWindowWidth = windowWidth;
        mgImplementation::mgiActualWindowHeight = windowHeight;
        // Copies the whole record and overwrites only size and mode, so every other field keeps
        // its default.
        GameSettings::SettingsInformation settings = GameSettings::GetSettings();
        settings.window_width = storedWidth;
        settings.window_height = storedHeight;
        settings.fullscreen = fullscreen;
        GameSettings::SetSettings(settings);
    }
    // The text of the dropdown's selected entry, such as "1280x720"; the selected index is used
    // directly as an index into the items.
    static std::string ShownResolution(SettingsScreenEntity& screen)
    {
        Dropdown& list = screen.GetResolutionDropdown();
        return list.GetItems()[list.GetSelectedIndex()];
    }

    TestSupport::TemporaryDirectory mUserFolder;
    // Holds no entities of its own; each test adds and removes the screen, and the screen's back
    // button comes and goes with it.
    EmptyScene mScene;
};

TEST_F(SettingsScreenEntityTest, AnAxisBoundToOneSteeringDirectionBindsBothAndAKeyOnlyItsOwn)
{
    // Binding slot 0 is the throttle and slots 2 and 3 steer left and right, as the expected
    // fields show. An axis captured for either steering slot fills both slots, a key or pad button
    // only its own, and an axis on the throttle slot changes the throttle alone.
    const struct
    {
        size_t index;
        std::string name;
        std::string left;
        std::string right;
        std::string throttle;
    } cases[] = {
        {2, "axis0_1", "axis0_1", "axis0_1", "UpArrow"},
        {3, "axis1_0", "axis1_0", "axis1_0", "UpArrow"},
        {2, "A", "A", "RightArrow", "UpArrow"},
        {3, "j0_4", "LeftArrow", "j0_4", "UpArrow"},
        {0, "axis0_5", "LeftArrow", "RightArrow", "axis0_5"},
    };
    for (auto const& c : cases)
    {
        // A new screen for each case, so each capture starts from the default working copy that
        // the ASSERT checks.
        SettingsScreenEntity screen;
        mScene.AddEntity(screen);
        ASSERT_EQ(screen.GetWorkingCopy().control_steer_left, "LeftArrow") << "the defaults";
        // StartBindingButton enters capture for the slot, and OnBindingCaptured takes the name as
        // if it had been pressed, which ends the capture.
        screen.StartBindingButton(c.index);
        EXPECT_EQ(screen.GetBindingIndex(), c.index);
        screen.OnBindingCaptured(c.name);
        EXPECT_EQ(screen.GetBindingIndex(), SettingsScreenEntity::kNotBinding);
        EXPECT_EQ(screen.GetWorkingCopy().control_steer_left, c.left) << c.name;
        EXPECT_EQ(screen.GetWorkingCopy().control_steer_right, c.right) << c.name;
        EXPECT_EQ(screen.GetWorkingCopy().control_throttle, c.throttle) << c.name;
        // The left slot's button label follows the working copy in display form, also when the
        // capture was made for the right slot.
        EXPECT_EQ(screen.GetBindingButton(2).GetLabelText().GetText().GetText(),
                  Core::KeyBinder::FullNameToDisplayName(c.left));
        // Only an axis can be inverted: its box shows, a key's or button's hides.
        const bool analog = Core::KeyBinder::IsAnalogControl(c.name);
        EXPECT_EQ(screen.GetInvertBox(c.index).GetState() != Element::Hidden, analog) << c.name;
        // The scene must be empty again, so the next case adds its screen to nothing left over.
        mScene.RemoveEntity(&screen);
        EXPECT_TRUE(mScene.GetAllEntities().empty()) << "the back button leaves with the screen";
    }
}

TEST_F(SettingsScreenEntityTest, EscapeCancelsACaptureAndWhileBrowsingAcceptsAndWritesTheSettings)
{
    SettingsScreenEntity screen;
    mScene.AddEntity(screen);

    // Escape during a capture must leave the throttle at its default and the screen open.
    screen.StartBindingButton(0);
    Tap(screen, MapleGrove::Application::kEscape);
    EXPECT_EQ(screen.GetBindingIndex(), SettingsScreenEntity::kNotBinding);
    EXPECT_EQ(screen.GetWorkingCopy().control_throttle, "UpArrow");
    EXPECT_FALSE(screen.IsLeaving()) << "Escape during a capture cancels the capture only";

    screen.StartBindingButton(0);
    // This time W arrives through the key path rather than OnBindingCaptured.
    Tap(screen, MapleGrove::Application::kW);
    EXPECT_EQ(screen.GetBindingIndex(), SettingsScreenEntity::kNotBinding);
    EXPECT_EQ(screen.GetWorkingCopy().control_throttle, "W");
    EXPECT_FALSE(screen.IsLeaving());

    // With no capture running, Escape accepts: both the settings record and the written file must
    // then hold W.
    Tap(screen, MapleGrove::Application::kEscape);
    EXPECT_TRUE(screen.IsLeaving());
    EXPECT_EQ(GameSettings::GetSettings().control_throttle, "W");
    const MapleGrove::Core::DynamicStructure file = MapleGrove::Core::LoadJsonFile(GameSettings::GetSettingsFilepath());
    ASSERT_TRUE(file.IsStructure()) << GameSettings::GetSettingsFilepath();
    EXPECT_EQ(file["control_throttle"].AsString(false), "W");
    // StructureSize counts the file's top-level entries, so adding or dropping a field of the
    // saved record changes this 46.
    EXPECT_EQ(file.StructureSize(), 46u);

    // The kill behavior takes the screen, and its back button, out at its next step.
    mScene.Simulate();
    EXPECT_TRUE(mScene.GetAllEntities().empty());
}

TEST_F(SettingsScreenEntityTest, TheControllerButtonThatStartsACaptureIsNotTakenAsTheBinding)
{
    // The expected name j0_4 depends on the virtual pad being the only controller, so machines
    // with real ones skip the test.
    if (TestSupport::VirtualController::HasRealControllers())
    {
        GTEST_SKIP() << "this machine has controllers of its own";
    }
    TestSupport::VirtualController pad(2, 12);
    // Assigns the interface controls, under which the pad's button 10 activates the focused
    // binding button.
    Core::KeyBinder::AssignInterfaceControls(ZingoDash::GetInterfaceController());
    SettingsScreenEntity screen;
    mScene.AddEntity(screen);
    // Opening the Controls tab connects the pad and focuses the throttle's binding button.
    screen.SetSelectedTab(SettingsScreenEntity::kControlsTab);
    ASSERT_EQ(screen.GetBindingButton(0).GetState(), Element::Focused);

    const struct
    {
        int button;
        bool down;
        size_t bindingIndex;
    } presses[] = {
        {10, true, 0}, // the pad's activate button starts the capture
        {10, false, 0},
        {4, true, SettingsScreenEntity::kNotBinding},
        {4, false, SettingsScreenEntity::kNotBinding},
    };
    // Button 10 going down starts the capture. Its release, seen while the capture is live, must
    // not be taken as the binding. Only button 4's press is captured, which ends the capture, and
    // its release leaves it ended.
    for (auto const& press : presses)
    {
        pad.SetButton(press.button, press.down);
        Frame(screen);
        EXPECT_EQ(screen.GetBindingIndex(), press.bindingIndex) << press.button << (press.down ? " down" : " up");
    }
    // The throttle holds button 4 of the first pad, not the button 10 that started the capture.
    EXPECT_EQ(screen.GetWorkingCopy().control_throttle, "j0_4");
    mScene.RemoveEntity(&screen);
    // Disconnects the devices so the virtual pad takes no part in the next test's polling.
    MapleGrove::System::Unstable::theInputDeviceManager.DisconnectFromDevices();
}

TEST_F(SettingsScreenEntityTest, AClickWhosePressAndReleaseFallInOneFrameSwitchesTheTab)
{
    SettingsScreenEntity screen;
    mScene.AddEntity(screen);
    ASSERT_EQ(screen.GetSelectedTab(), 0u);
    // The tabs stand side by side on the panel's top edge (y 225), the first at x 960 - 1260 / 2; the window of
    // 1280 x 720 shows the 1920 x 1080 interface at two thirds.
    const int tabWidth = int(360 * 0.66f);
    const int tabHeight = int(100 * 0.66f);
    // This order visits every tab, and each click goes to a tab other than the selected one,
    // starting from tab 0, so each check sees a real switch.
    for (size_t tab : {size_t(3), size_t(1), size_t(2), size_t(0)})
    {
        // For tab 3: 960 - 630 + 3 * 237 + 118 = 1159 and y = 225 - 33 = 192 in interface pixels.
        // At two thirds the pointer goes to (772, 128) in the window.
        const int x = 960 - 1260 / 2 + int(tab) * tabWidth + tabWidth / 2;
        const int y = 225 - tabHeight / 2;
        mgImplementation::UpdateMousePosition(x * 2 / 3, y * 2 / 3);
        // The pointer's move gets a frame of its own before the click.
        Frame(screen);
        // Both edges happen before the next frame, so no frame boundary ever sees the mouse button
        // held; the tab must switch all the same.
        mgImplementation::OnPressKey(MapleGrove::Application::kLeftMouse);
        mgImplementation::OnReleaseKey(MapleGrove::Application::kLeftMouse);
        Frame(screen);
        EXPECT_EQ(screen.GetSelectedTab(), tab);
    }
    mScene.RemoveEntity(&screen);
    MapleGrove::System::Unstable::theInputDeviceManager.DisconnectFromDevices();
}

TEST_F(SettingsScreenEntityTest, TheDeadZoneSliderCoversAQuarterAndVolumesAreHeardAsSquares)
{
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    // A stored 0.125 shows as 0.5 on the slider, so the slider's 0 to 1 covers a dead zone of 0 to
    // 0.25. The slider at 1.0 below is stored as 0.25.
    settings.control_steering_deadzone = 0.125f;
    GameSettings::SetSettings(settings);

    SettingsScreenEntity screen;
    mScene.AddEntity(screen);
    EXPECT_FLOAT_EQ(screen.GetDeadzoneSlider().GetValue(), 0.5f);

    screen.GetMusicSlider().SetValue(0.5f);
    screen.GetEffectSlider().SetValue(0.2f);
    Frame(screen);
    // The audio manager gets each slider value squared within the frame, before any accept: 0.5
    // gives 0.25 and 0.2 gives 0.04.
    EXPECT_FLOAT_EQ(MapleGrove::Audio::theAudioManager.GetGlobalMusicVolume(), 0.25f) << "before accepting";
    EXPECT_FLOAT_EQ(MapleGrove::Audio::theAudioManager.GetGlobalEffectVolume(), 0.04f);

    screen.GetDeadzoneSlider().SetValue(1.0f);
    screen.OnAcceptSettings();
    EXPECT_FLOAT_EQ(GameSettings::GetSettings().control_steering_deadzone, 0.25f);
    // The record keeps the slider value 0.5, not its square.
    EXPECT_FLOAT_EQ(GameSettings::GetSettings().music_volume, 0.5f);
    mScene.RemoveEntity(&screen);
}

// A new name whose profile cannot be saved (a folder stands where it belongs): the box that tells so waits for an
// answer, and a game killed meanwhile still has the player's new settings on disk. Not killed, the player is told
// once, and the name lands in the profile once it can be saved.
TEST_F(SettingsScreenEntityTest, TheNewSettingsAreOnDiskBeforeTheBoxTellsThatTheProfileCannotBeSaved)
{
    ASSERT_FALSE(TrackManager::theTrackInformation.empty()) << "a new name saves the profile only with its table";
    const std::string previousName = TrackManager::GetUsername();
    ASSERT_NE(previousName, "Newcomer");
    const std::string profile = TrackManager::GetProfileFilepath();
    // A directory made at the profile file's own path makes every save of the profile fail until
    // it is removed.
    ASSERT_TRUE(std::filesystem::create_directories(profile));
    // Clears the saves-failed state, so whether the player is told depends only on what happens in
    // this test.
    ZingoDash::ForgetThatSavesFailed();
    // Sets the name, binds W to the throttle and accepts. Accepting writes the settings file and,
    // for a new name, saves the profile.
    const auto accept = [this](std::string const& name)
    {
        SettingsScreenEntity screen;
        mScene.AddEntity(screen);
        screen.GetNameBox().SetTextString(name);
        screen.StartBindingButton(0);
        screen.OnBindingCaptured("W");
        screen.OnAcceptSettings();
        mScene.RemoveEntity(&screen);
    };
    // Returns a marker string when no settings file exists, so a missing file fails the
    // comparison.
    const auto throttleOnDisk = []
    {
        const std::string path = GameSettings::GetSettingsFilepath();
        if (!std::filesystem::is_regular_file(path))
        {
            return std::string("no settings file");
        }
        return MapleGrove::Core::LoadJsonFile(path)["control_throttle"].AsString(false);
    };

    // Runs in a child process that must die by SIGKILL at the box about user.dat. The parent then
    // checks that the child had already written the settings file.
    EXPECT_EXIT(
        {
            setenv("ZINGO_TEST_KILL_BEFORE_TELLING_OF", "user.dat", 1);
            accept("Newcomer");
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(throttleOnDisk(), "W") << "killed at the box about the profile";

    // Removes the child's file, so the next check shows that this run wrote the file itself.
    std::filesystem::remove(GameSettings::GetSettingsFilepath());
    // The box's title and text appear on standard output, so the output is captured and each
    // occurrence of the title is counted.
    testing::internal::CaptureStdout();
    accept("Newcomer");
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string box =
        "Zingo Dash cannot save\nYour progress or settings could not be saved to:\n" + profile + "\n";
    size_t told = 0;
    // Every occurrence of the title must begin the full box text with the profile path, and
    // exactly one must appear.
    for (size_t at = log.find("Zingo Dash cannot save"); at != std::string::npos;
         at = log.find("Zingo Dash cannot save", at + 1))
    {
        ++told;
        EXPECT_EQ(log.compare(at, box.size(), box), 0) << log;
    }
    EXPECT_EQ(told, 1u) << log;
    EXPECT_EQ(throttleOnDisk(), "W");
    EXPECT_EQ(TrackManager::GetUsername(), "Newcomer");

    // With the directory gone the profile can be saved. The name is then zeroed in memory and
    // reloaded, so it can only come from the file.
    std::filesystem::remove(profile);
    accept("Latecomer");
    std::memset(TrackManager::theUsername, 0, sizeof(TrackManager::theUsername));
    TrackManager::LoadUserProfileInformation();
    EXPECT_EQ(TrackManager::GetUsername(), "Latecomer") << "read back from the profile";

    // Restores the earlier name and clears the saves-failed state for the tests that follow.
    TrackManager::SetUsername(previousName);
    ZingoDash::ForgetThatSavesFailed();
}

TEST(SettingsScreenWindow, ANewSizeKeepsThePlayersVerticalSync)
{
    const struct
    {
        int width;
        int height;
        bool fullscreen;
        bool verticalSync;
    } cases[] = {{1280, 720, false, true}, {1920, 1080, true, true}, {1024, 768, false, false}};
    // For each size and mode, WindowPropertiesFor must carry the record's size, mode and vertical
    // sync into the window properties, with the position at 0, 0.
    for (auto const& c : cases)
    {
        GameSettings::SettingsInformation settings = GameSettings::GetSettings();
        settings.window_width = c.width;
        settings.window_height = c.height;
        settings.fullscreen = c.fullscreen;
        settings.vertical_sync = c.verticalSync;
        const MapleGrove::Application::WindowProperties window = SettingsScreenEntity::WindowPropertiesFor(settings);
        EXPECT_EQ(window.mWindowWidth, c.width);
        EXPECT_EQ(window.mWindowHeight, c.height);
        EXPECT_EQ(window.mWindowMode,
                  c.fullscreen ? MapleGrove::Application::kFullScreen : MapleGrove::Application::kWindowed);
        EXPECT_EQ(window.mVerticalSync, c.verticalSync) << c.width << "x" << c.height;
        EXPECT_EQ(window.mWindowPositionX, 0);
        EXPECT_EQ(window.mWindowPositionY, 0);
    }
}

// In full screen the window covers the 1920 x 1080 screen; the list shows the window size kept for when full screen
// ends, the size the player gets on unticking "Fullscreen", as the settings file stores it.
TEST_F(SettingsScreenEntityTest, TheResolutionListShowsTheWindowSizeThePlayerGetsOnLeavingFullScreen)
{
    // In each case the record stores one size while the actual window has another. In full screen
    // the window covers 1920 x 1080, yet the list shows the stored size.
    const struct
    {
        bool fullscreen;
        int storedWidth;
        int storedHeight;
        int windowWidth;
        int windowHeight;
        std::string shown;
    } cases[] = {
        {true, 1680, 1050, 1920, 1080, "1680x1050"},
        {true, 1280, 720, 1920, 1080, "1280x720"},
        {true, 1920, 1080, 1920, 1080, "1920x1080"},
        // Not in the list: its first entry, as for such a window.
        {true, 1600, 900, 1920, 1080, "1920x1080"},
        {false, 1440, 900, 1440, 900, "1440x900"},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.storedWidth) + "x" + std::to_string(c.storedHeight) +
                     (c.fullscreen ? " full screen" : " windowed"));
        // Record and window are set before the screen is created and added, since the list's
        // selection is checked right after adding.
        StartWith(c.windowWidth, c.windowHeight, c.storedWidth, c.storedHeight, c.fullscreen);
        SettingsScreenEntity screen;
        mScene.AddEntity(screen);
        EXPECT_EQ(ShownResolution(screen), c.shown);
        mScene.RemoveEntity(&screen);
    }
}

// Unticking "Fullscreen" gives the size the list showed; a size picked while full screen stays on is kept for when
// it ends, in the record and the file, and the list shows it on the next visit.
TEST_F(SettingsScreenEntityTest, ASizePickedInFullScreenIsTheOneTheWindowTakesWhenFullScreenEnds)
{
    StartWith(1920, 1080, 1680, 1050, true);
    SettingsScreenEntity screen;
    mScene.AddEntity(screen);
    screen.GetResolutionDropdown().SetState(Element::Focused);
    // Focusing and activating the dropdown counts as the player using it. Index 4 is the entry
    // that gives 1280 x 720, as the checks below show.
    screen.GetResolutionDropdown().OnActivate();
    screen.GetResolutionDropdown().SetSelectedIndex(4);
    screen.OnAcceptSettings();
    // Clears the interface focus left on the dropdown.
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    // Full screen stays on, while the record's window size becomes the picked 1280 x 720.
    EXPECT_TRUE(GameSettings::GetSettings().fullscreen);
    EXPECT_EQ(GameSettings::GetSettings().window_width, 1280);
    EXPECT_EQ(GameSettings::GetSettings().window_height, 720);
    const MapleGrove::Core::DynamicStructure file = MapleGrove::Core::LoadJsonFile(GameSettings::GetSettingsFilepath());
    ASSERT_TRUE(file.IsStructure()) << GameSettings::GetSettingsFilepath();
    EXPECT_EQ(file["window_width"].AsInteger(false), 1280);
    EXPECT_EQ(file["window_height"].AsInteger(false), 720);
    EXPECT_TRUE(file["fullscreen"].AsBoolean(false));

    mScene.RemoveEntity(&screen);
    // Adding the screen again shows the stored 1280x720, even though the window still covers 1920
    // x 1080.
    mScene.AddEntity(screen);
    EXPECT_EQ(ShownResolution(screen), "1280x720") << "the next visit, still in full screen";
    screen.GetFullscreenBox().SetState(Element::Focused);
    // Unticking Fullscreen and accepting gives a windowed window at the stored 1280 x 720.
    screen.GetFullscreenBox().OnActivate();
    screen.OnAcceptSettings();
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    EXPECT_FALSE(GameSettings::GetSettings().fullscreen);
    const MapleGrove::Application::WindowProperties window =
        SettingsScreenEntity::WindowPropertiesFor(GameSettings::GetSettings());
    EXPECT_EQ(window.mWindowMode, MapleGrove::Application::kWindowed);
    EXPECT_EQ(window.mWindowWidth, 1280);
    EXPECT_EQ(window.mWindowHeight, 720);
    mScene.RemoveEntity(&screen);
}

TEST_F(SettingsScreenEntityTest, AWindowSizeOutsideTheListStaysUnlessThePlayerPicksAnother)
{
    mgImplementation::mgiActualWindowWidth = 1600;
    mgImplementation::mgiActualWindowHeight = 900;
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.window_width = 1600;
    settings.window_height = 900;
    GameSettings::SetSettings(settings);

    SettingsScreenEntity screen;
    mScene.AddEntity(screen);
    // 1600 x 900 is not in the list, so index 0 is shown. Accepting without using the dropdown
    // must not put that entry's size in place of 1600 x 900.
    EXPECT_EQ(screen.GetResolutionDropdown().GetSelectedIndex(), 0u) << "no entry matches: the first is shown";

    // Toggling full screen alone keeps the size.
    screen.GetFullscreenBox().SetState(Element::Focused);
    screen.GetFullscreenBox().OnActivate();
    screen.OnAcceptSettings();
    EXPECT_EQ(GameSettings::GetSettings().window_width, 1600);
    EXPECT_EQ(GameSettings::GetSettings().window_height, 900);
    EXPECT_EQ(GameSettings::GetSettings().fullscreen, !settings.fullscreen);

    // Using the dropdown takes its size.
    mScene.RemoveEntity(&screen);
    mScene.AddEntity(screen);
    screen.GetResolutionDropdown().SetState(Element::Focused);
    screen.GetResolutionDropdown().OnActivate();
    // Using the dropdown counts as a pick, so index 4's 1280 x 720 replaces the stored size.
    screen.GetResolutionDropdown().SetSelectedIndex(4);
    screen.OnAcceptSettings();
    EXPECT_EQ(GameSettings::GetSettings().window_width, 1280);
    EXPECT_EQ(GameSettings::GetSettings().window_height, 720);
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    mScene.RemoveEntity(&screen);
}
} // namespace
