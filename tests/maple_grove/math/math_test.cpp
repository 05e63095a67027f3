// Scalar helpers and angles beyond what the self-test suites check.

#include "maple_grove/math/mg_angle.hpp"
#include "maple_grove/math/mg_math.hpp"

#include <gtest/gtest.h>

using namespace MapleGrove::Math;

// Checks the inclusive 0.00001 tolerance of IsEqual and IsZero for floats, doubles and ints, the
// order in which Clamp tests its bounds, including reversed bounds, and that an angle holds a
// single float of radians, with its conversions, literals and comparisons.
TEST(MathTest, ToleranceIsInclusiveAndSinglePrecision)
{
    EXPECT_TRUE(IsEqual(0.0f, 0.00001f));
    EXPECT_FALSE(IsEqual(0.0f, 0.00002f));
    // The stored 1.00001f lies 0.0000100136 above 1.
    EXPECT_FALSE(IsEqual(1.0f, 1.00001f));
    EXPECT_TRUE(IsZero(-0.00001f));
    // A double of 0.0001 is ten times the tolerance.
    EXPECT_FALSE(IsZero(0.0001));
    EXPECT_TRUE(IsEqual(3, 3));
    EXPECT_FALSE(IsZero(1));
}

TEST(MathTest, ClampTestsTheMinimumFirst)
{
    struct ClampCase
    {
        int value;
        int minimum;
        int maximum;
        int expected;
    };
    // With reversed bounds every value above the minimum gives the maximum.
    const ClampCase cases[] = {{3, 5, 1, 5}, {7, 5, 1, 1}, {20, 20, 30, 20}, {30, 20, 30, 30}, {-2, -1, 1, -1}};
    for (const ClampCase& test : cases)
    {
        // {3, 5, 1} gives 5 because 3 is below the minimum, which is tested first; {7, 5, 1}
        // passes that test and then meets the maximum, 1.
        EXPECT_EQ(Clamp(test.value, test.minimum, test.maximum), test.expected) << test.value;
    }
    EXPECT_FLOAT_EQ(Clamp(0.5f, -1.0f, 1.0f), 0.5f);
}

TEST(MathTest, AnglesStoreRadians)
{
    static_assert(sizeof(AngleType<float>) == 4, "an angle is one float");
    EXPECT_FLOAT_EQ(Degrees(180).AsRadians(), kPi);
    EXPECT_FLOAT_EQ(Degrees(-45.0f).AsRadians(), -kPi / 4.0f);
    EXPECT_FLOAT_EQ(Radians(kPi).AsDegrees(), 180.0f);
    EXPECT_FLOAT_EQ((90_degrees).AsRadians(), kPiOverTwo);
    EXPECT_FLOAT_EQ((2_radians).AsRadians(), 2.0f);
    EXPECT_TRUE(Radians(kPi) == Degrees(180.0f));
    EXPECT_TRUE(Radians(kPiOverTwo) != Radians(kPi));
    EXPECT_EQ(AngleType<float>().AsRadians(), 0.0f);
}
