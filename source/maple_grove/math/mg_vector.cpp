/*
 * Backs the header's pointer-based vector functions: each public VectorN function forwards to one
 * template in the anonymous namespace, which checks its pointers through mgImplementation and then
 * applies the header's value operators. When a pointer check fails, nothing is read or written,
 * the result pointer is returned as passed, and the float-returning forms give 0. Each result is
 * built as a temporary before it is assigned through result, so result may point at one of its
 * inputs, except in the cross product, which reports that case. Headings and forward vectors
 * convert both ways, using acos one way and sin and cos the other, about the up axis.
 */
#include "maple_grove/math/mg_vector.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_parameter_check.hpp"

#include <cmath>

namespace MapleGrove::Math
{
namespace
{
using mgImplementation::IsValidParameter;

// The names passed match the public functions' parameters, so a report names the exact argument
// that was null.
bool AreValid(const void* result, const void* leftSide, const void* rightSide)
{
    return mgImplementation::AreValidParameters(result, "result", leftSide, "leftSide", rightSide, "rightSide");
}

bool AreValid(const void* result, const void* input)
{
    return mgImplementation::AreValidParameters(result, "result", input, "input");
}

template <typename VectorType>
VectorType* Add(VectorType* result, const VectorType* leftSide, const VectorType* rightSide)
{
    // On any null the assignment is skipped and result is returned unchanged, possibly itself
    // null.
    if (AreValid(result, leftSide, rightSide))
    {
        *result = *leftSide + *rightSide;
    }
    return result;
}

template <typename VectorType>
VectorType* Subtract(VectorType* result, const VectorType* leftSide, const VectorType* rightSide)
{
    if (AreValid(result, leftSide, rightSide))
    {
        *result = *leftSide - *rightSide;
    }
    return result;
}

template <typename VectorType> VectorType* Scale(VectorType* result, const VectorType* input, float scale)
{
    if (AreValid(result, input))
    {
        *result = *input * scale;
    }
    return result;
}

// Nothing checks scale: 0 gives IEEE infinities, or NaN for zero components.
template <typename VectorType> VectorType* ScaleDivide(VectorType* result, const VectorType* input, float scale)
{
    if (AreValid(result, input))
    {
        *result = *input / scale;
    }
    return result;
}

template <typename VectorType> VectorType* Negate(VectorType* result, const VectorType* input)
{
    if (AreValid(result, input))
    {
        *result = -*input;
    }
    return result;
}

template <typename VectorType> float DotProduct(const VectorType* leftSide, const VectorType* rightSide)
{
    // Both pointers are checked before either is read, so two nulls give two reports, and the
    // result is 0 rather than a partial product.
    const bool leftIsValid = IsValidParameter(leftSide, "leftSide");
    const bool rightIsValid = IsValidParameter(rightSide, "rightSide");
    return (leftIsValid && rightIsValid) ? (*leftSide * *rightSide) : 0.0f;
}

template <typename VectorType> float Magnitude(const VectorType* input)
{
    return IsValidParameter(input, "input") ? input->Magnitude() : 0.0f;
}

template <typename VectorType> float MagnitudeSquared(const VectorType* input)
{
    return IsValidParameter(input, "input") ? input->MagnitudeSquared() : 0.0f;
}

template <typename VectorType> float NormalizeWithMagnitude(VectorType* result, const VectorType* input)
{
    if (!AreValid(result, input))
    {
        return 0.0f;
    }
    // Magnitude checks input again, which passes silently because input is known to be non-null
    // here. Example: input (3, 4) gives magnitude 5, writes (0.6, 0.8) and returns 5; a magnitude
    // that counts as zero writes the zero vector instead of dividing.
    const float magnitude = Magnitude(input);
    *result = IsZero(magnitude) ? VectorType() : *input / magnitude;
    return magnitude;
}

// acos(-forward) taken in double, mirrored past pi when the forward vector leans towards -x.
AngleType<float> HeadingOf(float side, float forward)
{
    // The negated forward component is the cosine of the heading: forward -1 gives acos(1) = 0,
    // forward 0 gives pi/2 and forward 1 gives pi. A forward value beyond 1 in size is outside
    // acos's domain and gives NaN.
    float heading = static_cast<float>(std::acos(static_cast<double>(-forward)));
    // acos alone only covers 0 to pi, so a negative side component selects the other half.
    // Example: side -1 and forward 0 give acos = pi/2, so the heading is 2 pi - pi/2 = 3 pi/2.
    if (side < 0.0f)
    {
        heading = kTwoPi - heading;
    }
    return Radians(heading);
}
} // namespace

Vector2* Vector2Add(Vector2* result, const Vector2* leftSide, const Vector2* rightSide)
{
    return Add(result, leftSide, rightSide);
}
Vector3* Vector3Add(Vector3* result, const Vector3* leftSide, const Vector3* rightSide)
{
    return Add(result, leftSide, rightSide);
}
Vector4* Vector4Add(Vector4* result, const Vector4* leftSide, const Vector4* rightSide)
{
    return Add(result, leftSide, rightSide);
}

Vector2* Vector2Subtract(Vector2* result, const Vector2* leftSide, const Vector2* rightSide)
{
    return Subtract(result, leftSide, rightSide);
}
Vector3* Vector3Subtract(Vector3* result, const Vector3* leftSide, const Vector3* rightSide)
{
    return Subtract(result, leftSide, rightSide);
}
Vector4* Vector4Subtract(Vector4* result, const Vector4* leftSide, const Vector4* rightSide)
{
    return Subtract(result, leftSide, rightSide);
}

Vector2* Vector2Scale(Vector2* result, const Vector2* input, float scale)
{
    return Scale(result, input, scale);
}
Vector3* Vector3Scale(Vector3* result, const Vector3* input, float scale)
{
    return Scale(result, input, scale);
}
Vector4* Vector4Scale(Vector4* result, const Vector4* input, float scale)
{
    return Scale(result, input, scale);
}

Vector2* Vector2ScaleDivide(Vector2* result, const Vector2* input, float scale)
{
    return ScaleDivide(result, input, scale);
}
Vector3* Vector3ScaleDivide(Vector3* result, const Vector3* input, float scale)
{
    return ScaleDivide(result, input, scale);
}
Vector4* Vector4ScaleDivide(Vector4* result, const Vector4* input, float scale)
{
    return ScaleDivide(result, input, scale);
}

Vector2* Vector2Negate(Vector2* result, const Vector2* input)
{
    return Negate(result, input);
}
Vector3* Vector3Negate(Vector3* result, const Vector3* input)
{
    return Negate(result, input);
}
Vector4* Vector4Negate(Vector4* result, const Vector4* input)
{
    return Negate(result, input);
}

float Vector2DotProduct(const Vector2* leftSide, const Vector2* rightSide)
{
    return DotProduct(leftSide, rightSide);
}
float Vector3DotProduct(const Vector3* leftSide, const Vector3* rightSide)
{
    return DotProduct(leftSide, rightSide);
}
float Vector4DotProduct(const Vector4* leftSide, const Vector4* rightSide)
{
    return DotProduct(leftSide, rightSide);
}

Vector3* Vector3CrossProduct(Vector3* result, const Vector3* leftSide, const Vector3* rightSide)
{
    // On a null, result is returned without being written.
    if (!AreValid(result, leftSide, rightSide))
    {
        return result;
    }
    // Both aliasing checks compare addresses, not values, and only report; the product is still
    // computed afterwards.
    Core::Error::TriggerErrorIf(
        leftSide == rightSide, __FILE__, __LINE__,
        "mgExternalError: Invalid parameter; expected leftSide to be different from rightSide.");
    Core::Error::TriggerErrorIf(result == leftSide || result == rightSide, __FILE__, __LINE__,
                                "Invalid parameter; expected result to be different than leftSide and rightSide");
    // Computed into a local first, so that a caller who goes on after the report still gets the product.
    const Vector3 product = *leftSide ^ *rightSide;
    *result = product;
    return result;
}

float Vector2Magnitude(const Vector2* input)
{
    return Magnitude(input);
}
float Vector3Magnitude(const Vector3* input)
{
    return Magnitude(input);
}
float Vector4Magnitude(const Vector4* input)
{
    return Magnitude(input);
}

float Vector2MagnitudeSquared(const Vector2* input)
{
    return MagnitudeSquared(input);
}
float Vector3MagnitudeSquared(const Vector3* input)
{
    return MagnitudeSquared(input);
}
float Vector4MagnitudeSquared(const Vector4* input)
{
    return MagnitudeSquared(input);
}

Vector2* Vector2Normalize(Vector2* result, const Vector2* input)
{
    // The magnitude is discarded, and result is returned as passed, unwritten after a null.
    NormalizeWithMagnitude(result, input);
    return result;
}
Vector3* Vector3Normalize(Vector3* result, const Vector3* input)
{
    NormalizeWithMagnitude(result, input);
    return result;
}
Vector4* Vector4Normalize(Vector4* result, const Vector4* input)
{
    NormalizeWithMagnitude(result, input);
    return result;
}

float Vector2NormalizeWithMagnitude(Vector2* result, const Vector2* input)
{
    return NormalizeWithMagnitude(result, input);
}
float Vector3NormalizeWithMagnitude(Vector3* result, const Vector3* input)
{
    return NormalizeWithMagnitude(result, input);
}
float Vector4NormalizeWithMagnitude(Vector4* result, const Vector4* input)
{
    return NormalizeWithMagnitude(result, input);
}

AngleType<float> Vector3AngleBetween(const Vector3* leftSide, const Vector3* rightSide)
{
    // A null side reports through the magnitude and makes the product zero, so it is never read.
    const float magnitudes = Vector3Magnitude(leftSide) * Vector3Magnitude(rightSide);
    // The test is on the product, so two vectors of length 0.003 each (product 0.000009) also give
    // 0 radians.
    if (IsZero(magnitudes))
    {
        return Radians(0.0f);
    }
    // Both pointers are non-null here, since a null one would have made magnitudes 0 above.
    float cosine = Vector3DotProduct(leftSide, rightSide) / magnitudes;
    // Rounding can push the ratio just past 1 or -1 for parallel vectors, where acos would give
    // NaN; clamping keeps the angle within 0 to pi.
    cosine = (cosine < -1.0f) ? -1.0f : Minimum(1.0f, cosine);
    return Radians(static_cast<float>(std::acos(static_cast<double>(cosine))));
}

AngleType<float> ForwardVector3ToRotation(const Vector3& forward)
{
    // The y component is ignored, so only the horizontal x and z feed the heading.
    return HeadingOf(forward.x, forward.z);
}

AngleType<float> ForwardVector2ToRotation(const Vector2& forward)
{
    // In 2D, y takes the role that z has in 3D.
    return HeadingOf(forward.x, forward.y);
}

Vector3 RotationToForwardVector3(const AngleType<float>& rotation)
{
    const float angle = rotation.AsRadians();
    // Inverse of HeadingOf for unit vectors: heading pi/2 gives (1, 0, -cos(pi/2)), about (1, 0,
    // 0), which HeadingOf maps back to pi/2. The y component is always 0.
    return Vector3(std::sin(angle), 0.0f, -std::cos(angle));
}

Vector2 RotationToForwardVector2(const AngleType<float>& rotation)
{
    const float angle = rotation.AsRadians();
    return Vector2(std::sin(angle), -std::cos(angle));
}
} // namespace MapleGrove::Math
