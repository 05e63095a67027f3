// Self-test suites of the dynamic structure: types, conversions, member access and iteration.

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/core/mg_unit_test.hpp"

#include <exception>
#include <initializer_list>
#include <string>

namespace MapleGrove::Core
{
namespace
{
// Turns every report into an exception while a suite runs, restoring the earlier mode afterwards.
class ThrowingReports
{
public:
    // The mode in force before the suite is recorded first, so the destructor can restore it
    // instead of always switching throwing off.
    ThrowingReports() : mWasThrowing(Error::IsThrowingOnError()) { Error::EnableThrowOnError(); }
    ~ThrowingReports()
    {
        // Throwing is switched off only if it was off before; a suite run by code that already
        // throws leaves that mode in place.
        if (!mWasThrowing)
        {
            Error::DisableThrowOnError();
        }
    }
    // Copying is deleted so that each guard restores the earlier mode exactly once.
    ThrowingReports(const ThrowingReports&) = delete;
    ThrowingReports& operator=(const ThrowingReports&) = delete;

private:
    bool mWasThrowing;
};
} // namespace

class DynamicStructureTest : public UnitTest::TestCaseInterface
{
public:
    DynamicStructureTest() : TestCaseInterface("DynamicStructureTest") {}

protected:
    bool OnRunTest() override
    {
        // Declared outside the try, so every test in the block runs with reports as exceptions,
        // and the mode is restored only when OnRunTest returns, after the catch has run.
        const ThrowingReports throwing;
        try
        {
            TestNil();
            // Zero, both signs and the int limits 2147483647 and -2147483648 are the edge values
            // the int conversion in TestInteger must take without a range report.
            for (const long long number : {0LL, 1LL, -1LL, 2147483647LL, -2147483648LL})
            {
                TestInteger(number);
            }
            TestBoolean(true);
            TestBoolean(false);
            TestArray();
        }
        catch (const std::exception& error)
        {
            // A report thrown partway through skips the remaining tests; its text becomes the
            // failure message, and OnRunTest still returns true.
            FailTestIf(true, "DynamicStructure reported an error: %s", error.what());
        }
        return true;
    }

private:
    void TestNil()
    {
        const DynamicStructure nil;
        FailTestIf(!nil.IsNil(), "DynamicStructure expected 'IsNil()' to return true.");
        FailTestIf(nil.IsInteger() || nil.IsFloat() || nil.IsBoolean() || nil.IsString() || nil.IsArray() ||
                       nil.IsStructure(),
                   "DynamicStructure expected only 'IsNil()' to return true.");
        // Nil reads as 0, 0.0f, false and kNullAsString under the default implicit conversions;
        // with throwing on, any report here would end the suite.
        ExpectedValue(nil.AsInteger(), 0LL, "DynamicStructure expected 'AsInteger()' to return 0");
        ExpectedValue(nil.AsFloat(), 0.0f, "DynamicStructure expected 'AsFloat()' to return a value of 0.0f");
        FailTestIf(nil.AsBoolean(), "DynamicStructure expected 'AsBoolean()' to return false");
        ExpectedValue(nil.AsString(), std::string(DynamicStructure::kNullAsString),
                      "DynamicStructure expected 'AsString()' to return \"%s\"", DynamicStructure::kNullAsString);
        // Both sides are nil scalars; because values of different types are never equal, this also
        // checks that kNullValue is nil.
        FailTestIf(!(nil == DynamicStructure::kNullValue), "DynamicStructure expected to be equal to the NullValue.");
    }

    void TestInteger(long long number)
    {
        DynamicStructure set;
        set.SetValue(number);
        const DynamicStructure constructed(number);
        // Pointers let one loop body check both the value filled by SetValue on a nil and the one
        // built by the constructor.
        for (const DynamicStructure* value : std::initializer_list<const DynamicStructure*>{&set, &constructed})
        {
            FailTestIf(!value->IsInteger(), "Could not create DynamicStructure.");
            // The int conversion reports values that do not fit an int; at -2147483648 and
            // 2147483647 it must stay quiet and give the number back unchanged.
            const int implicitInt = *value;
            ExpectedValue(static_cast<long long>(implicitInt), number,
                          "DynamicStructure implicit conversion to int failed equality test with expected value: %d.",
                          static_cast<int>(number));
            ExpectedValue(static_cast<long long>(implicitInt), value->AsInteger(),
                          "DynamicStrucure implicit int expected to equal value of 'AsInteger()' for: %d.",
                          static_cast<int>(number));
            // With conversion off, a stored non-integer would be reported, so this also proves the
            // number is stored as an integer.
            ExpectedValue(value->AsInteger(false), number, "DynamicStructure expected 'AsInteger(false)' to return %d.",
                          static_cast<int>(number));
        }
    }

    void TestBoolean(bool truth)
    {
        DynamicStructure value;
        value.SetValue(truth);
        FailTestIf(!value.IsBoolean(), "Could not create DynamicStructure.");
        // AsBoolean(false) on the next check would report if SetValue had stored anything but a
        // boolean.
        const bool implicitBool = value;
        ExpectedValue(implicitBool, truth,
                      "DynamicStructure implicit conversion to bool failed equality test with expected value: %d.",
                      truth ? 1 : 0);
        ExpectedValue(value.AsBoolean(false), truth, "DynamicStructure expected 'AsBoolean(false)' to return %d.",
                      truth ? 1 : 0);
    }

    void TestArray()
    {
        DynamicStructure array;
        // Pushing onto a nil turns it into an array first, so one push is enough to make IsArray
        // true.
        array.PushValue(42);
        FailTestIf(!array.IsArray(), "DynamicStructure expected 'IsArray()' to return true.");
        FailTestIf(array.size() != 1, "DynamicStructure expected 'size()' to return 1.  Returned: %d.",
                   static_cast<int>(array.size()));
        array.PushValue(43);
        array.PushValue(44);
        FailTestIf(array.size() != 3, "DynamicStructure expected 'IsArray()' to return 3.  Returned: %d.",
                   static_cast<int>(array.size()));
        // The literal 0 goes through the integral template operator[], because it would be
        // ambiguous with the member-name overloads; AsFloat then converts the stored 42 to 42.0f.
        ExpectedValue(array[0].AsFloat(), 42.0f, "DynamicStructure expected element 0 'AsFloat()' to return 42.0f");
        // Both sides are integer scalars, so the comparison neither reports nor fails; comparing
        // arrays would report.
        FailTestIf(!(array[2] == DynamicStructure(44)), "DynamicStructure subscript return for equality failed.");
    }
};

DynamicStructureTest theDynamicStructureTest;

class DynamicStructureUsabilityTest : public UnitTest::TestCaseInterface
{
public:
    DynamicStructureUsabilityTest() : TestCaseInterface("DynamicStructureUsabilityTest") {}

protected:
    bool OnRunTest() override
    {
        const ThrowingReports throwing;
        try
        {
            TestScalars();
            TestBasicObjects();
        }
        catch (const std::exception& error)
        {
            FailTestIf(true, "DynamicStructure reported an error: %s", error.what());
        }
        // TestIteration sits outside the try because it catches its own exceptions, each with a
        // message naming the accessor that threw.
        TestIteration();
        return true;
    }

    // The same object, however it was built: name "NedVarley", fortyTwo 42, pi 3.14159, valid true.
    virtual void TestBasicObject(const DynamicStructure& object, const char* how)
    {
        // The same checks apply to every construction route, and how names that route in each
        // failure. Because object is const, each lookup takes the reading path, so a missing
        // member reads as kNullValue instead of reporting.
        FailTestIf(!object.IsStructure(), "Expected basic object to be structure in: %s", how);
        FailTestIf(!object["name"].IsString(), "Expected basic object to have string name in: %s", how);
        FailTestIf(object["name"].AsString() != "NedVarley", "Expected basic object name to match in: %s", how);
        FailTestIf(!object["fortyTwo"].IsInteger(), "Expected basic object to have integer fortyTwo in: %s", how);
        FailTestIf(object["fortyTwo"].AsInteger() != 42, "Expected basic object fortyTwo to match in: %s", how);
        FailTestIf(!object["pi"].IsFloat(), "Expected basic object to have float pi in: %s", how);
        // In the JSON route, pi is written as 3.14159 with no suffix, yet it must still load as a
        // float that passes IsFloat.
        ExpectedValue(object["pi"].AsFloat(), 3.14159f, "Expected basic object pi to match in: %s", how);
        FailTestIf(!object["valid"].IsBoolean(), "Expected basic object to have boolean valid in: %s", how);
        FailTestIf(!object["valid"].AsBoolean(), "Expected basic object valid to match in: %s", how);
    }

private:
    void TestScalars()
    {
        const DynamicStructure nil;
        FailTestIf(!nil.IsNil(), "DynamicStructure expected 'IsNil()' to return true.");
        const DynamicStructure fortyTwo(42);
        FailTestIf(fortyTwo.AsInteger() != 42, "DynamicStructure Expected 'AsInterger()' to return 42.");
    }

    void TestBasicObjects()
    {
        DynamicStructure inCode;
        // The test expects AddMember on a nil value to turn it into a structure.
        inCode.AddMember("name", "NedVarley");
        inCode.AddMember("fortyTwo", 42);
        inCode.AddMember("pi", 3.14159f);
        inCode.AddMember("valid", true);
        TestBasicObject(inCode, "user_defined in code");

        DynamicStructure numbers;
        for (const int number : {1, 2, 3, 4})
        {
            numbers.PushValue(number);
        }
        DynamicStructure names;
        for (const char* name : {"NedVarley", "brambleton", "kelbor", "quorrin"})
        {
            names.PushValue(name);
        }
        // Each pair is added in order, and numbers and names go in as members. The six names are
        // all different, so StructureSize must be 6.
        const DynamicStructure initializerList{{"name", "NedVarley"}, {"fortyTwo", 42},   {"pi", 3.14159f},
                                               {"valid", true},       {"array", numbers}, {"names", names}};
        TestBasicObject(initializerList, "initializer_list");
        FailTestIf(initializerList.StructureSize() != 6, "Test Expected initializeList to have 6 members.");
        // initializerList is const, so the subscript and GetMember both take the reading lookup,
        // and each must give back the four-element array.
        FailTestIf(initializerList["names"].size() != 4,
                   "Test Expected initializeList[\"names\"] to have a size of 4 elements.");
        FailTestIf(initializerList.GetMember("names").size() != 4,
                   "Test Expected initializeList.GetMember(\"names\") to have a size of 4 elements.");

        // The _mgjson literal parses JSON text: 42 must load as an integer and 3.14159 as a float
        // for TestBasicObject to pass.
        const DynamicStructure literal =
            R"({ "name" : "NedVarley", "fortyTwo" : 42, "pi" : 3.14159, "valid" : true })"_mgjson;
        TestBasicObject(literal, "user-defined string literal");
    }

    void TestIteration()
    {
        // Iterating an integer or a nil must visit nothing. Because reports throw here, a report
        // from begin() or end() on a non-array would land in the catch below.
        const DynamicStructure integer(7);
        DynamicStructure nil;
        try
        {
            for (const DynamicStructure& element : integer)
            {
                (void)element;
                FailTestIf(true, "This was expected NOT to iterate through any objects.");
            }
            // nil is not const, so this loop uses the writing AsArray, which hands out a shared
            // empty array that is emptied at each hand-out.
            for (DynamicStructure& element : nil)
            {
                (void)element;
                FailTestIf(true, "This was expected NOT to iterate through any objects.");
            }
        }
        catch (const std::exception&)
        {
            FailTestIf(true, "Exception thrown accessing begin()/end() on non-Array type.");
        }

        try
        {
            // EndStructure is called again on every pass, so both calls must give iterators of the
            // same empty container for the loop to stop at once.
            for (auto member = integer.BeginStructure(); member != integer.EndStructure(); ++member)
            {
                FailTestIf(true, "This was expected NOT to iterate through any objects.");
            }
            for (const auto& member : nil.AsStructure())
            {
                (void)member;
                FailTestIf(true, "This was expected NOT to iterate through any objects.");
            }
        }
        catch (const std::exception&)
        {
            FailTestIf(true, "Exception thrown accessing begin()/end() on non-Structure type.");
        }

        // The pairs are given as c, a, b, but members are kept in byte order of their names, so
        // iteration must build "abc" and visit all 3 members.
        const DynamicStructure structure{{"c", 3}, {"a", 1}, {"b", 2}};
        size_t visited = 0;
        std::string order;
        for (const auto& member : structure.AsStructure())
        {
            ++visited;
            order += member.first;
        }
        FailTestIf(visited != structure.StructureSize() || order != "abc",
                   "Expected the structure to iterate over each item contained.");
    }
};

DynamicStructureUsabilityTest theDynamicStructureUsabilityTest;
} // namespace MapleGrove::Core
