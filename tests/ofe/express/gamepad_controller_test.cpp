// The engine's game pad: the axis-half converters with their dead zone and key ramp, stick axes built from keys
// with a ramp per action, triggers, button edges, and the pad's range checks.

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "ofe/express/ofe_gamepad_controller.hpp"
#include "ofe/implementation/ofe_combined_axis_signal_converter.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Game::InputAction;
using ofeImplementation::CombinedAxisSignalConverter;
using OrchidForge::Express::GamepadController;
using OrchidForge::Express::GamepadControllerInterface;
namespace Key = MapleGrove::Application;

namespace
{
TEST(CombinedAxisSignalConverterTest, OneAnalogAxisGivesAStickValueWithADeadZoneAroundTheCentre)
{
    // The negative half maps raw 0 to 1 and raw 0.49 to 0; the positive half maps raw 0.51 to 0
    // and raw 1 to 1; between 0.49 and 0.51 both give 0, the dead zone around the centre.
    CombinedAxisSignalConverter negative(0.49f, 0.0f);
    CombinedAxisSignalConverter positive(0.51f, 1.0f);
    const struct
    {
        float raw;
        float stick;
    } cases[] = {{0.0f, -1.0f},  {0.245f, -0.5f}, {0.49f, 0.0f}, {0.495f, 0.0f}, {0.5f, 0.0f},
                 {0.505f, 0.0f}, {0.755f, 0.5f},  {1.0f, 1.0f},  {-0.2f, -1.0f}, {1.3f, 1.0f}};
    // Example: raw 0.755 gives the positive half (0.755 - 0.51) / 0.49 = 0.5 and the negative half
    // 0, so the stick reads 0.5; raw values below 0 or above 1 clamp to -1 and 1.
    for (auto const& testCase : cases)
    {
        // As the controller combines the halves: (1 - negative) + positive - 1.
        const float stick = (1.0f - negative.AnalogToAnalogConverter(testCase.raw, 0.01f)) +
                            positive.AnalogToAnalogConverter(testCase.raw, 0.01f) - 1.0f;
        EXPECT_NEAR(testCase.stick, stick, 0.0001f) << "raw " << testCase.raw;
    }
    // The digital reading switches on at the positive half's threshold 0.51 and stays off at the
    // centre 0.5.
    EXPECT_TRUE(positive.AnalogToDigitalConverter(0.51f, 0.0f));
    EXPECT_FALSE(positive.AnalogToDigitalConverter(0.5f, 0.0f));
    // Inverting reads the value from the other end of the range: 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(0.25f, positive.InvertAnalogValue(0.75f));
}

TEST(CombinedAxisSignalConverterTest, AKeyRampsToFullDeflectionInHalfASecondAndBack)
{
    CombinedAxisSignalConverter converter(0.51f, 1.0f);
    std::vector<float> ramp;
    for (bool down : {true, true, true, true, true, true, false, false})
    {
        // Each 0.1 s step moves the value by 0.2, so a held key reaches 1 after five steps, stays
        // there, and falls back by 0.2 per step once released.
        ramp.push_back(converter.DigitalToAnalogConverter(down, 0.1f));
    }
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f};
    for (size_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_NEAR(expected[index], ramp[index], 0.0001f) << index;
    }
}

class GamepadControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
    }
    // Teardown clears the key state so later tests in the process see no held keys.
    void TearDown() override { mgImplementation::ResetInputState(); }

    // One frame as the loop runs it: the actions' update pass, then the pad.
    void Frame(GamepadController& pad, float seconds = 0.1f)
    {
        mgImplementation::UpdateInputActions(seconds);
        pad.Update(seconds);
        // The new frame begins only after the pad has read the actions, so presses made before the
        // next Frame belong to that frame.
        mgImplementation::StartNewFrame();
    }
};

TEST_F(GamepadControllerTest, EachHeldKeyMovesItsOwnAxisAtItsOwnRate)
{
    GamepadController pad;
    pad.SetAxisAction(0, InputAction(Key::kA), InputAction(Key::kD));
    pad.SetAxisAction(1, InputAction(Key::kS), InputAction(Key::kW));
    Frame(pad);
    // A dead zone of -1 passes every value, so the test reads the ramped axis as it is.
    EXPECT_FLOAT_EQ(0.0f, pad.GetAxisValue(0, -1.0f)) << "nothing bound is held";

    mgImplementation::OnPressKey(Key::kD);
    Frame(pad);
    Frame(pad);
    // Two frames of D at 0.2 each give 0.4.
    EXPECT_NEAR(0.4f, pad.GetAxisValue(0, -1.0f), 0.0001f);
    mgImplementation::OnPressKey(Key::kW);
    Frame(pad);
    EXPECT_NEAR(0.6f, pad.GetAxisValue(0, -1.0f), 0.0001f);
    EXPECT_NEAR(0.2f, pad.GetAxisValue(1, -1.0f), 0.0001f) << "W starts its own ramp from rest";
    mgImplementation::OnPressKey(Key::kA);
    Frame(pad);
    // Axis 0 is the positive action's ramp minus the negative one's: D at 0.8, A just started at
    // 0.2.
    EXPECT_NEAR(0.8f - 0.2f, pad.GetAxisValue(0, -1.0f), 0.0001f) << "A and D each ramp on their own";
    EXPECT_NEAR(0.4f, pad.GetAxisValue(1, -1.0f), 0.0001f);
    mgImplementation::OnReleaseKey(Key::kD);
    Frame(pad);
    // After D's release its ramp falls to 0.6 while A rises to 0.4.
    EXPECT_NEAR(0.6f - 0.4f, pad.GetAxisValue(0, -1.0f), 0.0001f);
}

TEST_F(GamepadControllerTest, TriggersReadTheirActionAloneAndTakeNoPairOfActions)
{
    GamepadController pad;
    pad.SetAxisAction(4, InputAction(Key::kShift));
    {
        TestSupport::ErrorRecorder errors;
        // A trigger takes a single action; given a pair it reports one error and, as the reads
        // below show, stays unbound.
        pad.SetAxisAction(5, InputAction(Key::kSpace), InputAction(Key::kEnter));
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_EQ("ofexExternalError: Expected Left/Right Trigger axis to have a single action; non-combined axis.",
                  errors.messages[0]);
    }
    mgImplementation::OnPressKey(Key::kShift);
    mgImplementation::OnPressKey(Key::kSpace);
    Frame(pad);
    EXPECT_FLOAT_EQ(1.0f, pad.GetAxisValue(4, -1.0f)) << "the action's own converter: down is 1 at once";
    EXPECT_FLOAT_EQ(0.0f, pad.GetAxisValue(5, -1.0f)) << "left unbound";
}

TEST_F(GamepadControllerTest, ButtonsArePressedAndReleasedForExactlyOneUpdate)
{
    GamepadController pad;
    pad.SetButtonAction(7, InputAction(Key::kR));
    EXPECT_FALSE(pad.IsButtonPressed(7));
    EXPECT_FALSE(pad.IsButtonReleased(7));
    mgImplementation::OnPressKey(Key::kR);
    Frame(pad);
    EXPECT_TRUE(pad.IsButtonDown(7));
    // Pressed holds only in the update the key went down, while down stays true as long as it is
    // held.
    EXPECT_TRUE(pad.IsButtonPressed(7));
    Frame(pad);
    EXPECT_TRUE(pad.IsButtonDown(7));
    EXPECT_FALSE(pad.IsButtonPressed(7));
    mgImplementation::OnReleaseKey(Key::kR);
    Frame(pad);
    // Released likewise holds for just the one update after the key went up.
    EXPECT_TRUE(pad.IsButtonReleased(7));
    Frame(pad);
    EXPECT_FALSE(pad.IsButtonReleased(7));
}

// An empty OnUpdateController keeps exactly the values the test writes.
class SetByHand : public GamepadControllerInterface
{
protected:
    void OnUpdateController(float) override {}
};

TEST(GamepadControllerInterfaceTest, TheDeadZonePassesItsOwnMagnitudeAndIndicesAreChecked)
{
    SetByHand pad;
    const struct
    {
        float value;
        float read;
    } cases[] = {{0.2f, 0.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0.9f, 0.9f}};
    // With a dead zone of 0.25, a magnitude of 0.2 reads as 0 on either side, while 0.25 and 0.9
    // read back unchanged: values past the dead zone are not rescaled.
    for (auto const& testCase : cases)
    {
        pad.SetAxisValue(2, testCase.value);
        EXPECT_FLOAT_EQ(testCase.read, pad.GetAxisValue(2, 0.25f)) << testCase.value;
    }

    TestSupport::ErrorRecorder errors;
    // Axis index 6 is out of range: setting it and reading it each log one error, and the read
    // gives 0.
    pad.SetAxisValue(6, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, pad.GetAxisValue(6, 0.0f));
    // Button index 8 is refused by all four calls, each logging one error, and every query answers
    // false.
    pad.SetButtonDown(8, true);
    EXPECT_FALSE(pad.IsButtonDown(8));
    EXPECT_FALSE(pad.IsButtonPressed(8));
    EXPECT_FALSE(pad.IsButtonReleased(8));
    const std::vector<std::string> expected = {"ofexExternalError: Expected axis to be within range.",
                                               "ofexExternalError: Expected axis to be within range.",
                                               "ofexExternalError: Expected button to be within range.",
                                               "ofexExternalError: Expected button to be within range.",
                                               "ofexExternalError: Expected button to be within range.",
                                               "ofexExternalError: Expected button to be within range."};
    EXPECT_EQ(expected, errors.messages);
}
} // namespace
