// Self-test suites of Matrix3 and Matrix4: construction, access, the creators, arithmetic, determinant and
// inverses, and the in-place transforms. The determinant and inverse suites compare against an independent
// cofactor computation below.

#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/math/mg_matrix.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace MapleGrove::Math
{
namespace
{
using Core::UnitTest::TestCaseInterface;

using Values16 = std::array<float, 16>;

// Every one of the sixteen elements gets the same value. Filled(0.0f) is the all-zero matrix, used
// as a multiplication operand and as a starting result, and Filled(32.0f) fills junkMatrix.
Matrix4 Filled(float value)
{
    return Matrix4(value, value, value, value, value, value, value, value, value, value, value, value, value, value,
                   value, value);
}

// Results are first set to this, so that every element of them must be written.
const Matrix4 junkMatrix = Filled(32.0f);

// Element index k holds k + 1, so element (column, row) holds column + 4 x row + 1, the position
// is (13, 14, 15) and basis row r is (4r + 1, 4r + 2, 4r + 3). Each row is the previous one plus 4
// in every element, so the rows are dependent and the determinant is 0. As matrixData[0] it sends
// the determinant and inverse suites down the path where the inverse is a copy of the input.
Matrix4 OneToSixteen()
{
    return Matrix4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

// Element index k holds k + 1, so (column, row) holds column + 3 x row + 1 and basis r is (3r + 1,
// 3r + 2, 3r + 3).
Matrix3 OneToNine()
{
    return Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9);
}

// Sixteen values written row by row in textbook (column-vector) notation.
Matrix4 Textbook(const Values16& values)
{
    // Value k lands in element (k / 4) + 4 x (k % 4), which is the transpose of the written table.
    // Textbook index 11, row 2 column 3, becomes element 2 + 4 x 3 = 14, and textbook index 14
    // becomes element 11. A table written for column vectors thus turns into this system's
    // row-vector layout.
    return Matrix4(kColumnMajor, values.data());
}

// An orthonormal block with the translation in elements 3, 7 and 11 (a translation column), one of the two
// layouts MatrixFastInverse serves.
Matrix4 RigidTransform(const Vector3& axis, float angle, const Vector3& translation)
{
    // transform is an identity before MatrixCreateRotationA fills it. The rotation-axis suite
    // expects that function's result to have zeros in elements 3, 7 and 11 and (0, 0, 0, 1) as its
    // last row, and the three writes below then replace those zeros.
    Matrix4 transform;
    MatrixCreateRotationA(&transform, &axis, angle);
    // Writing into elements 3, 7 and 11, column 3 of rows 0 to 2, leaves the position row at 0.
    // These matrices therefore test the translation-column case of MatrixFastInverse, with
    // MatrixComputeInverse giving their reference inverses.
    transform[3] = translation.x;
    transform[7] = translation.y;
    transform[11] = translation.z;
    return transform;
}

// Shared inputs, picked by index. 0 is the singular one-to-sixteen matrix and 1 and 20 are the
// identity. 2 has rows 1 and 2 equal to (0, 0, -1, 1) and (0, 1, 0, 0), and 3 is an identity with
// values in elements 7 and 11. 4 is a textbook table shaped like the right-handed perspective
// matrices below, 5 a near-orthonormal block with a translation column, and 6 to 19 and 21 to 24
// are rigid transforms. The suites pick their entries through kArithmeticPairs,
// kDeterminantEntries or the range 5 to 24.
const Matrix4 matrixData[25] = {
    OneToSixteen(),
    Matrix4(),
    Matrix4(1, 0, 0, 0, 0, 0, -1, 1, 0, 1, 0, 0, 0, 0, 0, 1),
    Matrix4(1, 0, 0, 0, 0, 1, 0, -1.25f, 0, 0, 1, -6.2f, 0, 0, 0, 1),
    Textbook({1.458226f, 0, 0, 0, 0, 2.592402f, 0, 0, 0, 0, -1.0002f, -0.20002f, 0, 0, -1, 0}),
    Matrix4(0.9972011f, 0.03974882f, 0.06332539f, -0.06574583f, 0.0362416f, -0.9977948f, 0.05560189f, -0.05843528f,
            0.06539585f, -0.05315153f, -0.996443f, 1.017322f, 0, 0, 0, 1),
    RigidTransform(Vector3(1, 0, 0), 0.3f, Vector3(1.5f, -2.0f, 0.25f)),
    RigidTransform(Vector3(0, 1, 0), -1.2f, Vector3(-4.0f, 0.5f, 3.0f)),
    RigidTransform(Vector3(0, 0, 1), 2.5f, Vector3(0.0f, 7.0f, -1.0f)),
    RigidTransform(Vector3(1, 1, 0), 0.8f, Vector3(2.0f, 2.0f, 2.0f)),
    RigidTransform(Vector3(0, 1, 1), -2.2f, Vector3(-6.5f, 1.25f, 0.0f)),
    RigidTransform(Vector3(1, 0, 1), 3.0f, Vector3(0.1f, -0.2f, 0.3f)),
    RigidTransform(Vector3(1, 1, 1), 1.0f, Vector3(5.0f, -5.0f, 5.0f)),
    RigidTransform(Vector3(-1, 2, 0.5f), 0.45f, Vector3(-3.0f, 4.0f, -8.0f)),
    RigidTransform(Vector3(0.3f, -0.7f, 0.2f), -0.9f, Vector3(9.0f, 0.0f, -2.5f)),
    RigidTransform(Vector3(2, -1, -1), 1.7f, Vector3(0.0f, 0.0f, 6.0f)),
    RigidTransform(Vector3(0, 0, -1), 0.05f, Vector3(-1.0f, -1.0f, -1.0f)),
    RigidTransform(Vector3(1, -3, 2), -2.9f, Vector3(3.3f, -4.4f, 5.5f)),
    RigidTransform(Vector3(0.5f, 0.5f, -0.5f), 2.0f, Vector3(-7.0f, 2.0f, 0.5f)),
    RigidTransform(Vector3(-2, -2, 1), -0.35f, Vector3(1.0f, 8.0f, -3.0f)),
    Matrix4(),
    RigidTransform(Vector3(4, 1, -2), 1.25f, Vector3(-0.5f, -9.0f, 4.0f)),
    RigidTransform(Vector3(0, 1, 0), 3.1f, Vector3(6.0f, 6.0f, -6.0f)),
    RigidTransform(Vector3(1, 0, 0), -1.5708f, Vector3(0.0f, -3.5f, 2.0f)),
    RigidTransform(Vector3(-1, 1, 1), 0.6f, Vector3(2.5f, 0.0f, -7.5f)),
};

// Writes each element (column, row) where the two differ by more than the tolerance.
void PrintDifferences(const Matrix4& a, const Matrix4& b)
{
    // The outer loop runs over columns, so the report lists (0, 0), (0, 1) and so on rather than
    // index order. Elements within kFloatTolerance are skipped, so a matching pair prints nothing,
    // which lets the perspective and orthographic suites call this after every comparison.
    for (size_t column = 0; column < 4; ++column)
    {
        for (size_t row = 0; row < 4; ++row)
        {
            if (std::fabs(a(column, row) - b(column, row)) > kFloatTolerance)
            {
                printf("Matrix(%zu, %zu);  a(%.7f), b(%.7f)\n", column, row, a(column, row), b(column, row));
            }
        }
    }
}

float Determinant3(const float* m)
{
    // The 3x3 determinant of nine values stored row after row, expanded along the first row. For
    // the rows (1, 2, 3), (4, 5, 6), (7, 8, 10) it gives 1 x (50 - 48) - 2 x (40 - 42) + 3 x (32 -
    // 35) = 2 + 4 - 9 = -3.
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// (-1)^(row + column) times the determinant of what remains without that row and that column.
float Cofactor(const float* matrix, size_t row, size_t column)
{
    // The nine kept elements are copied in ascending index order, row 0 first, which keeps them
    // row after row as Determinant3 expects. Here row is the row of the element layout, so element
    // (column, row) is matrix[4 x row + column].
    float minor[9];
    size_t next = 0;
    for (size_t r = 0; r < 4; ++r)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            if (r != row && c != column)
            {
                minor[next++] = matrix[4 * r + c];
            }
        }
    }
    // Example: the cofactor at row 0, column 1 takes the sign -1, since 0 + 1 is odd.
    const float sign = ((row + column) % 2 == 0) ? 1.0f : -1.0f;
    return sign * Determinant3(minor);
}

// The reference of the determinant and inverse suites: the determinant of the sixteen values and, when inverse
// is given, the adjugate scaled by 1/det (or a copy of the input when the determinant is at most 0.00001).
float ComputeDeterminantOrInverse(const float* matrix, float* inverse)
{
    // Laplace expansion along row 0: each element (c, 0), which is matrix[c], times its cofactor,
    // summed over the four columns.
    float determinant = 0.0f;
    for (size_t column = 0; column < 4; ++column)
    {
        determinant += matrix[column] * Cofactor(matrix, 0, column);
    }
    // With no output array only the determinant is wanted, as in the determinant suite.
    if (inverse == nullptr)
    {
        return determinant;
    }
    for (size_t index = 0; index < 16; ++index)
    {
        // index % 4 is the element's column and index / 4 its row, and Cofactor receives them
        // swapped. So element (column c, row r) of the result is the cofactor at row c, column r
        // over the determinant: the adjugate, the cofactor matrix transposed, scaled by 1/det. For
        // the identity every diagonal cofactor is 1 and every other is 0, so the result is the
        // identity again.
        inverse[index] = IsZero(determinant) ? matrix[index] : Cofactor(matrix, index % 4, index / 4) / determinant;
    }
    return determinant;
}

// Checks that default construction gives the identity. It also checks that the value, array,
// column-major, copy and assignment routes all store the same index order, reading back through
// [], (column, row) and the float pointer conversion.
class MatrixConstructionTest : public TestCaseInterface
{
public:
    MatrixConstructionTest() : TestCaseInterface("MatrixConstructionTest") {}

protected:
    bool OnRunTest() override
    {
        CheckMatrix3();
        CheckMatrix4();
        return true;
    }

private:
    void CheckMatrix3()
    {
        const Matrix3 identity;
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                ExpectedValue(identity(column, row), column == row ? 1.0f : 0.0f,
                              "Expected Matrix3 constructor to set matrix(%d %d) correctly as identity.", column, row);
            }
        }

        const Matrix3 setup = OneToNine();
        for (int index = 0; index < 9; ++index)
        {
            ExpectedValue(setup[index], index + 1.0f, "Setup constructor for Matrix3[%d], subscript operator test.",
                          index);
        }
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                // Example: (2, 1) is element 2 + 3 x 1 = 5, which holds 6.
                ExpectedValue(setup(column, row), column + 3.0f * row + 1.0f,
                              "Expected Matrix3 constructor to set matrix(%d %d) correctly.", column, row);
            }
        }

        // The conversion gives a pointer into setup's own storage, so the array constructor below
        // copies from a live matrix, and floatArray is valid only while setup lives.
        const float* floatArray = setup;
        const Matrix3 fromArray(floatArray);
        const Matrix3 copied(setup);
        Matrix3 assigned;
        assigned = setup;
        for (int index = 0; index < 9; ++index)
        {
            const float expected = index + 1.0f;
            ExpectedValue(floatArray[index], expected, "Expected Matrix3 Construction to set floatArray[%d] correctly.",
                          index);
            ExpectedValue(fromArray[index], expected, "Setup float* constructor for Matrix3 mismatch at [%d].", index);
            ExpectedValue(copied[index], expected, "Copy Constructor for Matrix3 mismatch at [%d].", index);
            ExpectedValue(assigned[index], expected, "Assignment Operator for Matrix3 mismatch at [%d].", index);
        }
    }

    void CheckMatrix4()
    {
        const Matrix4 identity;
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                ExpectedValue(identity(column, row), column == row ? 1.0f : 0.0f,
                              "Expected Matrix4 constructor to set matrix(%d %d) correctly as identity.", column, row);
            }
        }

        const Matrix4 setup = OneToSixteen();
        const Values16 columnValues = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16};
        // The sixteen values are setup's elements listed column by column, so both column-major
        // constructors must reproduce the 1-to-16 index order. Value 5, the second one, goes to
        // element (1 / 4) + 4 x (1 % 4) = 4.
        const Matrix4 columnSetup(kColumnMajor, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16);
        for (int index = 0; index < 16; ++index)
        {
            ExpectedValue(setup[index], index + 1.0f, "Setup constructor for Matrix4[%d], subscript operator test.",
                          index);
            ExpectedValue(columnSetup[index], index + 1.0f,
                          "Column Major Setup constructor for Matrix4[%d], subscript operator test.", index);
        }
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                // (column, row) of OneToSixteen holds column + 4 x row + 1; (3, 2), for one, is
                // element 11 holding 12.
                const float expected = column + 4.0f * row + 1.0f;
                ExpectedValue(setup(column, row), expected,
                              "Setup constructor for Matrix4(%d %d) test, (column, row) operator.", column, row);
                ExpectedValue(columnSetup(column, row), expected,
                              "Column Major Setup constructor for Matrix4(%d %d) test, (column, row) operator.", column,
                              row);
            }
        }

        const float* floatArray = setup;
        const Matrix4 fromArray(floatArray);
        const Matrix4 fromColumnArray(kColumnMajor, columnValues.data());
        const Matrix4 copied(setup);
        Matrix4 assigned;
        assigned = setup;
        for (int index = 0; index < 16; ++index)
        {
            const float expected = index + 1.0f;
            ExpectedValue(floatArray[index], expected, "Expected Matrix4 Construction to set floatArray[%d] correctly.",
                          index);
            ExpectedValue(fromArray[index], expected, "Setup float* constructor for Matrix4 mismatch at [%d].", index);
            ExpectedValue(fromColumnArray[index], expected,
                          "Column Major Setup float* constructor for Matrix4 mismatch at [%d].", index);
            ExpectedValue(copied[index], expected, "Copy Constructor for Matrix4 mismatch at [%d].", index);
            ExpectedValue(assigned[index], expected, "Assignment Operator for Matrix4 mismatch at [%d].", index);
        }
    }
};

// Compares each matrix with an exact copy and with variants that each raise one element by 1. That
// change is far outside the 0.00001 tolerance of ==, so every index must take part in the
// comparison.
class MatrixEqualityTest : public TestCaseInterface
{
public:
    MatrixEqualityTest() : TestCaseInterface("MatrixEqualityTest") {}

protected:
    bool OnRunTest() override
    {
        Check(OneToNine(), 9, "Matrix3");
        Check(OneToSixteen(), 16, "Matrix4");
        return true;
    }

private:
    // Templated on the matrix type because Matrix3 and Matrix4 offer the same copy, [] and ==
    // interface. elementCount must be the type's element count, 9 or 16.
    template <typename M> void Check(const M& matrix, size_t elementCount, const char* name)
    {
        const M copy(matrix);
        ExpectedValue(matrix == copy, true, "Expected %s equality test to return true.", name);
        ExpectedValue(matrix != copy, false, "Expected %s inequality test to return false.", name);
        for (size_t index = 0; index < elementCount; ++index)
        {
            M changed(matrix);
            // One element at a time, so an == that ignored any single index would report equality
            // for that variant.
            changed[index] += 1.0f;
            ExpectedValue(matrix == changed, false, "Expected %s equality test to return false.", name);
            ExpectedValue(matrix != changed, true, "Expected %s inequality test to return true.", name);
        }
    }
};

// Compares default-constructed Matrix3 and Matrix4 and CreateIdentity element by element. The
// Matrix3 checks are limited to the first three rows and columns.
class MatrixCreateIdentityTest : public TestCaseInterface
{
public:
    MatrixCreateIdentityTest() : TestCaseInterface("MatrixCreateIdentityTest") {}

protected:
    bool OnRunTest() override
    {
        const Matrix3 identity3;
        const Matrix4 identity4;
        const Matrix4 created = CreateIdentity();
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                const float expected = (column == row) ? 1.0f : 0.0f;
                if (row < 3 && column < 3)
                {
                    ExpectedValue(identity3(column, row), expected, "Mismatch of Matrix3 Identity at: %d,%d", column,
                                  row);
                }
                ExpectedValue(identity4(column, row), expected, "Mismatch of Matrix4 Identity at: %d,%d", column, row);
                ExpectedValue(created(column, row), expected, "Mismatch of Matrix4 Identity (function) at: %d,%d",
                              column, row);
            }
        }
        return true;
    }
};

// Builds the same translation from a vector and from floats. It checks elements 12 to 15 through
// (column, 3), rows 0 to 2 against the identity, and GetPosition against the input.
class MatrixCreateTranslationTest : public TestCaseInterface
{
public:
    MatrixCreateTranslationTest() : TestCaseInterface("MatrixCreateTranslationTest") {}

protected:
    bool OnRunTest() override
    {
        const Vector3 translation(4.0f, 25.0f, 7.0f);

        const Matrix4 byVector = CreateTranslation(translation);
        // (column, 3) reads elements 12 to 15, the position row.
        ExpectedValue(byVector(0, 3), 4.0f, "Mismatch of Matrix4 Translation by vector at 0,3.");
        ExpectedValue(byVector(1, 3), 25.0f, "Mismatch of Matrix4 Translation by vector at 1,3.");
        ExpectedValue(byVector(2, 3), 7.0f, "Mismatch of Matrix4 Translation by vector at 2,3.");
        ExpectedValue(byVector(3, 3), 1.0f, "Mismatch of Matrix4 Translation by vector at 3,3, expected 1.0.");
        CheckUpperRows(byVector, "Mismatch of Matrix4 Translation by vector at %d,%d.");
        ExpectedValue(byVector.GetPosition(), translation,
                      "Matrix4 GetPosition() does not match translation by vector .");

        const Matrix4 byFloats = CreateTranslation(4.0f, 25.0f, 7.0f);
        ExpectedValue(byFloats(0, 3), 4.0f, "Mismatch of Matrix4 Translation by float at 0,3.");
        ExpectedValue(byFloats(1, 3), 25.0f, "Mismatch of Matrix4 Translation by float at 1,3");
        ExpectedValue(byFloats(2, 3), 7.0f, "Mismatch of Matrix4 Translation by float at 2,3.");
        ExpectedValue(byFloats(3, 3), 1.0f, "Mismatch of Matrix4 Translation by float at 3,3, expected 1.0.");
        CheckUpperRows(byFloats, "Mismatch of Matrix4 Translation by floats at %d,%d.");
        ExpectedValue(byFloats.GetPosition(), translation,
                      "Matrix4 GetPosition() does not match translation by float.");
        return true;
    }

private:
    // Rows 0 to 2 are those of the identity.
    void CheckUpperRows(const Matrix4& matrix, const char* message)
    {
        // column runs up to 3, so the zeros of elements 3, 7 and 11 are checked as well; any
        // non-zero value in that column fails here.
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                ExpectedValue(matrix(column, row), column == row ? 1.0f : 0.0f, message, column, row);
            }
        }
    }
};

// CheckCells covers all sixteen elements. The three diagonal checks after it repeat part of that,
// with messages that name the axis.
class MatrixCreateScaleTest : public TestCaseInterface
{
public:
    MatrixCreateScaleTest() : TestCaseInterface("MatrixCreateScaleTest") {}

protected:
    bool OnRunTest() override
    {
        const Matrix4 byVector = CreateScale(Vector3(4.0f, 25.0f, 7.0f));
        CheckCells(byVector, "Mismatch of Matrix4 Scale by vector at %d,%d.");
        ExpectedValue(byVector(0, 0), 4.0f, "Mismatch of Matrix4 Scale by vector at 0,0.");
        ExpectedValue(byVector(1, 1), 25.0f, "Mismatch of Matrix4 Scale by vector at 1,1.");
        ExpectedValue(byVector(2, 2), 7.0f, "Mismatch of Matrix4 Scale by vector at 2,2.");

        const Matrix4 byFloats = CreateScale(4.0f, 25.0f, 7.0f);
        CheckCells(byFloats, "Mismatch of Matrix4 Scale by float at %d,%d.");
        ExpectedValue(byFloats(0, 0), 4.0f, "Mismatch of Matrix4 Scale by float at 0,0.");
        ExpectedValue(byFloats(1, 1), 25.0f, "Mismatch of Matrix4 Scale by float  at 1,1.");
        ExpectedValue(byFloats(2, 2), 7.0f, "Mismatch of Matrix4 Scale by float at 2,2.");
        return true;
    }

private:
    void CheckCells(const Matrix4& matrix, const char* message)
    {
        // The last entry is element 15, which must stay 1.
        const float diagonal[] = {4.0f, 25.0f, 7.0f, 1.0f};
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                ExpectedValue(matrix(column, row), column == row ? diagonal[row] : 0.0f, message, column, row);
            }
        }
    }
};

// The values index axisNames through static_cast<int>, so X, Y and Z must stay in this order, and
// the names arrays must list "X", "Y", "Z" in the same order.
enum class Axis
{
    X,
    Y,
    Z
};

// The rotation about an axis with the given cosine and sine placed as the creators place them.
Matrix4 RotationWith(Axis axis, float c, float s)
{
    // Starts from the identity and overwrites only the two basis rows the axis moves. The third
    // basis row, the position and element 15 stay as the identity had them. This gives an
    // expectation independent of the creators, built from a given cosine and sine.
    Matrix4 rotation;
    switch (axis)
    {
    case Axis::X:
        // For 90 degrees, c = 0 and s = 1, so basis 1 becomes (0, 0, -1) and basis 2 becomes (0,
        // 1, 0).
        rotation.SetBasis(1, 0.0f, c, -s);
        rotation.SetBasis(2, 0.0f, s, c);
        break;
    case Axis::Y:
        rotation.SetBasis(0, c, 0.0f, s);
        rotation.SetBasis(2, -s, 0.0f, c);
        break;
    case Axis::Z:
        rotation.SetBasis(0, c, -s, 0.0f);
        rotation.SetBasis(1, s, c, 0.0f);
        break;
    }
    return rotation;
}

// Maps the enum to the matching creator so that one loop can cover all three.
Matrix4 CreateRotation(Axis axis, float angle)
{
    switch (axis)
    {
    case Axis::X:
        return CreateRotationX(angle);
    case Axis::Y:
        return CreateRotationY(angle);
    case Axis::Z:
        // Z leaves the switch and reaches the final return, which also gives every path through
        // the function a return value.
        break;
    }
    return CreateRotationZ(angle);
}

class MatrixCreateRotationTest : public TestCaseInterface
{
public:
    // Builds eighteen cases, two for each of the three axes and three turns. The first compares
    // the creator with a rotation built from cosine and sine rounded to five digits. The second,
    // "by init", compares a rotation built from std::cos and std::sin with the creator. The
    // rounded values must lie within the comparison tolerance: 0.92388 differs from the cosine of
    // 22.5 degrees by under 0.000001.
    MatrixCreateRotationTest() : TestCaseInterface("MatrixCreateRotationTest")
    {
        struct TurnWithFiveDigits
        {
            const char* degreesText;
            float degrees;
            float cosine;
            float sine;
        };
        const TurnWithFiveDigits turns[] = {
            {"-22.5", -22.5f, 0.92388f, -0.38268f}, {"45", 45.0f, 0.70711f, 0.70711f}, {"90", 90.0f, 0.0f, 1.0f}};
        const char* const axisNames[] = {"X", "Y", "Z"};
        for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        {
            for (const TurnWithFiveDigits& turn : turns)
            {
                // For example, axis Y and the 45 turn give the name "Rotate Y 45".
                const std::string name =
                    std::string("Rotate ") + axisNames[static_cast<int>(axis)] + " " + turn.degreesText;
                // Degrees(...).AsRadians() supplies the radian angle the creators take, so the 90
                // turn passes about 1.5708.
                const float angle = Degrees(turn.degrees).AsRadians();
                mCases.push_back({name, CreateRotation(axis, angle), RotationWith(axis, turn.cosine, turn.sine)});
                // This case swaps the sides and uses full-precision cosine and sine, so the
                // creator is also held to values beyond five digits.
                mCases.push_back({name + " by init", RotationWith(axis, std::cos(angle), std::sin(angle)),
                                  CreateRotation(axis, angle)});
            }
        }
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            // ExpectedValue reports whether the pair matched, and the element listing is printed
            // only on a mismatch.
            if (!ExpectedValue(test.first, test.second, "Mismatch of Matrix CreateRotation: %s", test.name.c_str()))
            {
                PrintDifferences(test.first, test.second);
            }
        }

        // Ten angles in radians: zero, quarter and full turns, a near-half turn at 3.14159, and
        // negative values. Each is checked on all three axes against std::cos and std::sin.
        const float angles[] = {0.0f, 0.7853982f, 3.14159f,    6.2831855f, 1.5358899f,
                                6.0f, 1.0471976f, -1.0471976f, -1.5f,      -0.7853982f};
        const char* const axisNames[] = {"X", "Y", "Z"};
        for (const float angle : angles)
        {
            for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
            {
                const char* axisName = axisNames[static_cast<int>(axis)];
                const Matrix4 created = CreateRotation(axis, angle);
                const Matrix4 expected = RotationWith(axis, std::cos(angle), std::sin(angle));
                // GetBasis reads only the first three elements of each row, so elements 3, 7 and
                // 11 are not compared in this loop.
                for (size_t basis = 0; basis < 3; ++basis)
                {
                    ExpectedValue(created.GetBasis(basis), expected.GetBasis(basis),
                                  "Mismatch of Matrix CreateRotation%s basis[%zu]", axisName, basis);
                }
                ExpectedValue(created.GetPosition(), Vector3(), "Mistmatch of Matrix CreateRotation%s position",
                              axisName);
                // Together with the GetPosition check this fixes elements 12 to 15 at (0, 0, 0,
                // 1). The creators must write no translation and keep element 15 at 1.
                ExpectedValue(Vector4(created[12], created[13], created[14], created[15]),
                              Vector4(0.0f, 0.0f, 0.0f, 1.0f), "Mistmatch of Matrix CreateRotation%s position",
                              axisName);
            }
        }
        return true;
    }

private:
    // first is the matrix under test in the plain cases and the expectation in the "by init"
    // cases; the comparison is symmetric either way.
    struct Case
    {
        std::string name;
        Matrix4 first;
        Matrix4 second;
    };
    std::vector<Case> mCases;
};

// The non-zero elements of an expected matrix; a textbook table is read with the column-major constructor.
Matrix4 TextbookWith(std::initializer_list<std::pair<size_t, float>> textbookValues)
{
    // values starts all zero, so only the listed textbook indices are non-zero. Textbook then
    // transposes the table into the element layout.
    Values16 values{};
    for (const auto& value : textbookValues)
    {
        values[value.first] = value.second;
    }
    return Textbook(values);
}

class MatrixCreatePerspectiveTest : public TestCaseInterface
{
public:
    MatrixCreatePerspectiveTest() : TestCaseInterface("MatrixCreatePerspectiveTest")
    {
        struct Row
        {
            float fieldOfView, aspectRatio, nearPlane, farPlane, e0, e5, e10, e14;
        };
        // Each row lists the four non-zero values by element index. The numbers fit e5 = 1 /
        // tan(fieldOfView / 2), e0 = e5 / aspectRatio, e10 = (farPlane + nearPlane) / (farPlane -
        // nearPlane) and e14 = -2 x farPlane x nearPlane / (farPlane - nearPlane). For 1.5708,
        // 1.77778, 0.1 and 5000: tan(0.7854) is 1, so e5 = 1, e0 = 1 / 1.77778 = 0.5625, e10 =
        // 5000.1 / 4999.9 = 1.00004 and e14 = -1000 / 4999.9 = -0.200004.
        const Row rows[] = {
            {1.5708f, 1.77778f, 0.1f, 5000.0f, 0.5625f, 1.0f, 1.00004f, -0.200004f},
            {0.7854f, 1.77778f, 0.1f, 5000.0f, 1.35799f, 2.41421f, 1.00004f, -0.200004f},
            {1.5708f, 1.33333f, 0.1f, 5000.0f, 0.75f, 1.0f, 1.00004f, -0.200004f},
            {0.7854f, 1.33333f, 0.1f, 5000.0f, 1.81066f, 2.41421f, 1.00004f, -0.200004f},
            {1.5708f, 1.77778f, 0.1f, 10000.0f, 0.5625f, 1.0f, 1.00002f, -0.200002f},
            {0.7854f, 1.77778f, 0.1f, 10000.0f, 1.35799f, 2.41421f, 1.00002f, -0.200002f},
            {1.5708f, 1.33333f, 0.1f, 10000.0f, 0.75f, 1.0f, 1.00002f, -0.200002f},
            {0.7854f, 1.33333f, 0.1f, 10000.0f, 1.81066f, 2.41421f, 1.00002f, -0.200002f},
            {1.5708f, 1.25f, 0.1f, 10000.0f, 0.8f, 1.0f, 1.00002f, -0.200002f},
            {0.7854f, 1.25f, 0.1f, 10000.0f, 1.93137f, 2.41421f, 1.00002f, -0.200002f},
            {1.0472f, 1.25f, 2.0f, 10000.0f, 1.38564f, 1.73205f, 1.0004f, -4.0008f},
            {1.0472f, 1.25f, 2.0f, 10000.0f, 1.38564f, 1.73205f, 1.0004f, -4.0008f},
            {2.87979f, 5.33333f, 0.1f, 10000.0f, 0.0246851f, 0.131654f, 1.00002f, -0.200002f},
            {2.87979f, 5.33333f, 2.0f, 10000.0f, 0.0246851f, 0.131654f, 1.0004f, -4.0008f},
        };
        // The two expectations differ only in handedness. The right-handed one negates element 10
        // and puts -1 instead of 1 into element 11; elements 0, 5 and 14 are shared.
        for (const Row& row : rows)
        {
            // Textbook positions: (0,0) = 0, (1,1) = 5, (2,2) = 10, (2,3) = 11 holds element 14, (3,2) = 14 holds
            // element 11.
            mCases.push_back({row.fieldOfView, row.aspectRatio, row.nearPlane, row.farPlane,
                              TextbookWith({{0, row.e0}, {5, row.e5}, {10, row.e10}, {11, row.e14}, {14, 1.0f}}),
                              TextbookWith({{0, row.e0}, {5, row.e5}, {10, -row.e10}, {11, row.e14}, {14, -1.0f}})});
        }
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            const Matrix4 leftHanded =
                CreatePerspectiveLH(test.fieldOfView, test.aspectRatio, test.nearPlane, test.farPlane);
            // PrintDifferences runs after every comparison, not only on failure, and prints only
            // the elements beyond tolerance.
            ExpectedValue(leftHanded, test.leftHanded,
                          "Matrix4 CreatePerspectiveLH function failed to match results of test.");
            PrintDifferences(leftHanded, test.leftHanded);
            const Matrix4 rightHanded =
                CreatePerspectiveRH(test.fieldOfView, test.aspectRatio, test.nearPlane, test.farPlane);
            ExpectedValue(rightHanded, test.rightHanded,
                          "Matrix4 CreatePerspectiveRH function failed to match results of test.");
            PrintDifferences(rightHanded, test.rightHanded);
        }
        return true;
    }

private:
    struct Case
    {
        float fieldOfView, aspectRatio, nearPlane, farPlane;
        Matrix4 leftHanded;
        Matrix4 rightHanded;
    };
    std::vector<Case> mCases;
};

class MatrixCreateOrthographicTest : public TestCaseInterface
{
public:
    MatrixCreateOrthographicTest() : TestCaseInterface("MatrixCreateOrthographicTest")
    {
        struct Row
        {
            float left, right, top, bottom, nearPlane, farPlane, e0, e5, e10, e12, e13, e14;
        };
        // Elements by index for each row. The numbers fit e0 = 2 / (right - left), e5 = 2 / (top -
        // bottom), e10 = 2 / (farPlane - nearPlane), e12 = -(right + left) / (right - left), e13 =
        // -(top + bottom) / (top - bottom) and e14 = -(farPlane + nearPlane) / (farPlane -
        // nearPlane). With top 0 and bottom 720, e5 = 2 / -720 = -0.0027778 and e13 = 1. Near 0
        // and far 1 give e10 = 2 and e14 = -1.
        const Row rows[] = {
            {0, 1280, 0, 720, 1, -1, 0.0015625f, -0.0027778f, -1, -1, 1, 0},
            {0, 1280, 0, 1024, 1, -1, 0.0015625f, -0.0019531f, -1, -1, 1, 0},
            {0, 1024, 0, 768, 1, -1, 0.0019531f, -0.0026042f, -1, -1, 1, 0},
            {-1, 1, -1, 1, 1, -1, 1, -1, -1, 0, 0, 0},
            {0, 1280, 0, 720, 0, 1, 0.0015625f, -0.0027778f, 2, -1, 1, -1},
            {0, 1280, 0, 1024, 0, 1, 0.0015625f, -0.0019531f, 2, -1, 1, -1},
            {0, 1024, 0, 768, 0, 1, 0.0019531f, -0.0026042f, 2, -1, 1, -1},
            {-1, 1, -1, 1, 0, 1, 1, -1, 2, 0, 0, -1},
        };
        for (const Row& row : rows)
        {
            // Textbook positions: the translation column 3, 7, 11 holds elements 12, 13, 14.
            const auto expected = [&row](float e10) {
                // Textbook indices 3, 7 and 11 become elements 12, 13 and 14, and index 15 stays
                // in place.
                return TextbookWith(
                    {{0, row.e0}, {5, row.e5}, {10, e10}, {3, row.e12}, {7, row.e13}, {11, row.e14}, {15, 1.0f}});
            };
            // The right-handed expectation is the same table with element 10 negated; for near 0
            // and far 1 it holds -2.
            mCases.push_back({row.left, row.right, row.top, row.bottom, row.nearPlane, row.farPlane, expected(row.e10),
                              expected(-row.e10)});
        }
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            const Matrix4 leftHanded =
                CreateOrthoLH(test.left, test.right, test.top, test.bottom, test.nearPlane, test.farPlane);
            ExpectedValue(leftHanded, test.leftHanded,
                          "Matrix4 CreateOrthoLH function failed to match results of test.");
            PrintDifferences(leftHanded, test.leftHanded);
            const Matrix4 rightHanded =
                CreateOrthoRH(test.left, test.right, test.top, test.bottom, test.nearPlane, test.farPlane);
            ExpectedValue(rightHanded, test.rightHanded,
                          "Matrix4 CreateOrthoRH function failed to match results of test.");
            PrintDifferences(rightHanded, test.rightHanded);
        }
        return true;
    }

private:
    struct Case
    {
        float left, right, top, bottom, nearPlane, farPlane;
        Matrix4 leftHanded;
        Matrix4 rightHanded;
    };
    std::vector<Case> mCases;
};

class MatrixCreateLookAtTest : public TestCaseInterface
{
public:
    // Each expectation is written as textbook rows through kColumnMajor. The rows fit z =
    // normalise(eye - target), x = normalise(cross(up, z)) and y = cross(z, x), with textbook rows
    // x, y and z and column 3 holding -dot(axis, eye). For eye (30, 0, 0), target (-10, 20, 0) and
    // up (0, 0, 1), z = (40, -20, 0) / 44.72136 = (0.894427, -0.447214, 0), x = (0.447214,
    // 0.894427, 0) and y = (0, 0, 1). The translations are -0.447214 x 30 = -13.416408, 0 and
    // -26.832816.
    MatrixCreateLookAtTest() : TestCaseInterface("MatrixCreateLookAtTest")
    {
        // clang-format off
        mCases = {
            {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, 0, 0, 1, 0,
                                   0, 1, 0, 0,
                                   -1, 0, 0, 0,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, -1, 0, 0, 0,
                                   0, 1, 0, 0,
                                   0, 0, -1, 0,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 0), Vector3(-10, 0, 0), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, 0, 0, -1, 0,
                                   0, 1, 0, 0,
                                   1, 0, 0, 0,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 0), Vector3(0, 0, -10), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, 1, 0, 0, 0,
                                   0, 1, 0, 0,
                                   0, 0, 1, 0,
                                   0, 0, 0, 1)},
            {Vector3(5, 0, 0), Vector3(10, 0, 0), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, 0, 0, 1, 0,
                                   0, 1, 0, 0,
                                   -1, 0, 0, 5,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 9), Vector3(0, 0, 10), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, -1, 0, 0, 0,
                                   0, 1, 0, 0,
                                   0, 0, -1, 9,
                                   0, 0, 0, 1)},
            {Vector3(20, 0, 0), Vector3(10, 0, 0), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, 0, 0, -1, 0,
                                   0, 1, 0, 0,
                                   1, 0, 0, -20,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 110), Vector3(0, 0, 10), Vector3(0, 1, 0),
             Matrix4(kColumnMajor, 1, 0, 0, 0,
                                   0, 1, 0, 0,
                                   0, 0, 1, -110,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 0), Vector3(0, 10, 0), Vector3(1, 0, 0),
             Matrix4(kColumnMajor, 0, 0, -1, 0,
                                   1, 0, 0, 0,
                                   0, -1, 0, 0,
                                   0, 0, 0, 1)},
            {Vector3(0, 10, 0), Vector3(0, -10, 0), Vector3(1, 0, 0),
             Matrix4(kColumnMajor, 0, 0, 1, 0,
                                   1, 0, 0, 0,
                                   0, 1, 0, -10,
                                   0, 0, 0, 1)},
            {Vector3(0, 0, 0), Vector3(0, 10, 10), Vector3(-1, 0, 0),
             Matrix4(kColumnMajor, 0, -0.707107f, 0.707107f, 0,
                                   -1, 0, 0, 0,
                                   0, -0.707107f, -0.707107f, 0,
                                   0, 0, 0, 1)},
            {Vector3(30, 0, 0), Vector3(-10, 20, 0), Vector3(0, 0, 1),
             Matrix4(kColumnMajor, 0.447214f, 0.894427f, 0, -13.416408f,
                                   0, 0, 1, 0,
                                   0.894427f, -0.447214f, 0, -26.832816f,
                                   0, 0, 0, 1)},
            {Vector3(40, 0, 0), Vector3(0, 20, -10), Vector3(0, 0, -1),
             Matrix4(kColumnMajor, -0.447214f, -0.894427f, 0, 17.888544f,
                                   0.19518f, -0.09759f, -0.9759f, -7.8072006f,
                                   0.872872f, -0.436436f, 0.218218f, -34.914862f,
                                   0, 0, 0, 1)},
        };
        // clang-format on
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            Matrix4 view;
            // The returned pointer is not used; the result is read from view.
            MatrixCreateLookAt(&view, &test.eye, &test.target, &test.up);
            if (!ExpectedValue(view, test.expected,
                               "Matrix4 MatrixCreateLookAt function failed to match results of test."))
            {
                PrintDifferences(view, test.expected);
            }
        }
        return true;
    }

private:
    struct Case
    {
        Vector3 eye;
        Vector3 target;
        Vector3 up;
        Matrix4 expected;
    };
    std::vector<Case> mCases;
};

// Unlike the identity-based WithIdentity of the order suite, this starts from all zeros, so
// element 15 and any diagonal value must be listed when wanted.
Matrix4 WithElements(std::initializer_list<std::pair<size_t, float>> elements)
{
    Matrix4 matrix = Filled(0.0f);
    for (const auto& element : elements)
    {
        matrix[element.first] = element.second;
    }
    return matrix;
}

class MatrixCreateRotationAxisTest : public TestCaseInterface
{
public:
    // Expectations are written in element order, row after row, with the plain constructor. The
    // function normalises the axis, so (0.5, 0.3, 0) needs no unit length. A negated axis gives
    // the transposed block of the positive one at the same angle, as the first six cases show.
    // Example: axis (1, 1, 0) at -2.0944 has unit axis (0.707107, 0.707107, 0) and cosine -0.5.
    // Element 0 is then -0.5 + 1.5 x 0.5 = 0.25, and element 1 is 1.5 x 0.5 = 0.75, with no sine
    // term since the axis has no z.
    MatrixCreateRotationAxisTest() : TestCaseInterface("MatrixCreateRotationAxisTest")
    {
        // clang-format off
        mCases = {
            {Vector3(1, 0, 0), 1.5708f, Matrix4(1, 0, 0, 0,
                                                0, 0, -1, 0,
                                                0, 1, 0, 0,
                                                0, 0, 0, 1)},
            {Vector3(0, 1, 0), 1.5708f, Matrix4(0, 0, 1, 0,
                                                0, 1, 0, 0,
                                                -1, 0, 0, 0,
                                                0, 0, 0, 1)},
            {Vector3(0, 0, 1), 1.5708f, Matrix4(0, -1, 0, 0,
                                                1, 0, 0, 0,
                                                0, 0, 1, 0,
                                                0, 0, 0, 1)},
            {Vector3(-1, 0, 0), 1.5708f, Matrix4(1, 0, 0, 0,
                                                 0, 0, 1, 0,
                                                 0, -1, 0, 0,
                                                 0, 0, 0, 1)},
            {Vector3(0, -1, 0), 1.5708f, Matrix4(0, 0, -1, 0,
                                                 0, 1, 0, 0,
                                                 1, 0, 0, 0,
                                                 0, 0, 0, 1)},
            {Vector3(0, 0, -1), 1.5708f, Matrix4(0, 1, 0, 0,
                                                 -1, 0, 0, 0,
                                                 0, 0, 1, 0,
                                                 0, 0, 0, 1)},
            {Vector3(0, 1, 1), 1.5708f, Matrix4(0, -0.707107f, 0.707107f, 0,
                                                0.707107f, 0.5f, 0.5f, 0,
                                                -0.707107f, 0.5f, 0.5f, 0,
                                                0, 0, 0, 1)},
            {Vector3(0, 1, 1), 0.7854f, Matrix4(0.707107f, -0.5f, 0.5f, 0,
                                                0.5f, 0.853553f, 0.146447f, 0,
                                                -0.5f, 0.146447f, 0.853553f, 0,
                                                0, 0, 0, 1)},
            {Vector3(1, 1, 0), -1.5708f, Matrix4(0.5f, 0.5f, -0.707107f, 0,
                                                 0.5f, 0.5f, 0.707107f, 0,
                                                 0.707107f, -0.707107f, 0, 0,
                                                 0, 0, 0, 1)},
            {Vector3(0, 1, 1), -0.7854f, Matrix4(0.707107f, 0.5f, -0.5f, 0,
                                                 -0.5f, 0.853553f, 0.146447f, 0,
                                                 0.5f, 0.146447f, 0.853553f, 0,
                                                 0, 0, 0, 1)},
            {Vector3(0, 1, 0), -1.0472f, Matrix4(0.5f, 0, -0.866025f, 0,
                                                 0, 1, 0, 0,
                                                 0.866025f, 0, 0.5f, 0,
                                                 0, 0, 0, 1)},
            {Vector3(1, 1, 0), -2.0944f, Matrix4(0.25f, 0.75f, -0.612372f, 0,
                                                 0.75f, 0.25f, 0.612372f, 0,
                                                 0.612372f, -0.612372f, -0.5f, 0,
                                                 0, 0, 0, 1)},
            {Vector3(0.5f, 0.3f, 0), -2.0944f, Matrix4(0.602941f, 0.661765f, -0.445566f, 0,
                                                       0.661765f, -0.102941f, 0.742611f, 0,
                                                       0.445566f, -0.742611f, -0.5f, 0,
                                                       0, 0, 0, 1)},
            {Vector3(0.707f, 0, 0.707f), -2.0944f, Matrix4(0.25f, 0.612373f, 0.75f, 0,
                                                           -0.612373f, -0.5f, 0.612373f, 0,
                                                           0.75f, -0.612373f, 0.25f, 0,
                                                           0, 0, 0, 1)},
        };
        // clang-format on
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            Matrix4 rotation;
            MatrixCreateRotationA(&rotation, &test.axis, test.angle);
            if (!ExpectedValue(rotation, test.expected,
                               "Matrix4 MatrixCreateRotationA function failed to match results of test."))
            {
                PrintDifferences(rotation, test.expected);
            }
        }
        return true;
    }

private:
    struct Case
    {
        Vector3 axis;
        float angle;
        Matrix4 expected;
    };
    std::vector<Case> mCases;
};

class MatrixPositionTest : public TestCaseInterface
{
public:
    MatrixPositionTest() : TestCaseInterface("MatrixPositionTest") {}

protected:
    bool OnRunTest() override
    {
        // OneToSixteen's position is elements 12 to 14, (13, 14, 15). The float overload is
        // checked on a fresh copy so the vector overload's value cannot carry over.
        Matrix4 matrix = OneToSixteen();
        ExpectedValue(matrix.GetPosition(), Vector3(13, 14, 15), "Expected Matrix4 position to match.");
        matrix.SetPosition(Vector3(20, 30, 40));
        ExpectedValue(matrix.GetPosition(), Vector3(20, 30, 40),
                      "Expected Matrix4 position to match what was set by vector.");
        matrix = OneToSixteen();
        matrix.SetPosition(20, 30, 40);
        ExpectedValue(matrix.GetPosition(), Vector3(20, 30, 40),
                      "Expected Matrix4 position to match what was set by float.");
        return true;
    }
};

class MatrixBasisTest : public TestCaseInterface
{
public:
    MatrixBasisTest() : TestCaseInterface("MatrixBasisTest") {}

protected:
    bool OnRunTest() override
    {
        // Each basis is a row of three elements. The Matrix3 rows are consecutive triples, while
        // the Matrix4 rows skip every fourth element, so basis 1 of OneToSixteen is (5, 6, 7), not
        // (4, 5, 6).
        const Matrix3 matrix3 = OneToNine();
        const Vector3 rowsOf3[] = {Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)};
        const Matrix4 matrix4 = OneToSixteen();
        const Vector3 rowsOf4[] = {Vector3(1, 2, 3), Vector3(5, 6, 7), Vector3(9, 10, 11)};
        for (size_t basis = 0; basis < 3; ++basis)
        {
            ExpectedValue(matrix3.GetBasis(basis), rowsOf3[basis], "Expected Matrix3 basis %zu to match.", basis);
        }
        for (size_t basis = 0; basis < 3; ++basis)
        {
            ExpectedValue(matrix4.GetBasis(basis), rowsOf4[basis], "Expected Matrix4 basis %zu to match.", basis);
        }
        CheckSetBasis(matrix3, "Matrix3");
        CheckSetBasis(matrix4, "Matrix4");
        return true;
    }

private:
    // Writes the three unit axes over a copy of the 1-to-9 or 1-to-16 matrix through each SetBasis
    // overload and reads them back. For Matrix4, elements 3, 7 and 11 and 12 to 15 keep their old
    // values and are not checked.
    template <typename M> void CheckSetBasis(const M& original, const char* name)
    {
        const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
        M byVector(original);
        M byFloats(original);
        for (size_t basis = 0; basis < 3; ++basis)
        {
            byVector.SetBasis(basis, axes[basis]);
            byFloats.SetBasis(basis, axes[basis].x, axes[basis].y, axes[basis].z);
        }
        for (size_t basis = 0; basis < 3; ++basis)
        {
            ExpectedValue(byVector.GetBasis(basis), axes[basis],
                          "Expected %s basis %zu to match what was set by vector.", name, basis);
        }
        for (size_t basis = 0; basis < 3; ++basis)
        {
            ExpectedValue(byFloats.GetBasis(basis), axes[basis],
                          "Expected %s basis %zu to match what was set by float.", name, basis);
        }
    }
};

class MatrixTransposeTest : public TestCaseInterface
{
public:
    MatrixTransposeTest() : TestCaseInterface("MatrixTransposeTest") {}

protected:
    bool OnRunTest() override
    {
        // The transpose of OneToSixteen lists it column by column. result starts all zero and no
        // expected value is 0, so any element MatrixTranspose left unwritten would fail.
        const Matrix4 matrix = OneToSixteen();
        const Matrix4 expected(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16);
        ExpectedValue(matrix.GetTransposed(), expected, "Matrix4 GetTransposed() member function failed.");
        Matrix4 result = Filled(0.0f);
        MatrixTranspose(&result, &matrix);
        ExpectedValue(result, expected, "Matrix4 Transpose() function failed.");
        return true;
    }
};

// Index pairs into matrixData: the singular matrix with a rigid transform, the projection-shaped
// table with the translated identity, rigid transforms with their neighbours, and (20, 19), the
// identity with a rigid transform.
constexpr size_t kArithmeticPairs[][2] = {{0, 24}, {4, 3}, {8, 7}, {12, 11}, {16, 15}, {20, 19}};

// The expected sum (sign 1) or difference (sign -1), computed element by element independently of
// the operators under test.
Matrix4 ElementWise(const Matrix4& a, const Matrix4& b, float sign)
{
    Matrix4 result;
    for (size_t index = 0; index < 16; ++index)
    {
        result[index] = a[index] + sign * b[index];
    }
    return result;
}

class MatrixAdditionTest : public TestCaseInterface
{
public:
    MatrixAdditionTest() : TestCaseInterface("MatrixAdditionTest") {}

protected:
    bool OnRunTest() override
    {
        for (const auto& pair : kArithmeticPairs)
        {
            const Matrix4& left = matrixData[pair[0]];
            const Matrix4& right = matrixData[pair[1]];
            const Matrix4 expected = ElementWise(left, right, 1.0f);
            ExpectedValue(left + right, expected, "Matrix4 addition operator failed.");
            Matrix4 assigned(left);
            assigned += right;
            ExpectedValue(assigned, expected, "Matrix4 Addition Assignment operator failed.");
            // Starting from junkMatrix means MatrixAdd must overwrite all sixteen elements; any
            // element it leaves unwritten still holds 32.
            Matrix4 result(junkMatrix);
            MatrixAdd(&result, &left, &right);
            ExpectedValue(result, expected, "Matrix4 Addition function failed.");
        }
        return true;
    }
};

class MatrixSubtractionTest : public TestCaseInterface
{
public:
    MatrixSubtractionTest() : TestCaseInterface("MatrixSubtractionTest") {}

protected:
    bool OnRunTest() override
    {
        for (const auto& pair : kArithmeticPairs)
        {
            const Matrix4& left = matrixData[pair[0]];
            const Matrix4& right = matrixData[pair[1]];
            const Matrix4 expected = ElementWise(left, right, -1.0f);
            ExpectedValue(left - right, expected, "Matrix4 Subtraction operator failed.");
            Matrix4 assigned(left);
            assigned -= right;
            ExpectedValue(assigned, expected, "Matrix4 Subtraction Assignment operator failed.");
            Matrix4 result(junkMatrix);
            MatrixSubtract(&result, &left, &right);
            ExpectedValue(result, expected, "Matrix4 Subtraction function failed.");
        }
        return true;
    }
};

class MatrixMultiplyTest : public TestCaseInterface
{
public:
    MatrixMultiplyTest() : TestCaseInterface("MatrixMultiplyTest")
    {
        // Unstructured values, so swapping rows and columns or the operand order gives different
        // numbers.
        const Matrix4 random(4, 9, 1, 23, 30, 2, 91, 5, 7, 82, 9, 72, 9, 1, 45, 4);
        const Matrix4 identity;
        const Matrix4 zero = Filled(0.0f);
        // Expected products use result element 4r + c = sum over k of left[4r + k] x right[4k +
        // c]. In the second "Random vs 2 Scale" case, element 0 is 4 x 2 + 9 x 3 + 1 x 4 + 23 x 5
        // = 154. In "Order Test", left row 0 is (1, 2, 0, 0) and right row 1 is (3, 1, 0, 0), so
        // element 0 is 1 x 1 + 2 x 3 = 7; the reversed product would leave it at 1.
        mCases = {
            {"Identity vs Random", identity, random, random},
            {"Random vs Identity", random, identity, random},
            {"Zero vs Random", zero, random, zero},
            {"Random vs Zero", random, zero, zero},
            {"Random vs 2 Scale", random, WithElements({{0, 2}, {5, 2}, {10, 2}, {15, 2}}),
             Matrix4(8, 18, 2, 46, 60, 4, 182, 10, 14, 164, 18, 144, 18, 2, 90, 8)},
            {"Random vs 2 Scale", random, Matrix4(2, 3, 4, 5, 3, 2, 3, 5, 4, 3, 2, 5, 5, 5, 5, 2),
             Matrix4(154, 148, 160, 116, 455, 392, 333, 625, 656, 572, 652, 634, 221, 184, 149, 283)},
            {"Order Test", WithElements({{0, 1}, {1, 2}, {5, 1}, {10, 1}, {15, 1}}),
             WithElements({{0, 1}, {4, 3}, {5, 1}, {10, 1}, {15, 1}}),
             WithElements({{0, 7}, {1, 2}, {4, 3}, {5, 1}, {10, 1}, {15, 1}})},
            {"45Y * -45Y to Identity",
             WithElements({{0, 0.70711f}, {2, 0.70711f}, {5, 1}, {8, -0.70711f}, {10, 0.70711f}, {15, 1}}),
             WithElements({{0, 0.70711f}, {2, -0.70711f}, {5, 1}, {8, 0.70711f}, {10, 0.70711f}, {15, 1}}), identity},
        };
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            // Operator, compound assignment and pointer function are all held to the same expected
            // product.
            ExpectedValue(test.left * test.right, test.expected, "Matrix4 Multiply operator failed test.");
            Matrix4 assigned(test.left);
            assigned *= test.right;
            ExpectedValue(assigned, test.expected, "Matrix4 Multiply Assignment operator failed.");
            // (A transposed x B transposed) must equal (B x A) transposed. This holds for every
            // pair, so it needs no hand-written expectation; it is checked here with the operators
            // and below with the pointer functions.
            ExpectedValue(test.left.GetTransposed() * test.right.GetTransposed(),
                          (test.right * test.left).GetTransposed(), "Matrix4 Multiply operator failed transpose test.");

            Matrix4 result(junkMatrix);
            MatrixMultiply(&result, &test.left, &test.right);
            ExpectedValue(result, test.expected, "Matrix4 Multiply function failed test.");

            // Transposes and products go into separate junk-filled results, never back into an
            // input, so no call here depends on aliasing.
            Matrix4 leftTransposed(junkMatrix);
            Matrix4 rightTransposed(junkMatrix);
            MatrixTranspose(&leftTransposed, &test.left);
            MatrixTranspose(&rightTransposed, &test.right);
            Matrix4 transposedProduct(junkMatrix);
            MatrixMultiply(&transposedProduct, &leftTransposed, &rightTransposed);
            Matrix4 reversedProduct(junkMatrix);
            MatrixMultiply(&reversedProduct, &test.right, &test.left);
            Matrix4 expected(junkMatrix);
            MatrixTranspose(&expected, &reversedProduct);
            ExpectedValue(transposedProduct, expected, "Matrix4 Multiply function failed transpose test.");
        }
        return true;
    }

private:
    struct Case
    {
        std::string name;
        Matrix4 left;
        Matrix4 right;
        Matrix4 expected;
    };
    std::vector<Case> mCases;
};

class MatrixMultiplyOrderTest : public TestCaseInterface
{
public:
    MatrixMultiplyOrderTest() : TestCaseInterface("MatrixMultiplyOrderTest")
    {
        // a is the 45-degree cosine and sine rounded to 0.707, and aa = a x a = 0.499849, the
        // product such terms give after two rotations.
        const float a = 0.707f;
        const float aa = 0.499849f;
        // Each step is multiplied in front of the running matrix. Example: after "Translate 0,0,5"
        // and "Rotate Y 45", "Translate 5,0,0" moves (5, 0, 0) through basis 0, (a, 0, -a), to
        // (3.535, 0, -3.535). Adding the earlier (0, 0, 5) then gives the position (3.535, 0,
        // 1.465).
        mSteps = {
            {"Translate 0,0,5", CreateTranslation(0, 0, 5), CreateTranslation(0, 0, 5)},
            {"Rotate Y 45", WithIdentity({{0, a}, {2, -a}, {8, a}, {10, a}}),
             WithIdentity({{0, a}, {2, -a}, {8, a}, {10, a}, {14, 5}})},
            {"Translate 5,0,0", CreateTranslation(5, 0, 0),
             WithIdentity({{0, a}, {2, -a}, {8, a}, {10, a}, {12, 3.535f}, {14, 1.465f}})},
            {"Rotate Y 90", WithIdentity({{0, 0}, {2, -1}, {8, 1}, {10, 0}}),
             WithIdentity({{0, -a}, {2, -a}, {8, a}, {10, -a}, {12, 3.535f}, {14, 1.465f}})},
            {"Rotate Z 45", WithIdentity({{0, a}, {1, a}, {4, -a}, {5, a}}),
             WithIdentity(
                 {{0, -aa}, {1, a}, {2, -aa}, {4, aa}, {5, a}, {6, aa}, {8, a}, {10, -a}, {12, 3.535f}, {14, 1.465f}})},
        };
    }

protected:
    bool OnRunTest() override
    {
        // Starts as the identity, so the first product is the first step itself.
        Matrix4 running;
        for (const Step& step : mSteps)
        {
            // The step acts first, then what running already does, the same order the in-place
            // transforms use.
            const Matrix4 product = step.step * running;
            if (!ExpectedValue(product, step.expected, "Matrix4 Multiply operator failed test: %s", step.name.c_str()))
            {
                PrintDifferences(product, step.expected);
                // Stops the suite at the first failing step, since later expectations assume the
                // earlier ones.
                return false;
            }
            Matrix4 result(junkMatrix);
            MatrixMultiply(&result, &step.step, &running);
            if (!ExpectedValue(result, step.expected, "Matrix4 Multiply function failed test: %s", step.name.c_str()))
            {
                return false;
            }
            // The next step starts from the expectation, so that one small error does not carry on.
            running = step.expected;
        }
        return true;
    }

private:
    // Identity first, then the listed elements overwritten, so the rotation steps list only the
    // four elements they change.
    static Matrix4 WithIdentity(std::initializer_list<std::pair<size_t, float>> elements)
    {
        Matrix4 matrix;
        for (const auto& element : elements)
        {
            matrix[element.first] = element.second;
        }
        return matrix;
    }

    struct Step
    {
        std::string name;
        Matrix4 step;
        Matrix4 expected;
    };
    std::vector<Step> mSteps;
};

// matrixData indices for the determinant and inverse suites: the singular matrix, the
// projection-shaped table, three rigid transforms and the identity.
constexpr size_t kDeterminantEntries[] = {0, 4, 8, 12, 16, 20};

class MatrixDeterminantTest : public TestCaseInterface
{
public:
    MatrixDeterminantTest() : TestCaseInterface("MatrixDeterminantTest") {}

protected:
    bool OnRunTest() override
    {
        for (const size_t entry : kDeterminantEntries)
        {
            const Matrix4& matrix = matrixData[entry];
            // The reference takes a const float*, which the matrix supplies through its conversion
            // operator; nullptr asks for the determinant only.
            ExpectedValue(matrix.ComputeDeterminant(), ComputeDeterminantOrInverse(matrix, nullptr),
                          "Matrix4 Determinant function failed.");
        }
        return true;
    }
};

class MatrixInverseTest : public TestCaseInterface
{
public:
    MatrixInverseTest() : TestCaseInterface("MatrixInverseTest") {}

protected:
    bool OnRunTest() override
    {
        const Matrix4 identity;
        for (const size_t entry : kDeterminantEntries)
        {
            const Matrix4& matrix = matrixData[entry];
            float referenceInverse[16];
            // The reference fills a plain array, which the array constructor reads back in the
            // same index order.
            const float determinant = ComputeDeterminantOrInverse(matrix, referenceInverse);
            const Matrix4 expected(referenceInverse);
            // Uses the same zero test as the reference. The identity checks below therefore run
            // only where the expectation is a true inverse; for matrixData[0] the expectation is
            // the input copied.
            const bool isInvertible = !IsZero(determinant);

            ExpectedValue(MatrixDeterminant(&matrix), determinant, "Matrix4 MatrixDeterminant function failed.");

            const Matrix4 memberInverse = matrix.ComputeInverse();
            ExpectedValue(memberInverse, expected, "Matrix4 ComputeInverse member function failed.");
            if (isInvertible)
            {
                // matrix x inverse must give the identity within tolerance.
                ExpectedValue(matrix * memberInverse, identity, "Matrix4 ComputeInverse member function failed.");
            }

            Matrix4 functionInverse(junkMatrix);
            MatrixComputeInverse(&functionInverse, &matrix);
            ExpectedValue(functionInverse, expected, "Matrix4 ComputeInverse function failed.");
            if (isInvertible)
            {
                ExpectedValue(matrix * functionInverse, identity, "Matrix4 ComputeInverse function failed.");
            }
        }

        // An integer matrix with an integer inverse, which forces its determinant to be 1 or -1.
        // Exact known values test the cofactor signs and ordering of both inverse forms, the
        // function writing over junkMatrix.
        const Matrix4 sorceress(5, 2, 1, 3, 2, 0, 4, 1, 0, 3, 3, 4, 7, 2, 0, 3);
        const Matrix4 sorceressInverse(-10, 1, 2, 7, -109, 10, 23, 75, -19, 2, 4, 13, 96, -9, -20, -66);
        ExpectedValue(sorceress.ComputeInverse(), sorceressInverse,
                      "Matrix4 ComputeInverse member function failed sorceress test.");
        Matrix4 result(junkMatrix);
        MatrixComputeInverse(&result, &sorceress);
        ExpectedValue(result, sorceressInverse, "Matrix4 ComputeInverse function failed sorceress test.");
        return true;
    }
};

class MatrixFastInverseTest : public TestCaseInterface
{
public:
    MatrixFastInverseTest() : TestCaseInterface("MatrixFastInverseTest")
    {
        // The identity is its own inverse and has no translation in either place, so it checks the
        // trivial case first.
        mCases.push_back({Matrix4(), Matrix4()});
        // Entries 5 to 24 are the near-orthonormal matrix, the rigid transforms and the second
        // identity. Their expected inverses come from MatrixComputeInverse, so this suite relies
        // on that function being right.
        for (size_t entry = 5; entry < 25; ++entry)
        {
            Matrix4 inverse;
            MatrixComputeInverse(&inverse, &matrixData[entry]);
            mCases.push_back({matrixData[entry], inverse});
        }
    }

protected:
    bool OnRunTest() override
    {
        const Matrix4 identity;
        for (const Case& test : mCases)
        {
            Matrix4 inverse;
            // inverse starts as the identity. The second call below starts from junkMatrix and
            // only checks that the result undoes the input.
            MatrixFastInverse(&inverse, &test.matrix);
            if (!ExpectedValue(inverse, test.inverse, "Matrix4 FastInverse function failed."))
            {
                // The listing prints only on a mismatch.
                PrintDifferences(inverse, test.inverse);
            }
            Matrix4 overwritten(junkMatrix);
            MatrixFastInverse(&overwritten, &test.matrix);
            // Inverse first, then the input: overwritten x matrix transforms by the inverse and
            // then by the matrix, which must give the identity.
            ExpectedValue(overwritten * test.matrix, identity, "Matrix4 FastInverse function failed identity test.");
        }
        return true;
    }

private:
    struct Case
    {
        Matrix4 matrix;
        Matrix4 inverse;
    };
    std::vector<Case> mCases;
};

class MatrixPerformTranslationTest : public TestCaseInterface
{
public:
    MatrixPerformTranslationTest() : TestCaseInterface("MatrixPerformTranslationTest") {}

protected:
    bool OnRunTest() override
    {
        // Translate on an identity must give exactly CreateTranslation, since the translation put
        // first acts on an untransformed frame.
        const Vector3 offset(10, 20, 30);
        const Matrix4 expected = CreateTranslation(10, 20, 30);

        Matrix4 byVector;
        byVector.Translate(offset);
        ExpectedValue(byVector.GetPosition(), offset, "Matrix4 Translate function(vec3) failed identity test.");
        ExpectedValue(byVector, expected, "Matrix4 Translate function(vec3) failed identity test other matrix.");

        Matrix4 byFloats;
        byFloats.Translate(10, 20, 30);
        ExpectedValue(byFloats.GetPosition(), offset, "Matrix4 translate function(x, y, z) failed identity test.");
        ExpectedValue(byFloats, expected, "Matrix4 Translate function(x, y, z) failed identity test other matrix.");

        // A third identity translated by the vector; with nothing applied before, it expects the
        // same result as byVector.
        Matrix4 third;
        third.Translate(offset);
        ExpectedValue(third.GetPosition(), offset, "Failed to translated in global space with rotated matrix.");
        ExpectedValue(third, expected, "Matrix4 Translate function failed 45 on the Y test.");
        SetWeakTest();
        return true;
    }
};

class MatrixPerformScaleTest : public TestCaseInterface
{
public:
    MatrixPerformScaleTest() : TestCaseInterface("MatrixPerformScaleTest") {}

protected:
    bool OnRunTest() override
    {
        Matrix4 byVector;
        byVector.Scale(Vector3(10, 20, 30));
        Check(byVector);
        Matrix4 byFloats;
        byFloats.Scale(10, 20, 30);
        Check(byFloats);
        SetWeakTest();
        return true;
    }

private:
    void Check(const Matrix4& scaled)
    {
        // Elements 0, 5 and 10 are the diagonal of the 3x3 block; the full comparison after them
        // also covers element 15 and the zeros.
        ExpectedValue(scaled[0], 10.0f, "Failed to scale the identity matrix (x).");
        ExpectedValue(scaled[5], 20.0f, "Failed to scale the identity matrix (y).");
        ExpectedValue(scaled[10], 30.0f, "Failed to scale the identity matrix (z).");
        ExpectedValue(scaled, CreateScale(10, 20, 30), "Matrix4 Scale identity test failed.");
    }
};

class MatrixPerformRotationTest : public TestCaseInterface
{
public:
    MatrixPerformRotationTest() : TestCaseInterface("MatrixPerformRotationTest") {}

protected:
    bool OnRunTest() override
    {
        const float angle = Degrees(45.0f).AsRadians();
        Matrix4 rotated;
        // On an identity, putting the rotation first leaves just the rotation, which for the unit
        // z axis matches CreateRotationZ.
        rotated.Rotate(Vector3(0, 0, 1), angle);
        ExpectedValue(rotated, CreateRotationZ(angle), "Failed to rotate the identity matrix.");
        SetWeakTest();
        return true;
    }
};

// One object of each suite, with static storage. Within this file they are initialised after
// matrixData and the other tables above them, which the fast-inverse constructor reads, so those
// definitions must stay above these objects.
MatrixConstructionTest theMatrixConstructionTest;
MatrixEqualityTest theMatrixEqualityTest;
MatrixCreateIdentityTest theMatrixCreateIdentityTest;
MatrixCreateTranslationTest theMatrixCreateTranslationTest;
MatrixCreateScaleTest theMatrixCreateScaleTest;
MatrixCreateRotationTest theMatrixCreateRotationTest;
MatrixCreatePerspectiveTest theMatrixCreatePerspectiveTest;
MatrixCreateOrthographicTest theMatrixCreateOrthographicTest;
MatrixCreateLookAtTest theMatrixCreateLookAtTest;
MatrixCreateRotationAxisTest theMatrixCreateRotationAxisTest;
MatrixPositionTest theMatrixPositionTest;
MatrixBasisTest theMatrixBasisTest;
MatrixTransposeTest theMatrixTransposeTest;
MatrixAdditionTest theMatrixAdditionTest;
MatrixSubtractionTest theMatrixSubtractionTest;
MatrixMultiplyTest theMatrixMultiplyTest;
MatrixMultiplyOrderTest theMatrixMultiplyOrderTest;
MatrixDeterminantTest theMatrixDeterminantTest;
MatrixInverseTest theMatrixInverseTest;
MatrixFastInverseTest theMatrixFastInverseTest;
MatrixPerformTranslationTest theMatrixPerformTranslationTest;
MatrixPerformScaleTest theMatrixPerformScaleTest;
MatrixPerformRotationTest theMatrixPerformRotationTest;
} // namespace
} // namespace MapleGrove::Math
