// The key table, binding names both ways, and capturing the next input with keys fed into the shared keyboard
// state and a virtual game controller.

#include "core/key_binder.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "support/test_support.hpp"
#include "support/virtual_controller.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace MapleGrove::Application;
using namespace Core::KeyBinder;
using MapleGrove::System::Unstable::theInputDeviceManager;
using TestSupport::VirtualController;

// Counts every occurrence of start anywhere in text, not just at line starts. Each search resumes
// one character past the previous match, so overlapping matches also count. The callers pass a
// whole log line or a phrase that appears once per line.
int CountLines(std::string const& text, std::string const& start)
{
    int count = 0;
    for (size_t found = text.find(start); found != std::string::npos; found = text.find(start, found + 1))
    {
        ++count;
    }
    return count;
}

// The sets prove only that there are 110 distinct keys and 110 distinct full names. kNoKey is the
// exclusive upper bound for keys, so it never appears as a row's key.
TEST(KeyTableTest, EveryKeyHasExactlyOneRowAndNamesAreUnique)
{
    std::set<int> keys;
    std::set<std::string> fullNames;
    for (KeyTableEntry const& row : theKeyTable)
    {
        EXPECT_GE(row.mKey, 0);
        EXPECT_LT(row.mKey, kNoKey);
        keys.insert(row.mKey);
        fullNames.insert(row.mFullName);
        EXPECT_STRNE("", row.mDisplayName);
    }
    EXPECT_EQ(110u, keys.size());
    EXPECT_EQ(110u, fullNames.size());
}

// Fixed row numbers pin the table's order, so inserting or moving a row before row 109 shifts
// these indices and fails the test.
TEST(KeyTableTest, RowsKeepTheSettingsScreenOrder)
{
    struct Case
    {
        size_t row;
        Key key;
        const char* fullName;
    };
    const Case cases[] = {
        {0, kKey0, "0"},
        {10, kNumpad0, "Numpad0"},
        {24, kNumpadEnter, "NumpadEnter"},
        {26, kA, "A"},
        {52, kF1, "F1"},
        {63, kF12, "F12"},
        {64, kUpArrow, "UpArrow"},
        {88, kCapsLock, "CapsLock"},
        {89, kCapsLockModifier, "CapsLockModifier"},
        {90, kNumberLock, "NumberLock"},
        {93, kScrollLockModifier, "ScrollLockModifier"},
        {96, kTilde, "Tilde"},
        {109, kMouse3, "Mouse3"},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.key, theKeyTable[entry.row].mKey) << entry.row;
        EXPECT_STREQ(entry.fullName, theKeyTable[entry.row].mFullName) << entry.row;
    }
}

// For kNoKey and negative values, both name functions fall back to "InvalidKey" and "---".
TEST(KeyTableTest, NamesOfKeys)
{
    struct Case
    {
        Key key;
        const char* fullName;
        const char* displayName;
    };
    const Case cases[] = {
        {kUpArrow, "UpArrow", "Up"},
        {kEscape, "Escape", "Esc"},
        {kNumpadEnter, "NumpadEnter", "NPEnter"},
        {kNumberLockModifier, "NumberLockModifier", "NumLockModifier"},
        {kSlash, "Slash", "/"},
        {kBackslash, "Backslash", "\\"},
        {kQuote, "Quote", "'"},
        {kLeftMouse, "LeftMouse", "LMB"},
        {kNoKey, "InvalidKey", "---"},
        {static_cast<Key>(-1), "InvalidKey", "---"},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.fullName, KeyFullName(entry.key)) << entry.key;
        EXPECT_EQ(entry.displayName, KeyDisplayName(entry.key)) << entry.key;
        // Only real keys are round-tripped, because "InvalidKey" is not expected to map back to an
        // out-of-range value such as -1.
        if (entry.key != kNoKey && entry.key >= 0)
        {
            EXPECT_EQ(entry.key, KeyFromName(entry.fullName));
        }
    }
    // KeyFromName matches full names exactly and is case-sensitive. A wrong case, a display name
    // or an empty string all give kNoKey.
    EXPECT_EQ(kNoKey, KeyFromName("upArrow"));
    EXPECT_EQ(kNoKey, KeyFromName("Up"));
    EXPECT_EQ(kNoKey, KeyFromName(""));
}

// Table names map to their short display form. Names starting with "j" or "axis" pass through
// unchanged, even a bare "j". Anything else, including a display name like "Up", becomes "---".
TEST(BindingNameTest, DisplayNamesOfBindings)
{
    struct Case
    {
        const char* name;
        const char* display;
    };
    const Case cases[] = {
        {"NumpadEnter", "NPEnter"},
        {"LeftArrow", "Left"},
        {"j1_4", "j1_4"},
        {"axis2_0", "axis2_0"},
        {"j", "j"},
        {"Up", "---"},
        {"", "---"},
        {"xaxis0_1", "---"},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.display, FullNameToDisplayName(entry.name)) << entry.name;
    }
}

// IsAnalogControl only tests for a leading "axis", so a bare "axis" counts but "xaxis0_1" does
// not. The name builders write the device number, an underscore, then the button or axis number.
TEST(BindingNameTest, AnalogNamesStartWithAxis)
{
    EXPECT_TRUE(IsAnalogControl("axis"));
    EXPECT_TRUE(IsAnalogControl("axis0_3"));
    EXPECT_FALSE(IsAnalogControl("xaxis0_1"));
    EXPECT_FALSE(IsAnalogControl("j0_1"));
    EXPECT_FALSE(IsAnalogControl(""));
    EXPECT_EQ("j0_5", ButtonDisplayName(0, 5));
    EXPECT_EQ("j7_31", ButtonDisplayName(7, 31));
    EXPECT_EQ("axis0_3", AxisDisplayName(0, 3));
}

// Actions are checked by what they do: keys go into the keyboard state, buttons and axes are those of a
// virtual controller, and one simulate pass reads them.
class ActionFromNameTest : public ::testing::Test
{
protected:
    // Tests on a machine with its own controllers are skipped, since the names below assume the
    // virtual controller is device 0.
    void SetUp() override
    {
        if (VirtualController::HasRealControllers())
        {
            GTEST_SKIP() << "this machine has controllers of its own";
        }
        // The shared input state is cleared before the controller exists, so keys from an earlier
        // test cannot leak into this one.
        mgImplementation::ResetInputState();
        mController = std::make_unique<VirtualController>(8, 32);
        // Axis 3 rests at the negative end. The axis test then moves it to the positive end and
        // expects 1.0 straight and 0.0 inverted.
        mController->SetAxis(3, -32768);
        // ConnectWithDevices must find exactly the one virtual controller; otherwise device
        // numbers in the names would not match.
        ASSERT_EQ(1, theInputDeviceManager.ConnectWithDevices());
        theInputDeviceManager.PollInputDevices();
    }
    void TearDown() override
    {
        // The manager lets go of the devices before the controller is destroyed, and the input
        // state is cleared again for the next test.
        theInputDeviceManager.DisconnectFromDevices();
        mController.reset();
        mgImplementation::ResetInputState();
    }

    // Devices are read first so that the simulate pass evaluates actions against this frame's
    // controller state.
    static void Poll()
    {
        theInputDeviceManager.PollInputDevices();
        mgImplementation::SimulateInputActions(0.01f);
    }

    std::unique_ptr<VirtualController> mController;
};

TEST_F(ActionFromNameTest, KeyNameBindsThatKey)
{
    MapleGrove::Game::InputAction action = ActionFromName("UpArrow", true);
    EXPECT_TRUE(action.IsDigital());
    Poll();
    EXPECT_FALSE(action.IsDown());
    // A pressed key reaches the action only through the next simulate pass, which is why Poll
    // follows.
    mgImplementation::OnPressKey(kUpArrow);
    Poll();
    EXPECT_TRUE(action.IsDown());
}

TEST_F(ActionFromNameTest, AxisNameBindsThatAxisInvertedOnRequest)
{
    // Both calls are captured so the test can check that each one logs its parsed device and axis
    // once.
    testing::internal::CaptureStdout();
    MapleGrove::Game::InputAction straight = ActionFromName("axis0_3", false);
    MapleGrove::Game::InputAction inverted = ActionFromName("axis0_3", true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(2, CountLines(log, "Action from name: axis0_3 is dev 0 with axis 3\n")) << log;
    EXPECT_TRUE(straight.IsAnalog());
    EXPECT_TRUE(inverted.IsAnalog());

    // From the negative end (-32768) to 32767: the straight action reads 1.0 and the inverted one
    // 0.0.
    mController->SetAxis(3, 32767);
    Poll();
    EXPECT_FLOAT_EQ(1.0f, straight.GetAnalogValue());
    EXPECT_FLOAT_EQ(0.0f, inverted.GetAnalogValue());
}

// For buttons the invert flag is ignored. Pressing button 11 first shows that the action answers
// to button 12 alone.
TEST_F(ActionFromNameTest, ButtonNameBindsThatButtonWhateverTheInvertFlag)
{
    testing::internal::CaptureStdout();
    MapleGrove::Game::InputAction action = ActionFromName("j0_12", true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, CountLines(log, "Action from name: j0_12 is dev 0 with button 12\n")) << log;
    EXPECT_TRUE(action.IsDigital());

    mController->SetButton(11, true);
    Poll();
    EXPECT_FALSE(action.IsDown());
    mController->SetButton(12, true);
    Poll();
    EXPECT_TRUE(action.IsDown());
}

// Names from a hand-edited settings file: none may end the game, each leaves the control unbound and says so
// in one log line.
TEST_F(ActionFromNameTest, NamesThatStandForNothingLeaveTheControlUnbound)
{
    // The names cover wrong case, display names, missing numbers or underscores, axis 8, button
    // 32, devices 8 and 10, negative numbers, a number too long for any integer, and trailing
    // space or characters.
    const char* const names[] = {
        "upArrow", "Up",        "",         "axis",     "axis0_",
        "axis0_8", "axis8_0",   "axis0_-1", "axis-1_0", "axis0_3x",
        "axis03",  "axis0_03x", "j",        "j0_",      "j0_32",
        "j8_0",    "j10_5",     "j0_-1",    "j-1_0",    "j0_99999999999999999999",
        "j0_1 ",   "jx_1",      "xaxis0_1", "j0_١",
    };
    for (const char* name : names)
    {
        // ErrorRecorder must stay empty: a bad name is only logged, never raised as an error.
        TestSupport::ErrorRecorder errors;
        testing::internal::CaptureStdout();
        MapleGrove::Game::InputAction action = ActionFromName(name, false);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(errors.messages.empty()) << name;
        EXPECT_FALSE(action.IsAnalog()) << name;
        EXPECT_FALSE(action.IsDigital()) << name << " has a binding";
        // Each name writes exactly one "Action from name: " line, and that line says the control
        // is left unbound.
        EXPECT_EQ(1, CountLines(log, "Action from name: ")) << name << ": " << log;
        EXPECT_EQ(1, CountLines(log, "left unbound")) << name << ": " << log;
    }
}

// Device 7, button 31 and axis 7 are accepted. The limits rejected above (8 and 32) are therefore
// exclusive bounds.
TEST_F(ActionFromNameTest, LargestNumbersAreAccepted)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ActionFromName("j7_31", false).IsDigital());
    EXPECT_TRUE(ActionFromName("axis7_7", false).IsAnalog());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, CountLines(log, "left unbound")) << log;
}

// Capturing: each "frame" the test sets the inputs, polls, then ends the frame as the loop does.
class ActionBinderTest : public ActionFromNameTest
{
protected:
    // StartNewFrame is what ends a key's "pressed this frame" state while it stays held.
    static void EndFrame() { mgImplementation::StartNewFrame(); }
};

TEST_F(ActionBinderTest, CapturesAListedKeyPressedThisFrame)
{
    ActionBinder binder;
    // ResetAxisValues records the starting axis positions that later movement is measured from.
    binder.ResetAxisValues();
    EXPECT_FALSE(binder.PollForBinding());
    EXPECT_EQ("InvalidKey", binder.GetBindingName());
    EndFrame();

    mgImplementation::OnPressKey(kQuote);
    // Devices are polled before the binder, in the same order as the game loop.
    theInputDeviceManager.PollInputDevices();
    EXPECT_TRUE(binder.PollForBinding());
    EXPECT_EQ("Quote", binder.GetBindingName());
    EndFrame();

    // Held on, the key is no longer pressed: the next poll finds nothing and clears the record.
    EXPECT_FALSE(binder.PollForBinding());
    // A failed poll resets the record: the key to kNoKey and the device to 255.
    EXPECT_EQ(kNoKey, binder.mKey);
    EXPECT_EQ(255, binder.mDevice);
    EXPECT_EQ("InvalidKey", binder.GetBindingName());
}

TEST_F(ActionBinderTest, MenuKeysAreNeverCaptured)
{
    ActionBinder binder;
    binder.ResetAxisValues();
    // Each key gets its own frame, so every press is new. None is released, yet none is captured.
    for (Key key : {kF1, kEscape, kEnter, kTab, kLeftShift, kMinus, kLeftMouse})
    {
        mgImplementation::OnPressKey(key);
        EXPECT_FALSE(binder.PollForBinding()) << KeyFullName(key);
        EndFrame();
    }
}

TEST_F(ActionBinderTest, KeyWinsOverButtonAndButtonOverAxis)
{
    ActionBinder binder;
    binder.ResetAxisValues();
    mgImplementation::OnPressKey(kSpace);
    mController->SetButton(4, true);
    mController->SetAxis(0, 32767);
    theInputDeviceManager.PollInputDevices();
    EXPECT_TRUE(binder.PollForBinding());
    EXPECT_EQ("Space", binder.GetBindingName());
    EndFrame();

    // A fresh binder drops the Space capture, and ResetAxisValues re-reads axis 0 at its moved
    // position so the axis is no longer a movement.
    binder = ActionBinder();
    binder.ResetAxisValues();
    // Button 4 is released and polled, then pressed and polled again, so it shows up as a fresh
    // press. Space is released, so no key competes with it.
    mgImplementation::OnReleaseKey(kSpace);
    mController->SetButton(4, false);
    theInputDeviceManager.PollInputDevices();
    mController->SetButton(4, true);
    theInputDeviceManager.PollInputDevices();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(binder.PollForBinding());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ("j0_4", binder.GetBindingName());
    EXPECT_EQ("You pressed a controller button: Device 0, Button 4\n", log);
}

TEST_F(ActionBinderTest, AxisIsCapturedWhenMovedATenthFromWhereItStarted)
{
    // Axis 2 is set to 0 before ResetAxisValues, so 0 becomes its starting point. Axis 3, still
    // resting at -32768, must not count as movement either.
    mController->SetAxis(2, 0);
    theInputDeviceManager.PollInputDevices();
    ActionBinder binder;
    binder.ResetAxisValues();
    EXPECT_FALSE(binder.PollForBinding()) << "a stick resting off its end is not a movement";

    // The fractions are of the full span from -32768 to 32767, which is 65535 steps. A tenth of
    // that is about 6554 counts, between 6000 and 7000.
    mController->SetAxis(2, 6000); // 0.09 of the range
    theInputDeviceManager.PollInputDevices();
    EXPECT_FALSE(binder.PollForBinding());

    mController->SetAxis(2, 7000); // 0.107
    theInputDeviceManager.PollInputDevices();
    EXPECT_TRUE(binder.PollForBinding());
    EXPECT_EQ("axis0_2", binder.GetBindingName());
}

TEST_F(ActionBinderTest, ControllerPluggedInDuringTheCaptureIsTakenAtOnce)
{
    ActionBinder binder;
    binder.ResetAxisValues();
    EXPECT_FALSE(binder.PollForBinding());

    // This controller becomes device 1. The binder's earlier ResetAxisValues never saw it, yet its
    // axis 0 is captured on the very next poll.
    VirtualController late(2, 2);
    theInputDeviceManager.PollInputDevices();
    ASSERT_EQ(2, theInputDeviceManager.GetAxisCount(1));
    EXPECT_TRUE(binder.PollForBinding());
    EXPECT_EQ("axis1_0", binder.GetBindingName());
}
} // namespace

namespace
{
using MapleGroveExpress::Interface::Unstable::Controller;

TEST_F(ActionFromNameTest, InterfaceActionsAnswerToControllerZeroAndTheKeyboard)
{
    Controller controller;
    // AssignInterfaceControls binds six interface actions, each to one button on controller 0 and
    // to one or two keys.
    AssignInterfaceControls(controller);
    struct Case
    {
        // A pointer to a member lets one table drive the checks for all six actions.
        MapleGrove::Game::InputAction Controller::*action;
        int button;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {&Controller::mUpAction, 0, {kUpArrow}},
        {&Controller::mDownAction, 1, {kDownArrow}},
        {&Controller::mLeftAction, 2, {kLeftArrow}},
        {&Controller::mRightAction, 3, {kRightArrow}},
        {&Controller::mActivateAction, 10, {kEnter, kNumpadEnter}},
        {&Controller::mCancelAction, 11, {kEscape}},
    };
    for (const Case& entry : cases)
    {
        MapleGrove::Game::InputAction const& action = controller.*entry.action;
        Poll();
        EXPECT_FALSE(action.IsDown()) << entry.button;
        mController->SetButton(entry.button, true);
        Poll();
        EXPECT_TRUE(action.IsDown()) << "button " << entry.button;
        // The button is released before the key checks, so the first Poll in the key loop proves
        // the action falls back to up and the key alone must press it.
        mController->SetButton(entry.button, false);
        for (Key key : entry.keys)
        {
            Poll();
            EXPECT_FALSE(action.IsDown()) << KeyFullName(key);
            mgImplementation::OnPressKey(key);
            Poll();
            EXPECT_TRUE(action.IsDown()) << KeyFullName(key);
            // Releasing the key leaves the action up for the next key or case.
            mgImplementation::OnReleaseKey(key);
        }
    }

    // Nothing else moves them: a key and a button that belong to none of them.
    mgImplementation::OnPressKey(kSpace);
    // Space and button 5 are pressed together after all releases. None of the six actions may
    // report down.
    mController->SetButton(5, true);
    Poll();
    for (const Case& entry : cases)
    {
        EXPECT_FALSE((controller.*entry.action).IsDown()) << entry.button;
    }
}
} // namespace
