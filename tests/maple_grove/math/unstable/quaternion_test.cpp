// Quaternion behaviour beyond the self-test suites: the near-zero rule, normalisation inside the Matrix4
// conversion, the orientation of both matrix conversions and the pointer checks.

#include "maple_grove/math/unstable/mgu_quaternion.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace MapleGrove::Math;
using MapleGrove::Math::Unstable::Quaternion;

namespace
{
// The rotation by angle radians about a unit axis.
Quaternion AxisAngle(const Vector3& axis, float angle)
{
    // A rotation of angle theta about a unit axis has vector part axis * sin(theta / 2) and w =
    // cos(theta / 2). A quarter turn about x gives (0.7071, 0, 0, 0.7071).
    const float s = std::sin(angle * 0.5f);
    return Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

Matrix3 RotationBlock(const Matrix4& matrix)
{
    // This takes the 3 x 3 rotation part out of the 16 floats, skipping every fourth value, which
    // belongs to the last row or column.
    return Matrix3(matrix[0], matrix[1], matrix[2], matrix[4], matrix[5], matrix[6], matrix[8], matrix[9], matrix[10]);
}
} // namespace

TEST(QuaternionTest, NearZeroNormalisesToTheIdentity)
{
    // A magnitude of 0.000001 counts as zero, and a zero quaternion normalises to the identity (0,
    // 0, 0, 1).
    const Quaternion tiny(0.000001f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(tiny.GetNormalized(), Quaternion());
    Quaternion zero(0, 0, 0, 0);
    // Normalize returns the magnitude it measured and, for zero, sets the identity.
    EXPECT_FLOAT_EQ(zero.Normalize(), 0.0f);
    EXPECT_EQ(zero, Quaternion(0, 0, 0, 1));

    Quaternion turned(1, 0, 0, 1);
    // (1, 0, 0, 1) has magnitude sqrt(2) = 1.4142; dividing by it gives 0.7071 in x and w.
    EXPECT_FLOAT_EQ(turned.Normalize(), 1.4142135f);
    EXPECT_EQ(turned, Quaternion(0.7071068f, 0, 0, 0.7071068f));
}

TEST(QuaternionTest, EqualityUsesTheFloatTolerance)
{
    // A difference of 0.000005 in w is within the tolerance; 0.00002 is not.
    EXPECT_TRUE(Quaternion(1, 2, 3, 4) == Quaternion(1, 2, 3, 4.000005f));
    EXPECT_FALSE(Quaternion(1, 2, 3, 4) == Quaternion(1, 2, 3, 4.00002f));
    EXPECT_TRUE(Quaternion(1, 2, 3, 4) != Quaternion(1, 2, 4, 4));
}

TEST(QuaternionTest, Matrix4ConversionNormalisesAndMovesPointsLikeTheQuaternion)
{
    const Quaternion quarterTurnAboutX = AxisAngle(Vector3(1, 0, 0), kPiOverTwo);
    const Matrix4 rotation = Matrix4::FromQuaternion(quarterTurnAboutX);
    // The basis vectors are the images of the axes: +y turns to +z.
    EXPECT_EQ(rotation.TransformNormal(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    // Scaling by 3 must give the same matrix, so the conversion normalises its input first.
    EXPECT_EQ(Matrix4::FromQuaternion(quarterTurnAboutX * 3.0f), rotation);
    EXPECT_EQ(rotation.GetPosition(), Vector3());
    // A pure rotation has no translation and a 1 in the last element.
    EXPECT_FLOAT_EQ(rotation[15], 1.0f);
    // The axis creators turn the other way for a positive angle.
    EXPECT_EQ(rotation, CreateRotationX(-kPiOverTwo));
}

TEST(QuaternionTest, RoundTripThroughMatrix4GivesTheQuaternionOrItsNegation)
{
    // Every axis has unit length, e.g. 0.48^2 + 0.6^2 + 0.64^2 = 1. Angles 2.9 and 3.1 lie near
    // pi, where w is close to zero.
    const Quaternion cases[] = {AxisAngle(Vector3(0, 1, 0), 2.9f), AxisAngle(Vector3(0.6f, 0.0f, 0.8f), -1.3f),
                                AxisAngle(Vector3(0.48f, -0.6f, 0.64f), 0.4f), AxisAngle(Vector3(0, 0, 1), 3.1f)};
    for (const Quaternion& quaternion : cases)
    {
        const Quaternion back = Quaternion::FromMatrix(Matrix4::FromQuaternion(quaternion));
        // q and -q give the same matrix, so either one may come back.
        EXPECT_TRUE(back == quaternion || back == -quaternion) << quaternion.x << " " << quaternion.w;
        // Converting only the rotation block must agree with converting the whole Matrix4.
        EXPECT_TRUE(Quaternion::FromMatrix3(RotationBlock(Matrix4::FromQuaternion(quaternion))) == back);
    }
}

TEST(QuaternionTest, Matrix3ConversionIsTheTransposeOfTheMatrix4Block)
{
    // The self-test data fix this orientation: it describes the inverse rotation.
    const Quaternion quaternion = AxisAngle(Vector3(0.48f, -0.6f, 0.64f), 0.9f);
    const Matrix3 block = RotationBlock(Matrix4::FromQuaternion(quaternion));
    // Swapping elements across the diagonal: element 1 takes block[3], element 3 takes block[1],
    // and so on.
    const Matrix3 transposed(block[0], block[3], block[6], block[1], block[4], block[7], block[2], block[5], block[8]);
    EXPECT_EQ(Matrix3::FromQuaternion(quaternion), transposed);
    // For a unit quaternion the conjugate is the inverse rotation, which matches the transposed
    // matrix.
    const Quaternion conjugate(-quaternion.x, -quaternion.y, -quaternion.z, quaternion.w);
    const Quaternion back = Quaternion::FromMatrix3(Matrix3::FromQuaternion(quaternion));
    EXPECT_TRUE(back == conjugate || back == -conjugate);
}

TEST(QuaternionTest, FreeFunctionsCheckPointersInParameterOrder)
{
    TestSupport::ErrorRecorder errors;
    const Quaternion a(1, 2, 3, 4);
    Quaternion result(9, 9, 9, 9);
    // Three calls with null pointers produce four messages, in the order the pointers appear as
    // parameters. No call writes to result, which keeps its 9s.
    Unstable::QuaternionAdd(nullptr, &a, nullptr);
    Unstable::QuaternionNegate(nullptr, &result);
    EXPECT_FLOAT_EQ(Unstable::QuaternionNormalizeWithMagnitude(&result, nullptr), 0.0f);
    const std::vector<std::string> expected = {
        "mgExternalError: Invalid parameter for left, expected valid pointer.",
        "mgExternalError: Invalid parameter for result, expected valid pointer.",
        "mgExternalError: Invalid parameter for input, expected valid pointer.",
        "mgExternalError: Invalid parameter for input, expected valid pointer.",
    };
    EXPECT_EQ(errors.messages, expected);
    EXPECT_EQ(result, Quaternion(9, 9, 9, 9));

    // Here result is the first argument. a - a gives zero, and a / 2 gives (0.5, 1, 1.5, 2).
    Unstable::QuaternionSubtract(&a, &a, &result);
    EXPECT_EQ(result, Quaternion(0, 0, 0, 0));
    Unstable::QuaternionScaleDivide(&result, &a, 2.0f);
    EXPECT_EQ(result, Quaternion(0.5f, 1, 1.5f, 2));
}
