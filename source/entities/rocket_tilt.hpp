#pragma once
// The quarter turns about x between a rocket's frame and its launcher's or its flight's. The zeros beside the
// ones are the float cosine of 90 degrees, as the rotation would compute them.

#include "maple_grove/math/mg_matrix.hpp"

namespace RocketTilt
{
constexpr float kCosineOfQuarterTurn = -4.371139e-8f;

// +90 degrees: y axis (0, 0, 1), z axis (0, -1, 0).
inline MapleGrove::Math::Matrix4 Up()
{
    MapleGrove::Math::Matrix4 tilt;
    tilt.SetBasis(0, 1, 0, 0);
    tilt.SetBasis(1, 0, kCosineOfQuarterTurn, 1);
    tilt.SetBasis(2, 0, -1, kCosineOfQuarterTurn);
    return tilt;
}

// -90 degrees: y axis (0, 0, -1), z axis (0, 1, 0).
inline MapleGrove::Math::Matrix4 Down()
{
    MapleGrove::Math::Matrix4 tilt;
    tilt.SetBasis(0, 1, 0, 0);
    tilt.SetBasis(1, 0, kCosineOfQuarterTurn, -1);
    tilt.SetBasis(2, 0, 1, kCosineOfQuarterTurn);
    return tilt;
}
} // namespace RocketTilt
