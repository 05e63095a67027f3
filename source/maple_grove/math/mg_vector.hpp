#pragma once
// The framework's small float vectors: plain values holding x, y (z, w) one after another, so the address of x
// reads as an array of 2, 3 or 4 floats.
//
// Members and operators take references and check nothing. Every operation also has a pointer-based free
// function (Vector3Add, Vector3Normalize, ...) that reports a null pointer through the error facility and then
// returns without touching memory. Those functions return their result pointer.
//
// A vector whose magnitude is at most 0.00001 counts as zero: it normalises to the zero vector.
// Headings (the Rotation functions) turn about the up axis. Heading 0 points down -z in 3D, down -y in 2D;
// a larger heading swings that direction over towards +x.

#include "maple_grove/math/mg_angle.hpp"
#include "maple_grove/math/mg_math.hpp"

#include <cmath>
#include <cstddef>

namespace MapleGrove::Math
{
class Vector2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    float& operator[](size_t index) { return (&x)[index]; }
    const float& operator[](size_t index) const { return (&x)[index]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    Vector2& operator+=(const Vector2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Vector2& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        return *this;
    }
    Vector2& operator/=(float scale)
    {
        x /= scale;
        y /= scale;
        return *this;
    }

    float MagnitudeSquared() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(MagnitudeSquared()); }

    // The zero vector when the magnitude counts as zero.
    Vector2 GetNormalized() const
    {
        const float magnitude = Magnitude();
        return IsZero(magnitude) ? Vector2() : Vector2(x / magnitude, y / magnitude);
    }
    // Returns the magnitude it had; a vector that counts as zero is left unchanged.
    float Normalize()
    {
        const float magnitude = Magnitude();
        if (!IsZero(magnitude))
        {
            x /= magnitude;
            y /= magnitude;
        }
        return magnitude;
    }
    // A negative length reverses the direction; a vector that counts as zero is only scaled.
    void SetLength(float length)
    {
        Normalize();
        *this *= length;
    }
};

class Vector3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    float& operator[](size_t index) { return (&x)[index]; }
    const float& operator[](size_t index) const { return (&x)[index]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    Vector3& operator+=(const Vector3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    Vector3& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        z *= scale;
        return *this;
    }
    Vector3& operator/=(float scale)
    {
        x /= scale;
        y /= scale;
        z /= scale;
        return *this;
    }

    float MagnitudeSquared() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(MagnitudeSquared()); }

    Vector3 GetNormalized() const
    {
        const float magnitude = Magnitude();
        return IsZero(magnitude) ? Vector3() : Vector3(x / magnitude, y / magnitude, z / magnitude);
    }
    float Normalize()
    {
        const float magnitude = Magnitude();
        if (!IsZero(magnitude))
        {
            x /= magnitude;
            y /= magnitude;
            z /= magnitude;
        }
        return magnitude;
    }
    void SetLength(float length)
    {
        Normalize();
        *this *= length;
    }
};

class Vector4
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    float& operator[](size_t index) { return (&x)[index]; }
    const float& operator[](size_t index) const { return (&x)[index]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    Vector4& operator+=(const Vector4& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        w += other.w;
        return *this;
    }
    Vector4& operator-=(const Vector4& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        w -= other.w;
        return *this;
    }
    Vector4& operator*=(float scale)
    {
        x *= scale;
        y *= scale;
        z *= scale;
        w *= scale;
        return *this;
    }
    Vector4& operator/=(float scale)
    {
        x /= scale;
        y /= scale;
        z /= scale;
        w /= scale;
        return *this;
    }

    float MagnitudeSquared() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(MagnitudeSquared()); }

    Vector4 GetNormalized() const
    {
        const float magnitude = Magnitude();
        return IsZero(magnitude) ? Vector4() : Vector4(x / magnitude, y / magnitude, z / magnitude, w / magnitude);
    }
    float Normalize()
    {
        const float magnitude = Magnitude();
        if (!IsZero(magnitude))
        {
            x /= magnitude;
            y /= magnitude;
            z /= magnitude;
            w /= magnitude;
        }
        return magnitude;
    }
    void SetLength(float length)
    {
        Normalize();
        *this *= length;
    }
};

static_assert(sizeof(Vector2) == 2 * sizeof(float), "Vector2 must read as an array of two floats");
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 must read as an array of three floats");
static_assert(sizeof(Vector4) == 4 * sizeof(float), "Vector4 must read as an array of four floats");

// Equality is per component within 0.00001 (IsEqual).
inline bool operator==(const Vector2& a, const Vector2& b)
{
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y);
}
inline bool operator==(const Vector3& a, const Vector3& b)
{
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z);
}
inline bool operator==(const Vector4& a, const Vector4& b)
{
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z) && IsEqual(a.w, b.w);
}
inline bool operator!=(const Vector2& a, const Vector2& b)
{
    return !(a == b);
}
inline bool operator!=(const Vector3& a, const Vector3& b)
{
    return !(a == b);
}
inline bool operator!=(const Vector4& a, const Vector4& b)
{
    return !(a == b);
}

inline Vector2 operator-(const Vector2& a)
{
    return Vector2(-a.x, -a.y);
}
inline Vector3 operator-(const Vector3& a)
{
    return Vector3(-a.x, -a.y, -a.z);
}
inline Vector4 operator-(const Vector4& a)
{
    return Vector4(-a.x, -a.y, -a.z, -a.w);
}

inline Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x + b.x, a.y + b.y);
}
inline Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

inline Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x - b.x, a.y - b.y);
}
inline Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}

inline Vector2 operator*(const Vector2& a, float s)
{
    return Vector2(a.x * s, a.y * s);
}
inline Vector3 operator*(const Vector3& a, float s)
{
    return Vector3(a.x * s, a.y * s, a.z * s);
}
inline Vector4 operator*(const Vector4& a, float s)
{
    return Vector4(a.x * s, a.y * s, a.z * s, a.w * s);
}
inline Vector2 operator*(float s, const Vector2& a)
{
    return a * s;
}
inline Vector3 operator*(float s, const Vector3& a)
{
    return a * s;
}
inline Vector4 operator*(float s, const Vector4& a)
{
    return a * s;
}

// One float division per component, no reciprocal; dividing by zero gives the IEEE result.
inline Vector2 operator/(const Vector2& a, float s)
{
    return Vector2(a.x / s, a.y / s);
}
inline Vector3 operator/(const Vector3& a, float s)
{
    return Vector3(a.x / s, a.y / s, a.z / s);
}
inline Vector4 operator/(const Vector4& a, float s)
{
    return Vector4(a.x / s, a.y / s, a.z / s, a.w / s);
}
inline Vector2 operator/(float s, const Vector2& a)
{
    return Vector2(s / a.x, s / a.y);
}
inline Vector3 operator/(float s, const Vector3& a)
{
    return Vector3(s / a.x, s / a.y, s / a.z);
}
inline Vector4 operator/(float s, const Vector4& a)
{
    return Vector4(s / a.x, s / a.y, s / a.z, s / a.w);
}

// a * b on two vectors of one size is the dot product.
inline float operator*(const Vector2& a, const Vector2& b)
{
    return a.x * b.x + a.y * b.y;
}
inline float operator*(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float operator*(const Vector4& a, const Vector4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// a ^ b on two Vector3 is the right-handed cross product: (1, 0, 0) ^ (0, 1, 0) = (0, 0, 1).
// Note that ^ binds more loosely than + and -: write (a ^ b) + c.
inline Vector3 operator^(const Vector3& a, const Vector3& b)
{
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector2* Vector2Add(Vector2* result, const Vector2* leftSide, const Vector2* rightSide);
Vector3* Vector3Add(Vector3* result, const Vector3* leftSide, const Vector3* rightSide);
Vector4* Vector4Add(Vector4* result, const Vector4* leftSide, const Vector4* rightSide);

Vector2* Vector2Subtract(Vector2* result, const Vector2* leftSide, const Vector2* rightSide);
Vector3* Vector3Subtract(Vector3* result, const Vector3* leftSide, const Vector3* rightSide);
Vector4* Vector4Subtract(Vector4* result, const Vector4* leftSide, const Vector4* rightSide);

Vector2* Vector2Scale(Vector2* result, const Vector2* input, float scale);
Vector3* Vector3Scale(Vector3* result, const Vector3* input, float scale);
Vector4* Vector4Scale(Vector4* result, const Vector4* input, float scale);

Vector2* Vector2ScaleDivide(Vector2* result, const Vector2* input, float scale);
Vector3* Vector3ScaleDivide(Vector3* result, const Vector3* input, float scale);
Vector4* Vector4ScaleDivide(Vector4* result, const Vector4* input, float scale);

Vector2* Vector2Negate(Vector2* result, const Vector2* input);
Vector3* Vector3Negate(Vector3* result, const Vector3* input);
Vector4* Vector4Negate(Vector4* result, const Vector4* input);

// A null pointer is reported and gives 0.
float Vector2DotProduct(const Vector2* leftSide, const Vector2* rightSide);
float Vector3DotProduct(const Vector3* leftSide, const Vector3* rightSide);
float Vector4DotProduct(const Vector4* leftSide, const Vector4* rightSide);

// leftSide and rightSide must be different objects and result neither of them (equal values are fine).
// An aliasing that is reported still yields the correct product.
Vector3* Vector3CrossProduct(Vector3* result, const Vector3* leftSide, const Vector3* rightSide);

float Vector2Magnitude(const Vector2* input);
float Vector3Magnitude(const Vector3* input);
float Vector4Magnitude(const Vector4* input);

float Vector2MagnitudeSquared(const Vector2* input);
float Vector3MagnitudeSquared(const Vector3* input);
float Vector4MagnitudeSquared(const Vector4* input);

// The zero vector when the input counts as zero.
Vector2* Vector2Normalize(Vector2* result, const Vector2* input);
Vector3* Vector3Normalize(Vector3* result, const Vector3* input);
Vector4* Vector4Normalize(Vector4* result, const Vector4* input);

// As the Normalize functions; returns the input's magnitude (0 after a reported null pointer).
float Vector2NormalizeWithMagnitude(Vector2* result, const Vector2* input);
float Vector3NormalizeWithMagnitude(Vector3* result, const Vector3* input);
float Vector4NormalizeWithMagnitude(Vector4* result, const Vector4* input);

// The unsigned angle between two vectors, 0 to pi; 0 when either counts as zero.
AngleType<float> Vector3AngleBetween(const Vector3* leftSide, const Vector3* rightSide);

// Heading of a unit forward vector in the XZ (or 2D) plane, 0 to 2 pi. Nothing is normalised first.
AngleType<float> ForwardVector3ToRotation(const Vector3& forward);
AngleType<float> ForwardVector2ToRotation(const Vector2& forward);

// (sin a, 0, -cos a) and (sin a, -cos a).
Vector3 RotationToForwardVector3(const AngleType<float>& rotation);
Vector2 RotationToForwardVector2(const AngleType<float>& rotation);
} // namespace MapleGrove::Math
