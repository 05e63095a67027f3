#pragma once
// The framework's 3x3 and 4x4 float matrices.
//
// Layout: element (column, row) is element column + 4 x row (column + 3 x row for Matrix3). Rows 0 to 2 are the
// basis vectors, the images of the x, y and z axes, and elements 12 to 14 the position. Points are row vectors
// multiplied from the left, so A x B transforms by A first and then by B. Seen as column-major storage this is
// also the layout OpenGL reads. Default construction gives the identity; == compares within 0.00001.
//
// Members and operators check nothing. The pointer-based free functions report a null pointer, or a result that
// aliases an input, through the error facility; they never write through a null pointer, and an aliased call
// that goes on after its report still computes the right value.

#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>

namespace MapleGrove::Math
{
namespace Unstable
{
class Quaternion;
}

// Selects the Matrix4 constructors that take the values column by column, so that a matrix written out row by
// row in textbook (column-vector) notation can be entered value by value.
struct ColumnMajorTag
{
};
constexpr ColumnMajorTag kColumnMajor{};

class Matrix3
{
public:
    Matrix3() : mElements{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    Matrix3(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7, float e8)
        : mElements{e0, e1, e2, e3, e4, e5, e6, e7, e8}
    {
    }
    explicit Matrix3(const float* elements)
    {
        for (size_t index = 0; index < 9; ++index)
        {
            mElements[index] = elements[index];
        }
    }

    float& operator[](size_t index) { return mElements[index]; }
    const float& operator[](size_t index) const { return mElements[index]; }
    float& operator()(size_t column, size_t row) { return mElements[column + 3 * row]; }
    const float& operator()(size_t column, size_t row) const { return mElements[column + 3 * row]; }
    operator float*() { return mElements; }
    operator const float*() const { return mElements; }

    // Row index (0 to 2).
    Vector3 GetBasis(size_t index) const
    {
        return Vector3(mElements[3 * index], mElements[3 * index + 1], mElements[3 * index + 2]);
    }
    void SetBasis(size_t index, const Vector3& basis) { SetBasis(index, basis.x, basis.y, basis.z); }
    void SetBasis(size_t index, float x, float y, float z)
    {
        mElements[3 * index] = x;
        mElements[3 * index + 1] = y;
        mElements[3 * index + 2] = z;
    }

    // Uses the quaternion as it is, without normalising it. Beware: this gives the TRANSPOSE of the rotation
    // block that Matrix4::FromQuaternion builds, that is the inverse rotation, and Quaternion::FromMatrix3 of it
    // gives back the conjugate. The self-test data fix this orientation; for the rotation
    // itself use Matrix4::FromQuaternion.
    static Matrix3 FromQuaternion(const Unstable::Quaternion& quaternion);

private:
    float mElements[9];
};

bool operator==(const Matrix3& a, const Matrix3& b);
inline bool operator!=(const Matrix3& a, const Matrix3& b)
{
    return !(a == b);
}

class Matrix4
{
public:
    Matrix4()
        : mElements{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
    {
    }
    Matrix4(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7, float e8, float e9,
            float e10, float e11, float e12, float e13, float e14, float e15)
        : mElements{e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15}
    {
    }
    explicit Matrix4(const float* elements)
    {
        for (size_t index = 0; index < 16; ++index)
        {
            mElements[index] = elements[index];
        }
    }
    // Value k goes to (column k / 4, row k % 4).
    Matrix4(ColumnMajorTag, float v0, float v1, float v2, float v3, float v4, float v5, float v6, float v7, float v8,
            float v9, float v10, float v11, float v12, float v13, float v14, float v15)
        : mElements{v0, v4, v8, v12, v1, v5, v9, v13, v2, v6, v10, v14, v3, v7, v11, v15}
    {
    }
    Matrix4(ColumnMajorTag, const float* values)
    {
        for (size_t index = 0; index < 16; ++index)
        {
            mElements[(index / 4) + 4 * (index % 4)] = values[index];
        }
    }

    float& operator[](size_t index) { return mElements[index]; }
    const float& operator[](size_t index) const { return mElements[index]; }
    float& operator()(size_t column, size_t row) { return mElements[column + 4 * row]; }
    const float& operator()(size_t column, size_t row) const { return mElements[column + 4 * row]; }
    // The elements in index order, the form handed to the graphics interfaces.
    operator float*() { return mElements; }
    operator const float*() const { return mElements; }

    Vector3 GetPosition() const { return Vector3(mElements[12], mElements[13], mElements[14]); }
    void SetPosition(const Vector3& position) { SetPosition(position.x, position.y, position.z); }
    void SetPosition(float x, float y, float z)
    {
        mElements[12] = x;
        mElements[13] = y;
        mElements[14] = z;
    }

    // Row index (0 to 2).
    Vector3 GetBasis(size_t index) const
    {
        return Vector3(mElements[4 * index], mElements[4 * index + 1], mElements[4 * index + 2]);
    }
    void SetBasis(size_t index, const Vector3& basis) { SetBasis(index, basis.x, basis.y, basis.z); }
    void SetBasis(size_t index, float x, float y, float z)
    {
        mElements[4 * index] = x;
        mElements[4 * index + 1] = y;
        mElements[4 * index + 2] = z;
    }

    Matrix4& operator+=(const Matrix4& other)
    {
        for (size_t index = 0; index < 16; ++index)
        {
            mElements[index] += other.mElements[index];
        }
        return *this;
    }
    Matrix4& operator-=(const Matrix4& other)
    {
        for (size_t index = 0; index < 16; ++index)
        {
            mElements[index] -= other.mElements[index];
        }
        return *this;
    }
    // this = this x other.
    Matrix4& operator*=(const Matrix4& other);

    Matrix4 GetTransposed() const;
    float ComputeDeterminant() const;
    // The general inverse; a matrix whose determinant is at most 0.00001 comes back unchanged.
    Matrix4 ComputeInverse() const;

    // The 3x3 part only: x * basis0 + y * basis1 + z * basis2.
    Vector3 TransformNormal(const Vector3& inputVector) const;
    // TransformNormal plus the position; w is taken as 1 and nothing is divided by a resulting w.
    Vector3 TransformCoordinate(const Vector3& inputVector) const;
    // The row vector times the matrix, the same as inputVector * matrix.
    Vector4 Transform(const Vector4& inputVector) const;

    // The in-place transforms put the new transform first: it acts in the matrix's own frame, before what the
    // matrix already does. Translate(v) makes the matrix CreateTranslation(v) x matrix, and so on.
    void Translate(const Vector3& offset);
    void Translate(float x, float y, float z);
    void Scale(const Vector3& scale);
    void Scale(float x, float y, float z);
    // A rotation by angle radians about the axis, as MatrixCreateRotationA builds it.
    void Rotate(const Vector3& axis, float angle);

    // The normalised quaternion's rotation; the position stays 0 for the caller to fill.
    static Matrix4 FromQuaternion(const Unstable::Quaternion& quaternion);

private:
    float mElements[16];
};

bool operator==(const Matrix4& a, const Matrix4& b);
inline bool operator!=(const Matrix4& a, const Matrix4& b)
{
    return !(a == b);
}

inline Matrix4 operator+(const Matrix4& a, const Matrix4& b)
{
    Matrix4 sum(a);
    return sum += b;
}

inline Matrix4 operator-(const Matrix4& a, const Matrix4& b)
{
    Matrix4 difference(a);
    return difference -= b;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

// The vector as a row on the left: output c is (x, y, z, w) dotted with column c, the elements c, 4 + c, 8 + c
// and 12 + c.
Vector4 operator*(const Vector4& inputVector, const Matrix4& matrix);
// The matrix times a column vector: component r = dot(row r, inputVector). This is the row-vector product with
// the transposed matrix, so a translation lands in w.
Vector4 operator*(const Matrix4& matrix, const Vector4& inputVector);

// Element-wise; safe when aliased.
Matrix4* MatrixAdd(Matrix4* result, const Matrix4* leftSide, const Matrix4* rightSide);
Matrix4* MatrixSubtract(Matrix4* result, const Matrix4* leftSide, const Matrix4* rightSide);
// result = leftSide x rightSide: element 4r + c = sum over k of L[4r + k] x R[4k + c].
Matrix4* MatrixMultiply(Matrix4* result, const Matrix4* leftSide, const Matrix4* rightSide);
Matrix4* MatrixTranspose(Matrix4* result, const Matrix4* input);
float MatrixDeterminant(const Matrix4* input);
// The inverse by cofactors; when |determinant| is at most 0.00001 the result is an unchanged copy of the input.
Matrix4* MatrixComputeInverse(Matrix4* result, const Matrix4* input);
// The inverse of a rigid transform (orthonormal 3x3 block): the block transposed and the translation turned
// back. It serves both places a translation can sit in: the position row (elements 12 to 14, this system's
// layout) and elements 3, 7 and 11 (the translation column of a matrix written for column vectors).
Matrix4* MatrixFastInverse(Matrix4* result, const Matrix4* input);

Vector3* Vector3TransformNormal(Vector3* result, const Vector3* inputVector, const Matrix4* matrix);
Vector3* Vector3TransformCoordinate(Vector3* result, const Vector3* inputVector, const Matrix4* matrix);
// inputVector * matrix.
Vector4* Vector4MatrixMultiply(Vector4* result, const Vector4* inputVector, const Matrix4* matrix);
// matrix * inputVector.
Vector4* MatrixVector4Multiply(Vector4* result, const Matrix4* matrix, const Vector4* inputVector);

Matrix4 CreateIdentity();
Matrix4 CreateTranslation(const Vector3& translation);
Matrix4 CreateTranslation(float x, float y, float z);
Matrix4 CreateScale(const Vector3& scale);
Matrix4 CreateScale(float x, float y, float z);
// Angles in radians. X: basis 1 = (0, c, -s), basis 2 = (0, s, c), so a positive angle turns +y towards -z.
Matrix4 CreateRotationX(float angle);
// Basis 0 = (c, 0, s), basis 2 = (-s, 0, c).
Matrix4 CreateRotationY(float angle);
// Basis 0 = (c, -s, 0), basis 1 = (s, c, 0).
Matrix4 CreateRotationZ(float angle);
// The vertical field of view in radians. The right-handed form is the 3D engine's projection.
Matrix4 CreatePerspectiveLH(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
Matrix4 CreatePerspectiveRH(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
// The 2D renderer uses the right-handed form with bottom = top + height, so that y grows downwards.
Matrix4 CreateOrthoLH(float left, float right, float top, float bottom, float nearPlane, float farPlane);
Matrix4 CreateOrthoRH(float left, float right, float top, float bottom, float nearPlane, float farPlane);

// A rotation about an arbitrary axis, normalised first; for the unit axes it equals CreateRotationX, Y and Z.
// An axis of length 0.00001 or less leaves only cos(angle) on the diagonal of the 3x3 block.
Matrix4* MatrixCreateRotationA(Matrix4* result, const Vector3* axis, float angle);
// The right-handed view matrix looking from eye at target. Degenerate input (eye = target, up parallel to the
// view direction) gives zero rows where a direction is missing; it is not reported.
Matrix4* MatrixCreateLookAt(Matrix4* result, const Vector3* eye, const Vector3* target, const Vector3* up);
} // namespace MapleGrove::Math
