#pragma once
// The framework's rotation quaternion: four floats x, y, z (vector part) and w (scalar part), in that order,
// readable as an array. Default construction gives the identity rotation, (0, 0, 0, 1).
//
// Arithmetic may leave a quaternion at any length; none of it renormalises. Matrix4::FromQuaternion normalises
// what it is given, Matrix3::FromQuaternion uses it as it is. Normalising a quaternion of magnitude 0.00001 or
// less gives the identity. Members and operators check nothing; the pointer-based free functions report a null
// pointer and then leave everything untouched.

#include "maple_grove/math/mg_matrix.hpp"

#include <cmath>
#include <cstddef>

namespace MapleGrove::Math::Unstable
{
class Quaternion
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    float& operator[](size_t index) { return (&x)[index]; }
    const float& operator[](size_t index) const { return (&x)[index]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    Quaternion& operator+=(const Quaternion& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        w += other.w;
        return *this;
    }
    Quaternion& operator-=(const Quaternion& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        w -= other.w;
        return *this;
    }
    Quaternion& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        z *= scale;
        w *= scale;
        return *this;
    }
    // True division, unchecked: dividing by 0 gives infinities or NaN.
    Quaternion& operator/=(float scale)
    {
        x /= scale;
        y /= scale;
        z /= scale;
        w /= scale;
        return *this;
    }

    float MagnitudeSquared() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(MagnitudeSquared()); }

    // The identity when the magnitude is at most 0.00001.
    Quaternion GetNormalized() const
    {
        const float magnitude = Magnitude();
        return IsZero(magnitude) ? Quaternion()
                                 : Quaternion(x / magnitude, y / magnitude, z / magnitude, w / magnitude);
    }
    // Normalises in place by the same rule and returns the magnitude it had.
    float Normalize()
    {
        const float magnitude = Magnitude();
        *this = GetNormalized();
        return magnitude;
    }

    // The rotation of a 3x3 block whose rows are the basis vectors; not normalised. For anything but a rotation
    // the result may be NaN.
    static Quaternion FromMatrix3(const Matrix3& matrix);
    // The same on the rotation block of a Matrix4; the position is ignored.
    static Quaternion FromMatrix(const Matrix4& matrix);
};

static_assert(sizeof(Quaternion) == 4 * sizeof(float), "Quaternion must read as an array of four floats");

inline bool operator==(const Quaternion& a, const Quaternion& b)
{
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z) && IsEqual(a.w, b.w);
}
inline bool operator!=(const Quaternion& a, const Quaternion& b)
{
    return !(a == b);
}
inline Quaternion operator+(const Quaternion& a, const Quaternion& b)
{
    return Quaternion(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Quaternion operator-(const Quaternion& a, const Quaternion& b)
{
    return Quaternion(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Quaternion operator*(const Quaternion& a, float s)
{
    return Quaternion(a.x * s, a.y * s, a.z * s, a.w * s);
}
inline Quaternion operator*(float s, const Quaternion& a)
{
    return a * s;
}
inline Quaternion operator/(const Quaternion& a, float s)
{
    return Quaternion(a.x / s, a.y / s, a.z / s, a.w / s);
}
inline Quaternion operator-(const Quaternion& a)
{
    return Quaternion(-a.x, -a.y, -a.z, -a.w);
}

// The free forms check their pointers in parameter order and return result.
Quaternion* QuaternionAdd(const Quaternion* left, const Quaternion* right, Quaternion* result);
Quaternion* QuaternionSubtract(const Quaternion* left, const Quaternion* right, Quaternion* result);
Quaternion* QuaternionScale(Quaternion* result, const Quaternion* input, float scalar);
Quaternion* QuaternionScaleDivide(Quaternion* result, const Quaternion* input, float scalar);
Quaternion* QuaternionNegate(const Quaternion* input, Quaternion* result);
// 0 after a reported null pointer.
float QuaternionMagnitude(const Quaternion* input);
float QuaternionMagnitudeSquared(const Quaternion* input);
Quaternion* QuaternionNormalize(Quaternion* result, const Quaternion* input);
// As QuaternionNormalize; returns the input's magnitude (0 after a reported null pointer).
float QuaternionNormalizeWithMagnitude(Quaternion* result, const Quaternion* input);
} // namespace MapleGrove::Math::Unstable
