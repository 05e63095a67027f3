/*
 * Converts between binding names and engine input actions, and captures a new binding while the
 * player rebinds a control. Name lookups scan the key table from the top. Names outside the table
 * are parsed as a prefix, one controller digit, an underscore and a one- or two-digit index.
 * ActionBinder keeps per-controller axis baselines taken by ResetAxisValues, and PollForBinding
 * compares live readings against them. It records the first input it finds in its fields, which
 * GetBindingName turns back into a name.
 */
#include "core/key_binder.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"

#include <cmath>
#include <cstring>

namespace Core::KeyBinder
{
using namespace MapleGrove::Application;
using MapleGrove::uint8;
using MapleGrove::System::Unstable::InputDeviceManager;
using MapleGrove::System::Unstable::theInputDeviceManager;

// Both lookup directions scan this table from the top, so the first row holding a key or full name
// is the one used; full names must stay unique for the lookup to be exact.
std::array<KeyTableEntry, kKeyCount> const theKeyTable = {{
    {kKey0, "0", "0"},
    {kKey1, "1", "1"},
    {kKey2, "2", "2"},
    {kKey3, "3", "3"},
    {kKey4, "4", "4"},
    {kKey5, "5", "5"},
    {kKey6, "6", "6"},
    {kKey7, "7", "7"},
    {kKey8, "8", "8"},
    {kKey9, "9", "9"},
    {kNumpad0, "NP0", "Numpad0"},
    {kNumpad1, "NP1", "Numpad1"},
    {kNumpad2, "NP2", "Numpad2"},
    {kNumpad3, "NP3", "Numpad3"},
    {kNumpad4, "NP4", "Numpad4"},
    {kNumpad5, "NP5", "Numpad5"},
    {kNumpad6, "NP6", "Numpad6"},
    {kNumpad7, "NP7", "Numpad7"},
    {kNumpad8, "NP8", "Numpad8"},
    {kNumpad9, "NP9", "Numpad9"},
    {kNumpadDivide, "NP/", "NumpadDivide"},
    {kNumpadMultiply, "NP*", "NumpadMultiply"},
    {kNumpadSubtract, "NP-", "NumpadSubtract"},
    {kNumpadAdd, "NP+", "NumpadAdd"},
    {kNumpadEnter, "NPEnter", "NumpadEnter"},
    {kNumpadPeriod, "NP.", "NumpadPeriod"},
    {kA, "A", "A"},
    {kB, "B", "B"},
    {kC, "C", "C"},
    {kD, "D", "D"},
    {kE, "E", "E"},
    {kF, "F", "F"},
    {kG, "G", "G"},
    {kH, "H", "H"},
    {kI, "I", "I"},
    {kJ, "J", "J"},
    {kK, "K", "K"},
    {kL, "L", "L"},
    {kM, "M", "M"},
    {kN, "N", "N"},
    {kO, "O", "O"},
    {kP, "P", "P"},
    {kQ, "Q", "Q"},
    {kR, "R", "R"},
    {kS, "S", "S"},
    {kT, "T", "T"},
    {kU, "U", "U"},
    {kV, "V", "V"},
    {kW, "W", "W"},
    {kX, "X", "X"},
    {kY, "Y", "Y"},
    {kZ, "Z", "Z"},
    {kF1, "F1", "F1"},
    {kF2, "F2", "F2"},
    {kF3, "F3", "F3"},
    {kF4, "F4", "F4"},
    {kF5, "F5", "F5"},
    {kF6, "F6", "F6"},
    {kF7, "F7", "F7"},
    {kF8, "F8", "F8"},
    {kF9, "F9", "F9"},
    {kF10, "F10", "F10"},
    {kF11, "F11", "F11"},
    {kF12, "F12", "F12"},
    {kUpArrow, "Up", "UpArrow"},
    {kDownArrow, "Down", "DownArrow"},
    {kLeftArrow, "Left", "LeftArrow"},
    {kRightArrow, "Right", "RightArrow"},
    {kSpace, "Space", "Space"},
    {kBackspace, "Backspace", "Backspace"},
    {kEscape, "Esc", "Escape"},
    {kEnter, "Enter", "Enter"},
    {kTab, "Tab", "Tab"},
    {kInsert, "Insert", "Insert"},
    {kDelete, "Delete", "Delete"},
    {kPageUp, "PageUp", "PageUp"},
    {kPageDown, "PageDown", "PageDown"},
    {kHome, "Home", "Home"},
    {kEnd, "End", "End"},
    {kLeftShift, "LeftShift", "LeftShift"},
    {kRightShift, "RightShift", "RightShift"},
    {kShift, "Shift", "Shift"},
    {kLeftControl, "LeftControl", "LeftControl"},
    {kRightControl, "RightControl", "RightControl"},
    {kControl, "Control", "Control"},
    {kLeftAlt, "LeftAlt", "LeftAlt"},
    {kRightAlt, "RightAlt", "RightAlt"},
    {kAlt, "Alt", "Alt"},
    {kCapsLock, "CapsLock", "CapsLock"},
    {kCapsLockModifier, "CapsLockModifier", "CapsLockModifier"},
    {kNumberLock, "NumLock", "NumberLock"},
    {kNumberLockModifier, "NumLockModifier", "NumberLockModifier"},
    {kScrollLock, "ScrollLock", "ScrollLock"},
    {kScrollLockModifier, "ScrollLockModifier", "ScrollLockModifier"},
    {kPrintScreen, "PrintScreen", "PrintScreen"},
    {kPause, "Pause", "Pause"},
    {kTilde, "~", "Tilde"},
    {kComma, ",", "Comma"},
    {kPeriod, ".", "Period"},
    {kSlash, "/", "Slash"},
    {kBackslash, "\\", "Backslash"},
    {kMinus, "-", "Minus"},
    {kPlus, "+", "Plus"},
    {kColon, ":", "Colon"},
    {kLeftBracket, "[", "LeftBracket"},
    {kRightBracket, "]", "RightBracket"},
    {kQuote, "'", "Quote"},
    {kLeftMouse, "LMB", "LeftMouse"},
    {kRightMouse, "RMB", "RightMouse"},
    {kMouse3, "Mouse3", "Mouse3"},
}};

namespace
{
// Case-sensitive, so the lowercase j never collides with the key name J; a button name reads
// j<controller>_<button>.
constexpr char kButtonPrefix[] = "j";
// Axis names read axis<controller>_<axis>, for example axis0_3.
constexpr char kAxisPrefix[] = "axis";
// How far an axis must move from its baseline, in its 0..1 range, to be captured.
constexpr float kAxisCaptureDistance = 0.1f;
// Far outside the 0..1 range, so an axis left at this value differs from any reading by more than
// kAxisCaptureDistance and is captured on the first poll.
constexpr float kNoAxisBaseline = -10000.0f;

// The keys a player can bind to the car: letters, digits, arrows and a few punctuation keys. Menu keys such
// as Escape and the function keys are left out so they keep working while a capture runs.
constexpr Key kCapturedKeys[] = {
    kA,           kB,
    kC,           kD,
    kE,           kF,
    kG,           kH,
    kI,           kJ,
    kK,           kL,
    kM,           kN,
    kO,           kP,
    kQ,           kR,
    kS,           kT,
    kU,           kV,
    kW,           kX,
    kY,           kZ,
    kKey1,        kKey2,
    kKey3,        kKey4,
    kKey5,        kKey6,
    kKey7,        kKey8,
    kKey9,        kKey0,
    kNumpad1,     kNumpad2,
    kNumpad3,     kNumpad4,
    kNumpad5,     kNumpad6,
    kNumpad7,     kNumpad8,
    kNumpad9,     kNumpad0,
    kLeftArrow,   kRightArrow,
    kUpArrow,     kDownArrow,
    kSpace,       kComma,
    kPeriod,      kSlash,
    kColon,       kQuote,
    kLeftBracket, kRightBracket,
};

// Linear scan; nullptr when the key has no row, which the public lookups turn into their fallback
// text or kNoKey.
KeyTableEntry const* FindRow(Key const& key)
{
    for (KeyTableEntry const& row : theKeyTable)
    {
        if (row.mKey == key)
        {
            return &row;
        }
    }
    return nullptr;
}

// Compares against full names only, so display labels such as NP0 or Esc match nothing.
KeyTableEntry const* FindRow(std::string const& fullName)
{
    for (KeyTableEntry const& row : theKeyTable)
    {
        if (fullName == row.mFullName)
        {
            return &row;
        }
    }
    return nullptr;
}

// compare stops at the text's end, so a text shorter than the word compares unequal and gives
// false rather than throwing.
bool StartsWith(std::string const& text, char const* word)
{
    return text.compare(0, std::strlen(word), word) == 0;
}

// Reads "<controller>_<index>" from the position on: one digit naming a controller below kMaximumControllers,
// an underscore, and one or two digits naming an index below indexLimit. Anything else, a sign, a third digit or
// trailing characters included, is refused rather than read as something the player did not write.
bool ReadDeviceAndIndex(std::string const& name, size_t position, int indexLimit, uint8& device, uint8& index)
{
    // Clamping the start keeps substr from throwing when the position lies past the end; the text
    // is then empty and refused below.
    const std::string text = name.substr(std::min(position, name.size()));
    const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    // A size of 3 or 4 allows exactly one controller digit, the underscore and one or two index
    // digits. For example, axis3_7 leaves 3_7, which passes. j10_1 leaves 10_1, which is refused
    // because its second character is not an underscore.
    if (text.size() < 3 || text.size() > 4 || !isDigit(text[0]) || text[1] != '_')
    {
        return false;
    }
    int value = 0;
    // At most two digits are read, so value stays at or below 99 before the limit check.
    for (size_t digit = 2; digit < text.size(); ++digit)
    {
        if (!isDigit(text[digit]))
        {
            return false;
        }
        value = value * 10 + (text[digit] - '0');
    }
    const int controller = text[0] - '0';
    // Example: j0_31 gives controller 0 and value 31, which is accepted against kMaximumButtons
    // 32; j0_32 and axis0_8 are refused here.
    if (controller >= kMaximumControllers || value >= indexLimit)
    {
        return false;
    }
    device = static_cast<uint8>(controller);
    index = static_cast<uint8>(value);
    return true;
}
} // namespace

std::string KeyDisplayName(Key const& key)
{
    KeyTableEntry const* row = FindRow(key);
    return row != nullptr ? row->mDisplayName : "---";
}

std::string KeyFullName(Key const& key)
{
    KeyTableEntry const* row = FindRow(key);
    return row != nullptr ? row->mFullName : "InvalidKey";
}

Key KeyFromName(std::string const& fullName)
{
    KeyTableEntry const* row = FindRow(fullName);
    return row != nullptr ? row->mKey : kNoKey;
}

MapleGrove::Game::InputAction ActionFromName(std::string const& bindingName, bool invertAxis)
{
    // Key names are tried before the controller prefixes, so a full name from the table always
    // yields a key binding; invertAxis has no effect on keys.
    if (KeyTableEntry const* row = FindRow(bindingName))
    {
        return MapleGrove::Game::InputAction(row->mKey);
    }

    MapleGrove::Game::InputAction action;
    uint8 device = 0;
    uint8 index = 0;
    // The two prefixes differ in their first character, so at most one of these branches can match
    // a name; only the axis branch uses invertAxis.
    if (StartsWith(bindingName, kAxisPrefix) &&
        ReadDeviceAndIndex(bindingName, std::strlen(kAxisPrefix), kMaximumAxes, device, index))
    {
        MapleGrove::Core::Debug::Log("Action from name: %s is dev %d with axis %d\n", bindingName.c_str(), device,
                                     index);
        action.AddAnalogBinding(device, index, invertAxis);
    }
    else if (StartsWith(bindingName, kButtonPrefix) &&
             ReadDeviceAndIndex(bindingName, std::strlen(kButtonPrefix), kMaximumButtons, device, index))
    {
        MapleGrove::Core::Debug::Log("Action from name: %s is dev %d with button %d\n", bindingName.c_str(), device,
                                     index);
        action.AddBinding(device, index);
    }
    else
    {
        // The settings file is the player's to edit: a name that stands for nothing leaves the control
        // unbound instead of stopping the game.
        MapleGrove::Core::Debug::Log("Action from name: \"%s\" names no key, controller button (j0_0 to j7_31) or "
                                     "controller axis (axis0_0 to axis7_7); the control is left unbound.\n",
                                     bindingName.c_str());
    }
    return action;
}

std::string FullNameToDisplayName(std::string const& bindingName)
{
    // Any name starting with either prefix comes back unchanged, without its digits being checked.
    if (StartsWith(bindingName, kButtonPrefix) || StartsWith(bindingName, kAxisPrefix))
    {
        return bindingName;
    }
    KeyTableEntry const* row = FindRow(bindingName);
    return row != nullptr ? row->mDisplayName : "---";
}

bool IsAnalogControl(std::string const& bindingName)
{
    return StartsWith(bindingName, kAxisPrefix);
}

std::string ButtonDisplayName(uint8 device, uint8 button)
{
    // Controller 0, button 5 gives j0_5, the form ReadDeviceAndIndex reads back.
    return kButtonPrefix + std::to_string(device) + "_" + std::to_string(button);
}

std::string AxisDisplayName(uint8 device, uint8 axis)
{
    return kAxisPrefix + std::to_string(device) + "_" + std::to_string(axis);
}

void AssignInterfaceControls(MapleGroveExpress::Interface::Unstable::Controller& controller)
{
    MapleGroveExpress::Interface::Unstable::InterfaceActions actions;
    // Menu navigation listens to controller 0 only; the button numbers 0 to 3, 10 and 11 are fixed
    // here rather than read from settings.
    constexpr uint8 kMenuController = 0;
    actions.mUpAction.AddBinding(kMenuController, 0);
    actions.mDownAction.AddBinding(kMenuController, 1);
    actions.mLeftAction.AddBinding(kMenuController, 2);
    actions.mRightAction.AddBinding(kMenuController, 3);
    actions.mActivateAction.AddBinding(kMenuController, 10);
    actions.mCancelAction.AddBinding(kMenuController, 11);
    // Keyboard bindings are added alongside the controller ones, so either device drives each
    // action; Activate gets both Enter keys.
    actions.mUpAction.AddBinding(kUpArrow);
    actions.mDownAction.AddBinding(kDownArrow);
    actions.mLeftAction.AddBinding(kLeftArrow);
    actions.mRightAction.AddBinding(kRightArrow);
    actions.mActivateAction.AddBinding(kEnter);
    actions.mActivateAction.AddBinding(kNumpadEnter);
    actions.mCancelAction.AddBinding(kEscape);
    controller.SetInterfaceActions(actions);
}

void ActionBinder::ResetAxisValues()
{
    // Every slot is first set to the no-baseline marker, so absent controllers, or axes past a
    // controller's count, stay marked and read as moved if they later report.
    for (auto& controller : mAxisBaselines)
    {
        for (float& baseline : controller)
        {
            baseline = kNoAxisBaseline;
        }
    }
    for (uint8 device = 0; device < kMaximumControllers; ++device)
    {
        const uint8 axisCount = theInputDeviceManager.GetAxisCount(device);
        // A count above kMaximumAxes raises an error, yet the loop below still stops at the eighth
        // axis, keeping indices inside the baseline array.
        MapleGrove::Core::Error::TriggerErrorIf(axisCount > kMaximumAxes, __FILE__, __LINE__,
                                                "KeyBinder is hardcoded to a maximum of 8 axes at present time.");
        for (uint8 axis = 0; axis < axisCount && axis < kMaximumAxes; ++axis)
        {
            // Baselines use the same positive range as PollForBinding, so both readings lie in
            // 0..1 and their difference can be compared.
            mAxisBaselines[device][axis] =
                theInputDeviceManager.GetAxisPercentage(device, axis, InputDeviceManager::kPositiveRange);
        }
    }
}

bool ActionBinder::PollForBinding()
{
    // Keys are checked before any controller, so a key held while a stick moves is the input
    // captured; keys outside kCapturedKeys are never captured.
    for (Key key : kCapturedKeys)
    {
        if (Input::IsKeyPressed(key))
        {
            // Only the captured field is set; the others keep the values the last failed poll
            // reset them to.
            mKey = key;
            return true;
        }
    }

    // Controllers are visited in order, and each one's buttons before its axes, so a moved axis on
    // controller 0 wins over a pressed button on controller 1.
    for (uint8 device = 0; device < kMaximumControllers; ++device)
    {
        const uint8 buttonCount = theInputDeviceManager.GetButtonCount(device);
        for (uint8 button = 0; button < buttonCount; ++button)
        {
            if (theInputDeviceManager.IsButtonPressed(device, button))
            {
                MapleGrove::Core::Debug::Log("You pressed a controller button: Device %d, Button %d\n", device, button);
                mDevice = device;
                mButton = button;
                return true;
            }
        }
        const uint8 axisCount = theInputDeviceManager.GetAxisCount(device);
        for (uint8 axis = 0; axis < axisCount && axis < kMaximumAxes; ++axis)
        {
            const float position =
                theInputDeviceManager.GetAxisPercentage(device, axis, InputDeviceManager::kPositiveRange);
            // Example: a baseline of 0.50 and a reading of 0.62 differ by 0.12, which is over 0.1,
            // so the axis is captured; a reading of 0.58 is not. A stick resting off centre is
            // compared against its own rest position.
            if (std::fabs(mAxisBaselines[device][axis] - position) > kAxisCaptureDistance)
            {
                mDevice = device;
                mAxis = axis;
                return true;
            }
        }
    }

    // When nothing is found, every field is reset, so a later GetBindingName reports InvalidKey
    // rather than an input from an earlier poll.
    mKey = kNoKey;
    mDevice = MapleGrove::System::Unstable::InvalidDeviceHandle();
    mButton = MapleGrove::System::Unstable::InvalidButton();
    mAxis = MapleGrove::System::Unstable::InvalidAxis();
    return false;
}

std::string ActionBinder::GetBindingName() const
{
    // The checks run key, then button, then axis; a valid device with neither a button nor an axis
    // falls through to InvalidKey.
    if (mKey != kNoKey)
    {
        return KeyFullName(mKey);
    }
    if (mDevice != MapleGrove::System::Unstable::InvalidDeviceHandle())
    {
        if (mButton != MapleGrove::System::Unstable::InvalidButton())
        {
            return ButtonDisplayName(mDevice, mButton);
        }
        if (mAxis != MapleGrove::System::Unstable::InvalidAxis())
        {
            return AxisDisplayName(mDevice, mAxis);
        }
    }
    return "InvalidKey";
}
} // namespace Core::KeyBinder
