#pragma once
// An angle that always holds radians, whichever unit it was built from. Every 3D angle crossing an interface
// of the engine or the kits travels as an AngleType<float>.

#include "maple_grove/math/mg_math.hpp"

namespace MapleGrove::Math
{
template <typename T> class AngleType
{
public:
    constexpr AngleType() = default;

    static constexpr AngleType FromRadians(T radians) { return AngleType(radians); }
    // (degrees * pi) / 180, in that order, in T.
    static constexpr AngleType FromDegrees(T degrees) { return AngleType((degrees * T(kPi)) / T(180)); }

    constexpr T AsRadians() const { return mRadians; }
    // (radians * 180) / pi, in that order, in T.
    constexpr T AsDegrees() const { return (mRadians * T(180)) / T(kPi); }

    bool operator==(const AngleType& other) const { return IsEqual(mRadians, other.mRadians); }
    bool operator!=(const AngleType& other) const { return !(*this == other); }

private:
    constexpr explicit AngleType(T radians) : mRadians(radians) {}

    T mRadians = T(0);
};

// The builders take float whatever number they are given, so Degrees(180) and Degrees(360.0) both make the
// single-precision angle the rest of the system uses.
constexpr AngleType<float> Radians(float radians)
{
    return AngleType<float>::FromRadians(radians);
}

constexpr AngleType<float> Degrees(float degrees)
{
    return AngleType<float>::FromDegrees(degrees);
}

inline namespace Literals
{
constexpr AngleType<float> operator""_radians(long double radians)
{
    return Radians(static_cast<float>(radians));
}

constexpr AngleType<float> operator""_radians(unsigned long long radians)
{
    return Radians(static_cast<float>(radians));
}

constexpr AngleType<float> operator""_degrees(long double degrees)
{
    return Degrees(static_cast<float>(degrees));
}

constexpr AngleType<float> operator""_degrees(unsigned long long degrees)
{
    return Degrees(static_cast<float>(degrees));
}
} // namespace Literals
} // namespace MapleGrove::Math
