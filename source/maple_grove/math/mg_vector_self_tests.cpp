// Self-test suites of the vector types: construction, comparison, arithmetic, products, length and headings.
// Each operation is compared with its componentwise formula on the rows of one shared table.

#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cmath>

namespace MapleGrove::Math
{
namespace
{
using Core::UnitTest::TestCaseInterface;

// The construction and equality suites walk all 13 rows. The arithmetic suites stop at
// kArithmeticRowCount.
constexpr size_t kRowCount = 13;
// The smaller types read only the leading entries of a row. For Vector2, rows 7, 8, 11 and 12 all
// read as the zero vector.
constexpr float kRows[kRowCount][4] = {
    {0.0f, 0.0f, 0.0f, 0.0f},         {1.0f, 1.0f, 1.0f, 1.0f},   {-1.0f, -1.0f, -1.0f, -1.0f},
    {500.0f, 500.0f, 500.0f, 500.0f}, {1.0f, -1.0f, 1.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 0.0f, 0.0f},         {0.0f, 0.0f, 1.0f, 0.0f},   {0.0f, 0.0f, 0.0f, 1.0f},
    {-1.0f, 0.0f, 0.0f, 0.0f},        {0.0f, -1.0f, 0.0f, 0.0f},  {0.0f, 0.0f, -1.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, -1.0f}};

// The arithmetic suites use rows 0 to 2, each paired with the row before it and row 0 with itself.
constexpr size_t kArithmeticRowCount = 3;
constexpr size_t kPairs[][2] = {{0, 0}, {1, 0}, {2, 1}};

// These factors are always multiplied. 0 is never divided by, because CheckDivide is skipped for
// factors within 0.0001 of zero, and every other factor is at least 0.25 in magnitude.
constexpr float kScales[] = {0.0f, 1.0f, 2.0f, 4.0f, 0.25f, 0.3333f, -1.0f, -2.0f, -0.5f, -0.66666f};
// Target lengths for SetLength. A negative length expects the vector flipped, since the reference
// is direction * length.
constexpr float kLengths[] = {0.0f,  1.0f,      2.0f,  4.0f,   0.25f,   0.3333f,  -1.0f, -2.0f,
                              -0.5f, -0.66666f, 50.0f, -50.0f, 1553.0f, -2432.0f, -0.1f};

// Indexed by component index and used only in failure messages.
const char* const kComponentNames[] = {"x", "y", "z", "w"};

// Reads the first two entries of values, so the caller must supply at least that many, as each
// kRows row does.
void ToVector(Vector2& vector, const float* values)
{
    vector.x = values[0];
    vector.y = values[1];
}

void ToVector(Vector3& vector, const float* values)
{
    vector.x = values[0];
    vector.y = values[1];
    vector.z = values[2];
}

void ToVector(Vector4& vector, const float* values)
{
    vector.x = values[0];
    vector.y = values[1];
    vector.z = values[2];
    vector.w = values[3];
}

// What the suites need to treat the three sizes alike.
template <typename V> struct VectorInfo;

// kSize bounds every per-component loop. The auto members point at the free functions, so one
// template body can call Vector2Add or Vector4Add alike.
template <> struct VectorInfo<Vector2>
{
    static constexpr size_t kSize = 2;
    static constexpr const char* kName = "Vector2";
    static constexpr auto Add = Vector2Add;
    static constexpr auto Subtract = Vector2Subtract;
    static constexpr auto Scale = Vector2Scale;
    static constexpr auto ScaleDivide = Vector2ScaleDivide;
    static constexpr auto Negate = Vector2Negate;
    static constexpr auto DotProduct = Vector2DotProduct;
    static constexpr auto Magnitude = Vector2Magnitude;
    static constexpr auto MagnitudeSquared = Vector2MagnitudeSquared;
    static constexpr auto Normalize = Vector2Normalize;
    static constexpr auto NormalizeWithMagnitude = Vector2NormalizeWithMagnitude;
};

template <> struct VectorInfo<Vector3>
{
    static constexpr size_t kSize = 3;
    static constexpr const char* kName = "Vector3";
    static constexpr auto Add = Vector3Add;
    static constexpr auto Subtract = Vector3Subtract;
    static constexpr auto Scale = Vector3Scale;
    static constexpr auto ScaleDivide = Vector3ScaleDivide;
    static constexpr auto Negate = Vector3Negate;
    static constexpr auto DotProduct = Vector3DotProduct;
    static constexpr auto Magnitude = Vector3Magnitude;
    static constexpr auto MagnitudeSquared = Vector3MagnitudeSquared;
    static constexpr auto Normalize = Vector3Normalize;
    static constexpr auto NormalizeWithMagnitude = Vector3NormalizeWithMagnitude;
};

template <> struct VectorInfo<Vector4>
{
    static constexpr size_t kSize = 4;
    static constexpr const char* kName = "Vector4";
    static constexpr auto Add = Vector4Add;
    static constexpr auto Subtract = Vector4Subtract;
    static constexpr auto Scale = Vector4Scale;
    static constexpr auto ScaleDivide = Vector4ScaleDivide;
    static constexpr auto Negate = Vector4Negate;
    static constexpr auto DotProduct = Vector4DotProduct;
    static constexpr auto Magnitude = Vector4Magnitude;
    static constexpr auto MagnitudeSquared = Vector4MagnitudeSquared;
    static constexpr auto Normalize = Vector4Normalize;
    static constexpr auto NormalizeWithMagnitude = Vector4NormalizeWithMagnitude;
};

// row must be below kRowCount. The ToVector overload chosen by V decides how many leading entries
// are copied.
template <typename V> V Row(size_t row)
{
    V vector;
    ToVector(vector, kRows[row]);
    return vector;
}

// The reference results, written per component so that they do not lean on the operators under test.
template <typename V, typename Operation> V EachComponent(const V& a, const V& b, Operation operation)
{
    // result starts default-constructed, which CheckConstructors expects to be all zeros. Every
    // index below kSize is then overwritten.
    V result;
    for (size_t index = 0; index < VectorInfo<V>::kSize; ++index)
    {
        result[index] = operation(a[index], b[index]);
    }
    return result;
}

template <typename V, typename Operation> V EachComponent(const V& a, Operation operation)
{
    // Passes a as both operands and ignores the second value, so the binary loop serves
    // one-operand formulas too.
    return EachComponent(a, a, [&operation](float value, float) { return operation(value); });
}

// Reference dot product. Given a twice, it yields the squared length: row 2 as Vector3 gives
// (-1)(-1) * 3 = 3.
template <typename V> float SumOfProducts(const V& a, const V& b)
{
    float sum = 0.0f;
    for (size_t index = 0; index < VectorInfo<V>::kSize; ++index)
    {
        sum += a[index] * b[index];
    }
    return sum;
}

// Divides each component by the length. Row 1 as Vector2 has length √2 ≈ 1.4142, so each component
// becomes ≈ 0.7071.
template <typename V> V NormalizedByFormula(const V& a)
{
    const float magnitude = std::sqrt(SumOfProducts(a, a));
    // When IsZero reports the length as zero, as it does for row 0, the expected result is the
    // default vector instead of a division by zero.
    return IsZero(magnitude) ? V() : EachComponent(a, [magnitude](float value) { return value / magnitude; });
}

// Reads each vector back through its named members, its index operator and its float-pointer
// conversion. Then it checks the default, copy and assignment paths.
class VectorConstructionTest : public TestCaseInterface
{
public:
    VectorConstructionTest() : TestCaseInterface("VectorConstructionTest") {}

protected:
    bool OnRunTest() override
    {
        // Each row is built as all three types, and each type takes as many leading entries as it
        // has components.
        for (size_t row = 0; row < kRowCount; ++row)
        {
            CheckAccess(Vector2(kRows[row][0], kRows[row][1]), row);
            CheckAccess(Vector3(kRows[row][0], kRows[row][1], kRows[row][2]), row);
            CheckAccess(Vector4(kRows[row][0], kRows[row][1], kRows[row][2], kRows[row][3]), row);
        }
        CheckConstructors(Vector2(1.0f, 2.0f));
        CheckConstructors(Vector3(1.0f, 2.0f, 3.0f));
        CheckConstructors(Vector4(1.0f, 2.0f, 3.0f, 4.0f));
        return true;
    }

private:
    // The vector must have been built from the leading entries of kRows[row], since those are the
    // expected values.
    template <typename V> void CheckAccess(const V& vector, size_t row)
    {
        const char* name = VectorInfo<V>::kName;
        // Goes through V's implicit conversion to a float pointer. A null result is reported, and
        // the reads from the array further down are skipped rather than dereferenced.
        const float* floatArray = vector;
        FailTestIf(floatArray == nullptr, "Expected %s float pointer operator to be valid float array.", name);
        // Always four entries, so one loop fits every size. Entries at kSize and above are never
        // read.
        const float members[] = {vector.x, vector.y, ComponentOrZero(vector, 2), ComponentOrZero(vector, 3)};
        for (size_t index = 0; index < VectorInfo<V>::kSize; ++index)
        {
            const float expected = kRows[row][index];
            ExpectedValue(members[index], expected, "Expected %s Construction to set %s correctly.", name,
                          kComponentNames[index]);
            ExpectedValue(vector[index], expected, "Expected %s Construction to set component[%zu] correctly.", name,
                          index);
            if (floatArray != nullptr)
            {
                ExpectedValue(floatArray[index], expected, "Expected %s Construction to set floatArray[%zu] correctly.",
                              name, index);
            }
        }
    }

    // The named member for z and w, so that the member names are read and not only the index operator.
    static float ComponentOrZero(const Vector2&, size_t) { return 0.0f; }
    static float ComponentOrZero(const Vector3& vector, size_t index) { return index == 2 ? vector.z : 0.0f; }
    static float ComponentOrZero(const Vector4& vector, size_t index) { return index == 2 ? vector.z : vector.w; }

    // The argument's component at index i must equal i + 1, as the three calls above pass.
    template <typename V> void CheckConstructors(const V& oneTwoThreeFour)
    {
        const char* name = VectorInfo<V>::kName;
        // Expected to read 0 in every component, which the reference helpers also rely on for
        // their starting result.
        const V defaultVector;
        const V copied(oneTwoThreeFour);
        V assigned;
        assigned = oneTwoThreeFour;
        for (size_t index = 0; index < VectorInfo<V>::kSize; ++index)
        {
            const float expected = static_cast<float>(index + 1);
            ExpectedValue(defaultVector[index], 0.0f, "Default constructor for %s test.", name);
            ExpectedValue(oneTwoThreeFour[index], expected, "Constructor for %s test.", name);
            ExpectedValue(copied[index], expected, "Copy Constructor for %s test.", name);
            ExpectedValue(assigned[index], expected, "Assignment Operator for %s test.", name);
        }
    }
};

// A vector must equal itself and must differ from a copy with one component raised by 1. Each
// component is changed on its own, so an operator that ignores any single component fails.
class VectorEqualityTest : public TestCaseInterface
{
public:
    VectorEqualityTest() : TestCaseInterface("VectorEqualityTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (size_t row = 0; row < kRowCount; ++row)
        {
            const V vector = Row<V>(row);
            ExpectedValue(vector == vector, true, "Expected %s equality test to return true.", name);
            ExpectedValue(vector != vector, false, "Expected %s inequality test to return false.", name);
            for (size_t index = 0; index < VectorInfo<V>::kSize; ++index)
            {
                V changed = vector;
                // Adding 1 changes every value in the table, 500 and -1 included, so changed never
                // compares equal to vector.
                changed[index] += 1.0f;
                ExpectedValue(vector == changed, false, "Expected %s equality test to return false.", name);
                ExpectedValue(vector != changed, true, "Expected %s inequality test to return true.", name);
            }
        }
    }
};

// Runs rows 0 to 2. Row 0 checks that negating the zero vector still yields zeros through both the
// operator and the free function.
class VectorNegateTest : public TestCaseInterface
{
public:
    VectorNegateTest() : TestCaseInterface("VectorNegateTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (size_t row = 0; row < kArithmeticRowCount; ++row)
        {
            const V input = Row<V>(row);
            const V expected = EachComponent(input, [](float value) { return -value; });
            ExpectedValue(-input, expected, "%s Negation Operator failed.", name);
            V result;
            VectorInfo<V>::Negate(&result, &input);
            ExpectedValue(result, expected, "%s Negation function failed.", name);
        }
    }
};

// Checks +, += and the free function against one reference. Pair {2, 1} as Vector3 gives (-1, -1,
// -1) + (1, 1, 1) = (0, 0, 0).
class VectorAdditionTest : public TestCaseInterface
{
public:
    VectorAdditionTest() : TestCaseInterface("VectorAdditionTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (const auto& pair : kPairs)
        {
            const V left = Row<V>(pair[0]);
            const V right = Row<V>(pair[1]);
            const V expected = EachComponent(left, right, [](float a, float b) { return a + b; });
            ExpectedValue(left + right, expected, "%s Addition Operator failed.", name);
            // The compound operator works on a copy, so left is still intact for the free-function
            // call below.
            V assigned = left;
            assigned += right;
            ExpectedValue(assigned, expected, "%s Addition Assignment Operator failed.", name);
            V result;
            VectorInfo<V>::Add(&result, &left, &right);
            ExpectedValue(result, expected, "%s Addition function failed.", name);
        }
    }
};

// Pair {2, 1} gives (-2, -2, -2) in every component, and pair {0, 0} subtracts the zero vector
// from itself.
class VectorSubtractionTest : public TestCaseInterface
{
public:
    VectorSubtractionTest() : TestCaseInterface("VectorSubtractionTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (const auto& pair : kPairs)
        {
            const V left = Row<V>(pair[0]);
            const V right = Row<V>(pair[1]);
            const V expected = EachComponent(left, right, [](float a, float b) { return a - b; });
            ExpectedValue(left - right, expected, "%s Subtraction Operator failed.", name);
            V assigned = left;
            assigned -= right;
            ExpectedValue(assigned, expected, "%s Subtraction Assignment Operator failed.", name);
            V result;
            VectorInfo<V>::Subtract(&result, &left, &right);
            ExpectedValue(result, expected, "%s Subtraction function failed.", name);
        }
    }
};

// Rows 0 to 2 are each combined with every factor in kScales. Multiplication is checked in both
// operand orders, and division only for factors away from zero.
class VectorScalingTest : public TestCaseInterface
{
public:
    VectorScalingTest() : TestCaseInterface("VectorScalingTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (size_t row = 0; row < kArithmeticRowCount; ++row)
        {
            const V input = Row<V>(row);
            for (const float scale : kScales)
            {
                CheckMultiply(input, scale, name);
                if (std::fabs(scale) > 0.0001f)
                {
                    CheckDivide(input, scale, name);
                }
            }
        }
    }

    template <typename V> void CheckMultiply(const V& input, float scale, const char* name)
    {
        const V expected = EachComponent(input, [scale](float value) { return value * scale; });
        ExpectedValue(input * scale, expected, "%s Scale Multiply Operator failed.", name);
        ExpectedValue(scale * input, expected, "%s Scale Multiply (scaler * vector) Operator failed.", name);
        V assigned = input;
        assigned *= scale;
        ExpectedValue(assigned, expected, "%s Scale Multiply Assignment Operator failed.", name);
        V result;
        VectorInfo<V>::Scale(&result, &input, scale);
        ExpectedValue(result, expected, "%s Scale function failed.", name);
    }

    template <typename V> void CheckDivide(const V& input, float scale, const char* name)
    {
        const V expected = EachComponent(input, [scale](float value) { return value / scale; });
        ExpectedValue(input / scale, expected, "%s Scale Divide Operator failed.", name);
        V assigned = input;
        assigned /= scale;
        ExpectedValue(assigned, expected, "%s Scale Divide Assignment Operator failed.", name);
        V result;
        VectorInfo<V>::ScaleDivide(&result, &input, scale);
        ExpectedValue(result, expected, "%s Scale Divide function failed.", name);

        // scale / input divides by each component, so it is checked only when every component
        // exceeds 0.0001 in magnitude. Rows 1 and 2 qualify and row 0 never does. For example, row
        // 2 with scale 2 gives -2 in each component.
        bool everyComponentIsLarge = true;
        for (size_t index = 0; index < VectorInfo<V>::kSize; ++index)
        {
            everyComponentIsLarge = everyComponentIsLarge && std::fabs(input[index]) > 0.0001f;
        }
        if (everyComponentIsLarge)
        {
            const V inverted = EachComponent(input, [scale](float value) { return scale / value; });
            ExpectedValue(scale / input, inverted, "Scalar Divide %s Operator failed.", name);
        }
    }
};

// The vector * vector operator is held to a float. Pair {2, 1} as Vector4 expects -4, and pair {1,
// 0} expects 0.
class VectorDotProductTest : public TestCaseInterface
{
public:
    VectorDotProductTest() : TestCaseInterface("VectorDotProductTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (const auto& pair : kPairs)
        {
            const V left = Row<V>(pair[0]);
            const V right = Row<V>(pair[1]);
            const float expected = SumOfProducts(left, right);
            ExpectedValue(left * right, expected, "%s DotProduct Operator failed.", name);
            ExpectedValue(VectorInfo<V>::DotProduct(&left, &right), expected, "%s DotProduct function failed.", name);
        }
    }
};

class VectorCrossProductTest : public TestCaseInterface
{
public:
    VectorCrossProductTest() : TestCaseInterface("VectorCrossProductTest") {}

protected:
    bool OnRunTest() override
    {
        // Every pair of the table is parallel or holds the zero vector, so every product is zero. The two sides
        // are always distinct objects, even when they hold equal values.
        const Vector3 zero;
        for (const auto& pair : kPairs)
        {
            const Vector3 left = Row<Vector3>(pair[0]);
            const Vector3 right = Row<Vector3>(pair[1]);
            ExpectedValue(left ^ right, zero, "Vector3 CrossProduct Operator failed.");
            // result starts at 32 in each component, so the function must write all three to match
            // zero.
            Vector3 result(32.0f, 32.0f, 32.0f);
            Vector3CrossProduct(&result, &left, &right);
            ExpectedValue(result, zero, "Vector3 CrossProduct function failed.");
        }
        return true;
    }
};

// Row 2 as Vector4 expects a squared length of 4 and a magnitude of 2. Row 0 expects 0 for both.
class VectorMagnitudeTest : public TestCaseInterface
{
public:
    VectorMagnitudeTest() : TestCaseInterface("VectorMagnitudeTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (size_t row = 0; row < kArithmeticRowCount; ++row)
        {
            const V input = Row<V>(row);
            const float squared = SumOfProducts(input, input);
            const float magnitude = std::sqrt(squared);
            ExpectedValue(input.Magnitude(), magnitude, "%s Magnitude() member function failed.", name);
            ExpectedValue(input.MagnitudeSquared(), squared, "%s MagnitudeSquared() member function failed.", name);
            ExpectedValue(VectorInfo<V>::Magnitude(&input), magnitude, "%s Magnitude() function failed.", name);
            ExpectedValue(VectorInfo<V>::MagnitudeSquared(&input), squared, "%s MagnitudeSquared() function failed.",
                          name);
        }
    }
};

// Four paths must agree on the direction. GetNormalized is called on the const input. Normalize
// works in place and returns the length it had. The free Normalize writes through a pointer, and
// NormalizeWithMagnitude writes and also returns the length.
class VectorNormalizeTest : public TestCaseInterface
{
public:
    VectorNormalizeTest() : TestCaseInterface("VectorNormalizeTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (size_t row = 0; row < kArithmeticRowCount; ++row)
        {
            const V input = Row<V>(row);
            const V expected = NormalizedByFormula(input);
            const float magnitude = std::sqrt(SumOfProducts(input, input));

            ExpectedValue(input.GetNormalized(), expected, "%s GetNormalized() member function failed.", name);
            V normalized = input;
            // Normalize changes normalized in place and is held to the length from before the
            // call. The next line reads the changed copy, so these two checks must stay in this
            // order.
            ExpectedValue(normalized.Normalize(), magnitude,
                          "%s Normalize() member function failed to return magnitude correctly.", name);
            ExpectedValue(normalized, expected, "%s Normalize() member function failed to normalize internals.", name);

            V result;
            VectorInfo<V>::Normalize(&result, &input);
            ExpectedValue(result, expected, "%s Normalize() function failed.", name);
            V withMagnitude;
            // For row 0 both the direction and the returned length are expected to be zero.
            const float returned = VectorInfo<V>::NormalizeWithMagnitude(&withMagnitude, &input);
            ExpectedValue(withMagnitude, expected, "%s Normalize() function failed to normalize.", name);
            ExpectedValue(returned, magnitude, "%s Normalize() function failed to return correct magnitude.", name);
        }
    }
};

// Each vector is resized to every entry of kLengths and compared with direction * length. Row 0
// has a zero direction, so it expects zeros for every length. Row 1 as Vector2 with length -2
// expects ≈ -1.4142 in each component.
class VectorSetLengthTest : public TestCaseInterface
{
public:
    VectorSetLengthTest() : TestCaseInterface("VectorSetLengthTest") {}

protected:
    bool OnRunTest() override
    {
        Check<Vector2>();
        Check<Vector3>();
        Check<Vector4>();
        return true;
    }

private:
    template <typename V> void Check()
    {
        const char* name = VectorInfo<V>::kName;
        for (size_t row = 0; row < kArithmeticRowCount; ++row)
        {
            const V input = Row<V>(row);
            // Computed once per row and reused for all fifteen lengths.
            const V direction = NormalizedByFormula(input);
            for (const float length : kLengths)
            {
                V resized = input;
                resized.SetLength(length);
                const V expected = EachComponent(direction, [length](float value) { return value * length; });
                ExpectedValue(resized, expected, "%s SetLength() member function failed.", name);
            }
        }
    }
};

// Unit vectors along X, Y and Z. kAxisNames shares their indexing for messages.
const Vector3 kAxes[] = {Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)};
const char* const kAxisNames[] = {"X", "Y", "Z"};

// Walks all nine ordered pairs of axes. An axis against its own negation must be half a turn
// apart, and two different axes a quarter turn apart.
class VectorAngleBetweenTest : public TestCaseInterface
{
public:
    VectorAngleBetweenTest() : TestCaseInterface("VectorAngleBetweenTest") {}

protected:
    bool OnRunTest() override
    {
        // Both expected angles are built in radians from the library's pi constants.
        const AngleType<float> quarterTurn = Radians(kPiOverTwo);
        const AngleType<float> halfTurn = Radians(kPi);
        for (size_t first = 0; first < 3; ++first)
        {
            for (size_t second = 0; second < 3; ++second)
            {
                const Vector3 negativeSecond = -kAxes[second];
                if (first == second)
                {
                    ExpectedValue(Vector3AngleBetween(&kAxes[first], &negativeSecond), halfTurn,
                                  "Expected axis%s and negativeAxis%s to have an angle between of 180 degrees.",
                                  kAxisNames[first], kAxisNames[second]);
                    continue;
                }
                ExpectedValue(Vector3AngleBetween(&kAxes[first], &kAxes[second]), quarterTurn,
                              "Expected axis%s and axis%s to have an angle between of 90 degrees.", kAxisNames[first],
                              kAxisNames[second]);
                // The angle between has no sign: the negated axis is a quarter turn away as well.
                ExpectedValue(Vector3AngleBetween(&kAxes[first], &negativeSecond), quarterTurn,
                              "Expected axis%s and negativeAxis%s to have an angle between of -90 degrees.",
                              kAxisNames[first], kAxisNames[second]);
            }
        }
        SetWeakTest();
        return true;
    }
};

// Per the expectations, heading 0 faces -Z, π/2 faces +X, π faces +Z and 3π/2 faces -X. Headings
// are checked from vectors and vectors from headings, in 3D and in 2D.
class VectorRotationTest : public TestCaseInterface
{
public:
    VectorRotationTest() : TestCaseInterface("VectorRotationTest") {}

protected:
    bool OnRunTest() override
    {
        const Vector3 axisX(1.0f, 0.0f, 0.0f);
        const Vector3 axisZ(0.0f, 0.0f, 1.0f);
        // The four headings are passed in the fixed order +Z, +X, -Z, -X that CheckHeadings
        // expects.
        CheckHeadings(ForwardVector3ToRotation(axisZ), ForwardVector3ToRotation(axisX),
                      ForwardVector3ToRotation(-axisZ), ForwardVector3ToRotation(-axisX));
        CheckForwardVectors(RotationToForwardVector3(Degrees(0.0f)), RotationToForwardVector3(Degrees(90.0f)),
                            RotationToForwardVector3(Degrees(180.0f)), RotationToForwardVector3(Degrees(270.0f)), axisZ,
                            axisX);

        // In 2D the forward axis is y: (0, 1) plays the part of axisZ.
        const Vector2 flatX(1.0f, 0.0f);
        const Vector2 flatForward(0.0f, 1.0f);
        CheckHeadings(ForwardVector2ToRotation(flatForward), ForwardVector2ToRotation(flatX),
                      ForwardVector2ToRotation(-flatForward), ForwardVector2ToRotation(-flatX));
        CheckForwardVectors(RotationToForwardVector2(Degrees(0.0f)), RotationToForwardVector2(Degrees(90.0f)),
                            RotationToForwardVector2(Degrees(180.0f)), RotationToForwardVector2(Degrees(270.0f)),
                            flatForward, flatX);
        SetWeakTest();
        return true;
    }

private:
    // Shared by the 3D and 2D calls, because both map their forward axis, side axis and the
    // negations of each to the same four angles.
    void CheckHeadings(AngleType<float> ofAxisZ, AngleType<float> ofAxisX, AngleType<float> ofNegativeAxisZ,
                       AngleType<float> ofNegativeAxisX)
    {
        ExpectedValue(ofAxisZ, Radians(kPi), "Expected axisZ to have rotation of 180 degrees.");
        ExpectedValue(ofAxisX, Radians(kPiOverTwo), "Expected axisX to have rotation of 90 degrees.");
        ExpectedValue(ofNegativeAxisZ, Radians(0.0f), "Expected negAxisZ to have rotation of 0 degrees.");
        // 4.712389 is 3π/2 in single precision, the heading of the negated side axis.
        ExpectedValue(ofNegativeAxisX, Radians(4.712389f), "Expected negAxisX to have rotation of 270 degrees.");
    }

    // Takes the vectors produced at 0, 90, 180 and 270 degrees. The 3D call passes axisZ and
    // axisX, and the 2D call passes (0, 1) and (1, 0), so one set of expectations covers both.
    template <typename V>
    void CheckForwardVectors(const V& at0, const V& at90, const V& at180, const V& at270, const V& axisZ,
                             const V& axisX)
    {
        // A heading of 0 must give the negated forward axis, which matches CheckHeadings expecting
        // -Z at angle 0.
        ExpectedValue(at0, -axisZ, "Expected rotation of 0 degrees to be negAxisZ.");
        ExpectedValue(at90, axisX, "Expected rotation of 90 degrees to be axisX.");
        ExpectedValue(at180, axisZ, "Expected rotation of 180 degrees to be axisZ.");
        ExpectedValue(at270, -axisX, "Expected rotation of 270 degrees to be negAxisX.");
    }
};

// One instance per suite is defined at namespace scope. Each is constructed during static
// initialization, in the listed order.
VectorConstructionTest theVectorConstructionTest;
VectorEqualityTest theVectorEqualityTest;
VectorNegateTest theVectorNegateTest;
VectorAdditionTest theVectorAdditionTest;
VectorSubtractionTest theVectorSubtractionTest;
VectorScalingTest theVectorScaleTest;
VectorDotProductTest theVectorDotProductTest;
VectorCrossProductTest theVectorCrossProductTest;
VectorMagnitudeTest theVectorMagnitudeTest;
VectorNormalizeTest theVectorNormalizeTest;
VectorSetLengthTest theVectorSetLengthTest;
VectorAngleBetweenTest theVectorAngleBetweenTest;
VectorRotationTest theVectorRotationTest;
} // namespace
} // namespace MapleGrove::Math
