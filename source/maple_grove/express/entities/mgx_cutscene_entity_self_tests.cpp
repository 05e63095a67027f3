// The framework's registered self-test of the cutscene message parameters: four parameter lists against five
// messages, each with its expected text.
#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/express/entities/mgx_cutscene_entity.hpp"

#include <string>
#include <vector>

namespace MapleGroveExpress::Entities::Unstable
{
namespace
{
// One case: the message, the parameters handed to ReplaceMessageParameters, and the exact text it
// must return.
struct MessageCase
{
    std::string message;
    std::vector<std::string> parameters;
    std::string expected;
};

// Builds every pairing of the four parameter lists with the five messages, list-major, so case 7
// is list 1 with message 2 and the whole set is 20 cases.
std::vector<MessageCase> BuildCases()
{
    const std::vector<std::vector<std::string>> parameterLists = {
        {},
        {"Zero", "One", "Two", "Three", "Four"},
        {"Zero Zero", "One One"},
        {"Zero \"Zero\"", "One \"One\"", "Two \"Two\""},
    };
    // With a list of two parameters, "^2" has nothing to take, so the expected text keeps "^2";
    // the first expected row is the messages themselves because the empty list replaces nothing.
    const std::vector<std::string> messages = {
        "Hello ^0",
        "Welcome ^0, to our world.",
        "Welcome \"^0\", to our world.",
        "Welcome ^0, ^1, and ^2!",
        "Welcome \"^0\", \"^1\", and \"^2\"!",
    };
    // Row per parameter list, column per message.
    const std::vector<std::vector<std::string>> expected = {
        messages,
        {"Hello Zero", "Welcome Zero, to our world.", "Welcome \"Zero\", to our world.", "Welcome Zero, One, and Two!",
         "Welcome \"Zero\", \"One\", and \"Two\"!"},
        {"Hello Zero Zero", "Welcome Zero Zero, to our world.", "Welcome \"Zero Zero\", to our world.",
         "Welcome Zero Zero, One One, and ^2!", "Welcome \"Zero Zero\", \"One One\", and \"^2\"!"},
        {"Hello Zero \"Zero\"", "Welcome Zero \"Zero\", to our world.", "Welcome \"Zero \"Zero\"\", to our world.",
         "Welcome Zero \"Zero\", One \"One\", and Two \"Two\"!",
         "Welcome \"Zero \"Zero\"\", \"One \"One\"\", and \"Two \"Two\"\"!"},
    };
    std::vector<MessageCase> cases;
    for (size_t list = 0; list < parameterLists.size(); ++list)
    {
        for (size_t message = 0; message < messages.size(); ++message)
        {
            // expected needs one row per parameter list and one entry per message in each row, or
            // this index runs past its end.
            cases.push_back({messages[message], parameterLists[list], expected[list][message]});
        }
    }
    return cases;
}

class ReplaceMessageParametersTest : public MapleGrove::Core::UnitTest::TestCaseInterface
{
public:
    // The cases are built once, when the object is constructed.
    ReplaceMessageParametersTest() : TestCaseInterface("ReplaceMessageParametersTest"), mCases(BuildCases()) {}

protected:
    // The result is true even when cases mismatch; a failing case shows only through ExpectedValue
    // and the logged pair of texts.
    bool OnRunTest() override
    {
        // The index stays at the end, so a second run of the same object checks nothing.
        for (; mNextCase < mCases.size(); ++mNextCase)
        {
            MessageCase const& testCase = mCases[mNextCase];
            const std::string result = ReplaceMessageParameters(testCase.message, testCase.parameters);
            if (!ExpectedValue(result, testCase.expected, "ReplaceMessageParameters (mgxExpress::Cutscene) failed."))
            {
                MapleGrove::Core::UnitTest::Log("Expected: '%s'\n  Result: '%s'\n\n", testCase.expected.c_str(),
                                                result.c_str());
            }
        }
        return true;
    }

private:
    std::vector<MessageCase> mCases;
    // Position of the next case to check; zero until the first run.
    size_t mNextCase = 0;
};
} // namespace

// Constructed before main, which registers it with the framework's test list.
ReplaceMessageParametersTest theReplaceMessageParametersTest;
} // namespace MapleGroveExpress::Entities::Unstable
