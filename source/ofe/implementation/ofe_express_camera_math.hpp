#pragma once
// The small vector turns the express cameras share. World up is +y; a flat right vector of a forward f is
// f x up = (-f.z, 0, f.x).
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_camera.hpp"

#include <cmath>

namespace ofeImplementation
{
// The sign-preserving square of an axis value: fine control near the centre, full speed at the end.
inline float SignedSquare(float value)
{
    return value * std::fabs(value);
}

inline MapleGrove::Math::Vector3 FlatRight(MapleGrove::Math::Vector3 const& forward)
{
    return MapleGrove::Math::Vector3(-forward.z, 0.0f, forward.x);
}

// Yaw about world up, by x' = x cos a - z sin a and z' = x sin a + z cos a; with a > 0 a forward swings towards
// its flat right vector.
inline MapleGrove::Math::Vector3 TurnRight(MapleGrove::Math::Vector3 const& vector, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return MapleGrove::Math::Vector3(vector.x * c - vector.z * s, vector.y, vector.x * s + vector.z * c);
}

// A right-handed turn about a unit axis (Rodrigues): about a flat right vector a positive angle tilts up.
inline MapleGrove::Math::Vector3 TurnAbout(MapleGrove::Math::Vector3 const& vector,
                                           MapleGrove::Math::Vector3 const& axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float along = axis.x * vector.x + axis.y * vector.y + axis.z * vector.z;
    return vector * c + OrchidForge::Cross(axis, vector) * s + axis * (along * (1.0f - c));
}
} // namespace ofeImplementation
