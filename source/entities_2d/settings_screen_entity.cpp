/*
 * Runs the settings screen: four tabbed pages of widgets edit a private copy of the stored game
 * settings. The copy is written back only when the settings are accepted by Okay, escape or the
 * back button; Cancel just closes. OnAdd reloads the widgets from the stored settings each time
 * the screen is shown and adds the back button to the same entity manager. OnRemove and the
 * destructor take the button out again. Binding a control swaps the Controls page for a prompt,
 * and OnUpdate polls the shared binder until a binding is found or escape is released.
 */
#include "entities_2d/settings_screen_entity.hpp"

#include "core/key_binder.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/express/behaviors/mgx_basic_behaviors.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "scenes/base_interface_scene.hpp"
#include "user_interface/interface_functions.hpp"
#include "user_interface/multi_column_screen.hpp"
#include "user_interface/skinned_widgets.hpp"

namespace
{
using MapleGrove::uint16;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Math::Vector2;
using MapleGroveExpress::Interface::Unstable::Element;
using MapleGroveExpress::Interface::Unstable::Point;

constexpr uint16 kPanelWidth = 1260;
constexpr uint16 kPanelHeight = 750;
constexpr float kPanelTop = 225.0f;
// The deadzone slider runs from 0 to 1 and maps linearly onto 0 to 0.25. A slider at 0.4 stores a
// deadzone of 0.1.
constexpr float kDeadzoneRange = 0.25f;
// These are row indices into the binding arrays, matching the order Throttle, Brake, Steer Left,
// Steer Right, Reset.
constexpr size_t kSteerLeft = 2;
constexpr size_t kSteerRight = 3;
const Point kPageOrigin(0, 0);

// The binder is shared by every settings screen: only one captures at a time.
Core::KeyBinder::ActionBinder theActionBinder;

std::array<Sprite, 9> PanelSlices()
{
    // The nine panel pieces come from the interface sheet, named "nine0" to "nine8" in order.
    auto slice = [](int i) { return Sprite("interface_sheet", "nine" + std::to_string(i)); };
    return {slice(0), slice(1), slice(2), slice(3), slice(4), slice(5), slice(6), slice(7), slice(8)};
}

bool IsSteering(size_t index)
{
    return index == kSteerLeft || index == kSteerRight;
}
} // namespace

// The order here is the dropdown's order, so a dropdown index selects its entry directly.
const std::array<SettingsScreenEntity::Resolution, 6> SettingsScreenEntity::kResolutions = {{
    {1920, 1080},
    {1680, 1050},
    {1440, 900},
    {1280, 1024},
    {1280, 720},
    {1024, 768},
}};

SettingsScreenEntity::SettingsScreenEntity()
    : Entity(kEntityType), mBackButton(kTitleScene),
      mPanel(PanelSlices(), kPanelWidth, kPanelHeight), mBindingNames{}, mInvertFlags{},
      mEscapeAction(MapleGrove::Application::kEscape), mBindingIndex(kNotBinding), mSelectedTab(0),
      mIsPauseScreen(false), mResolutionChanged(false), mResolutionPicked(false), mIsLeaving(false)
{
    for (size_t i = 0; i < kTabCount; ++i)
    {
        // Each tab gets its own page, all sharing the same layout origin.
        mPages[i] = std::make_unique<MultiColumnScreen>(20, Point(960, 250));
    }
    const char* tabNames[kTabCount] = {"Gameplay", "Graphics", "Audio", "Controls"};
    for (size_t i = 0; i < kTabCount; ++i)
    {
        mTabs[i] = std::make_unique<TabbedButton>(tabNames[i]);
    }

    mNameLabel = std::make_unique<Label>("Player Name:");
    mNameBox = std::make_unique<Textbox>();
    mShowGhostLabel = std::make_unique<Label>("Show Ghost:");
    mShowGhostBox = std::make_unique<Checkbox>("");
    mResolutionLabel = std::make_unique<Label>("Resolution:");
    std::vector<std::string> sizes;
    for (Resolution const& resolution : kResolutions)
    {
        sizes.push_back(std::to_string(resolution.width) + "x" + std::to_string(resolution.height));
    }
    mResolutionDropdown = std::make_unique<Dropdown>(sizes, 0);
    mFullscreenLabel = std::make_unique<Label>("Fullscreen:");
    mFullscreenBox = std::make_unique<Checkbox>("");
    mShadowsLabel = std::make_unique<Label>("Show Shadows:");
    mShadowsBox = std::make_unique<Checkbox>("");
    mParticlesLabel = std::make_unique<Label>("Show Particles:");
    mParticlesBox = std::make_unique<Checkbox>("");
    mMusicLabel = std::make_unique<Label>("Music Volume:");
    mMusicSlider = std::make_unique<Slider>();
    mEffectLabel = std::make_unique<Label>("Effect Volume:");
    mEffectSlider = std::make_unique<Slider>();
    mResetDefaultsButton = std::make_unique<Button>("Reset Defaults");
    mCancelButton = std::make_unique<Button>("Cancel");
    mOkayButton = std::make_unique<Button>("Okay");
    const char* bindingNames[kBindingCount] = {"Throttle", "Brake", "Steer Left", "Steer Right", "Reset"};
    for (size_t i = 0; i < kBindingCount; ++i)
    {
        mBindingLabels[i] = std::make_unique<Label>(bindingNames[i]);
        mBindingButtons[i] = std::make_unique<Button>("---");
        mInvertBoxes[i] = std::make_unique<Checkbox>("Invert");
    }
    mDeadzoneLabel = std::make_unique<Label>("Deadzone");
    mDeadzoneSlider = std::make_unique<Slider>();

    // The copy is a member, so the pointers taken below stay valid for the entity's life. Later
    // reassignments of mSettings copy into the same object and leave them pointing at the right
    // fields.
    mSettings = GameSettings::GetSettings();
    mBindingNames = {&mSettings.control_throttle, &mSettings.control_brake, &mSettings.control_steer_left,
                     &mSettings.control_steer_right, &mSettings.control_reset};
    // Both steering rows point at the one control_steering_invert flag, so inverting one side
    // inverts the other; OnInvertToggled keeps their boxes matching.
    mInvertFlags = {&mSettings.control_throttle_invert, &mSettings.control_brake_invert,
                    &mSettings.control_steering_invert, &mSettings.control_steering_invert,
                    &mSettings.control_reset_invert};

    // The dimming overlay stays hidden unless SetForPauseScreen(true) shows it.
    mOverlayBox.reset(ZingoDash::Interface::AllocateInterfaceOverlayBox());
    mOverlayBox->SetVisible(false);
    AddGraphic(*mOverlayBox);
    mPanel.SetOrigin(MapleGrove::Graphics::kAnchorTopCenter, Vector2(0.0f, 0.0f));
    mPanel.SetPosition(960.0f, kPanelTop);
    AddGraphic(mPanel);
    auto* warning = new MapleGrove::Graphics::Text("Warning: Resolution change requires restarting game.",
                                                   MapleGrove::Graphics::Text::kDefaultFontSize, "");
    warning->SetPosition(355.0f, 920.0f);
    AddGraphic(warning);

    MultiColumnScreen& gameplay = *mPages[0];
    gameplay.AddElement(*mNameLabel, *mNameBox);
    gameplay.AddElement(*mShowGhostLabel, *mShowGhostBox);
    MultiColumnScreen& graphics = *mPages[1];
    graphics.AddElement(*mResolutionLabel, *mResolutionDropdown);
    graphics.AddElement(*mFullscreenLabel, *mFullscreenBox);
    graphics.AddElement(*mShadowsLabel, *mShadowsBox);
    graphics.AddElement(*mParticlesLabel, *mParticlesBox);
    MultiColumnScreen& audio = *mPages[2];
    audio.AddElement(*mMusicLabel, *mMusicSlider);
    audio.AddElement(*mEffectLabel, *mEffectSlider);
    MultiColumnScreen& controls = *mPages[kControlsTab];
    for (size_t i = 0; i < kBindingCount; ++i)
    {
        // The deadzone slider is inserted just before the last row, Reset, so it sits after Steer
        // Right.
        if (i == kBindingCount - 1)
        {
            controls.AddElement(*mDeadzoneLabel, *mDeadzoneSlider);
        }
        controls.AddElement(*mBindingLabels[i], *mBindingButtons[i], *mInvertBoxes[i]);
        // Each row's index is captured by value, so every button and box reports its own row.
        mBindingButtons[i]->SetFunction([this, i]() { StartBindingButton(i); });
        mInvertBoxes[i]->SetFunction([this, i]() { OnInvertToggled(i); });
    }
    mResolutionDropdown->SetFunction(
        [this]()
        {
            // Only the dropdown marks a size as picked. The fullscreen box marks the resolution
            // changed but leaves the window size as stored.
            mResolutionPicked = true;
            OnResolutionControlUsed("dropdown");
        });
    mFullscreenBox->SetFunction([this]() { OnResolutionControlUsed("checkbox"); });
    mResetDefaultsButton->SetFunction(
        [this]()
        {
            GameSettings::ResetDefault();
            mNameBox->SetTextString(TrackManager::GetUsername());
        });
    mCancelButton->SetFunction(
        [this]()
        {
            // Cancel closes without OnAcceptSettings, so edits in mSettings are discarded and
            // reloaded from the store on the next OnAdd.
            ZingoDash::Interface::PlaySelectBackEvent();
            Close();
        });
    mOkayButton->SetFunction(
        [this]()
        {
            // Okay writes the settings before closing, since Close only schedules the kill.
            ZingoDash::Interface::PlaySelectBackEvent();
            OnAcceptSettings();
            Close();
        });

    std::unique_ptr<Element> prompt =
        std::make_unique<Label>("Press the button to bind to your control, escape to cancel.");
    mPromptScreen.AddElement(prompt, Point(450, 520));

    mMainScreen.AddElement(*mPages[0], kPageOrigin);
    for (size_t i = 0; i < kTabCount; ++i)
    {
        TabbedButton& tab = *mTabs[i];
        // The handle given here is the tab's index, which OnHandleInterfaceEvent turns back into a
        // tab to open.
        tab.SetHandler(this, unsigned(i));
        const Point size = tab.GetPixelSize();
        // Tabs sit side by side from the panel's left edge, with their bottoms on the panel's top.
        // The left edge is 960 - 630 = 330, so tabs 150 pixels wide start at x = 330, 480, 630 and
        // 780.
        mMainScreen.AddElement(tab, Point(uint16(960 - kPanelWidth / 2 + i * size.x), uint16(kPanelTop - size.y)));
    }
    SetSelectedTab(0);
}

SettingsScreenEntity::~SettingsScreenEntity()
{
    // Focus is cleared first so no widget freed with this entity is left focused.
    MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
    // The screens borrow the pages and tabs, which are freed before the screens: take them out first.
    for (size_t i = 0; i < kTabCount; ++i)
    {
        mMainScreen.RemoveElement(mPages[i].get());
        mMainScreen.RemoveElement(mTabs[i].get());
    }
    mMainScreen.RemoveElement(&mPromptScreen);
    // The back button is a member, so it must leave the manager before it is destroyed.
    if (MapleGrove::Game::EntityManager* manager = mBackButton.GetEntityManager())
    {
        manager->RemoveEntity(&mBackButton);
    }
}

void SettingsScreenEntity::SetForPauseScreen(bool pauseScreen)
{
    mIsPauseScreen = pauseScreen;
    mOverlayBox->SetVisible(pauseScreen);
    // From the pause menu the back button returns to gameplay, otherwise to the title. In both
    // cases it accepts the edits before closing.
    mBackButton.SetBackToScene(pauseScreen ? kGameplayScene : kTitleScene);
    mBackButton.SetBackToCallback([this]() { AcceptAndClose(); });
}

void SettingsScreenEntity::SetSelectedTab(size_t tab)
{
    // A running capture is ended first, so the prompt screen is not left in the main screen under
    // another page.
    if (mBindingIndex != kNotBinding)
    {
        StopBindingButton();
    }
    for (size_t i = 0; i < kTabCount; ++i)
    {
        mTabs[i]->SetOpened(i == tab);
        // Every page is removed and only the chosen one is added back, so the main screen holds
        // one page. The tab must be below kTabCount, since it indexes the arrays unchecked.
        mMainScreen.RemoveElement(mPages[i].get());
    }
    mSelectedTab = tab;
    mMainScreen.AddElement(*mPages[tab], kPageOrigin);
    mPages[tab]->SetState(Element::Focused);
    if (tab == kControlsTab)
    {
        // Controllers plugged in since the game started can be bound too.
        MapleGrove::System::Unstable::theInputDeviceManager.DisconnectFromDevices();
        MapleGrove::System::Unstable::theInputDeviceManager.ConnectWithDevices();
    }
}

void SettingsScreenEntity::ResetInterfaceControls()
{
    mNameBox->SetState(Element::Focused);
    mResolutionChanged = false;
    mResolutionPicked = false;
    // This discards any edits not yet accepted, because the copy is refreshed from the stored
    // settings.
    mSettings = GameSettings::GetSettings();

    mNameBox->SetMaximumLength(16);
    mNameBox->SetAlphaNumeric(true);
    mNameBox->SetTextString(TrackManager::GetUsername());

    mFullscreenBox->SetChecked(mSettings.fullscreen);
    mShowGhostBox->SetChecked(mSettings.show_ghost);
    mShadowsBox->SetChecked(mSettings.show_shadows);
    mParticlesBox->SetChecked(mSettings.show_particles);
    mMusicSlider->SetValue(mSettings.music_volume);
    mEffectSlider->SetValue(mSettings.effect_volume);
    // This is the inverse of the mapping in OnAcceptSettings: a stored 0.1 puts the slider at 0.4.
    mDeadzoneSlider->SetValue(mSettings.control_steering_deadzone / kDeadzoneRange);

    mResolutionDropdown->SetSelectedIndex(ShownResolution(mSettings));

    for (size_t i = 0; i < kBindingCount; ++i)
    {
        ShowBinding(i);
    }
    RefreshInvertBoxes();
}

void SettingsScreenEntity::StartBindingButton(size_t index)
{
    // Setting the index marks a capture as running; OnUpdate starts polling from the next frame.
    mBindingIndex = index;
    // The prompt replaces the Controls page at the same origin until StopBindingButton puts the
    // page back.
    mMainScreen.RemoveElement(mPages[kControlsTab].get());
    mMainScreen.AddElement(mPromptScreen, kPageOrigin);
    theActionBinder.ResetAxisValues();
}

void SettingsScreenEntity::OnBindingCaptured(std::string const& bindingName)
{
    // An index outside the rows means nothing is being captured, so the name is ignored.
    if (mBindingIndex >= kBindingCount)
    {
        return;
    }
    MapleGrove::Core::Debug::Log("The key you pressed was: \"%s\"\n", bindingName.c_str());
    *mBindingNames[mBindingIndex] = bindingName;
    ShowBinding(mBindingIndex);
    // One analog axis covers both steering directions, so binding it to either steering row writes
    // it to both rows.
    if (IsSteering(mBindingIndex) && Core::KeyBinder::IsAnalogControl(bindingName))
    {
        for (size_t i : {kSteerLeft, kSteerRight})
        {
            *mBindingNames[i] = bindingName;
            ShowBinding(i);
        }
    }
    // Stopping also refreshes the invert boxes, which appear only for rows now bound to analog
    // controls.
    StopBindingButton();
}

void SettingsScreenEntity::StopBindingButton()
{
    mMainScreen.RemoveElement(&mPromptScreen);
    // The page is removed before being added so it appears once, whether or not the prompt had
    // replaced it.
    mMainScreen.RemoveElement(mPages[kControlsTab].get());
    mMainScreen.AddElement(*mPages[kControlsTab], kPageOrigin);
    mBindingIndex = kNotBinding;
    RefreshInvertBoxes();
}

void SettingsScreenEntity::OnAcceptSettings()
{
    const std::string name = mNameBox->GetTextString();

    mSettings.show_ghost = mShowGhostBox->IsChecked();
    mSettings.show_shadows = mShadowsBox->IsChecked();
    mSettings.show_particles = mParticlesBox->IsChecked();
    mSettings.music_volume = mMusicSlider->GetValue();
    // Slider values are squared into the gain: a slider at 0.5 plays at 0.25.
    MapleGrove::Audio::theAudioManager.SetGlobalMusicVolume(mSettings.music_volume * mSettings.music_volume);
    mSettings.effect_volume = mEffectSlider->GetValue();
    MapleGrove::Audio::theAudioManager.SetGlobalEffectVolume(mSettings.effect_volume * mSettings.effect_volume);
    mSettings.control_steering_deadzone = mDeadzoneSlider->GetValue() * kDeadzoneRange;

    // These are still the settings stored before this accept; SetSettings below replaces them only
    // after the comparison.
    GameSettings::SettingsInformation const& current = GameSettings::GetSettings();
    if (mResolutionChanged)
    {
        // A window size outside the list stays unless the player picked another one from it.
        if (mResolutionPicked)
        {
            // The dropdown index is used directly as an index into kResolutions.
            Resolution const& picked = kResolutions[mResolutionDropdown->GetSelectedIndex()];
            mSettings.window_width = picked.width;
            mSettings.window_height = picked.height;
        }
        mSettings.fullscreen = mFullscreenBox->IsChecked();
        MapleGrove::Core::Debug::Log("User changed resolution: %dx%d\n", int(mSettings.window_width),
                                     int(mSettings.window_height));
        MapleGrove::Core::Debug::Log("\t current resolution: %dx%d\n", int(current.window_width),
                                     int(current.window_height));
        // A size picked while full screen stays on is the window's for when full screen ends: the screen stays
        // as it is, and the window is not rebuilt for a picture that would not change.
        const bool sizeChanged =
            mSettings.window_width != current.window_width || mSettings.window_height != current.window_height;
        const bool staysFullScreen = mSettings.fullscreen && current.fullscreen;
        // Suppose full screen is on before and after and 1280 x 720 is picked: sizeChanged is
        // true, staysFullScreen is true, and changed is false. Unticking full screen makes changed
        // true.
        const bool changed = mSettings.fullscreen != current.fullscreen || (sizeChanged && !staysFullScreen);
        // The window is rebuilt only when a running application is registered.
        if (changed && ZingoDash::theGameApplication != nullptr)
        {
            ZingoDash::theGameApplication->SetWindowProperties(WindowPropertiesFor(mSettings));
        }
    }

    GameSettings::SetSettings(mSettings);
    GameSettings::SaveSettings();
    // The name goes last: a profile that cannot be saved is told of in a box that waits for an answer, and a game
    // killed meanwhile would lose the new settings had they not been written first.
    TrackManager::SetUsername(name);
}

size_t SettingsScreenEntity::ShownResolution(GameSettings::SettingsInformation const& settings)
{
    // Full screen covers the screen whatever the list says; the settings keep the window's own size for when it
    // ends, and that is what the player gets on unticking "Fullscreen", so the list shows it, not the screen's.
    const bool fullScreen = settings.fullscreen;
    const unsigned width = fullScreen ? settings.window_width : MapleGrove::Graphics::ScreenWidth();
    const unsigned height = fullScreen ? settings.window_height : MapleGrove::Graphics::ScreenHeight();
    for (size_t i = 0; i < kResolutions.size(); ++i)
    {
        if (kResolutions[i].width == width && kResolutions[i].height == height)
        {
            return i;
        }
    }
    // A size not in the list, such as a 1600 x 900 window, shows as entry 0, which is 1920 x 1080.
    return 0;
}

MapleGrove::Application::WindowProperties
SettingsScreenEntity::WindowPropertiesFor(GameSettings::SettingsInformation const& settings)
{
    MapleGrove::Application::WindowProperties properties;
    // The stored size is narrowed to the window properties' int16 fields, and the window is placed
    // at 0, 0.
    properties.mWindowWidth = static_cast<MapleGrove::int16>(settings.window_width);
    properties.mWindowHeight = static_cast<MapleGrove::int16>(settings.window_height);
    properties.mWindowPositionX = 0;
    properties.mWindowPositionY = 0;
    properties.mWindowMode =
        settings.fullscreen ? MapleGrove::Application::kFullScreen : MapleGrove::Application::kWindowed;
    // The player's vertical-sync choice holds across a change of size.
    properties.mVerticalSync = settings.vertical_sync;
    return properties;
}

void SettingsScreenEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);

    // The game's one controller, mapped for this 1920 x 1080 interface as every menu maps it before its update.
    MapleGroveExpress::Interface::Unstable::Controller& controller = ZingoDash::GetInterfaceController();
    ZingoDash::Interface::SetPointerMapping(controller, MapleGrove::Graphics::ScreenWidth(),
                                            MapleGrove::Graphics::ScreenHeight(), kInterfaceHeight,
                                            kInterfaceAlignCenter);
    // The back button's position is set again on every update.
    mBackButton.SetPosition(1502.0f, 30.0f);
    // The press that starts a capture (a controller's activate button) is not itself taken as the binding.
    const bool wasCapturing = mBindingIndex != kNotBinding;
    mMainScreen.Update(controller);

    // When no capture is running, escape accepts the settings rather than cancelling them.
    // mIsLeaving stops a second accept while the kill is pending.
    if (mBindingIndex == kNotBinding && mEscapeAction.IsReleased() && !mIsLeaving)
    {
        AcceptAndClose();
    }

    // Heard while the sliders move, before anything is accepted.
    const float music = mMusicSlider->GetValue();
    const float effects = mEffectSlider->GetValue();
    MapleGrove::Audio::theAudioManager.SetGlobalMusicVolume(music * music);
    MapleGrove::Audio::theAudioManager.SetGlobalEffectVolume(effects * effects);

    // A capture is polled only when it was already running before this frame's widget update,
    // which skips the press that started it.
    if (wasCapturing && mBindingIndex != kNotBinding)
    {
        if (theActionBinder.PollForBinding())
        {
            OnBindingCaptured(theActionBinder.GetBindingName());
        }
        else if (MapleGrove::Application::Input::IsKeyReleased(MapleGrove::Application::kEscape))
        {
            // Escape leaves the capture with the binding unchanged, but only on a frame where the
            // binder found nothing.
            StopBindingButton();
        }
    }
}

void SettingsScreenEntity::OnRender() const
{
    Entity::OnRender();
    // The widgets are drawn after the entity's own graphics, so they lie over the panel and
    // overlay.
    mMainScreen.Render();
}

void SettingsScreenEntity::OnSimulate()
{
    Entity::OnSimulate();
}

void SettingsScreenEntity::OnCollide(MapleGrove::Game::Entity const& other)
{
    Entity::OnCollide(other);
}

void SettingsScreenEntity::OnAdd()
{
    Entity::OnAdd();
    // The flag is cleared so the same entity can be closed again after being added anew.
    mIsLeaving = false;
    // Widgets are reloaded from the stored settings and the first tab is opened every time the
    // screen is shown.
    ResetInterfaceControls();
    SetSelectedTab(0);
    // The back button joins this entity's manager; OnRemove and the destructor take it out.
    GetEntityManager()->AddEntity(mBackButton);
}

void SettingsScreenEntity::OnRemove()
{
    // Removals at the end of a pass run at once, so the button, a member, leaves before this entity is freed.
    if (MapleGrove::Game::EntityManager* manager = mBackButton.GetEntityManager())
    {
        manager->RemoveEntity(&mBackButton);
    }
    Entity::OnRemove();
}

void SettingsScreenEntity::OnHandleInterfaceEvent(MapleGroveExpress::Interface::Unstable::InterfaceEvent const& event,
                                                  unsigned const& handle)
{
    // Only activations with a tab's handle switch pages; every other event is ignored.
    if (event == MapleGroveExpress::Interface::Unstable::InterfaceEvent::Activated && handle < kTabCount)
    {
        SetSelectedTab(handle);
    }
}

void SettingsScreenEntity::AcceptAndClose()
{
    // A running capture is ended first, so the Controls page is back in place before accepting.
    if (mBindingIndex != kNotBinding)
    {
        StopBindingButton();
    }
    OnAcceptSettings();
    ZingoDash::Interface::PlaySelectBackEvent();
    Close();
}

void SettingsScreenEntity::Close()
{
    // Leaving twice before the kill step runs must not push a second kill.
    if (!mIsLeaving)
    {
        mIsLeaving = true;
        // The kill runs as a behavior on a later step, which is why mIsLeaving must guard a second
        // call.
        PushBehavior(new MapleGroveExpress::Behaviors::KillBehavior(*this));
    }
}

void SettingsScreenEntity::RefreshInvertBoxes()
{
    for (size_t i = 0; i < kBindingCount; ++i)
    {
        const bool analog = Core::KeyBinder::ActionFromName(*mBindingNames[i], false).IsAnalog();
        // The invert box is shown only for analog bindings. Its ticked state is set for hidden
        // rows too, so it is right when the row becomes analog.
        mInvertBoxes[i]->SetState(analog ? Element::Idle : Element::Hidden);
        mInvertBoxes[i]->SetChecked(*mInvertFlags[i]);
    }
}

void SettingsScreenEntity::ShowBinding(size_t index)
{
    mBindingButtons[index]->SetLabelText(Core::KeyBinder::FullNameToDisplayName(*mBindingNames[index]));
}

void SettingsScreenEntity::OnInvertToggled(size_t index)
{
    const bool inverted = mInvertBoxes[index]->IsChecked();
    *mInvertFlags[index] = inverted;
    if (IsSteering(index))
    {
        // Both steering boxes are ticked to match because they share one flag.
        mInvertBoxes[kSteerLeft]->SetChecked(inverted);
        mInvertBoxes[kSteerRight]->SetChecked(inverted);
    }
}

void SettingsScreenEntity::OnResolutionControlUsed(char const* which)
{
    MapleGrove::Core::Debug::Log("User changed resolution %s\n", which);
    // The flag makes OnAcceptSettings apply the size and full-screen choices; until then they are
    // ignored.
    mResolutionChanged = true;
}
