// Every easing curve at five points of progress, and the report of an unknown mode.

#include "maple_grove/math/mg_interpolation.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using namespace MapleGrove::Math::Interpolation;

namespace
{
// Checks Interpolate for every InterpolationMode against a table of expected values at five fixed
// points of progress. It also checks the exact midpoint of the InOut curves, where the bounce
// curve touches 1 and dips, that progress is not clamped, and the reports for modes out of range.
// CurveCase pairs a mode with its five expected values, and kCurves has one row per mode in the
// enum's order.
struct CurveCase
{
    InterpolationMode mode;
    float values[5]; // at t = 0, 0.25, 0.5, 0.75 and 1
};

// Computed in double precision from the closed forms of the curves.
const CurveCase kCurves[] = {
    {Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {InSquared, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {OutSquared, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {InOutSquared, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {InQuartic, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {OutQuartic, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {InOutQuartic, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {InQuintic, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    {OutQuintic, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    {InOutQuintic, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {InExponential, {0.0009765625f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}},
    {OutExponential, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 0.9990234375f}},
    {InOutExponential, {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.99951171875f}},
    {InSine, {0.0f, 0.0761204675f, 0.292893219f, 0.617316568f, 1.0f}},
    {OutSine, {0.0f, 0.382683432f, 0.707106781f, 0.923879533f, 1.0f}},
    {InOutSine, {0.0f, 0.146446609f, 0.5f, 0.853553391f, 1.0f}},
    {InElastic, {-0.00048828125f, -0.00552427173f, -0.015625f, 0.0883883476f, 1.0f}},
    {OutElastic, {0.0f, 0.911611652f, 1.015625f, 1.00552427f, 1.00048828f}},
    {InOutElastic, {-0.000244140625f, -0.0078125f, 0.5f, 1.0078125f, 1.00024414f}},
    {InBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {OutBounce, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {InOutBounce, {0.0f, 0.3828125f, 0.5f, 0.6171875f, 1.0f}},
};
} // namespace

TEST(InterpolationTest, EveryCurveAtFivePoints)
{
    // Keeps the table complete: adding a mode without a row fails here before any curve is
    // checked.
    ASSERT_EQ(sizeof(kCurves) / sizeof(kCurves[0]), static_cast<size_t>(kInterpolationModeCount));
    const float points[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const CurveCase& curve : kCurves)
    {
        for (size_t index = 0; index < 5; ++index)
        {
            // The 2e-6 tolerance absorbs float rounding against the double values; for example
            // OutSquared at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and the exponential and elastic rows
            // show those curves do not land exactly on 0 and 1 at their ends.
            EXPECT_NEAR(Interpolate(curve.mode, points[index]), curve.values[index], 0.000002f)
                << "mode " << curve.mode << " at " << points[index];
        }
    }
}

TEST(InterpolationTest, InOutCurvesPassExactlyThroughTheMiddle)
{
    // Steps of 3 from InOutSquared reach only InOut modes, 3 through 24, as long as the modes keep
    // the table's grouping of In, Out and InOut; the comparison is exact, with no tolerance.
    for (int mode = InOutSquared; mode <= InOutBounce; mode += 3)
    {
        EXPECT_EQ(Interpolate(static_cast<InterpolationMode>(mode), 0.5f), 0.5f) << mode;
    }
}

TEST(InterpolationTest, BounceTouchesOneAndDipsBetween)
{
    // 1/2.75 is where the curve first reaches 1; 6/11, 9/11 and 21/22 are 1.5, 2.25 and 2.625 over
    // 2.75, the points between touches where it dips to 0.75, 0.9375 and 0.984375.
    EXPECT_NEAR(Interpolate(InBounce, 1.0f / 2.75f), 1.0f, 0.000001f);
    EXPECT_NEAR(Interpolate(InBounce, 6.0f / 11.0f), 0.75f, 0.000001f);
    EXPECT_NEAR(Interpolate(InBounce, 9.0f / 11.0f), 0.9375f, 0.000001f);
    EXPECT_NEAR(Interpolate(InBounce, 21.0f / 22.0f), 0.984375f, 0.000001f);
}

TEST(InterpolationTest, ProgressIsNotClamped)
{
    EXPECT_FLOAT_EQ(Interpolate(Linear, 1.5f), 1.5f);
    // Worked: InSquared gives (-1) * (-1) = 1, and OutSquared at 2 gives 1 - (1 - 2) * (1 - 2) =
    // 0.
    EXPECT_FLOAT_EQ(Interpolate(InSquared, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolate(OutSquared, 2.0f), 0.0f);
}

TEST(InterpolationTest, UnknownModesAreReportedAndGiveZero)
{
    TestSupport::ErrorRecorder errors;
    // 25 is one past the last mode, since the table has 25 rows, and -1 lies below the first.
    EXPECT_EQ(Interpolate(static_cast<InterpolationMode>(25), 0.5f), 0.0f);
    EXPECT_EQ(Interpolate(static_cast<InterpolationMode>(-1), 0.5f), 0.0f);
    const std::vector<std::string> expected = {"mgInternalError: Unhandled case for InterpolationMode: 25\n",
                                               "mgInternalError: Unhandled case for InterpolationMode: -1\n"};
    EXPECT_EQ(errors.messages, expected);
}
