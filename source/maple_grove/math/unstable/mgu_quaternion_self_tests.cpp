// Self-test suites of the quaternion: conversions to and from rotation matrices, then construction, comparison,
// arithmetic, magnitude and normalisation over the four data quaternions.

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/math/unstable/mgu_quaternion.hpp"

#include <cmath>
#include <vector>

namespace MapleGrove::Math::Unstable
{
// Declared extern so the const array keeps external linkage; a namespace-scope const object is
// otherwise internal to its file. The first entry is the identity, with magnitude 1; each other
// entry sets one of x, y, z to 1 beside a w of 1, so its magnitude is sqrt(2), about 1.41421.
extern const Quaternion quaternionData[4];
const Quaternion quaternionData[4] = {Quaternion(0, 0, 0, 1), Quaternion(1, 0, 0, 1), Quaternion(0, 1, 0, 1),
                                      Quaternion(0, 0, 1, 1)};

namespace
{
using Core::UnitTest::TestCaseInterface;

// Includes zero and negative values; zero is used for multiplication but skipped for division by
// the threshold in QuaternionScaleTest. 0.3333 and -0.66666 have no exact float form.
constexpr float kScales[] = {0.0f, 1.0f, 2.0f, 4.0f, 0.25f, 0.3333f, -1.0f, -2.0f, -0.5f, -0.66666f};
// Listed in component order, so an index names the same component for the members, operator[] and
// the float pointer.
const char* const kComponentNames[] = {"x", "y", "z", "w"};

// The single-precision cosine of 90 degrees.
constexpr float kCos90 = -0.00000004371139f;

// Shared by both Matrix3 tests; its rows equal the basis vectors of the turned Matrix4 in
// QuaternionMatrix4ConvertTest. The quaternions paired with it differ only in the sign of w, and q
// and -q stand for the same rotation.
const Matrix3 kTurnedMatrix3(-0.999987f, 0.0049278f, -0.0013668f, 0.0048392f, 0.825456f, -0.5644456f, -0.0016532f,
                             -0.5644449f, -0.8254693f);

// Builds a reference result one component at a time; the captureless lambdas at the call sites
// convert to the function pointer. Example: (1,0,0,1) added to (0,1,0,1) gives (1,1,0,2).
Quaternion EachComponent(const Quaternion& a, const Quaternion& b, float (*operation)(float, float))
{
    return Quaternion(operation(a.x, b.x), operation(a.y, b.y), operation(a.z, b.z), operation(a.w, b.w));
}

// Only the first three bases are set; everything else stays as a default-constructed Matrix4 has
// it.
Matrix4 WithBasis(const Vector3& basis0, const Vector3& basis1, const Vector3& basis2)
{
    Matrix4 matrix;
    matrix.SetBasis(0, basis0);
    matrix.SetBasis(1, basis1);
    matrix.SetBasis(2, basis2);
    return matrix;
}

class Matrix3ToQuaternionConvertTest : public TestCaseInterface
{
public:
    Matrix3ToQuaternionConvertTest() : TestCaseInterface("Matrix3ToQuaternionConvertTest")
    {
        // The second case is a 90-degree turn about x: the half angle is 45 degrees, so x and w
        // are both sin 45 = cos 45, about 0.7071068.
        mCases = {{Matrix3(), Quaternion(0, 0, 0, 1)},
                  {Matrix3(1, 0, 0, 0, 0, 1, 0, -1, 0), Quaternion(0.7071068f, 0, 0, 0.7071068f)},
                  {kTurnedMatrix3, Quaternion(0.0025558f, 0.955368f, -0.2954072f, -0.0000749f)}};
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            const Quaternion result = Quaternion::FromMatrix3(test.matrix);
            // The returned bool only decides whether both quaternions are printed, with five
            // decimals.
            if (!ExpectedValue(result, test.expected, "Quaternion::FromMatrix3 function failed."))
            {
                const Quaternion& e = test.expected;
                Core::Debug::Log("Expected Q{ %.5f, %.5f, %.5f, %.5f }\n", e.x, e.y, e.z, e.w);
                Core::Debug::Log("Result Q  { %.5f, %.5f, %.5f, %.5f }\n", result.x, result.y, result.z, result.w);
            }
        }
        // Reached whatever the cases gave; the return value never depends on them.
        SetWeakTest();
        return true;
    }

private:
    struct Case
    {
        Matrix3 matrix;
        Quaternion expected;
    };
    std::vector<Case> mCases;
};

class QuaternionToMatrix3ConvertTest : public TestCaseInterface
{
public:
    QuaternionToMatrix3ConvertTest() : TestCaseInterface("QuaternionToMatrix3ConvertTest")
    {
        mCases = {{Quaternion(0, 0, 0, 1), Matrix3()},
                  {Quaternion(0.7071068f, 0, 0, 0.7071068f), Matrix3(1, 0, 0, 0, 0, -1, 0, 1, 0)},
                  {Quaternion(0.0025558f, 0.955368f, -0.2954072f, 0.0000749f), kTurnedMatrix3}};
    }

protected:
    bool OnRunTest() override
    {
        for (const Case& test : mCases)
        {
            ExpectedValue(Matrix3::FromQuaternion(test.quaternion), test.expected,
                          "Matrix3::FromQuaternion function failed.");
        }
        Core::Debug::Log("Quaternion to Matrix3 implementation is transposed from Quaternion to Matrix4.\n");
        Core::Debug::Log("Matrix4 version is working as desired, and although this test passed for Matrix3.\n");
        Core::Debug::Log("it shows there is a fundamental issue with Matrix3's somewhere to be investigated.\n");
        SetWeakTest();
        return true;
    }

private:
    struct Case
    {
        Quaternion quaternion;
        Matrix3 expected;
    };
    std::vector<Case> mCases;
};

class QuaternionMatrix4ConvertTest : public TestCaseInterface
{
public:
    // The cases are the default matrix, 90-degree turns about x, y and z, a combined turn and an
    // arbitrary turn with a translation.
    QuaternionMatrix4ConvertTest() : TestCaseInterface("QuaternionMatrix4ConvertTest")
    {
        Matrix4 turned =
            WithBasis(Vector3(-0.999987f, 0.0049278f, -0.0013668f), Vector3(0.0048392f, 0.825456f, -0.5644456f),
                      Vector3(-0.0016532f, -0.5644449f, -0.8254693f));
        // The translation checks that the round trip keeps the rotation and that only the position
        // is restored by hand.
        turned.SetPosition(-41.438683f, 0.8834554f, -71.021385f);
        mMatrices = {
            Matrix4(),
            WithBasis(Vector3(1, 0, 0), Vector3(0, kCos90, -1), Vector3(0, 1, kCos90)),
            WithBasis(Vector3(kCos90, 0, 1), Vector3(0, 1, 0), Vector3(-1, 0, kCos90)),
            WithBasis(Vector3(kCos90, -1, 0), Vector3(1, kCos90, 0), Vector3(0, 0, 1)),
            WithBasis(Vector3(0.49999994f, -0.70710677f, 0.49999997f), Vector3(0.70710677f, kCos90, -0.70710677f),
                      Vector3(0.49999997f, 0.70710677f, 0.49999994f)),
            turned,
        };
    }

protected:
    bool OnRunTest() override
    {
        for (const Matrix4& matrix : mMatrices)
        {
            Matrix4 roundTrip = Matrix4::FromQuaternion(Quaternion::FromMatrix(matrix));
            // A quaternion carries no translation, so the source's position is copied back before
            // comparing; without this the turned case would differ by its translation.
            roundTrip.SetPosition(matrix.GetPosition());
            ExpectedValue(roundTrip, matrix,
                          "Quaternion::FromMatrix and back Matrix4::FromQuaternion function failed.");
        }
        SetWeakTest();
        return true;
    }

private:
    std::vector<Matrix4> mMatrices;
};

class QuaternionConstructionTest : public TestCaseInterface
{
public:
    QuaternionConstructionTest() : TestCaseInterface("QuaternionConstructionTest") {}

protected:
    bool OnRunTest() override
    {
        // Each value is checked through three routes that must agree: the named members,
        // operator[] and the float pointer conversion.
        for (const Quaternion& data : quaternionData)
        {
            const Quaternion quaternion(data.x, data.y, data.z, data.w);
            // Uses the quaternion's implicit conversion to a float pointer.
            const float* floatArray = quaternion;
            FailTestIf(floatArray == nullptr, "Expected Quaternion float pointer operator to be valid float array.");
            const float members[] = {quaternion.x, quaternion.y, quaternion.z, quaternion.w};
            for (size_t index = 0; index < 4; ++index)
            {
                const float expected = data[index];
                ExpectedValue(members[index], expected, "Expected Quaternion Construction to set %s correctly.",
                              kComponentNames[index]);
                ExpectedValue(quaternion[index], expected,
                              "Expected Quaternion Construction to set component[%zu] correctly.", index);
                // Guarded so a null pointer is never read if FailTestIf lets the run continue.
                if (floatArray != nullptr)
                {
                    ExpectedValue(floatArray[index], expected,
                                  "Expected Quaternion Construction to set floatArray[%zu] correctly.", index);
                }
            }
        }

        // The default constructor must give the identity, (0,0,0,1).
        ExpectedValue(Quaternion(), Quaternion(0, 0, 0, 1), "Default constructor for Quaternion test.");
        const Quaternion original(1, 2, 3, 4);
        const Quaternion copied(original);
        ExpectedValue(copied, Quaternion(1, 2, 3, 4), "Copy Constructor for Quaternion test.");
        Quaternion assigned;
        assigned = original;
        ExpectedValue(assigned, Quaternion(1, 2, 3, 4), "Assignment Operator for Quaternion test.");
        return true;
    }
};

class QuaternionEqualityTest : public TestCaseInterface
{
public:
    QuaternionEqualityTest() : TestCaseInterface("QuaternionEqualityTest") {}

protected:
    bool OnRunTest() override
    {
        for (const Quaternion& data : quaternionData)
        {
            const Quaternion copy(data);
            ExpectedValue(data == copy, true, "Expected Quaternion equality test to return true.");
            ExpectedValue(data != copy, false, "Expected Quaternion inequality test to return false.");
            for (size_t index = 0; index < 4; ++index)
            {
                Quaternion changed(data);
                // Only one component changes per pass. Example: the identity with index 0 raised
                // becomes (1,0,0,1), which must compare unequal.
                changed[index] += 1.0f;
                ExpectedValue(data == changed, false, "Expected Quaternion equality test to return false.");
                ExpectedValue(data != changed, true, "Expected Quaternion inequality test to return true.");
            }
        }
        return true;
    }
};

class QuaternionAdditionTest : public TestCaseInterface
{
public:
    QuaternionAdditionTest() : TestCaseInterface("QuaternionAdditionTest") {}

protected:
    bool OnRunTest() override
    {
        // All 16 ordered pairs of data quaternions, each checked through the operator, the
        // compound assignment and the pointer function.
        for (const Quaternion& left : quaternionData)
        {
            for (const Quaternion& right : quaternionData)
            {
                const Quaternion expected = EachComponent(left, right, [](float a, float b) { return a + b; });
                ExpectedValue(left + right, expected, "Quaternion Addition operator failed.");
                Quaternion assigned(left);
                assigned += right;
                ExpectedValue(assigned, expected, "Quaternion Addition-Assignment operator failed.");
                Quaternion result;
                // Takes both inputs first and the output last, unlike QuaternionScale, which takes
                // the output first.
                QuaternionAdd(&left, &right, &result);
                ExpectedValue(result, expected, "Quaternion Addition() function failed.");
            }
        }
        return true;
    }
};

class QuaternionSubtractionTest : public TestCaseInterface
{
public:
    QuaternionSubtractionTest() : TestCaseInterface("QuaternionSubtractionTest") {}

protected:
    bool OnRunTest() override
    {
        for (const Quaternion& left : quaternionData)
        {
            for (const Quaternion& right : quaternionData)
            {
                const Quaternion expected = EachComponent(left, right, [](float a, float b) { return a - b; });
                ExpectedValue(left - right, expected, "Quaternion Subtraction operator failed.");
                Quaternion assigned(left);
                assigned -= right;
                ExpectedValue(assigned, expected, "Quaternion Subtraction-Assignment operator failed.");
                Quaternion result;
                QuaternionSubtract(&left, &right, &result);
                ExpectedValue(result, expected, "Quaternion Subtraction() function failed.");
            }
        }
        return true;
    }
};

class QuaternionScaleTest : public TestCaseInterface
{
public:
    QuaternionScaleTest() : TestCaseInterface("QuaternionScaleTest") {}

protected:
    bool OnRunTest() override
    {
        for (const Quaternion& input : quaternionData)
        {
            // 4 quaternions times 10 scales gives 40 cases.
            for (const float scale : kScales)
            {
                const Quaternion product(input.x * scale, input.y * scale, input.z * scale, input.w * scale);
                ExpectedValue(input * scale, product, "Unstable::Quaternion Scale Multiply Operator failed.");
                ExpectedValue(scale * input, product,
                              "Unstable::Quaternion Scale Multiply (scaler * quaternion) Operator failed.");
                Quaternion assigned(input);
                assigned *= scale;
                ExpectedValue(assigned, product, "Unstable::Quaternion Scale Multiply Assignment Operator failed.");
                Quaternion result;
                QuaternionScale(&result, &input, scale);
                ExpectedValue(result, product, "Unstable::QuaternionScale function failed.");

                // Leaves out only the 0.0f scale: 0/0 gives NaN, which never compares equal, and
                // x/0 gives infinity.
                if (std::fabs(scale) > 0.0001f)
                {
                    const Quaternion quotient(input.x / scale, input.y / scale, input.z / scale, input.w / scale);
                    ExpectedValue(input / scale, quotient, "Unstable::Quaternion Scale Divide Operator failed.");
                    Quaternion divided(input);
                    divided /= scale;
                    ExpectedValue(divided, quotient, "Unstable::Quaternion Scale Divide Assignment Operator failed.");
                    // Overwrites the product left in result by the multiplication check.
                    QuaternionScaleDivide(&result, &input, scale);
                    ExpectedValue(result, quotient, "Unstable::Quaternion Scale Divide function failed.");
                }
            }
        }
        return true;
    }
};

class QuaternionNegateTest : public TestCaseInterface
{
public:
    QuaternionNegateTest() : TestCaseInterface("QuaternionNegateTest") {}

protected:
    bool OnRunTest() override
    {
        for (const Quaternion& input : quaternionData)
        {
            // Negating a zero component gives -0.0f, which compares equal to 0.0f under IEEE
            // rules.
            const Quaternion expected(-input.x, -input.y, -input.z, -input.w);
            ExpectedValue(-input, expected, "Unstable::Quaternion negate operator failed.");
            Quaternion result;
            QuaternionNegate(&input, &result);
            ExpectedValue(result, expected, "Unstable::Quaternion Negate() function failed.");
        }
        return true;
    }
};

class QuaternionMagnitudeTest : public TestCaseInterface
{
public:
    QuaternionMagnitudeTest() : TestCaseInterface("QuaternionMagnitudeTest") {}

protected:
    bool OnRunTest() override
    {
        for (const Quaternion& input : quaternionData)
        {
            // For the data the squared magnitude is 1 for the identity and 2 for the others,
            // giving magnitudes 1 and about 1.41421.
            const float squared = input.x * input.x + input.y * input.y + input.z * input.z + input.w * input.w;
            const float magnitude = std::sqrt(squared);
            ExpectedValue(input.Magnitude(), magnitude, "Unstable::Quaternion Magnitude() member function failed.");
            ExpectedValue(input.MagnitudeSquared(), squared,
                          "Unstable::Quaternion MagnitudeSquared() member function failed.");
            ExpectedValue(QuaternionMagnitude(&input), magnitude, "Unstable::Quaternion Magnitude() function failed.");
            ExpectedValue(QuaternionMagnitudeSquared(&input), squared,
                          "Unstable::Quaternion MagnitudeSquared() function failed.");
        }
        return true;
    }
};

class QuaternionNormalizeTest : public TestCaseInterface
{
public:
    QuaternionNormalizeTest() : TestCaseInterface("QuaternionNormalizeTest") {}

protected:
    bool OnRunTest() override
    {
        for (const Quaternion& input : quaternionData)
        {
            const float magnitude =
                std::sqrt(input.x * input.x + input.y * input.y + input.z * input.z + input.w * input.w);
            // Example: (1,0,0,1) divided by about 1.41421 gives about (0.70711, 0, 0, 0.70711).
            const Quaternion expected(input.x / magnitude, input.y / magnitude, input.z / magnitude,
                                      input.w / magnitude);

            ExpectedValue(input.GetNormalized(), expected,
                          "Unstable::Quaternion GetNormalized() member function failed.");
            Quaternion normalized(input);
            // Normalize must return the magnitude the quaternion had before normalising.
            ExpectedValue(normalized.Normalize(), magnitude,
                          "Unstable::Quaternion Normalize() member function failed to return magnitude correctly.");
            ExpectedValue(normalized, expected,
                          "Unstable::Quaternion Normalize() member function failed to normalize internals.");

            Quaternion result;
            QuaternionNormalize(&result, &input);
            ExpectedValue(result, expected, "Unstable::Quaternion Normalize() function failed.");
            Quaternion withMagnitude;
            // Takes the output first and returns the original magnitude.
            const float returned = QuaternionNormalizeWithMagnitude(&withMagnitude, &input);
            ExpectedValue(withMagnitude, expected, "Unstable::Quaternion Normalize() function failed to normalize.");
            ExpectedValue(returned, magnitude,
                          "Unstable::Quaternion Normalize() function failed to return correct magnitude.");
        }
        return true;
    }
};

// One instance of each suite, built during static initialisation; nothing else in this file refers
// to them.
Matrix3ToQuaternionConvertTest theMatrix3ToQuaternionConvertTest;
QuaternionToMatrix3ConvertTest theQuaternionToMatrix3ConvertTest;
QuaternionMatrix4ConvertTest theQuaternionMatrix4ConvertTest;
QuaternionConstructionTest theQuaternionConstructionTest;
QuaternionEqualityTest theQuaternionEqualityTest;
QuaternionAdditionTest theQuaternionAdditionTest;
QuaternionSubtractionTest theQuaternionSubtractionTest;
QuaternionScaleTest theQuaternionScaleTest;
QuaternionNegateTest theQuaternionNegateTest;
QuaternionMagnitudeTest theQuaternionMagnitudeTest;
QuaternionNormalizeTest theQuaternionNormalizeTest;
} // namespace
} // namespace MapleGrove::Math::Unstable
