/*
 * Checks GameTimer's millisecond arithmetic with the default 10 ms step. It covers counting down
 * and up in steps with saturation, the wrapping and clamping of sums and conversions, and ratios
 * between timers. The last test covers the shared static step length, which it changes and then
 * puts back to 10 for the other tests.
 */
#include "maple_grove/core/mg_game_timer.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Game::GameTimer;

namespace
{
TEST(GameTimerTest, CountdownSaturatesAtZero)
{
    // 25 ms in 10 ms steps goes to 15, then 5, then 0. DecrementStep returns true only once zero
    // is reached, and keeps returning true without going below it.
    GameTimer countdown(25);
    EXPECT_FALSE(countdown.DecrementStep());
    EXPECT_FALSE(countdown.DecrementStep());
    EXPECT_TRUE(countdown.DecrementStep());
    EXPECT_TRUE(countdown.IsZero());
    EXPECT_TRUE(countdown.DecrementStep());
    EXPECT_EQ(countdown.GetRemainingTime(), 0u);
}

TEST(GameTimerTest, CountUpLandsExactlyOnTheMaximum)
{
    // Counting up goes to 10, then 20, then stops at 25 instead of 30, returning true on reaching
    // the maximum.
    GameTimer elapsed;
    const GameTimer maximum(25);
    EXPECT_FALSE(elapsed.IncrementStep(maximum));
    EXPECT_EQ(elapsed.GetElapsedTime(), 10u);
    EXPECT_FALSE(elapsed.IncrementStep(maximum));
    EXPECT_EQ(elapsed.GetElapsedTime(), 20u);
    EXPECT_TRUE(elapsed.IncrementStep(maximum));
    EXPECT_EQ(elapsed.GetElapsedTime(), 25u);
}

TEST(GameTimerTest, MaximumBelowOneStepIsReportedAndReachedAtOnce)
{
    TestSupport::ErrorRecorder recorder;
    GameTimer elapsed;
    // A 5 ms maximum is under one 10 ms step, so it is reported and reached in a single call.
    EXPECT_TRUE(elapsed.IncrementStep(GameTimer(5)));
    EXPECT_EQ(elapsed.GetElapsedTime(), 5u);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "mgExternalError: maximumValue must be larger than MillisecondsPerStep.");
}

TEST(GameTimerTest, ArithmeticWrapsUpAndStopsDown)
{
    // Subtraction stops at 0, so 5 - 7 gives 0, but adding 1 to Infinity wraps round to 0; 100 -
    // 30 + 5 gives 75.
    EXPECT_EQ((GameTimer(5) - GameTimer(7)).GetElapsedTime(), 0u);
    EXPECT_EQ((GameTimer::Infinity() + GameTimer(1)).GetElapsedTime(), 0u);
    GameTimer timer(100);
    timer -= GameTimer(30);
    timer += GameTimer(5);
    EXPECT_EQ(timer.GetElapsedTime(), 75u);
}

TEST(GameTimerTest, ConversionsAndPercentages)
{
    // Seconds become milliseconds cut toward zero: 0.0129 s is 12.9 ms, giving 12.
    EXPECT_EQ(GameTimer::ToMilliseconds(0.0129f), 12u);
    // Out of range times stay inside it.
    EXPECT_EQ(GameTimer::ToMilliseconds(-0.5f), 0u);
    EXPECT_EQ(GameTimer::ToMilliseconds(std::nanf("")), 0u);
    EXPECT_EQ(GameTimer::ToMilliseconds(1e9f), GameTimer::Infinity().GetElapsedTime());
    // 4294967 s times 1000 is computed in float, where values of this size are 256 apart, so the
    // product rounds to 4294967040 and stays under the clamp.
    EXPECT_EQ(GameTimer::ToMilliseconds(4294967.0f), 4294967040u);
    EXPECT_FLOAT_EQ(GameTimer::ToSeconds(1500), 1.5f);
    // GetPercentageOf returns a ratio, not a percentage, and is not capped at 1: 700 of 350 gives
    // 2.
    EXPECT_FLOAT_EQ(GameTimer(175).GetPercentageOf(GameTimer(350)), 0.5f);
    EXPECT_FLOAT_EQ(GameTimer(700).GetPercentageOf(GameTimer(350)), 2.0f);
    EXPECT_FLOAT_EQ(GameTimer::GetSecondsPerStep(), 0.01f);

    TestSupport::ErrorRecorder recorder;
    GameTimer(1).GetPercentageOf(GameTimer::Zero());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "mgExternalError: Expected timeValue to be a non-zero time value.");
}

TEST(GameTimerTest, StepLengthIsSharedWithAudioAndNeverZero)
{
    TestSupport::ErrorRecorder recorder;
    GameTimer::SetMillisecondsPerStep(20);
    EXPECT_EQ(GameTimer::GetMillisecondsPerStep(), 20u);
    // Setting the step also writes the audio step value, so both always hold the same length.
    EXPECT_EQ(mgImplementation::mgiAudioMillisecondsPerStep, 20u);
    // Zero is refused with a report, and the previous 20 ms stays.
    GameTimer::SetMillisecondsPerStep(0);
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(GameTimer::GetMillisecondsPerStep(), 20u);
    // The step is static, so the 10 ms the other tests rely on is restored here.
    GameTimer::SetMillisecondsPerStep(10);
}
} // namespace
