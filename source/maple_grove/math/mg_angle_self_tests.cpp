// Self-test suites of AngleType: reading angles back in both units and comparing them.

#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/math/mg_angle.hpp"

namespace MapleGrove::Math
{
namespace
{
using Core::UnitTest::TestCaseInterface;

// Builds angles through Radians, Degrees and both literal suffixes, then reads each one back with
// AsRadians and AsDegrees, for the half turn, quarter turn, full turn and zero.
class AngleTest : public TestCaseInterface
{
public:
    AngleTest() : TestCaseInterface("AngleTest") {}

protected:
    // Returns true whatever the individual ExpectedValue checks found.
    bool OnRunTest() override
    {
        // Radians stores kPi as given, so AsRadians returns it exactly, and AsDegrees computes
        // (kPi * 180) / kPi.
        const AngleType<float> piAsRadians = Radians(kPi);
        ExpectedValue(piAsRadians.AsRadians(), kPi, "Expected pi entered as radians to be pi radians!");
        ExpectedValue(piAsRadians.AsDegrees(), 180.0f, "Expected pi entered as radians to be 180 degrees!");

        // Degrees stores (180 * kPi) / 180, so the stored radians have already passed through one
        // conversion, and AsDegrees adds a second.
        const AngleType<float> halfTurnAsDegrees = Degrees(180.0f);
        ExpectedValue(halfTurnAsDegrees.AsRadians(), kPi, "Expected 180 entered as degrees to be pi radians!");
        ExpectedValue(halfTurnAsDegrees.AsDegrees(), 180.0f, "Expected 180 entered as degrees to be 180 degrees!");

        // The long double literal is narrowed to float before Radians, and the stored value lies
        // about 0.0000004 radians below kPiOverTwo.
        const AngleType<float> piOverTwoLiteral = 1.570796_radians;
        ExpectedValue(piOverTwoLiteral.AsRadians(), kPiOverTwo, "Expected 1.570796_radians to be pi/2 radians!");
        // The literal carries seven digits: it lies 0.000023 degrees short of 90, more than the float tolerance.
        ExpectedValueWithin(piOverTwoLiteral.AsDegrees(), 90.0f, 0.0001f,
                            "Expected 1.570796_radians to be 90 degrees!");

        // A literal with no decimal point takes the unsigned long long overload, which converts 90
        // to 90.0f before Degrees.
        const AngleType<float> quarterTurnLiteral = 90_degrees;
        ExpectedValue(quarterTurnLiteral.AsRadians(), kPiOverTwo, "Expected 90_degrees to be pi/2 radians!");
        ExpectedValue(quarterTurnLiteral.AsDegrees(), 90.0f, "Expected 90_degrees to be 90 degrees!");

        // kTwoPi, 6.28318548f, is exactly twice kPi, so AsDegrees computes twice the half-turn
        // result.
        const AngleType<float> twoPiAsRadians = Radians(kTwoPi);
        ExpectedValue(twoPiAsRadians.AsRadians(), kTwoPi, "Expected Radians(2 * pi) to be 2 * pi radians!");
        ExpectedValue(twoPiAsRadians.AsDegrees(), 360.0f, "Expected Radians(2 * pi) to be 360 degrees!");

        // Degrees(360.0) passes a double, which converts to float at the call, as the builder
        // comment describes.
        const AngleType<float> fullTurnAsDegrees = Degrees(360.0);
        ExpectedValue(fullTurnAsDegrees.AsRadians(), kTwoPi, "Expected Degrees(360.0) to be 2 * pi radians!");
        ExpectedValue(fullTurnAsDegrees.AsDegrees(), 360.0f, "Expected Degrees(360.0) to be 360 degrees!");

        // Zero stays exactly zero through both conversions, so these reads hold for either suffix.
        const AngleType<float> zeroRadians = 0.0_radians;
        ExpectedValue(zeroRadians.AsRadians(), 0.0f, "Expected 0.0_radians to be 0 radians!");
        ExpectedValue(zeroRadians.AsDegrees(), 0.0f, "Expected 0.0_radians to be 0 degrees!");

        const AngleType<float> zeroDegrees = 0.0_degrees;
        ExpectedValue(zeroDegrees.AsRadians(), 0.0f, "Expected 0.0_degrees to be 0 radians!");
        ExpectedValue(zeroDegrees.AsDegrees(), 0.0f, "Expected 0.0_degrees to be 0 degrees!");
        return true;
    }
};

// Compares angles built in different units; operator== looks only at the stored radians and uses
// the float IsEqual tolerance of 0.00001.
class AngleEqualityTest : public TestCaseInterface
{
public:
    AngleEqualityTest() : TestCaseInterface("AngleEqualityTest") {}

protected:
    bool OnRunTest() override
    {
        const AngleType<float> pi = Radians(kPi);
        const AngleType<float> piOverTwo = Radians(kPiOverTwo);
        const AngleType<float> halfTurn = Degrees(180.0f);
        const AngleType<float> quarterTurn = Degrees(90.0f);
        ExpectedValue(pi == halfTurn, true, "Expected pi and 180 degrees equality check to return true.");
        ExpectedValue(pi != halfTurn, false, "Expected pi and 180 degrees inequality check to return false.");
        ExpectedValue(piOverTwo == quarterTurn, true,
                      "Expected piOverTwo and 90 degrees equality check to return true.");
        ExpectedValue(piOverTwo != quarterTurn, false,
                      "Expected piOverTwo and 90 degrees inequality check to return false.");
        // pi/2 and pi differ by about 1.57 radians, far beyond the tolerance, so equality must
        // fail here.
        ExpectedValue(piOverTwo == pi, false, "Expected piOverTwo and pi equality check to return false.");
        ExpectedValue(piOverTwo != pi, true, "Expected piOverTwo and pi inequality check to return true.");
        return true;
    }
};

// There is one object of each test, with static storage, and each is named through its
// TestCaseInterface constructor.
AngleTest theAngleTest;
AngleEqualityTest theAngleEqualityTest;
} // namespace
} // namespace MapleGrove::Math
