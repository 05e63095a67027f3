/*
 * Builds quaternions from the rotation block of a 3x3 or 4x4 matrix, builds those matrices back
 * from a quaternion, and wraps the quaternion operators in free functions that take pointers.
 * FromMatrix3 and FromMatrix both copy nine elements into a row array and share one extraction
 * routine. FromMatrix takes elements 0-2, 4-6 and 8-10, skipping every fourth element and the last
 * row. The free functions check their pointers with the mgImplementation parameter checks before
 * touching anything, and return result either way.
 */
#include "maple_grove/math/unstable/mgu_quaternion.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_parameter_check.hpp"

#include <cmath>

namespace MapleGrove::Math::Unstable
{
namespace
{
using mgImplementation::AreValidParameters;
using mgImplementation::IsValidParameter;

// a0 to a8 are the rows of the rotation block. The branch keeps t away from zero for any rotation; the scale is
// taken in double and rounded once.
Quaternion FromRotationBlock(const float (&a)[9])
{
    float t;
    Quaternion unscaled;
    // In each branch, t is 4 times the square of the component it sits in, and the other three
    // entries are 4 times that component times theirs. So the single factor 0.5 / sqrt(t) recovers
    // all four.
    if (a[8] < 0.0f)
    {
        if (a[0] > a[4])
        {
            t = 1.0f + a[0] - a[4] - a[8];
            unscaled = Quaternion(t, a[1] + a[3], a[2] + a[6], a[5] - a[7]);
        }
        else
        {
            t = 1.0f - a[0] + a[4] - a[8];
            unscaled = Quaternion(a[1] + a[3], t, a[5] + a[7], a[6] - a[2]);
        }
    }
    else
    {
        if (a[0] < -a[4])
        {
            // Example: a half turn about z, with diagonal (-1, -1, 1), lands here with t = 4 and
            // (0, 0, 4, 0), which scales to (0, 0, 1, 0).
            t = 1.0f - a[0] - a[4] + a[8];
            unscaled = Quaternion(a[2] + a[6], a[5] + a[7], t, a[1] - a[3]);
        }
        else
        {
            t = 1.0f + a[0] + a[4] + a[8];
            // Example: the identity gives t = 4 and (0, 0, 0, 4), which the factor 0.25 scales to
            // (0, 0, 0, 1).
            unscaled = Quaternion(a[5] - a[7], a[6] - a[2], a[1] - a[3], t);
        }
    }
    const float scale = static_cast<float>(0.5 / std::sqrt(static_cast<double>(t)));
    return unscaled * scale;
}
} // namespace

Quaternion Quaternion::FromMatrix3(const Matrix3& matrix)
{
    const float a[9] = {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4],
                        matrix[5], matrix[6], matrix[7], matrix[8]};
    return FromRotationBlock(a);
}

Quaternion Quaternion::FromMatrix(const Matrix4& matrix)
{
    const float a[9] = {matrix[0], matrix[1], matrix[2], matrix[4], matrix[5],
                        matrix[6], matrix[8], matrix[9], matrix[10]};
    return FromRotationBlock(a);
}

Quaternion* QuaternionAdd(const Quaternion* left, const Quaternion* right, Quaternion* result)
{
    // left and right are checked before result, and result is still checked when they fail.
    const bool inputsAreValid = AreValidParameters(left, "left", right, "right");
    if (IsValidParameter(result, "result") && inputsAreValid)
    {
        *result = *left + *right;
    }
    return result;
}

Quaternion* QuaternionSubtract(const Quaternion* left, const Quaternion* right, Quaternion* result)
{
    const bool inputsAreValid = AreValidParameters(left, "left", right, "right");
    if (IsValidParameter(result, "result") && inputsAreValid)
    {
        *result = *left - *right;
    }
    return result;
}

Quaternion* QuaternionScale(Quaternion* result, const Quaternion* input, float scalar)
{
    if (AreValidParameters(result, "result", input, "input"))
    {
        *result = *input * scalar;
    }
    return result;
}

Quaternion* QuaternionScaleDivide(Quaternion* result, const Quaternion* input, float scalar)
{
    if (AreValidParameters(result, "result", input, "input"))
    {
        *result = *input / scalar;
    }
    return result;
}

Quaternion* QuaternionNegate(const Quaternion* input, Quaternion* result)
{
    if (AreValidParameters(input, "input", result, "result"))
    {
        *result = -*input;
    }
    return result;
}

float QuaternionMagnitude(const Quaternion* input)
{
    return IsValidParameter(input, "input") ? input->Magnitude() : 0.0f;
}

float QuaternionMagnitudeSquared(const Quaternion* input)
{
    return IsValidParameter(input, "input") ? input->MagnitudeSquared() : 0.0f;
}

Quaternion* QuaternionNormalize(Quaternion* result, const Quaternion* input)
{
    // The magnitude returned by the call is discarded.
    QuaternionNormalizeWithMagnitude(result, input);
    return result;
}

float QuaternionNormalizeWithMagnitude(Quaternion* result, const Quaternion* input)
{
    if (!AreValidParameters(result, "result", input, "input"))
    {
        return 0.0f;
    }
    // The magnitude is taken before normalising, so the caller gets the input's length. An input
    // of length 0.00001 or less still writes the identity and returns that small length.
    const float magnitude = input->Magnitude();
    *result = input->GetNormalized();
    return magnitude;
}
} // namespace MapleGrove::Math::Unstable

namespace MapleGrove::Math
{
Matrix4 Matrix4::FromQuaternion(const Unstable::Quaternion& quaternion)
{
    // Normalising first keeps the block a pure rotation for a quaternion of any length above
    // 0.00001; anything shorter becomes the identity matrix.
    const Unstable::Quaternion q = quaternion.GetNormalized();
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    const float w = q.w;
    return Matrix4(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w, 2.0f * x * z - 2.0f * y * w, 0.0f,
                   2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * x * w, 0.0f,
                   2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y, 0.0f,
                   0.0f, 0.0f, 0.0f, 1.0f);
}

Matrix3 Matrix3::FromQuaternion(const Unstable::Quaternion& quaternion)
{
    const float x = quaternion.x;
    const float y = quaternion.y;
    const float z = quaternion.z;
    const float w = quaternion.w;
    // The quaternion is used as given, without normalising, and its terms are laid out as the
    // transpose of Matrix4::FromQuaternion's block.
    return Matrix3(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y - 2.0f * z * w, 2.0f * x * z + 2.0f * y * w,
                   2.0f * x * y + 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z - 2.0f * x * w,
                   2.0f * x * z - 2.0f * y * w, 2.0f * x * w + 2.0f * y * z, 1.0f - 2.0f * x * x - 2.0f * y * y);
}
} // namespace MapleGrove::Math
