// Input actions over keys, controller buttons and controller axes, polled as the frame loop polls them.

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"
#include "support/virtual_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace MapleGrove::Application;
using MapleGrove::Game::InputAction;
using MapleGrove::Game::InputSignalConverterInterface;
using MapleGrove::System::Unstable::theInputDeviceManager;
using TestSupport::VirtualController;

constexpr float kStep = 0.01f;

// The SDL value at which the framework reads the given 0..65535 axis value.
Sint16 AxisAt(int framework)
{
    return static_cast<Sint16>(framework - 32768);
}

class InputActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (VirtualController::HasRealControllers())
        {
            GTEST_SKIP() << "this machine has controllers of its own, which would take device 0";
        }
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
    }
    void TearDown() override { theInputDeviceManager.DisconnectFromDevices(); }

    // The end of a frame as the loop runs it: controllers polled before the frame, input state rolled after.
    void PollControllers() { theInputDeviceManager.PollInputDevices(); }
    void EndFrame() { mgImplementation::StartNewFrame(); }
};

TEST_F(InputActionTest, KeyPressedBetweenTicksIsPressedInTheFirstStepAndOnceInTheUpdate)
{
    InputAction accelerate(kUpArrow);
    mgImplementation::OnPressKey(kUpArrow);

    // A frame with two steps.
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_TRUE(accelerate.IsPressed());
    EXPECT_TRUE(accelerate.IsDown());
    EXPECT_FLOAT_EQ(1.0f, accelerate.GetAnalogValue());
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_FALSE(accelerate.IsPressed());
    EXPECT_TRUE(accelerate.IsDown());
    mgImplementation::UpdateInputActions(0.02f);
    EXPECT_TRUE(accelerate.IsPressed());
    EndFrame();

    // The next frame: held, pressed in neither pass.
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_FALSE(accelerate.IsPressed());
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(accelerate.IsPressed());
    EXPECT_TRUE(accelerate.IsDown());

    mgImplementation::OnReleaseKey(kUpArrow);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(accelerate.IsReleased());
    EXPECT_FLOAT_EQ(0.0f, accelerate.GetAnalogValue());
}

TEST_F(InputActionTest, KeyTappedBetweenTwoPollsIsPressedAtTheFirstPollAfterAndReleasedAtTheNext)
{
    InputAction select(kEnter);
    mgImplementation::OnPressKey(kEnter);
    mgImplementation::OnReleaseKey(kEnter);

    // Each pass sees the tap as down at its first poll after it and as released at the next: in a frame of two
    // steps, pressed in the first and released in the second; in the update pass, pressed in this frame.
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_TRUE(select.IsPressed());
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_TRUE(select.IsReleased());
    mgImplementation::UpdateInputActions(0.02f);
    EXPECT_TRUE(select.IsPressed());
    EXPECT_FLOAT_EQ(1.0f, select.GetAnalogValue());
    EndFrame();
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(select.IsReleased());
    EXPECT_FLOAT_EQ(0.0f, select.GetAnalogValue());

    // A tap in a frame without a step reaches the simulate pass at its next step.
    mgImplementation::OnPressKey(kEnter);
    mgImplementation::OnReleaseKey(kEnter);
    mgImplementation::UpdateInputActions(kStep);
    EndFrame();
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_TRUE(select.IsPressed());

    // A press from before the binding existed is not the new binding's.
    InputAction late;
    late.AddBinding(kEnter);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(late.IsDown());
}

TEST_F(InputActionTest, SettlingForgetsWhatCameBeforeInBothPasses)
{
    InputAction back(kEscape);
    // A tap between two frames: the update pass has seen its press, and would see its release at the next poll.
    mgImplementation::OnPressKey(kEscape);
    mgImplementation::OnReleaseKey(kEscape);
    mgImplementation::SimulateInputActions(kStep);
    mgImplementation::UpdateInputActions(kStep);
    ASSERT_TRUE(back.IsPressed());
    EndFrame();
    mgImplementation::SettleInputActions();
    for (int poll = 0; poll < 2; ++poll)
    {
        mgImplementation::SimulateInputActions(kStep);
        EXPECT_FALSE(back.IsPressed() || back.IsReleased() || back.IsDown()) << "simulate, poll " << poll;
        mgImplementation::UpdateInputActions(kStep);
        EXPECT_FALSE(back.IsPressed() || back.IsReleased() || back.IsDown()) << "update, poll " << poll;
        EndFrame();
    }

    // A key held through it stays down, its release is the old scene's, and the next press counts again.
    mgImplementation::OnPressKey(kEscape);
    mgImplementation::UpdateInputActions(kStep);
    mgImplementation::SettleInputActions();
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(back.IsDown());
    EXPECT_FALSE(back.IsPressed());
    mgImplementation::OnReleaseKey(kEscape);
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_FALSE(back.IsReleased()) << "simulate";
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(back.IsReleased()) << "update";
    EXPECT_FALSE(back.IsDown());
    mgImplementation::OnPressKey(kEscape);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(back.IsPressed());
    mgImplementation::OnReleaseKey(kEscape);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(back.IsReleased());
}

TEST_F(InputActionTest, AFrameWithoutStepsLeavesTheSimulateHistoryAlone)
{
    InputAction jump(kSpace);
    mgImplementation::OnPressKey(kSpace);
    mgImplementation::SimulateInputActions(kStep);
    mgImplementation::UpdateInputActions(kStep);
    EndFrame();

    // No step this frame, then a step in the next: the press has still not been seen twice by the steps.
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(jump.IsPressed());
    mgImplementation::SimulateInputActions(kStep);
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_TRUE(jump.IsDown());
}

TEST_F(InputActionTest, AnyHeldKeyOrButtonMakesTheActionDown)
{
    VirtualController controller(1, 4);
    theInputDeviceManager.ConnectWithDevices();
    InputAction brake;
    brake.AddBinding(kS);
    brake.AddBinding(0, 3);
    brake.AddAnalogBinding(0, 0, false);

    controller.SetButton(3, true);
    PollControllers();
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(brake.IsPressed());
    EXPECT_TRUE(brake.IsDigital());

    // The axis moves last and low: it becomes active, yet the held button keeps the action down.
    controller.SetAxis(0, AxisAt(6553));
    PollControllers();
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(brake.IsAnalog());
    EXPECT_TRUE(brake.IsDown());
    EXPECT_NEAR(0.1f, brake.GetAnalogValue(), 1e-4f);
}

TEST_F(InputActionTest, AxesThroughTheDefaultConverter)
{
    VirtualController controller(1, 0);
    theInputDeviceManager.ConnectWithDevices();
    InputAction straight;
    straight.AddAnalogBinding(0, 0, false);
    InputAction inverted;
    inverted.AddAnalogBinding(0, 0, true);

    struct Case
    {
        int axis;
        bool down;
        float value;
        bool invertedDown;
        float invertedValue;
    };
    const Case cases[] = {
        {39321, true, 0.6f, false, 0.4f},
        {13107, false, 0.2f, true, 0.8f},
        {32767, false, 32767.0f / 65535.0f, true, 32768.0f / 65535.0f},
        {32768, true, 32768.0f / 65535.0f, false, 32767.0f / 65535.0f},
    };
    for (const Case& entry : cases)
    {
        controller.SetAxis(0, AxisAt(entry.axis));
        PollControllers();
        mgImplementation::SimulateInputActions(kStep);
        EXPECT_EQ(entry.down, straight.IsDown()) << entry.axis;
        EXPECT_NEAR(entry.value, straight.GetAnalogValue(), 1e-6f) << entry.axis;
        EXPECT_EQ(entry.invertedDown, inverted.IsDown()) << entry.axis;
        EXPECT_NEAR(entry.invertedValue, inverted.GetAnalogValue(), 1e-6f) << entry.axis;
    }
}

// A pedal that only starts past a dead zone and then grows with the square of the travel.
class PedalConverter : public InputSignalConverterInterface
{
public:
    float DigitalToAnalogConverter(bool isDown, float) override { return isDown ? 1.0f : 0.0f; }
    bool AnalogToDigitalConverter(float value, float) override { return value > 0.1f; }
    float AnalogToAnalogConverter(float value, float deltaTime) override
    {
        lastDeltaTime = deltaTime;
        return value < 0.1f ? 0.0f : value * value;
    }
    float lastDeltaTime = 0.0f;
};

TEST_F(InputActionTest, BoundAxisGivesItsShapedValueInEachPass)
{
    VirtualController controller(2, 0);
    theInputDeviceManager.ConnectWithDevices();
    PedalConverter pedal;
    InputAction throttle;
    throttle.AddAnalogBinding(0, 1, false);
    throttle.SetInputSignalConverter(&pedal);

    controller.SetAxis(1, AxisAt(32768));
    PollControllers();
    mgImplementation::SimulateInputActions(kStep);
    const float half = 32768.0f / 65535.0f;
    EXPECT_NEAR(half * half, throttle.GetAnalogValue(), 1e-6f);
    EXPECT_TRUE(throttle.IsPressed());
    EXPECT_FLOAT_EQ(kStep, pedal.lastDeltaTime);

    mgImplementation::UpdateInputActions(0.016f);
    EXPECT_NEAR(half * half, throttle.GetAnalogValue(), 1e-6f);
    EXPECT_FLOAT_EQ(0.016f, pedal.lastDeltaTime);

    // Back to the default converter.
    throttle.SetInputSignalConverter(nullptr);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_NEAR(half, throttle.GetAnalogValue(), 1e-6f);
}

TEST_F(InputActionTest, RemovingTheActiveBindingMakesTheFirstActive)
{
    InputAction action;
    action.AddBinding(kA);
    action.AddBinding(kB);
    action.AddBinding(kC);
    mgImplementation::OnPressKey(kB);
    mgImplementation::UpdateInputActions(kStep);

    action.RemoveBinding(kB);
    mgImplementation::OnPressKey(kA);
    mgImplementation::OnReleaseKey(kB);
    // Bindings are now A, C with A active: A down gives 1.
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_TRUE(action.IsDown());
    EXPECT_FLOAT_EQ(1.0f, action.GetAnalogValue());
    mgImplementation::OnReleaseKey(kA);
}

TEST_F(InputActionTest, ActiveBindingMovedByARemovalStaysActive)
{
    VirtualController controller(1, 0);
    theInputDeviceManager.ConnectWithDevices();
    InputAction steer;
    steer.AddBinding(kLeftArrow);
    steer.AddAnalogBinding(0, 0, false);
    controller.SetAxis(0, AxisAt(52428));
    PollControllers();
    mgImplementation::UpdateInputActions(kStep);
    ASSERT_TRUE(steer.IsAnalog());

    // The axis moves into the key's place and keeps delivering its value.
    steer.RemoveBinding(kLeftArrow);
    EXPECT_TRUE(steer.IsAnalog());
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_NEAR(0.8f, steer.GetAnalogValue(), 1e-6f);
    EXPECT_TRUE(steer.IsDown());
}

// The last binding moves into each freed place; when it matches too it must go as well.
TEST_F(InputActionTest, RemovalTakesEveryOccurrence)
{
    struct Case
    {
        const char* name;
        std::vector<Key> bound;
        Key removed;
        Key left;
    };
    const Case cases[] = {
        {"A, B, A", {kA, kB, kA}, kA, kB},
        {"A, A, B, A", {kA, kA, kB, kA}, kA, kB},
        {"B, A, A", {kB, kA, kA}, kA, kB},
    };
    for (const Case& item : cases)
    {
        InputAction action;
        for (const Key key : item.bound)
        {
            action.AddBinding(key);
        }
        action.RemoveBinding(item.removed);
        mgImplementation::OnPressKey(item.removed);
        mgImplementation::UpdateInputActions(kStep);
        EXPECT_FALSE(action.IsDown()) << item.name;
        mgImplementation::OnReleaseKey(item.removed);

        mgImplementation::OnPressKey(item.left);
        mgImplementation::UpdateInputActions(kStep);
        EXPECT_TRUE(action.IsDown()) << item.name;
        EXPECT_TRUE(action.IsDigital()) << item.name;
        mgImplementation::OnReleaseKey(item.left);
        mgImplementation::UpdateInputActions(kStep);
    }

    InputAction buttons;
    buttons.AddBinding(0, 1);
    buttons.AddBinding(0, 2);
    buttons.AddBinding(0, 1);
    buttons.RemoveBinding(0, 1);
    buttons.RemoveBinding(0, 2);
    EXPECT_FALSE(buttons.IsDigital());
    EXPECT_FALSE(buttons.IsAnalog());
}

TEST_F(InputActionTest, ClearBindingsLeavesNothingBound)
{
    InputAction action;
    action.AddBinding(kA);
    action.ClearBindings();
    EXPECT_FALSE(action.IsDigital());
    EXPECT_FALSE(action.IsAnalog());
    mgImplementation::OnPressKey(kA);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(action.IsDown());
    mgImplementation::OnReleaseKey(kA);
}

TEST_F(InputActionTest, ACopyIsPolledOnItsOwn)
{
    InputAction original(kD);
    mgImplementation::OnPressKey(kD);
    mgImplementation::UpdateInputActions(kStep);

    InputAction copy(original);
    EXPECT_TRUE(copy.IsPressed());
    copy.AddBinding(kE);
    mgImplementation::OnReleaseKey(kD);
    mgImplementation::OnPressKey(kE);
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(original.IsDown());
    EXPECT_TRUE(copy.IsDown());

    InputAction assigned;
    assigned = original;
    mgImplementation::UpdateInputActions(kStep);
    EXPECT_FALSE(assigned.IsDown());
    mgImplementation::OnReleaseKey(kE);
}
} // namespace
