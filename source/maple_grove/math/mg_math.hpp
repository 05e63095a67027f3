#pragma once
// Scalar helpers shared by every math type: the tolerant comparisons, the limits and the single-precision pi.
//
// Every float comparison of vectors, matrices and quaternions goes through the float IsEqual below, so a
// difference of exactly the tolerance still counts as equal.

#include <cmath>

namespace MapleGrove::Math
{
constexpr float kPi = 3.14159274f;
constexpr float kPiOverTwo = 1.57079637f;
constexpr float kTwoPi = 6.28318548f;

// The float tolerance is the single-precision value nearest 0.00001, the double one the double value.
constexpr float kFloatTolerance = 0.00001f;
constexpr double kDoubleTolerance = 0.00001;

inline bool IsEqual(int a, int b)
{
    return a == b;
}

inline bool IsEqual(float a, float b)
{
    return std::fabs(a - b) <= kFloatTolerance;
}

inline bool IsEqual(double a, double b)
{
    return std::fabs(a - b) <= kDoubleTolerance;
}

inline bool IsZero(int value)
{
    return value == 0;
}

inline bool IsZero(float value)
{
    return std::fabs(value) <= kFloatTolerance;
}

inline bool IsZero(double value)
{
    return std::fabs(value) <= kDoubleTolerance;
}

template <typename T> constexpr T Minimum(T a, T b)
{
    return (b < a) ? b : a;
}

template <typename T> constexpr T Maximum(T a, T b)
{
    return (a < b) ? b : a;
}

// The minimum is tested first and the bounds are not checked: with minimum > maximum a value below the
// minimum gives the minimum and every other value the maximum.
template <typename T> constexpr T Clamp(T value, T minimum, T maximum)
{
    if (value < minimum)
    {
        return minimum;
    }
    if (value > maximum)
    {
        return maximum;
    }
    return value;
}
} // namespace MapleGrove::Math
