// Vector behaviour the self-test suites leave out: the direction of the cross product, the pointer checks of
// the free functions and the near-zero rules.

#include "maple_grove/math/mg_vector.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using namespace MapleGrove::Math;

TEST(VectorTest, CrossProductIsRightHanded)
{
    const Vector3 x(1.0f, 0.0f, 0.0f);
    const Vector3 y(0.0f, 1.0f, 0.0f);
    const Vector3 z(0.0f, 0.0f, 1.0f);
    // ^ is the cross product. Each axis crossed with the next gives the third, and reversing the
    // order negates the result.
    EXPECT_EQ(x ^ y, z);
    EXPECT_EQ(y ^ z, x);
    EXPECT_EQ(z ^ x, y);
    EXPECT_EQ(y ^ x, -z);

    Vector3 result;
    // The free function takes the result pointer first.
    Vector3CrossProduct(&result, &x, &y);
    EXPECT_EQ(result, z);
}

TEST(VectorTest, DotProductOperatorSumsTheProducts)
{
    // 1 * 3 + 2 * (-4) = -5, and 4 + 6 + 6 + 4 = 20.
    EXPECT_FLOAT_EQ(Vector2(1.0f, 2.0f) * Vector2(3.0f, -4.0f), -5.0f);
    EXPECT_FLOAT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f) * Vector4(4.0f, 3.0f, 2.0f, 1.0f), 20.0f);
}

TEST(VectorTest, CrossProductReportsAliasingAndStillGivesTheProduct)
{
    TestSupport::ErrorRecorder errors;
    Vector3 left(1.0f, 0.0f, 0.0f);
    const Vector3 right(0.0f, 1.0f, 0.0f);
    // Result aliasing an input is reported, yet the product (0, 0, 1) is still written into left.
    Vector3CrossProduct(&left, &left, &right);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Invalid parameter; expected result to be different than leftSide and rightSide");
    EXPECT_EQ(left, Vector3(0.0f, 0.0f, 1.0f));

    Vector3 result;
    // Passing the same object twice is reported, and result compares equal to a default Vector3.
    Vector3CrossProduct(&result, &right, &right);
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[1],
              "mgExternalError: Invalid parameter; expected leftSide to be different from rightSide.");
    EXPECT_EQ(result, Vector3());

    // Equal values in distinct objects are fine.
    const Vector3 copy = right;
    // The check compares addresses, not values, so an equal copy raises no message.
    Vector3CrossProduct(&result, &right, &copy);
    EXPECT_EQ(errors.messages.size(), 2u);
}

TEST(VectorTest, FreeFunctionsReportNullPointersAndTouchNothing)
{
    TestSupport::ErrorRecorder errors;
    const Vector3 input(3.0f, 4.0f, 0.0f);
    Vector3 result(7.0f, 7.0f, 7.0f);

    // Each null pointer raises one message naming that parameter. Add also returns nullptr, and
    // the value-returning functions give zero.
    EXPECT_EQ(Vector3Add(nullptr, &input, &input), nullptr);
    Vector3Subtract(&result, nullptr, &input);
    Vector3Scale(&result, nullptr, 2.0f);
    EXPECT_FLOAT_EQ(Vector3DotProduct(&input, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(Vector3NormalizeWithMagnitude(&result, nullptr), 0.0f);
    EXPECT_EQ(Vector3AngleBetween(nullptr, &input), Radians(0.0f));

    const std::vector<std::string> expected = {
        "mgExternalError: Invalid parameter for result, expected valid pointer.",
        "mgExternalError: Invalid parameter for leftSide, expected valid pointer.",
        "mgExternalError: Invalid parameter for input, expected valid pointer.",
        "mgExternalError: Invalid parameter for rightSide, expected valid pointer.",
        "mgExternalError: Invalid parameter for input, expected valid pointer.",
        "mgExternalError: Invalid parameter for input, expected valid pointer.",
    };
    EXPECT_EQ(errors.messages, expected);
    // Not one of the six calls changed result.
    EXPECT_EQ(result, Vector3(7.0f, 7.0f, 7.0f));
}

TEST(VectorTest, FreeFunctionsThrowUnderThrowOnError)
{
    TestSupport::ThrowOnErrorScope throwing;
    Vector2 result;
    EXPECT_THROW(Vector2Negate(&result, nullptr), std::exception);
}

TEST(VectorTest, FreeFunctionsAcceptResultEqualToAnInput)
{
    Vector4 value(1.0f, 2.0f, 3.0f, 4.0f);
    // The result may be the same object as both inputs, so the value doubles in place.
    Vector4Add(&value, &value, &value);
    EXPECT_EQ(value, Vector4(2.0f, 4.0f, 6.0f, 8.0f));
    Vector4Normalize(&value, &value);
    EXPECT_FLOAT_EQ(value.Magnitude(), 1.0f);
}

TEST(VectorTest, NearZeroVectorsFollowTheZeroRule)
{
    // 0.000001 counts as zero: it normalises to zero, Normalize leaves it, SetLength only scales it.
    const Vector3 tiny(0.000001f, 0.0f, 0.0f);
    EXPECT_EQ(tiny.GetNormalized(), Vector3());

    Vector3 normalized = tiny;
    // Normalize still returns the measured magnitude when it leaves a near-zero vector unchanged.
    EXPECT_FLOAT_EQ(normalized.Normalize(), 0.000001f);
    EXPECT_FLOAT_EQ(normalized.x, 0.000001f);

    Vector3 resized = tiny;
    resized.SetLength(1000.0f);
    // The near-zero vector is scaled by the requested length: 0.000001 * 1000 = 0.001.
    EXPECT_FLOAT_EQ(resized.x, 0.001f);

    Vector2 zero;
    // A true zero vector stays zero for any length, including a negative one.
    zero.SetLength(-50.0f);
    EXPECT_EQ(zero, Vector2());

    Vector3 result(9.0f, 9.0f, 9.0f);
    // The free Normalize writes zero for a near-zero input, overwriting the 9s.
    Vector3Normalize(&result, &tiny);
    EXPECT_EQ(result, Vector3());
}

TEST(VectorTest, SetLengthWithANegativeLengthReversesTheDirection)
{
    Vector2 vector(3.0f, 4.0f);
    // (3, 4) has length 5; a length of -10 scales it by -2.
    vector.SetLength(-10.0f);
    EXPECT_EQ(vector, Vector2(-6.0f, -8.0f));
}

TEST(VectorTest, AngleBetweenIsUnsignedAndIgnoresLength)
{
    const Vector3 a(2.0f, 0.0f, 0.0f);
    const Vector3 b(5.0f, 5.0f, 0.0f);
    const Vector3 c(5.0f, -5.0f, 0.0f);
    // b is 45 degrees above a and c is 45 degrees below. Both give pi / 4, and the differing
    // lengths cancel out.
    EXPECT_NEAR(Vector3AngleBetween(&a, &b).AsRadians(), kPi / 4.0f, 0.00001f);
    EXPECT_NEAR(Vector3AngleBetween(&a, &c).AsRadians(), kPi / 4.0f, 0.00001f);
    // Parallel vectors whose normalised dot product rounds above 1 are clamped instead of giving NaN.
    const Vector3 d(0.1f, 0.2f, 0.3f);
    const Vector3 e = d * 3.0f;
    EXPECT_NEAR(Vector3AngleBetween(&d, &e).AsRadians(), 0.0f, 0.001f);
}

TEST(VectorTest, HeadingsRoundTripThroughForwardVectors)
{
    struct HeadingCase
    {
        float degrees;
        Vector3 forward;
    };
    // Heading 0 faces -z. Each forward vector is (sin(heading), 0, -cos(heading)); at 135 degrees
    // that gives (0.7071, 0, 0.7071).
    const HeadingCase cases[] = {{0.0f, Vector3(0.0f, 0.0f, -1.0f)},
                                 {45.0f, Vector3(0.70710677f, 0.0f, -0.70710677f)},
                                 {135.0f, Vector3(0.70710677f, 0.0f, 0.70710677f)},
                                 {225.0f, Vector3(-0.70710677f, 0.0f, 0.70710677f)},
                                 {315.0f, Vector3(-0.70710677f, 0.0f, -0.70710677f)}};
    for (const HeadingCase& test : cases)
    {
        EXPECT_EQ(RotationToForwardVector3(Degrees(test.degrees)), test.forward) << test.degrees;
        // The heading comes back as 225 and 315, matching the expected values, not as -135 and
        // -45.
        EXPECT_NEAR(ForwardVector3ToRotation(test.forward).AsDegrees(), test.degrees, 0.001f) << test.degrees;
        // The 2D forward vector takes x and z of the 3D one.
        const Vector2 flat(test.forward.x, test.forward.z);
        EXPECT_NEAR(ForwardVector2ToRotation(flat).AsDegrees(), test.degrees, 0.001f) << test.degrees;
        EXPECT_EQ(RotationToForwardVector2(Degrees(test.degrees)), flat) << test.degrees;
    }
}

TEST(VectorTest, FloatViewReadsTheComponentsInOrder)
{
    Vector4 vector(1.0f, 2.0f, 3.0f, 4.0f);
    // The conversion to float* writes through to the members, and index 3 is w.
    float* values = vector;
    values[3] = 8.0f;
    EXPECT_FLOAT_EQ(vector.w, 8.0f);
    EXPECT_FLOAT_EQ(vector[2], 3.0f);
}
