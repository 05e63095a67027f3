// Controllers through the input device manager, with SDL's virtual joysticks standing in for real devices.

#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "support/test_support.hpp"
#include "support/virtual_controller.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using MapleGrove::System::Unstable::InputDeviceManager;
using MapleGrove::System::Unstable::InvalidDeviceHandle;
using MapleGrove::System::Unstable::theInputDeviceManager;
using TestSupport::VirtualController;

// Every test drives the one shared theInputDeviceManager, so the fixture has to leave it with no
// devices connected for the next test.
class InputDeviceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A real controller would take device numbers before the virtual ones. The expected
        // numbers and counts below assume the virtual controllers start at device 0, so the test
        // is skipped instead.
        if (VirtualController::HasRealControllers())
        {
            GTEST_SKIP() << "this machine has controllers of its own";
        }
    }
    // Without this, devices connected by one test would still be numbered in the next, and later
    // tests would check the wrong counts.
    void TearDown() override { theInputDeviceManager.DisconnectFromDevices(); }
};

TEST_F(InputDeviceManagerTest, WithoutControllersEverythingReadsAtRest)
{
    // ConnectWithDevices returns the number of devices it took; here there are none.
    EXPECT_EQ(0, theInputDeviceManager.ConnectWithDevices());
    theInputDeviceManager.PollInputDevices();

    // Device 0 with nothing plugged in and the invalid handle must both read as buttons up and
    // axes at rest, with no device behind them.
    for (const unsigned char device : {static_cast<unsigned char>(0), InvalidDeviceHandle()})
    {
        EXPECT_EQ(0, theInputDeviceManager.GetButtonCount(device));
        EXPECT_EQ(0, theInputDeviceManager.GetAxisCount(device));
        EXPECT_FALSE(theInputDeviceManager.IsButtonDown(device, 0));
        EXPECT_FALSE(theInputDeviceManager.IsButtonPressed(device, 0));
        EXPECT_EQ(0, theInputDeviceManager.GetCurrentAxisValue(device, 0));
        EXPECT_FLOAT_EQ(0.0f, theInputDeviceManager.GetAxisPercentage(device, 0, InputDeviceManager::kPositiveRange));
        // At rest the stored axis value is 0, and the centred range reads it as (0 - 32768) /
        // 32767. That is slightly below -1, not 0.
        EXPECT_FLOAT_EQ(-32768.0f / 32767.0f,
                        theInputDeviceManager.GetAxisPercentage(device, 0, InputDeviceManager::kCenteredRange));
    }
}

TEST_F(InputDeviceManagerTest, AxesAreScaledToTheFullUnsignedRange)
{
    VirtualController controller(2, 4);
    // Asserted, because every later check reads device 0.
    ASSERT_EQ(1, theInputDeviceManager.ConnectWithDevices());
    EXPECT_EQ(4, theInputDeviceManager.GetButtonCount(0));
    EXPECT_EQ(2, theInputDeviceManager.GetAxisCount(0));

    struct Case
    {
        Sint16 sdlValue;
        int value;
        float positive;
        float centred;
    };
    // SDL's signed value is shifted up by 32768 into 0..65535. Positive range is value / 65535.
    // Centred range is (value - 32768) / 32767. For example, SDL 0 becomes 32768, which reads as
    // 0.50001 positive and 0 centred. The last row repeats the first to show the axis follows the
    // controller back down rather than keeping its maximum.
    const Case cases[] = {
        {-32768, 0, 0.0f, -32768.0f / 32767.0f},
        {0, 32768, 32768.0f / 65535.0f, 0.0f},
        {32767, 65535, 1.0f, 1.0f},
        {-32768, 0, 0.0f, -32768.0f / 32767.0f},
    };
    for (const Case& entry : cases)
    {
        controller.SetAxis(1, entry.sdlValue);
        // The axis value changes only when the manager polls, not when the controller moves.
        theInputDeviceManager.PollInputDevices();
        EXPECT_EQ(entry.value, theInputDeviceManager.GetCurrentAxisValue(0, 1)) << entry.sdlValue;
        EXPECT_FLOAT_EQ(entry.positive,
                        theInputDeviceManager.GetAxisPercentage(0, 1, InputDeviceManager::kPositiveRange));
        EXPECT_FLOAT_EQ(entry.centred,
                        theInputDeviceManager.GetAxisPercentage(0, 1, InputDeviceManager::kCenteredRange));
    }
}

TEST_F(InputDeviceManagerTest, ButtonsArePressedAndReleasedOnce)
{
    VirtualController controller(0, 4);
    theInputDeviceManager.ConnectWithDevices();

    controller.SetButton(2, true);
    // The poll that first sees the button down reports it as both down and pressed. Other buttons
    // stay up.
    theInputDeviceManager.PollInputDevices();
    EXPECT_TRUE(theInputDeviceManager.IsButtonDown(0, 2));
    EXPECT_TRUE(theInputDeviceManager.IsButtonPressed(0, 2));
    EXPECT_FALSE(theInputDeviceManager.IsButtonDown(0, 1));

    // A second poll with no change keeps the button down but clears pressed, so pressed lasts
    // exactly one poll.
    theInputDeviceManager.PollInputDevices();
    EXPECT_TRUE(theInputDeviceManager.IsButtonDown(0, 2));
    EXPECT_FALSE(theInputDeviceManager.IsButtonPressed(0, 2));

    controller.SetButton(2, false);
    theInputDeviceManager.PollInputDevices();
    // Released works the same way: true on the poll that sees the button go up, false on the next.
    EXPECT_TRUE(theInputDeviceManager.IsButtonReleased(0, 2));
    theInputDeviceManager.PollInputDevices();
    EXPECT_FALSE(theInputDeviceManager.IsButtonReleased(0, 2));
}

TEST_F(InputDeviceManagerTest, ButtonHeldWhileConnectingIsDownButNotPressed)
{
    VirtualController controller(0, 2);
    controller.SetButton(0, true);
    // Connecting reads the controller's current state, so a held button is already down before any
    // poll.
    theInputDeviceManager.ConnectWithDevices();

    EXPECT_TRUE(theInputDeviceManager.IsButtonDown(0, 0));
    theInputDeviceManager.PollInputDevices();
    EXPECT_TRUE(theInputDeviceManager.IsButtonDown(0, 0));
    // A button that was down from the start never changes state, so no poll reports it as pressed.
    EXPECT_FALSE(theInputDeviceManager.IsButtonPressed(0, 0));
}

TEST_F(InputDeviceManagerTest, AtMostEightDevicesOfThirtyTwoButtonsAndEightAxes)
{
    std::vector<std::unique_ptr<VirtualController>> controllers;
    for (int index = 0; index < 10; ++index)
    {
        // There are ten controllers. The first has 10 axes and 40 buttons, more than the manager
        // records. The rest have one of each.
        controllers.push_back(std::make_unique<VirtualController>(index == 0 ? 10 : 1, index == 0 ? 40 : 1));
    }
    // Only the first eight controllers are taken. The first one's counts are cut to 32 buttons and
    // 8 axes.
    ASSERT_EQ(8, theInputDeviceManager.ConnectWithDevices());
    EXPECT_EQ(32, theInputDeviceManager.GetButtonCount(0));
    EXPECT_EQ(8, theInputDeviceManager.GetAxisCount(0));
    EXPECT_EQ(1, theInputDeviceManager.GetButtonCount(7));
    // Device 8 was never connected, so it reads as empty.
    EXPECT_EQ(0, theInputDeviceManager.GetButtonCount(8));

    // Numbers beyond the record (from a hand-edited binding, say) read as released and at rest.
    controllers[0]->SetButton(35, true);
    theInputDeviceManager.PollInputDevices();
    // Button 35 is down on the controller but lies past the 32 recorded buttons. It reads as up,
    // the same as button 200.
    EXPECT_FALSE(theInputDeviceManager.IsButtonDown(0, 35));
    EXPECT_FALSE(theInputDeviceManager.IsButtonDown(0, 200));
    // Axis 9 lies past the 8 recorded axes, so it reads 0.
    EXPECT_EQ(0, theInputDeviceManager.GetCurrentAxisValue(0, 9));
}

TEST_F(InputDeviceManagerTest, UnpluggedControllerReleasesItsButtonsAndKeepsItsNumber)
{
    auto first = std::make_unique<VirtualController>(1, 2);
    VirtualController second(1, 3);
    ASSERT_EQ(2, theInputDeviceManager.ConnectWithDevices());
    first->SetButton(1, true);
    second.SetButton(0, true);
    theInputDeviceManager.PollInputDevices();
    ASSERT_TRUE(theInputDeviceManager.IsButtonDown(0, 1));

    first->Unplug();
    theInputDeviceManager.PollInputDevices();
    // After the unplug, the next poll reports the button that was held as released.
    EXPECT_TRUE(theInputDeviceManager.IsButtonReleased(0, 1));
    // Numbers are not compacted: the second controller stays device 1 after device 0 is gone.
    EXPECT_TRUE(theInputDeviceManager.IsButtonDown(1, 0)) << "the other controller keeps its number";

    // A controller plugged in later takes the free number.
    VirtualController third(1, 5);
    // A controller plugged in later is picked up by a poll, with no new ConnectWithDevices call.
    // It fills the free number 0.
    theInputDeviceManager.PollInputDevices();
    EXPECT_EQ(5, theInputDeviceManager.GetButtonCount(0));
    EXPECT_EQ(3, theInputDeviceManager.GetButtonCount(1));
    third.SetButton(4, true);
    theInputDeviceManager.PollInputDevices();
    // The new controller's buttons report pressed on the poll after they go down, like any other
    // device.
    EXPECT_TRUE(theInputDeviceManager.IsButtonPressed(0, 4));
}

TEST_F(InputDeviceManagerTest, ReconnectingNumbersFromZeroAgain)
{
    VirtualController first(1, 1);
    ASSERT_EQ(1, theInputDeviceManager.ConnectWithDevices());
    theInputDeviceManager.DisconnectFromDevices();
    // Disconnecting empties every slot.
    EXPECT_EQ(0, theInputDeviceManager.GetButtonCount(0));

    VirtualController second(1, 6);
    // Connecting again numbers the devices in order from 0, so the first controller gets 0 again
    // and the second gets 1.
    ASSERT_EQ(2, theInputDeviceManager.ConnectWithDevices());
    EXPECT_EQ(1, theInputDeviceManager.GetButtonCount(0));
    EXPECT_EQ(6, theInputDeviceManager.GetButtonCount(1));
}

TEST_F(InputDeviceManagerTest, UnknownPercentageRangeIsReported)
{
    TestSupport::ErrorRecorder errors;
    // The value 2 lies outside the PercentageRange values this file uses.
    const float value =
        theInputDeviceManager.GetAxisPercentage(0, 0, static_cast<InputDeviceManager::PercentageRange>(2));
    // An unknown range reads as 0 and logs exactly one external error.
    EXPECT_FLOAT_EQ(0.0f, value);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Invalid value for parameter range.", errors.messages[0]);
}
} // namespace
