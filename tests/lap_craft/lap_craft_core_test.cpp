// The racing kit's signal converters, race clock text and line functions.

#include "lap_craft/lap_craft_core.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using LapCraft::Core::SignalConverter;
using LapCraft::Core::SteeringSignalConverter;
using MapleGrove::Math::Vector3;

TEST(TimeToStringTest, WritesTheRaceClock)
{
    struct Case
    {
        unsigned int milliseconds;
        const char* text;
    };
    // Under a minute the minutes show as one "0"; from a minute on they take two digits, as in
    // 01:00.000. Hours appear only from an hour, without padding. The last case is the largest
    // unsigned 32-bit value, 1193 h 2 min 47.295 s.
    const Case cases[] = {
        {0, "0:00.000"},
        {5030, "0:05.030"},
        {59999, "0:59.999"},
        {60000, "01:00.000"},
        {605432, "10:05.432"},
        {599999, "09:59.999"},
        {3600000, "1:00:00.000"},
        {3725004, "1:02:05.004"},
        {36000090, "10:00:00.090"},
        {4294967295u, "1193:02:47.295"},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.text, LapCraft::Core::TimeToString(entry.milliseconds)) << entry.milliseconds;
    }
}

TEST(SignalConverterTest, KeyRampsUpWhileHeldAndDownWhenLetGo)
{
    // The level moves by 2 per second, rising while the key is held and falling once it is let go,
    // and stays within 0 to 1. Reset puts it back to 0.
    SignalConverter converter;
    struct Step
    {
        bool isDown;
        float seconds;
        float level;
    };
    // Traced: three 0.1 s holds give 0.2, 0.4, 0.6; a 1 s hold would add 2 and stops at 1. Letting
    // go for 0.1 s gives 0.8, then 1 s stops at 0 and stays there. A 0.01 s hold from 0 gives
    // 0.02.
    const Step steps[] = {
        {true, 0.1f, 0.2f},  {true, 0.1f, 0.4f},  {true, 0.1f, 0.6f},  {true, 1.0f, 1.0f},
        {false, 0.1f, 0.8f}, {false, 1.0f, 0.0f}, {false, 0.1f, 0.0f}, {true, 0.01f, 0.02f},
    };
    for (const Step& step : steps)
    {
        EXPECT_NEAR(step.level, converter.DigitalToAnalogConverter(step.isDown, step.seconds), 1e-6f);
    }
    converter.Reset();
    EXPECT_NEAR(0.02f, converter.DigitalToAnalogConverter(true, 0.01f), 1e-6f);
}

TEST(SignalConverterTest, RampIgnoresLimitsAndCurve)
{
    SignalConverter converter;
    converter.SetDeadzone(0.5f, 0.6f);
    converter.SetCurvePower(0.5f);
    // With the 0.5 to 0.6 dead zone and the square-root curve set, 0.1 s still gives 0.2, the same
    // as with the defaults.
    EXPECT_NEAR(0.2f, converter.DigitalToAnalogConverter(true, 0.1f), 1e-6f);
}

TEST(SignalConverterTest, AxisPassesThroughDeadzoneAndCurve)
{
    struct Case
    {
        float lower;
        float upper;
        float power; // 0: linear
        float input;
        float output;
    };
    // Output is (input - lower) / (upper - lower), held to 0..1, then raised to the power. For
    // example (0.5525 - 0.125) / 0.855 = 0.5, and with power 0.5 that becomes sqrt(0.5).
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.3f, 0.3f},
        {0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {0.125f, 0.98f, 0.0f, 0.125f, 0.0f},
        {0.125f, 0.98f, 0.0f, 0.1f, 0.0f},
        {0.125f, 0.98f, 0.0f, 0.99f, 1.0f},
        {0.125f, 0.98f, 0.0f, 0.98f, 1.0f},
        {0.125f, 0.98f, 0.0f, 0.5525f, 0.5f},
        {0.125f, 0.98f, 0.5f, 0.5525f, std::sqrt(0.5f)},
        {0.0f, 1.0f, 2.0f, 0.5f, 0.25f},
        // Equal limits switch from 0 to 1 at the limit instead of dividing zero by zero.
        {0.5f, 0.5f, 0.0f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.5f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.0f, 0.51f, 1.0f},
    };
    for (const Case& entry : cases)
    {
        SignalConverter converter;
        converter.SetDeadzone(entry.lower, entry.upper);
        // Power 0 in the table means SetCurvePower is never called, which leaves the default
        // linear mapping.
        if (entry.power > 0.0f)
        {
            converter.SetCurvePower(entry.power);
        }
        EXPECT_NEAR(entry.output, converter.AnalogToAnalogConverter(entry.input, 0.01f), 1e-5f)
            << entry.lower << ".." << entry.upper << " power " << entry.power << " input " << entry.input;
    }
}

TEST(SignalConverterTest, SetLinearTurnsTheCurveOff)
{
    SignalConverter converter;
    converter.SetCurvePower(2.0f);
    EXPECT_NEAR(0.25f, converter.AnalogToAnalogConverter(0.5f, 0.0f), 1e-6f);
    // SetLinear drops the earlier power 2: 0.5 comes back as 0.5 instead of 0.25.
    converter.SetLinear();
    EXPECT_NEAR(0.5f, converter.AnalogToAnalogConverter(0.5f, 0.0f), 1e-6f);
}

TEST(SignalConverterTest, AxisIsDownBeyondHalfWayAndInvertsAroundIt)
{
    SignalConverter converter;
    // Down only strictly above 0.5. Inverting gives 1 - value, and a steering converter inverts
    // the same way.
    EXPECT_FALSE(converter.AnalogToDigitalConverter(0.5f, 0.01f));
    EXPECT_TRUE(converter.AnalogToDigitalConverter(0.51f, 0.01f));
    EXPECT_FLOAT_EQ(0.75f, converter.InvertAnalogValue(0.25f));
    SteeringSignalConverter steering(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(0.75f, steering.InvertAnalogValue(0.25f));
}

TEST(SteeringSignalConverterTest, MapsOneHalfOfTheAxis)
{
    struct Case
    {
        float from;
        float to;
        float input;
        float output;
    };
    // The half-axis from `from` to `to` maps onto 0..1, and the other half gives 0. For example,
    // with 0.5 to 0.0, an input of 0.25 is halfway and gives 0.5.
    const Case cases[] = {
        {0.5f, 0.0f, 0.5f, 0.0f},  {0.5f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.25f, 0.5f}, {0.5f, 0.0f, 0.75f, 0.0f},
        {0.5f, 0.0f, 1.0f, 0.0f},  {0.5f, 1.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f, 1.0f},  {0.5f, 1.0f, 0.75f, 0.5f},
        {0.5f, 1.0f, 0.25f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& entry : cases)
    {
        SteeringSignalConverter converter(entry.from, entry.to);
        EXPECT_NEAR(entry.output, converter.AnalogToAnalogConverter(entry.input, 0.01f), 1e-6f)
            << entry.from << " to " << entry.to << " input " << entry.input;
    }
}

TEST(SteeringSignalConverterTest, HalfAxisGoesThroughTheDeadzoneAndCurve)
{
    // The player's settings with a dead zone of 0.125: lower limit 0.25, upper 0.96, square root.
    SteeringSignalConverter left(0.5f, 0.0f);
    left.SetDeadzone(0.25f, 0.96f);
    left.SetCurvePower(0.5f);
    // Traced: 0.25 lies halfway along the left half, 0.5, and then (0.5 - 0.25) / (0.96 - 0.25) =
    // 0.25 / 0.71 goes through the square root. 0.4 gives 0.2, below the lower limit, so 0. 0.0
    // gives 1, above 0.96, so 1.
    EXPECT_NEAR(std::sqrt(0.25f / 0.71f), left.AnalogToAnalogConverter(0.25f, 0.01f), 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, left.AnalogToAnalogConverter(0.4f, 0.01f));
    EXPECT_FLOAT_EQ(1.0f, left.AnalogToAnalogConverter(0.0f, 0.01f));
}

TEST(LineFunctionsTest, CenterAndClosestPoint)
{
    // The midpoint, halfway between the two ends on every axis.
    EXPECT_EQ(Vector3(1.0f, 2.0f, -3.0f),
              LapCraft::Core::CenterOfLineSegment(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 4.0f, -6.0f)));

    struct Case
    {
        Vector3 point;
        Vector3 closest;
    };
    const Vector3 start(1.0f, 0.0f, 0.0f);
    const Vector3 end(3.0f, 0.0f, 0.0f);
    const Case cases[] = {
        {Vector3(2.0f, 5.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)},
        // The line is unbounded: points beyond its ends project beyond them.
        {Vector3(-4.0f, 1.0f, 1.0f), Vector3(-4.0f, 0.0f, 0.0f)},
        {Vector3(10.0f, 0.0f, -2.0f), Vector3(10.0f, 0.0f, 0.0f)},
    };
    for (const Case& entry : cases)
    {
        // The projection onto the line through start and end; only x survives here because the
        // line lies along x.
        EXPECT_EQ(entry.closest, LapCraft::Core::ClosestPointOnLine(entry.point, start, end));
    }
}

TEST(LineFunctionsTest, LineOfNoLengthGivesItsStartInsteadOfNotANumber)
{
    const Vector3 start(1.0f, 2.0f, 3.0f);
    // A line with no length would divide by zero; the start is returned instead.
    EXPECT_EQ(start, LapCraft::Core::ClosestPointOnLine(Vector3(5.0f, 5.0f, 5.0f), start, start));
}

TEST(LineFunctionsTest, RayMeetsThePlaneAlongItsNormal)
{
    TestSupport::ErrorRecorder errors;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // The ray's length does not matter: from y -1 along (0, 2, 0) it meets y = 0 at (2, 0, 3). The
    // slanted ray reaches y = 0 after one unit of (1, 1, 0), at (1, 0, 0).
    const Vector3 hit = LapCraft::Core::RayToPlaneIntersect(Vector3(2.0f, -1.0f, 3.0f), Vector3(0.0f, 2.0f, 0.0f),
                                                            Vector3(0.0f, 0.0f, 0.0f), up);
    EXPECT_EQ(Vector3(2.0f, 0.0f, 3.0f), hit);
    const Vector3 slanted = LapCraft::Core::RayToPlaneIntersect(Vector3(0.0f, -1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f),
                                                                Vector3(0.0f, 0.0f, 0.0f), up);
    EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), slanted);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(LineFunctionsTest, RayAgainstOrAlongThePlaneIsReportedAndStaysPut)
{
    const Vector3 position(0.0f, -1.0f, 0.0f);
    // One ray points away from the plane and one runs parallel to it. Both return the start
    // position unchanged and report exactly one error each.
    for (const Vector3& direction : {Vector3(0.0f, -1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)})
    {
        TestSupport::ErrorRecorder errors;
        const Vector3 result = LapCraft::Core::RayToPlaneIntersect(position, direction, Vector3(0.0f, 0.0f, 0.0f),
                                                                   Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(position, result);
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_EQ("This edge case was not planned for, this is a crappy Core/Collision API!", errors.messages[0]);
    }
}
} // namespace
