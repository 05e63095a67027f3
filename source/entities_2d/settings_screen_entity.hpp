#pragma once
// The settings menu: a panel of four tabs (gameplay, graphics, audio, controls) over a working copy of the
// settings record, and a back button. Controls are rebound by capturing the next key, button or axis the player
// uses. Leaving (back button, Escape while browsing, "Okay") stores the copy, applies the volumes and, when the
// player touched them, the window size and mode, and writes the settings file; the entity then removes itself
// from its entity manager. The settings scene shows one for the title menu; the pause menu makes one per visit.

#include "entities_2d/back_button_entity.hpp"
#include "game/game_settings.hpp"
#include "maple_grove/application/mg_window_properties.hpp"
#include "maple_grove/express/graphics/mgx_nine_slice.hpp"
#include "maple_grove/express/interface/mgx_interface_screen.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"

#include <array>
#include <memory>
#include <string>

class Button;
class Checkbox;
class Dropdown;
class Label;
class MultiColumnScreen;
class Slider;
class TabbedButton;
class Textbox;

class SettingsScreenEntity : public MapleGrove::Game::Entity,
                             public MapleGroveExpress::Interface::Unstable::InterfaceHandlerInterface
{
public:
    static constexpr const char* kEntityType = "SettingsScreenEntity";
    static constexpr size_t kNotBinding = ~size_t(0);
    static constexpr size_t kTabCount = 4;
    static constexpr size_t kControlsTab = 3;
    // Throttle, brake, steer left, steer right, reset.
    static constexpr size_t kBindingCount = 5;

    struct Resolution
    {
        MapleGrove::uint16 width;
        MapleGrove::uint16 height;
    };
    static const std::array<Resolution, 6> kResolutions;

    SettingsScreenEntity();
    ~SettingsScreenEntity() override;

    // The pause menu's variant darkens the race behind it and leads back to the race; the other one to the title.
    void SetForPauseScreen(bool pauseScreen);
    void SetSelectedTab(size_t tab);
    bool IsDisplayingSettings() const { return GetEntityManager() != nullptr; }

    // Loads every control from the settings record and the stored player name.
    void ResetInterfaceControls();
    // Ends a capture and shows the Controls page again.
    void StopBindingButton();
    // Stores the controls' values in the record, applies them and writes the settings file.
    void OnAcceptSettings();

    // The window the settings ask for, at the top left of the screen.
    static MapleGrove::Application::WindowProperties
    WindowPropertiesFor(GameSettings::SettingsInformation const& settings);

    // Starts capturing the binding of control i (0 to 4).
    void StartBindingButton(size_t index);
    // Takes a captured binding for the control being bound: an axis bound to one steering direction binds the
    // other too, as one stick steers both ways.
    void OnBindingCaptured(std::string const& bindingName);

    void OnUpdate(float deltaTime) override;
    void OnRender() const override;
    void OnSimulate() override;
    void OnCollide(MapleGrove::Game::Entity const& other) override;
    // Reloads the controls, opens the first tab and puts the back button into the same entity manager.
    void OnAdd() override;
    // Takes the back button out of the entity manager with it.
    void OnRemove() override;
    void OnHandleInterfaceEvent(MapleGroveExpress::Interface::Unstable::InterfaceEvent const& event,
                                unsigned const& handle) override;

    GameSettings::SettingsInformation const& GetWorkingCopy() const { return mSettings; }
    size_t GetBindingIndex() const { return mBindingIndex; }
    size_t GetSelectedTab() const { return mSelectedTab; }
    bool IsLeaving() const { return mIsLeaving; }
    BackButtonEntity& GetBackButton() { return mBackButton; }

    // The controls, for the tests that drive the screen as a player would.
    Textbox& GetNameBox() { return *mNameBox; }
    Checkbox& GetShowGhostBox() { return *mShowGhostBox; }
    Dropdown& GetResolutionDropdown() { return *mResolutionDropdown; }
    Checkbox& GetFullscreenBox() { return *mFullscreenBox; }
    Slider& GetMusicSlider() { return *mMusicSlider; }
    Slider& GetEffectSlider() { return *mEffectSlider; }
    Slider& GetDeadzoneSlider() { return *mDeadzoneSlider; }
    Button& GetBindingButton(size_t index) { return *mBindingButtons[index]; }
    Checkbox& GetInvertBox(size_t index) { return *mInvertBoxes[index]; }
    MapleGroveExpress::Interface::Unstable::Screen& GetMainScreen() { return mMainScreen; }

private:
    // The entry of the resolution list that the settings' window size takes: the window's size, which in full
    // screen is the one kept for when full screen ends; the first entry when the list does not hold it.
    static size_t ShownResolution(GameSettings::SettingsInformation const& settings);

    // Back button, Escape and "Okay": the settings are kept, and the entity leaves its manager at its next step.
    void AcceptAndClose();
    void Close();
    void RefreshInvertBoxes();
    void ShowBinding(size_t index);
    void OnInvertToggled(size_t index);
    void OnResolutionControlUsed(char const* which);

    BackButtonEntity mBackButton;
    MapleGroveExpress::Interface::Unstable::Screen mMainScreen;
    MapleGroveExpress::Interface::Unstable::Screen mPromptScreen;
    MapleGroveExpress::Graphics::NineSlice mPanel;
    std::array<std::unique_ptr<MultiColumnScreen>, kTabCount> mPages;
    std::array<std::unique_ptr<TabbedButton>, kTabCount> mTabs;

    std::unique_ptr<Label> mNameLabel;
    std::unique_ptr<Textbox> mNameBox;
    std::unique_ptr<Label> mShowGhostLabel;
    std::unique_ptr<Checkbox> mShowGhostBox;
    std::unique_ptr<Label> mResolutionLabel;
    std::unique_ptr<Dropdown> mResolutionDropdown;
    std::unique_ptr<Label> mFullscreenLabel;
    std::unique_ptr<Checkbox> mFullscreenBox;
    std::unique_ptr<Label> mShadowsLabel;
    std::unique_ptr<Checkbox> mShadowsBox;
    std::unique_ptr<Label> mParticlesLabel;
    std::unique_ptr<Checkbox> mParticlesBox;
    std::unique_ptr<Label> mMusicLabel;
    std::unique_ptr<Slider> mMusicSlider;
    std::unique_ptr<Label> mEffectLabel;
    std::unique_ptr<Slider> mEffectSlider;
    std::unique_ptr<Button> mResetDefaultsButton;
    std::unique_ptr<Button> mCancelButton;
    std::unique_ptr<Button> mOkayButton;
    std::array<std::unique_ptr<Label>, kBindingCount> mBindingLabels;
    std::array<std::unique_ptr<Button>, kBindingCount> mBindingButtons;
    std::array<std::unique_ptr<Checkbox>, kBindingCount> mInvertBoxes;
    std::unique_ptr<Label> mDeadzoneLabel;
    std::unique_ptr<Slider> mDeadzoneSlider;

    GameSettings::SettingsInformation mSettings;
    std::array<std::string*, kBindingCount> mBindingNames;
    std::array<bool*, kBindingCount> mInvertFlags;
    std::unique_ptr<MapleGrove::Graphics::BoxShape> mOverlayBox;
    MapleGrove::Game::InputAction mEscapeAction;
    size_t mBindingIndex;
    size_t mSelectedTab;
    bool mIsPauseScreen;
    bool mResolutionChanged;
    // The dropdown itself was used: only then does its size replace the window's.
    bool mResolutionPicked;
    bool mIsLeaving;
};
