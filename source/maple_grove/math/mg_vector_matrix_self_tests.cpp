// Self-test suites of vectors transformed by matrices: normals, coordinates and 4D vectors on either side.

#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/math/mg_matrix.hpp"

#include <string>
#include <vector>

namespace MapleGrove::Math
{
namespace
{
using Core::UnitTest::TestCaseInterface;

// The single-precision cosine of 90 degrees.
constexpr float kCos90 = -4.371139e-8f;

// Every element of the returned matrix is zero, and each named matrix below starts from it.
Matrix4 Zero()
{
    return Matrix4(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

// A matrix of zeros but for the listed elements.
Matrix4 WithElements(std::initializer_list<std::pair<size_t, float>> elements)
{
    // Elements that are not listed stay 0, element 15 included. Each builder below lists 15 itself
    // so that a point keeps w at 1.
    Matrix4 matrix = Zero();
    for (const auto& element : elements)
    {
        // The expectations below read the index as row * 4 + column, with vectors as rows:
        // elements 12, 13 and 14 hold the translation a point picks up from its w. A later pair
        // with the same index overwrites an earlier one.
        matrix[element.first] = element.second;
    }
    return matrix;
}

// Quarter turn about X: +y goes to -z.
Matrix4 MatrixA()
{
    // Worked for (10, 20, 30): x stays 10. y' = 20 * kCos90 + 30 * 1 ≈ 30, through element 9. z' =
    // 20 * -1 + 30 * kCos90 ≈ -20, through element 6. Because kCos90 is not exactly zero, the
    // results only come near (10, 30, -20).
    return WithElements({{0, 1.0f}, {5, kCos90}, {6, -1.0f}, {9, 1.0f}, {10, kCos90}, {15, 1.0f}});
}
// Quarter turn about Y: +x goes to +z.
Matrix4 MatrixB()
{
    // Worked for (10, 20, 30): x' = 10 * kCos90 + 30 * -1 ≈ -30, through element 8. z' = 10 * 1 +
    // 30 * kCos90 ≈ 10, through element 2. y passes through element 5 unchanged.
    return WithElements({{0, kCos90}, {2, 1.0f}, {5, 1.0f}, {8, -1.0f}, {10, kCos90}, {15, 1.0f}});
}
// Quarter turn about Z: +x goes to -y.
Matrix4 MatrixC()
{
    return WithElements({{0, kCos90}, {1, -1.0f}, {4, 1.0f}, {5, kCos90}, {10, 1.0f}, {15, 1.0f}});
}
// Eighth turn about Y.
Matrix4 MatrixD()
{
    // Worked for (2, 0, -2): x' = 2 * 0.70710677 + -2 * -0.70710677 = 2.828427 and z' = 2 *
    // 0.70710677 + -2 * 0.70710677 = 0. This gives the (2.828427, 0, 0) expected by both the point
    // and the direction cases.
    return WithElements(
        {{0, 0.70710677f}, {2, 0.70710677f}, {5, 1.0f}, {8, -0.70710677f}, {10, 0.70710677f}, {15, 1.0f}});
}
// Translation by (4, -7, 3).
Matrix4 MatrixE()
{
    // The upper 3x3 block is the identity. A point (3, -2, 4) becomes (7, -9, 7), while a
    // direction keeps (3, -2, 4).
    return WithElements({{0, 1.0f}, {5, 1.0f}, {10, 1.0f}, {15, 1.0f}, {12, 4.0f}, {13, -7.0f}, {14, 3.0f}});
}
// Scale (2, 0.25, 0.5), then translation by (4, 1.25, 3).
Matrix4 MatrixF()
{
    // Worked for (-3, 8, -10): scaling gives (-6, 2, -5), which is the normal result. Adding row 3
    // gives (-2, 3.25, -2) for the point.
    return WithElements({{0, 2.0f}, {5, 0.25f}, {10, 0.5f}, {12, 4.0f}, {13, 1.25f}, {14, 3.0f}, {15, 1.0f}});
}
// Rotation and translation.
Matrix4 MatrixG()
{
    // Element 13 is not listed, so the origin maps to (4.6193976, 0, -2.0865827): the bare
    // translation row.
    return WithElements({{0, 0.65328145f},
                         {1, -0.70710677f},
                         {2, 0.27059805f},
                         {4, 0.65328145f},
                         {5, 0.70710677f},
                         {6, 0.27059805f},
                         {8, -0.38268346f},
                         {10, 0.9238795f},
                         {12, 4.6193976f},
                         {14, -2.0865827f},
                         {15, 1.0f}});
}
// Rotation and translation, written to three digits.
Matrix4 MatrixH()
{
    // The expectations for this matrix use the same three digits. For (5, 0, 0): x = 5 * -0.5 +
    // 3.536 = 1.036, y = 5 * 0.707 = 3.535, z = 5 * -0.5 + 1.464 = -1.036.
    return WithElements({{0, -0.5f},
                         {1, 0.707f},
                         {2, -0.5f},
                         {4, 0.5f},
                         {5, 0.707f},
                         {6, 0.5f},
                         {8, 0.707f},
                         {10, -0.707f},
                         {12, 3.536f},
                         {14, 1.464f},
                         {15, 1.0f}});
}
// Translation by (5, -3, 6).
Matrix4 MatrixI()
{
    return WithElements({{0, 1.0f}, {5, 1.0f}, {10, 1.0f}, {15, 1.0f}, {12, 5.0f}, {13, -3.0f}, {14, 6.0f}});
}
// Uniform scale by 5.
Matrix4 MatrixJ()
{
    // Elements 12 to 14 stay zero, so points and directions scale alike: (1, 2, 3) becomes (5, 10,
    // 15) in every form.
    return WithElements({{0, 5.0f}, {5, 5.0f}, {10, 5.0f}, {15, 1.0f}});
}

// One row of a table: input transformed by matrix must give expected. The member form and the
// free-function form are both held to the same expected value.
struct Vector3Case
{
    std::string name;
    Vector3 input;
    Matrix4 matrix;
    Vector3 expected;
};

// Checks TransformNormal, which treats its input as a direction. The expected values leave out
// elements 12 to 14, as the translate and scale-translate cases show.
class VectorMatrixTransformNormalTest : public TestCaseInterface
{
public:
    VectorMatrixTransformNormalTest() : TestCaseInterface("VectorMatrixTransformNormalTest")
    {
        // The translate case expects its input back unchanged, and scale-translate expects (-6, 2,
        // -5), the scale alone. Together they pin down that translation is dropped while the 3x3
        // part still applies.
        mCases = {
            {"rotateX90", Vector3(10.0f, 20.0f, 30.0f), MatrixA(), Vector3(10.0f, 30.0f, -20.0f)},
            {"rotateY90", Vector3(10.0f, 20.0f, 30.0f), MatrixB(), Vector3(-30.0f, 20.0f, 10.0f)},
            {"rotateZ90", Vector3(10.0f, 20.0f, 30.0f), MatrixC(), Vector3(20.0f, -10.0f, 30.0f)},
            {"rotate-y 45 (norm)", Vector3(2.0f, 0.0f, -2.0f), MatrixD(), Vector3(2.828427f, 0.0f, 0.0f)},
            {"translate 4,-7,3 (norm)", Vector3(3.0f, -2.0f, 4.0f), MatrixE(), Vector3(3.0f, -2.0f, 4.0f)},
            {"scale-translate (norm)", Vector3(-3.0f, 8.0f, -10.0f), MatrixF(), Vector3(-6.0f, 2.0f, -5.0f)},
            {"rotate-translate (norm)", Vector3(-5.0f, 5.0f, 3.0f), MatrixG(),
             Vector3(-1.1480503f, 7.071068f, 2.7716384f)},
        };
    }

protected:
    bool OnRunTest() override
    {
        for (const Vector3Case& test : mCases)
        {
            ExpectedValue(test.matrix.TransformNormal(test.input), test.expected,
                          "Matrix4 TransformNormal member function failed.");
            Vector3 result;
            // The free function writes through its first pointer. result is declared fresh on each
            // pass, so one case's output cannot carry into the next.
            Vector3TransformNormal(&result, &test.input, &test.matrix);
            ExpectedValue(result, test.expected, "Matrix4 TransformNormal function failed.");
        }
        return true;
    }

private:
    std::vector<Vector3Case> mCases;
};

// Checks TransformCoordinate, which treats its input as a point carrying the translation row.
class VectorMatrixTransformCoordinateTest : public TestCaseInterface
{
public:
    VectorMatrixTransformCoordinateTest() : TestCaseInterface("VectorMatrixTransformCoordinateTest")
    {
        // Every matrix here has 0 in elements 3, 7 and 11 and 1 in element 15. A point therefore
        // keeps w = 1, and a divide by w would change nothing. A zero input yields exactly
        // elements 12 to 14.
        mCases = {
            {"rotateX90", Vector3(10.0f, 20.0f, 30.0f), MatrixA(), Vector3(10.0f, 30.0f, -20.0f)},
            {"rotateY90", Vector3(10.0f, 20.0f, 30.0f), MatrixB(), Vector3(-30.0f, 20.0f, 10.0f)},
            {"rotateZ90", Vector3(10.0f, 20.0f, 30.0f), MatrixC(), Vector3(20.0f, -10.0f, 30.0f)},
            {"rotate-translate", Vector3(5.0f, 0.0f, 0.0f), MatrixH(), Vector3(1.036f, 3.535f, -1.036f)},
            {"rotate-translate (zero)", Vector3(), MatrixH(), Vector3(3.536f, 0.0f, 1.464f)},
            {"translate", Vector3(12.0f, 3.0f, -9.0f), MatrixI(), Vector3(17.0f, 0.0f, -3.0f)},
            {"scale", Vector3(1.0f, 2.0f, 3.0f), MatrixJ(), Vector3(5.0f, 10.0f, 15.0f)},
            {"rotate-y 45 (coord)", Vector3(2.0f, 0.0f, -2.0f), MatrixD(), Vector3(2.828427f, 0.0f, 0.0f)},
            {"translated-rotated 5,0,0 vec", Vector3(5.0f, 0.0f, 0.0f), MatrixH(), Vector3(1.036f, 3.535f, -1.036f)},
            {"translated-rotated 0vec", Vector3(), MatrixH(), Vector3(3.536f, 0.0f, 1.464f)},
            {"translate 12,3,-9", Vector3(12.0f, 3.0f, -9.0f), MatrixI(), Vector3(17.0f, 0.0f, -3.0f)},
            {"translate 4,-7,3", Vector3(3.0f, -2.0f, 4.0f), MatrixE(), Vector3(7.0f, -9.0f, 7.0f)},
            {"translate 4,-7,3 (zero)", Vector3(), MatrixE(), Vector3(4.0f, -7.0f, 3.0f)},
            {"translate 0vec", Vector3(), MatrixI(), Vector3(5.0f, -3.0f, 6.0f)},
            {"scale all5", Vector3(1.0f, 2.0f, 3.0f), MatrixJ(), Vector3(5.0f, 10.0f, 15.0f)},
            {"scale-translate (coord)", Vector3(-3.0f, 8.0f, -10.0f), MatrixF(), Vector3(-2.0f, 3.25f, -2.0f)},
            {"scale-translate (zero)", Vector3(), MatrixF(), Vector3(4.0f, 1.25f, 3.0f)},
            {"rotate-translate (zero)", Vector3(), MatrixG(), Vector3(4.6193976f, 0.0f, -2.0865827f)},
            {"rotate-translate (coord)", Vector3(-5.0f, 5.0f, 3.0f), MatrixG(),
             Vector3(3.4713473f, 7.071068f, 0.68505573f)},
        };
    }

protected:
    bool OnRunTest() override
    {
        for (const Vector3Case& test : mCases)
        {
            ExpectedValue(test.matrix.TransformCoordinate(test.input), test.expected,
                          "Matrix4 TransformCoordinate member function failed.");
            Vector3 result;
            Vector3TransformCoordinate(&result, &test.input, &test.matrix);
            ExpectedValue(result, test.expected, "Matrix4 TransformCoordinate function failed.");
        }
        return true;
    }

private:
    std::vector<Vector3Case> mCases;
};

// Each case holds two expectations. vectorTimesMatrix is for the input as a row on the left, where
// elements 12 to 14 translate it. matrixTimesVector is for the matrix on the left, where those
// elements feed w instead.
struct Vector4Case
{
    std::string name;
    Vector4 input;
    Matrix4 matrix;
    Vector4 vectorTimesMatrix;
    Vector4 matrixTimesVector;
};

class Vector4MatrixMultiplyTest : public TestCaseInterface
{
public:
    Vector4MatrixMultiplyTest() : TestCaseInterface("Vector4MatrixMultiplyTest")
    {
        // Matrix times this vector picks out elements 3, 7, 11 and 15, which are (0, 0, 0, 1) for
        // every matrix here. The origin therefore comes back unchanged in each matrixTimesVector
        // below.
        const Vector4 origin(0.0f, 0.0f, 0.0f, 1.0f);
        // Worked for the translate 12,3,-9 case, with matrix on the left: x, y and z are kept, and
        // w = 5 * 12 + -3 * 3 + 6 * -9 + 1 * 1 = -2. In the norm case of MatrixE, w is 0, so its
        // last term drops and 39 becomes 38.
        mCases = {
            {"rotateX90", Vector4(10, 20, 30, 1), MatrixA(), Vector4(10, 30, -20, 1), Vector4(10, -30, 20, 1)},
            {"rotateY90", Vector4(10, 20, 30, 1), MatrixB(), Vector4(-30, 20, 10, 1), Vector4(30, 20, -10, 1)},
            {"rotateZ90", Vector4(10, 20, 30, 1), MatrixC(), Vector4(20, -10, 30, 1), Vector4(-20, 10, 30, 1)},
            {"rotate-y 45 (coord)", Vector4(2, 0, -2, 1), MatrixD(), Vector4(2.828427f, 0, 0, 1),
             Vector4(0, 0, -2.828427f, 1)},
            {"rotate-y 45 (norm)", Vector4(2, 0, -2, 0), MatrixD(), Vector4(2.828427f, 0, 0, 0),
             Vector4(0, 0, -2.828427f, 0)},
            {"translated-rotated 5,0,0 vec", Vector4(5, 0, 0, 1), MatrixH(), Vector4(1.036f, 3.535f, -1.036f, 1),
             Vector4(-2.5f, 2.5f, 3.535f, 18.68f)},
            {"translated-rotated 0vec", origin, MatrixH(), Vector4(3.536f, 0, 1.464f, 1), origin},
            {"translate 12,3,-9", Vector4(12, 3, -9, 1), MatrixI(), Vector4(17, 0, -3, 1), Vector4(12, 3, -9, -2)},
            {"translate 4,-7,3", Vector4(3, -2, 4, 1), MatrixE(), Vector4(7, -9, 7, 1), Vector4(3, -2, 4, 39)},
            {"translate 4,-7,3 (norm)", Vector4(3, -2, 4, 0), MatrixE(), Vector4(3, -2, 4, 0), Vector4(3, -2, 4, 38)},
            {"translate 4,-7,3 (zero)", origin, MatrixE(), Vector4(4, -7, 3, 1), origin},
            {"translate 0vec", origin, MatrixI(), Vector4(5, -3, 6, 1), origin},
            {"scale all5", Vector4(1, 2, 3, 1), MatrixJ(), Vector4(5, 10, 15, 1), Vector4(5, 10, 15, 1)},
            {"scale-translate (coord)", Vector4(-3, 8, -10, 1), MatrixF(), Vector4(-2, 3.25f, -2, 1),
             Vector4(-6, 2, -5, -31)},
            {"scale-translate (norm)", Vector4(-3, 8, -10, 0), MatrixF(), Vector4(-6, 2, -5, 0),
             Vector4(-6, 2, -5, -32)},
            {"scale-translate (zero)", origin, MatrixF(), Vector4(4, 1.25f, 3, 1), origin},
            {"rotate-translate (zero)", origin, MatrixG(), Vector4(4.6193976f, 0, -2.0865827f, 1), origin},
            {"rotate-translate (coord)", Vector4(-5, 5, 3, 1), MatrixG(),
             Vector4(3.4713473f, 7.071068f, 0.68505573f, 1), Vector4(-5.9901466f, 1.0809208f, 4.6850557f, -28.356737f)},
            {"rotate-translate (norm)", Vector4(-5, 5, 3, 0), MatrixG(), Vector4(-1.1480503f, 7.071068f, 2.7716384f, 0),
             Vector4(-5.9901466f, 1.0809208f, 4.6850557f, -29.356737f)},
        };
    }

protected:
    bool OnRunTest() override
    {
        for (const Vector4Case& test : mCases)
        {
            // The pointer stays valid for the pass because the string lives in mCases, which
            // outlives the loop.
            const char* name = test.name.c_str();
            // Transform, operator Vector4 * Matrix4 and Vector4MatrixMultiply must all agree with
            // vectorTimesMatrix.
            ExpectedValue(test.matrix.Transform(test.input), test.vectorTimesMatrix,
                          "Matrix4 Transform(vec4) member function failed test: %s.", name);
            ExpectedValue(test.input * test.matrix, test.vectorTimesMatrix,
                          "Operator Vector4 * Matrix4 failed test: %s", name);
            // Operand order matters here: Matrix4 * Vector4 is held to the other expectation.
            ExpectedValue(test.matrix * test.input, test.matrixTimesVector,
                          "Operator Matrix4 * Vector4 failed test: %s", name);
            Vector4 result;
            Vector4MatrixMultiply(&result, &test.input, &test.matrix);
            ExpectedValue(result, test.vectorTimesMatrix, "Vector4MatrixMultiply function failed test: %s", name);
            // result is reused, so this call must overwrite each component of the previous product
            // to pass.
            MatrixVector4Multiply(&result, &test.matrix, &test.input);
            ExpectedValue(result, test.matrixTimesVector, "MatrixVector4Multiply function failed test: %s", name);
        }
        return true;
    }

private:
    std::vector<Vector4Case> mCases;
};

// One instance of each suite is defined at namespace scope. Each is built during static
// initialization, in the order written, and its constructor fills its case table.
VectorMatrixTransformNormalTest theVectorMatrixTransformNormalTest;
VectorMatrixTransformCoordinateTest theVectorMatrixTransformCoordinateTest;
Vector4MatrixMultiplyTest theVector4MatrixMultiplyTest;
} // namespace
} // namespace MapleGrove::Math
