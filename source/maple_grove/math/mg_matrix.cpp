/*
 * Implements Matrix4 arithmetic, inversion and vector transforms, plus the builders of
 * translation, scale, rotation, projection and view matrices, over 16 floats that the code reads
 * as 4 * row + column. The members and operators wrap the pointer functions. Those functions check
 * their pointers with AreValidParameters, report a result that aliases an input, and build their
 * answer from a copy or a local array before writing the result. The helpers Multiply, Determinant
 * and Invert do the raw work on float arrays. Transform and TransformCoordinate treat vectors as
 * rows, so in a product the left matrix acts first.
 */
#include "maple_grove/math/mg_matrix.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_parameter_check.hpp"

#include <cmath>

namespace MapleGrove::Math
{
namespace
{
using mgImplementation::AreValidParameters;
using mgImplementation::IsValidParameter;

// Reports through TriggerErrorIf when an inverse function receives the same pointer as result and
// input.
void ReportAliasedInput(bool aliased)
{
    Core::Error::TriggerErrorIf(aliased, __FILE__, __LINE__,
                                "mgExternalError: Invalid parameter, expected result to be different than input.");
}

// Row-major product left * right: element (row, column) is the row of left dotted with the column
// of right. product must be a separate array, because left and right are read again for every
// element.
void Multiply(float* product, const float* left, const float* right)
{
    for (size_t row = 0; row < 4; ++row)
    {
        for (size_t column = 0; column < 4; ++column)
        {
            product[4 * row + column] = left[4 * row] * right[column] + left[4 * row + 1] * right[4 + column] +
                                        left[4 * row + 2] * right[8 + column] + left[4 * row + 3] * right[12 + column];
        }
    }
}

// Cofactor expansion along row 0 with the six 2x2 minors of rows 2 and 3.
float Determinant(const float* e)
{
    // m01 to m23 are the 2x2 minors of rows 2 and 3 over the column pair in the name; each one is
    // used by two of the row-1 expansions below.
    const float m01 = e[8] * e[13] - e[9] * e[12];
    const float m02 = e[8] * e[14] - e[10] * e[12];
    const float m03 = e[8] * e[15] - e[11] * e[12];
    const float m12 = e[9] * e[14] - e[10] * e[13];
    const float m13 = e[9] * e[15] - e[11] * e[13];
    const float m23 = e[10] * e[15] - e[11] * e[14];
    return e[0] * (e[5] * m23 - e[6] * m13 + e[7] * m12) - e[1] * (e[4] * m23 - e[6] * m03 + e[7] * m02) +
           e[2] * (e[4] * m13 - e[5] * m03 + e[7] * m01) - e[3] * (e[4] * m12 - e[5] * m02 + e[6] * m01);
}

// The adjugate over the 2x2 minors of rows 0-1 (s) and rows 2-3 (c), scaled by one reciprocal of the
// determinant; a determinant of at most 0.00001 copies the input instead.
void Invert(float* inverse, const float* e)
{
    const float s0 = e[0] * e[5] - e[4] * e[1];
    const float s1 = e[0] * e[6] - e[4] * e[2];
    const float s2 = e[0] * e[7] - e[4] * e[3];
    const float s3 = e[1] * e[6] - e[5] * e[2];
    const float s4 = e[1] * e[7] - e[5] * e[3];
    const float s5 = e[2] * e[7] - e[6] * e[3];
    const float c0 = e[8] * e[13] - e[12] * e[9];
    const float c1 = e[8] * e[14] - e[12] * e[10];
    const float c2 = e[8] * e[15] - e[12] * e[11];
    const float c3 = e[9] * e[14] - e[13] * e[10];
    const float c4 = e[9] * e[15] - e[13] * e[11];
    const float c5 = e[10] * e[15] - e[14] * e[11];

    // Laplace expansion over complementary pairs of minors from the top and bottom halves. For
    // CreateScale(0.02f, 0.02f, 0.02f) the result is 0.000008, below the tolerance, so that matrix
    // comes back unchanged.
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (IsZero(determinant))
    {
        for (size_t index = 0; index < 16; ++index)
        {
            inverse[index] = e[index];
        }
        return;
    }
    // One division, then 16 multiplications by the reciprocal.
    const float reciprocal = 1.0f / determinant;
    // Each entry is a row of the input dotted with minors of the opposite half, already laid out
    // as the transpose of the cofactor matrix, so scaling by the reciprocal gives the inverse.
    const float adjugate[16] = {e[5] * c5 - e[6] * c4 + e[7] * c3,     -e[1] * c5 + e[2] * c4 - e[3] * c3,
                                e[13] * s5 - e[14] * s4 + e[15] * s3,  -e[9] * s5 + e[10] * s4 - e[11] * s3,
                                -e[4] * c5 + e[6] * c2 - e[7] * c1,    e[0] * c5 - e[2] * c2 + e[3] * c1,
                                -e[12] * s5 + e[14] * s2 - e[15] * s1, e[8] * s5 - e[10] * s2 + e[11] * s1,
                                e[4] * c4 - e[5] * c2 + e[7] * c0,     -e[0] * c4 + e[1] * c2 - e[3] * c0,
                                e[12] * s4 - e[13] * s2 + e[15] * s0,  -e[8] * s4 + e[9] * s2 - e[11] * s0,
                                -e[4] * c3 + e[5] * c1 - e[6] * c0,    e[0] * c3 - e[1] * c1 + e[2] * c0,
                                -e[12] * s3 + e[13] * s1 - e[14] * s0, e[8] * s3 - e[9] * s1 + e[10] * s0};
    for (size_t index = 0; index < 16; ++index)
    {
        inverse[index] = adjugate[index] * reciprocal;
    }
}

// Starts from all zeros, so element 15 stays 0 and element 11 carries the handedness, +1 or -1.
// With a field of view of pi/2 (radians, as std::tan takes it) and aspect 2, halfHeight is about
// 1, giving 0.5 and 1 in elements 0 and 5; near 1 and far 3 give 2 * handedness in element 10 and
// -3 in element 14.
Matrix4 Perspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane, float handedness)
{
    const float halfHeight = static_cast<float>(std::tan(static_cast<double>(fieldOfView * 0.5f)));
    Matrix4 projection(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    projection[0] = 1.0f / (aspectRatio * halfHeight);
    projection[5] = 1.0f / halfHeight;
    // Equal near and far planes divide by zero here and in element 14.
    projection[10] = handedness * (nearPlane + farPlane) / (farPlane - nearPlane);
    projection[11] = handedness;
    projection[14] = farPlane * -2.0f * nearPlane / (farPlane - nearPlane);
    return projection;
}

Matrix4 Orthographic(float left, float right, float top, float bottom, float nearPlane, float farPlane,
                     float handedness)
{
    Matrix4 projection;
    projection[0] = 2.0f / (right - left);
    projection[5] = 2.0f / (top - bottom);
    projection[10] = handedness * 2.0f / (farPlane - nearPlane);
    projection[12] = -(left + right) / (right - left);
    projection[13] = -(top + bottom) / (top - bottom);
    projection[14] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    return projection;
}
} // namespace

// Compares element by element with the float IsEqual and returns at the first pair more than
// 0.00001 apart.
bool operator==(const Matrix3& a, const Matrix3& b)
{
    for (size_t index = 0; index < 9; ++index)
    {
        if (!IsEqual(a[index], b[index]))
        {
            return false;
        }
    }
    return true;
}

bool operator==(const Matrix4& a, const Matrix4& b)
{
    for (size_t index = 0; index < 16; ++index)
    {
        if (!IsEqual(a[index], b[index]))
        {
            return false;
        }
    }
    return true;
}

// Copies *this first, because MatrixMultiply reports a result that equals either operand.
Matrix4& Matrix4::operator*=(const Matrix4& other)
{
    const Matrix4 left(*this);
    MatrixMultiply(this, &left, &other);
    return *this;
}

// Each member passes a fresh local as result, so the alias checks of the pointer functions do not
// fire from these wrappers.
Matrix4 Matrix4::GetTransposed() const
{
    Matrix4 transposed;
    MatrixTranspose(&transposed, this);
    return transposed;
}

// Reads the elements directly, without the pointer check that MatrixDeterminant makes.
float Matrix4::ComputeDeterminant() const
{
    return Determinant(mElements);
}

Matrix4 Matrix4::ComputeInverse() const
{
    Matrix4 inverse;
    MatrixComputeInverse(&inverse, this);
    return inverse;
}

Vector3 Matrix4::TransformNormal(const Vector3& inputVector) const
{
    Vector3 result;
    Vector3TransformNormal(&result, &inputVector, this);
    return result;
}

Vector3 Matrix4::TransformCoordinate(const Vector3& inputVector) const
{
    Vector3 result;
    Vector3TransformCoordinate(&result, &inputVector, this);
    return result;
}

Vector4 Matrix4::Transform(const Vector4& inputVector) const
{
    Vector4 result;
    Vector4MatrixMultiply(&result, &inputVector, this);
    return result;
}

// The new matrix goes on the left. In the row-vector products of Transform and TransformCoordinate
// the left factor acts first, so the offset is applied before the transform the matrix already
// held.
void Matrix4::Translate(const Vector3& offset)
{
    *this = CreateTranslation(offset) * *this;
}

void Matrix4::Translate(float x, float y, float z)
{
    *this = CreateTranslation(x, y, z) * *this;
}

void Matrix4::Scale(const Vector3& scale)
{
    *this = CreateScale(scale) * *this;
}

void Matrix4::Scale(float x, float y, float z)
{
    *this = CreateScale(x, y, z) * *this;
}

// The angle goes to std::cos and std::sin, so it is in radians; MatrixCreateRotationA normalizes
// the axis.
void Matrix4::Rotate(const Vector3& axis, float angle)
{
    Matrix4 rotation;
    MatrixCreateRotationA(&rotation, &axis, angle);
    *this = rotation * *this;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product;
    MatrixMultiply(&product, &a, &b);
    return product;
}

// Row vector on the left: each result element is v dotted with a column of the matrix.
Vector4 operator*(const Vector4& inputVector, const Matrix4& matrix)
{
    Vector4 result;
    Vector4MatrixMultiply(&result, &inputVector, &matrix);
    return result;
}

// Column vector on the right: each result element is a row of the matrix dotted with v, so the two
// products differ unless the matrix is symmetric.
Vector4 operator*(const Matrix4& matrix, const Vector4& inputVector)
{
    Vector4 result;
    MatrixVector4Multiply(&result, &matrix, &inputVector);
    return result;
}

// When AreValidParameters fails, result is left as it was and returned.
Matrix4* MatrixAdd(Matrix4* result, const Matrix4* leftSide, const Matrix4* rightSide)
{
    if (AreValidParameters(result, "result", leftSide, "leftSide", rightSide, "rightSide"))
    {
        *result = *leftSide + *rightSide;
    }
    return result;
}

Matrix4* MatrixSubtract(Matrix4* result, const Matrix4* leftSide, const Matrix4* rightSide)
{
    if (AreValidParameters(result, "result", leftSide, "leftSide", rightSide, "rightSide"))
    {
        *result = *leftSide - *rightSide;
    }
    return result;
}

Matrix4* MatrixMultiply(Matrix4* result, const Matrix4* leftSide, const Matrix4* rightSide)
{
    if (!AreValidParameters(result, "result", leftSide, "leftSide", rightSide, "rightSide"))
    {
        return result;
    }
    // The product is built in a local array, so the arithmetic reads unchanged operands even when
    // result aliases one of them.
    Core::Error::TriggerErrorIf(
        result == leftSide || result == rightSide, __FILE__, __LINE__,
        "mgExternalError: Invalid parameter; expected result to be different than leftSide and rightSide");
    float product[16];
    Multiply(product, *leftSide, *rightSide);
    *result = Matrix4(product);
    return result;
}

Matrix4* MatrixTranspose(Matrix4* result, const Matrix4* input)
{
    if (!AreValidParameters(result, "result", input, "input"))
    {
        return result;
    }
    Core::Error::TriggerErrorIf(result == input, __FILE__, __LINE__,
                                "mgExternalError: Invalid parameter; expected result to be different than input");
    // The input is copied first, so the writes below cannot overwrite an element that is still to
    // be read.
    const Matrix4 source(*input);
    for (size_t row = 0; row < 4; ++row)
    {
        for (size_t column = 0; column < 4; ++column)
        {
            (*result)(column, row) = source(row, column);
        }
    }
    return result;
}

float MatrixDeterminant(const Matrix4* input)
{
    // An invalid pointer yields 0, which cannot be told apart from the determinant of a singular
    // matrix.
    return IsValidParameter(input, "input") ? Determinant(*input) : 0.0f;
}

Matrix4* MatrixComputeInverse(Matrix4* result, const Matrix4* input)
{
    if (!AreValidParameters(result, "result", input, "input"))
    {
        return result;
    }
    ReportAliasedInput(result == input);
    float inverse[16];
    Invert(inverse, *input);
    *result = Matrix4(inverse);
    return result;
}

// Inverts a rigid transform cheaply. It transposes the 3x3 block, which inverts that block only
// when it is a pure rotation, and turns the translation back through it. All 16 elements are
// written from the copy e, so result may hold any contents beforehand.
Matrix4* MatrixFastInverse(Matrix4* result, const Matrix4* input)
{
    if (!AreValidParameters(result, "result", input, "input"))
    {
        return result;
    }
    ReportAliasedInput(result == input);
    const Matrix4 e(*input);
    Matrix4& inverse = *result;
    for (size_t i = 0; i < 3; ++i)
    {
        for (size_t j = 0; j < 3; ++j)
        {
            // Element (i, j) of the result takes element (j, i) of the input.
            inverse[4 * i + j] = e[4 * j + i];
        }
    }
    // A translation column (elements 3, 7, 11) turns back through the transposed block ...
    inverse[3] = -(e[0] * e[3] + e[4] * e[7] + e[8] * e[11]);
    inverse[7] = -(e[1] * e[3] + e[5] * e[7] + e[9] * e[11]);
    inverse[11] = -(e[2] * e[3] + e[6] * e[7] + e[10] * e[11]);
    // ... and a position row (elements 12 to 14) becomes -position x transposed block. A rigid transform holds
    // only one of the two, so the other comes out 0.
    inverse[12] = -(e[12] * e[0] + e[13] * e[1] + e[14] * e[2]);
    inverse[13] = -(e[12] * e[4] + e[13] * e[5] + e[14] * e[6]);
    inverse[14] = -(e[12] * e[8] + e[13] * e[9] + e[14] * e[10]);
    // Element 15 is copied as it is. For example, an identity block with (1, 2, 3) in elements 12
    // to 14 gives (-1, -2, -3) there and 0 in elements 3, 7 and 11.
    inverse[15] = e[15];
    return result;
}

// Multiplies a row vector by the upper 3x3 block only; elements 12 to 14 and the fourth column are
// ignored, so a translation leaves the vector unchanged.
Vector3* Vector3TransformNormal(Vector3* result, const Vector3* inputVector, const Matrix4* matrix)
{
    if (!AreValidParameters(result, "result", inputVector, "inputVector", matrix, "matrix"))
    {
        return result;
    }
    Core::Error::TriggerErrorIf(result == inputVector, __FILE__, __LINE__,
                                "mgExternalError: Invalid parameter; expected result to be different than inputVector");
    const Vector3 v(*inputVector);
    const Matrix4& e = *matrix;
    *result = Vector3(v.x * e[0] + v.y * e[4] + v.z * e[8], v.x * e[1] + v.y * e[5] + v.z * e[9],
                      v.x * e[2] + v.y * e[6] + v.z * e[10]);
    return result;
}

// Works like TransformNormal plus elements 12 to 14, with no division by a w term, so the fourth
// column of a projection has no effect here.
Vector3* Vector3TransformCoordinate(Vector3* result, const Vector3* inputVector, const Matrix4* matrix)
{
    if (!AreValidParameters(result, "result", inputVector, "inputVector", matrix, "matrix"))
    {
        return result;
    }
    Core::Error::TriggerErrorIf(result == inputVector, __FILE__, __LINE__,
                                "mgExternalError: Invalid parameter; expected result to be different than inputVector");
    const Vector3 v(*inputVector);
    const Matrix4& e = *matrix;
    *result = Vector3(v.x * e[0] + v.y * e[4] + v.z * e[8] + e[12], v.x * e[1] + v.y * e[5] + v.z * e[9] + e[13],
                      v.x * e[2] + v.y * e[6] + v.z * e[10] + e[14]);
    return result;
}

Vector4* Vector4MatrixMultiply(Vector4* result, const Vector4* inputVector, const Matrix4* matrix)
{
    if (!AreValidParameters(result, "result", inputVector, "inputVector", matrix, "matrix"))
    {
        return result;
    }
    Core::Error::TriggerErrorIf(
        result == inputVector, __FILE__, __LINE__,
        "mgExternalError: Invalid parameter; expected result to be different than inputVector.");
    const Vector4 v(*inputVector);
    const Matrix4& e = *matrix;
    Vector4 product;
    for (size_t c = 0; c < 4; ++c)
    {
        // Component c is v dotted with column c, that is, with elements c, 4 + c, 8 + c and 12 +
        // c.
        product[c] = v.x * e[c] + v.y * e[4 + c] + v.z * e[8 + c] + v.w * e[12 + c];
    }
    *result = product;
    return result;
}

// Only inputVector is checked against result, because the matrix has a different type.
Vector4* MatrixVector4Multiply(Vector4* result, const Matrix4* matrix, const Vector4* inputVector)
{
    if (!AreValidParameters(result, "result", matrix, "matrix", inputVector, "inputVector"))
    {
        return result;
    }
    Core::Error::TriggerErrorIf(
        result == inputVector, __FILE__, __LINE__,
        "mgExternalError: Invalid parameter; expected result to be different than inputVector.");
    const Vector4 v(*inputVector);
    const Matrix4& e = *matrix;
    Vector4 product;
    for (size_t r = 0; r < 4; ++r)
    {
        product[r] = e[4 * r] * v.x + e[4 * r + 1] * v.y + e[4 * r + 2] * v.z + e[4 * r + 3] * v.w;
    }
    *result = product;
    return result;
}

Matrix4 CreateIdentity()
{
    return Matrix4();
}

Matrix4 CreateTranslation(const Vector3& translation)
{
    return CreateTranslation(translation.x, translation.y, translation.z);
}

Matrix4 CreateTranslation(float x, float y, float z)
{
    Matrix4 translation;
    translation.SetPosition(x, y, z);
    return translation;
}

Matrix4 CreateScale(const Vector3& scale)
{
    return CreateScale(scale.x, scale.y, scale.z);
}

// Writes only the diagonal of the default Matrix4. A zero scale on any axis makes the determinant
// 0, and ComputeInverse then returns the matrix unchanged.
Matrix4 CreateScale(float x, float y, float z)
{
    Matrix4 scale;
    scale[0] = x;
    scale[5] = y;
    scale[10] = z;
    return scale;
}

// The angle is in radians and goes through the float overloads of std::cos and std::sin. At pi/2,
// c is about 0 and s about 1, so element 6 is -1 and element 9 is 1.
Matrix4 CreateRotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 rotation;
    rotation[5] = c;
    rotation[6] = -s;
    rotation[9] = s;
    rotation[10] = c;
    return rotation;
}

Matrix4 CreateRotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 rotation;
    rotation[0] = c;
    rotation[2] = s;
    rotation[8] = -s;
    rotation[10] = c;
    return rotation;
}

Matrix4 CreateRotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 rotation;
    rotation[0] = c;
    rotation[1] = -s;
    rotation[4] = s;
    rotation[5] = c;
    return rotation;
}

// LH passes handedness +1 and RH passes -1, which sets the sign of elements 10 and 11.
Matrix4 CreatePerspectiveLH(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    return Perspective(fieldOfView, aspectRatio, nearPlane, farPlane, 1.0f);
}

Matrix4 CreatePerspectiveRH(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    return Perspective(fieldOfView, aspectRatio, nearPlane, farPlane, -1.0f);
}

// In the orthographic case the handedness flips only the sign of element 10.
Matrix4 CreateOrthoLH(float left, float right, float top, float bottom, float nearPlane, float farPlane)
{
    return Orthographic(left, right, top, bottom, nearPlane, farPlane, 1.0f);
}

Matrix4 CreateOrthoRH(float left, float right, float top, float bottom, float nearPlane, float farPlane)
{
    return Orthographic(left, right, top, bottom, nearPlane, farPlane, -1.0f);
}

Matrix4* MatrixCreateRotationA(Matrix4* result, const Vector3* axis, float angle)
{
    if (!AreValidParameters(result, "result", axis, "axis"))
    {
        return result;
    }
    // The axis is normalized first, so its length does not scale the result. An angle of 0 gives c
    // = 1, s = 0 and t = 0, which leaves the identity.
    const Vector3 unit = axis->GetNormalized();
    const float x = unit.x;
    const float y = unit.y;
    const float z = unit.z;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    *result = Matrix4(t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0.0f, //
                      t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0.0f, //
                      t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0.0f, //
                      0.0f, 0.0f, 0.0f, 1.0f);
    return result;
}

Matrix4* MatrixCreateLookAt(Matrix4* result, const Vector3* eye, const Vector3* target, const Vector3* up)
{
    // result is checked on its own and the three inputs through AreValidParameters, so each
    // problem is reported separately; any failure returns result untouched.
    const bool resultIsValid = (result != nullptr);
    Core::Error::TriggerErrorIf(!resultIsValid, __FILE__, __LINE__,
                                "mgExternalError: Invalid parameter; Expected result to be valid pointer.");
    const bool inputsAreValid = AreValidParameters(eye, "eye", target, "target", up, "up");
    if (!(resultIsValid && inputsAreValid))
    {
        return result;
    }
    // forward points from target towards eye and is normalized before the right and upward axes
    // are derived from it.
    const Vector3 forward = (*eye - *target).GetNormalized();
    const Vector3 right = (*up ^ forward).GetNormalized();
    const Vector3 upward = forward ^ right;
    // The whole matrix is written, so the result need not start as the identity.
    *result = Matrix4(right.x, upward.x, forward.x, 0.0f, //
                      right.y, upward.y, forward.y, 0.0f, //
                      right.z, upward.z, forward.z, 0.0f, //
                      -(right * *eye), -(upward * *eye), -(forward * *eye), 1.0f);
    return result;
}
} // namespace MapleGrove::Math
