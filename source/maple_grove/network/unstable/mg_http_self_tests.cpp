// The framework's own check of the HTTP body collection.

#include "maple_grove/core/mg_unit_test.hpp"
#include "maple_grove/network/unstable/implementation/mgi_http_request.hpp"

#include <string>
#include <vector>

namespace MapleGrove::Network::Unstable::HTTP
{
// Feeds three chunks to CurlWriteCallback in turn and checks that the collected body grows by each
// chunk while keeping one trailing zero byte.
class CurlWriteCallbackTest : public MapleGrove::Core::UnitTest::TestCaseInterface
{
public:
    CurlWriteCallbackTest() : TestCaseInterface("CurlWriteCallbackTest") {}

protected:
    bool OnRunTest() override
    {
        struct Step
        {
            std::string incoming;
            size_t expectedSize;
            const char* sizeMessage;
            std::string expectedText;
        };
        // The expected sizes follow the zero byte. Six bytes give 7; three more give 10, which is
        // nine characters plus one terminator, so the earlier zero no longer sits between the
        // chunks; three more give 13.
        const Step steps[] = {
            {"abcdef", 7, "Expected the size to be 6 characters and null-terminator.", "abcdef"},
            {"xyz", 10, "Expected the size to be 9 characters and null-terminator.", "abcdefxyz"},
            {"qrs", 13, "Expected the size to be 12 characters and null-terminator.", "abcdefxyzqrs"},
        };

        std::vector<char> body;
        for (const Step& step : steps)
        {
            std::string incoming = step.incoming;
            mgImplementation::CurlWriteCallback(incoming.data(), 1, incoming.size(), &body);
            ExpectedValue(body.size(), step.expectedSize, step.sizeMessage);
            // Reading body.data() as C text relies on the trailing zero that the callback keeps
            // after every chunk.
            ExpectedValue(std::string(body.data()), step.expectedText, "Expected the string to match abcdef.");
        }
        return true;
    }
};

// A global instance, so the test object exists for the whole run of the program.
CurlWriteCallbackTest theCurlWriteCallbackTest;
} // namespace MapleGrove::Network::Unstable::HTTP
