// Self-test suite of the JSON reader.

#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/core/mg_unit_test.hpp"

#include <exception>

namespace MapleGrove::Core
{
class JsonParserTest : public UnitTest::TestCaseInterface
{
public:
    JsonParserTest() : TestCaseInterface("JsonParserTest") {}

protected:
    bool OnRunTest() override
    {
        // A std::exception from the parser becomes a recorded failure instead of leaving the
        // suite. Returning true leaves the verdict to the failures recorded.
        try
        {
            TestNull();
            TestObject();
        }
        catch (const std::exception& error)
        {
            FailTestIf(true, "JsonParserTest could not parse: %s", error.what());
        }
        return true;
    }

private:
    void TestNull()
    {
        FailTestIf(!ParseJson("null").IsNil(), "JsonParserTest expected to get null data structure back.");
    }

    void TestObject()
    {
        const DynamicStructure data = ParseJson("{ \"Name\" : \"Ned\", \"Age\" : 42}");
        // Stops when the result is not a structure, so the member checks below only run on a
        // parsed object.
        if (!data.IsStructure())
        {
            FailTestIf(true, "JsonParserTest expected to get a structure.");
            return;
        }
        const DynamicStructure& name = data["Name"];
        FailTestIf(!name.IsString(), "Expected to get name back as a string.");
        FailTestIf(name.AsString() != "Ned", "Expected name string to be Ned.");
        FailTestIf(data["Age"].AsIntegerWithDefault(0) != 42, "Expected age to be 42.");
    }
};

// Constructing this static object registers the suite with the harness at start-up, through the
// TestCaseInterface constructor.
JsonParserTest theJsonParserTest;
} // namespace MapleGrove::Core
