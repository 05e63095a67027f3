// The random-number functions: their ranges, repeatable sequences once seeded, and reversed bounds.

#include "maple_grove/math/mg_random.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace MapleGrove::Math;

namespace
{
// Draws per range; the widest range below has six values, and each of them must turn up at least
// once in 2000 draws.
constexpr int kDraws = 2000;

class RandomTest : public ::testing::Test
{
protected:
    // Each test starts from the same seed, so its draws, and therefore its results, are the same
    // on every run.
    void SetUp() override { SeedRandomGenerator(12345u); }
};
} // namespace

TEST_F(RandomTest, SeedingRepeatsTheSequence)
{
    std::vector<int> first;
    for (int draw = 0; draw < 10; ++draw)
    {
        first.push_back(RandomInt());
    }
    // Reseeding with the same number restarts the sequence, so the next ten draws must match the
    // recorded ones one by one.
    SeedRandomGenerator(12345u);
    for (int draw = 0; draw < 10; ++draw)
    {
        EXPECT_EQ(RandomInt(), first[draw]);
    }

    // The text overload returns the number it derived from the text. The same text must give the
    // same number, and seeding with that number must reproduce the draw that followed the text
    // seed.
    const unsigned int seed = SeedRandomGenerator(std::string("zingo"));
    EXPECT_EQ(SeedRandomGenerator(std::string("zingo")), seed);
    const float afterText = RandomFloat();
    SeedRandomGenerator(seed);
    EXPECT_EQ(RandomFloat(), afterText);
}

TEST_F(RandomTest, RangesIncludeBothEnds)
{
    struct RangeCase
    {
        int minimum;
        int maximum;
    };
    // {3, 3} has a single value; {-3, 2} crosses zero and holds six values.
    const RangeCase cases[] = {{3, 3}, {0, 1}, {-3, 2}, {10, 14}};
    for (const RangeCase& range : cases)
    {
        std::set<int> seen;
        for (int draw = 0; draw < kDraws; ++draw)
        {
            const int value = RandomInt(range.minimum, range.maximum);
            ASSERT_GE(value, range.minimum);
            ASSERT_LE(value, range.maximum);
            seen.insert(value);
        }
        // If both ends are reachable, the count of distinct values is maximum - minimum + 1, e.g.
        // 2 - (-3) + 1 = 6. The minimum is streamed out so a failure names its case.
        EXPECT_EQ(seen.size(), static_cast<size_t>(range.maximum - range.minimum + 1)) << range.minimum;
    }
}

TEST_F(RandomTest, FloatsStayInTheirRange)
{
    for (int draw = 0; draw < kDraws; ++draw)
    {
        const float unit = RandomFloat();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float ranged = RandomFloat(-1.0f, 1.0f);
        ASSERT_GE(ranged, -1.0f);
        ASSERT_LE(ranged, 1.0f);
        // Equal bounds must give exactly that bound.
        ASSERT_EQ(RandomFloat(2.0f, 2.0f), 2.0f);
    }
}

TEST_F(RandomTest, ReversedBoundsAreReportedAndStillDrawBetweenThem)
{
    TestSupport::ErrorRecorder errors;
    for (int draw = 0; draw < 20; ++draw)
    {
        // Reversed bounds are reported on every call, yet the call still returns one of the two
        // bounds.
        const int value = RandomInt(5, 4);
        EXPECT_TRUE(value == 4 || value == 5) << value;
    }
    const float between = RandomFloat(1.0f, 0.0f);
    EXPECT_GE(between, 0.0f);
    EXPECT_LE(between, 1.0f);
    // Twenty integer draws and one float draw, each reported once, give 21 messages.
    ASSERT_EQ(errors.messages.size(), 21u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Expected minimumValue to be less than maximumValue.");
    EXPECT_EQ(errors.messages[20], "mgExternalError: Expected minimumValue to be less than maximumValue.");
}

TEST_F(RandomTest, TheWidestRangeDoesNotOverflow)
{
    for (int draw = 0; draw < 100; ++draw)
    {
        // The span INT_MIN..INT_MAX has 2^32 values, one more than an int can count. The loop only
        // requires that these draws complete.
        const int value = RandomInt(INT_MIN, INT_MAX);
        (void)value;
    }
    // Inside this scope a reported error becomes an exception instead of a recorded message.
    TestSupport::ThrowOnErrorScope throwing;
    EXPECT_THROW(RandomInt(1, 0), std::exception);
}
