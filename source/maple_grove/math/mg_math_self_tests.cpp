// Self-test suites of the scalar helpers: tolerant comparison, minimum, maximum and clamping for int, float and
// double alike.

#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/math/mg_math.hpp"

namespace MapleGrove::Math
{
namespace
{
using Core::UnitTest::TestCaseInterface;

// One row of the real or integer equality tables; values are held as double and cast to float,
// double or int at each use, so one table serves several overloads.
struct ComparisonCase
{
    double a;
    double b;
    // The result the IsEqual overload must give for a and b.
    bool expected;
};

// 0.00001 apart is still equal; 1 and 1.00001 are not, since the stored 1.00001 lies a little further away.
constexpr ComparisonCase kRealEqualityCases[] = {{0.0, 0.0, true},     {0.0, 1.0, false},       {0.0, 0.00002, false},
                                                 {0.0, 0.00001, true}, {-1.0, -1.000005, true}, {1.0, 1.00001, false}};
// The table holds whole numbers only, so static_cast<int> keeps every value exact.
constexpr ComparisonCase kIntegerEqualityCases[] = {{3, 3, true},   {3, 4, false},      {0, 1, false},
                                                    {-1, 1, false}, {100, -100, false}, {-7, -7, true}};

// One row of the IsZero tables, cast per overload in the same way as ComparisonCase.
struct ZeroCase
{
    double value;
    bool expected;
};

// Plus and minus 0.00001 sit at the tolerance and count as zero because IsZero tests with <=;
// 0.00002 and 0.0001 lie beyond it.
constexpr ZeroCase kRealZeroCases[] = {{0.0, true},      {1.0, false},     {0.0001, false}, {0.00001, true},
                                       {-0.00001, true}, {-0.0001, false}, {0.00002, false}};
constexpr ZeroCase kIntegerZeroCases[] = {{0, true}, {1, false}, {-1, false}, {100, false}, {-100, false}};

// Inputs a and b together with the values Minimum and Maximum must return; every row lists the
// smaller input first.
struct LimitCase
{
    double a;
    double b;
    double minimum;
    double maximum;
};

constexpr LimitCase kLimitCases[] = {{0, 0, 0, 0},   {0, 1, 0, 1},     {-1, 0, -1, 0},
                                     {-5, 5, -5, 5}, {-10, 5, -10, 5}, {4, 4, 4, 4}};

// A value, the bounds passed to Clamp, and the clamped result expected.
struct ClampCase
{
    double value;
    double minimum;
    double maximum;
    double expected;
};

// The fifth case clamps 0.5, which the int form reads as 0.
constexpr ClampCase kClampCases[] = {{0, -1, 1, 0},     {0, 0, 1, 0},     {-2, -1, 1, -1},  {2, -1, 1, 1},
                                     {0.5, -1, 1, 0.5}, {20, 20, 30, 20}, {25, 20, 30, 25}, {30, 20, 30, 30}};

// Runs the real table through the float and double IsEqual overloads and the integer table through
// the int one.
class MathIsEqualTest : public TestCaseInterface
{
public:
    MathIsEqualTest() : TestCaseInterface("MathIsEqualTest") {}

protected:
    bool OnRunTest() override
    {
        for (const ComparisonCase& test : kRealEqualityCases)
        {
            // Each value is cast to float first, so the float overload sees the table values in
            // single precision.
            ExpectedValue(IsEqual(static_cast<float>(test.a), static_cast<float>(test.b)), test.expected,
                          "IsEqual (float) expected to return %s.", Text(test.expected));
        }
        for (const ComparisonCase& test : kRealEqualityCases)
        {
            // The double overload sees the values unchanged; -1 and -1.000005 differ by about half
            // the tolerance.
            ExpectedValue(IsEqual(test.a, test.b), test.expected, "IsEqual (double) expected to return %s.",
                          Text(test.expected));
        }
        for (const ComparisonCase& test : kIntegerEqualityCases)
        {
            ExpectedValue(IsEqual(static_cast<int>(test.a), static_cast<int>(test.b)), test.expected,
                          "IsEqual (int) expected to return %s.", Text(test.expected));
        }
        return true;
    }

private:
    // Turns the expected flag into the word that the %s of the failure message prints.
    static const char* Text(bool value) { return value ? "true" : "false"; }
};

// Follows the same pattern as MathIsEqualTest, for the three IsZero overloads.
class MathIsZeroTest : public TestCaseInterface
{
public:
    MathIsZeroTest() : TestCaseInterface("MathIsZeroTest") {}

protected:
    bool OnRunTest() override
    {
        for (const ZeroCase& test : kRealZeroCases)
        {
            ExpectedValue(IsZero(static_cast<float>(test.value)), test.expected,
                          "IsZero (float) expected to return %s.", Text(test.expected));
        }
        for (const ZeroCase& test : kRealZeroCases)
        {
            ExpectedValue(IsZero(test.value), test.expected, "IsZero (double) expected to return %s.",
                          Text(test.expected));
        }
        for (const ZeroCase& test : kIntegerZeroCases)
        {
            ExpectedValue(IsZero(static_cast<int>(test.value)), test.expected, "IsZero (int) expected to return %s.",
                          Text(test.expected));
        }
        return true;
    }

private:
    static const char* Text(bool value) { return value ? "true" : "false"; }
};

// Runs the one limit table for float, double and int.
class MathMinimumMaximumTest : public TestCaseInterface
{
public:
    MathMinimumMaximumTest() : TestCaseInterface("MathMinimumMaximumTest") {}

protected:
    bool OnRunTest() override
    {
        Check<float>("float");
        Check<double>("double");
        Check<int>("int");
        return true;
    }

private:
    // Casts each row to T and compares Minimum and Maximum of a and b with the row's expected
    // values. When a == b, as in {4, 4}, both return a, because neither strict comparison holds.
    template <typename T> void Check(const char* typeName)
    {
        for (const LimitCase& test : kLimitCases)
        {
            const T a = static_cast<T>(test.a);
            const T b = static_cast<T>(test.b);
            ExpectedValue(Minimum(a, b), static_cast<T>(test.minimum), "Minimum (%s) failed to return expected result.",
                          typeName);
            ExpectedValue(Maximum(a, b), static_cast<T>(test.maximum), "Maximum (%s) failed to return expected result.",
                          typeName);
        }
    }
};

// Runs the clamp table for float, double and int.
class MathClampTest : public TestCaseInterface
{
public:
    MathClampTest() : TestCaseInterface("MathClampTest") {}

protected:
    bool OnRunTest() override
    {
        Check<float>("float");
        Check<double>("double");
        Check<int>("int");
        return true;
    }

private:
    // Casts value, bounds and expectation to T before Clamp. {20, 20, 30} returns 20 unchanged
    // because the minimum test is strict; {2, -1, 1} passes the minimum test, fails the maximum
    // test and returns 1.
    template <typename T> void Check(const char* typeName)
    {
        for (const ClampCase& test : kClampCases)
        {
            const T clamped =
                Clamp(static_cast<T>(test.value), static_cast<T>(test.minimum), static_cast<T>(test.maximum));
            ExpectedValue(clamped, static_cast<T>(test.expected), "Clamp (%s) failed to return expected result.",
                          typeName);
        }
    }
};

// There is one object of each test, with static storage, and each is named through its
// TestCaseInterface constructor.
MathIsEqualTest theMathIsEqualTest;
MathIsZeroTest theMathIsZeroTest;
MathMinimumMaximumTest theMathMinimumMaximumTest;
MathClampTest theMathClampTest;
} // namespace
} // namespace MapleGrove::Math
