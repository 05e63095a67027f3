// Self-test suite of the narrowing casts, registered with the harness at start-up.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_unit_test.hpp"

namespace
{
// Checks RangedCast<uint8> on both sides of uint8's upper bound of 255.
class RangedCastTest : public MapleGrove::Core::UnitTest::TestCaseInterface
{
public:
    RangedCastTest() : TestCaseInterface("RangedCastTest") {}

protected:
    bool OnRunTest() override
    {
        using MapleGrove::uint16;
        using MapleGrove::uint8;
        const uint16 inRange = 64;
        // 64 fits, so it must come back unchanged.
        ExpectedValue(static_cast<size_t>(MapleGrove::Core::RangedCast<uint8>(inRange)), static_cast<size_t>(64),
                      "Expected uint16(%d) to convert safetly into uint8.", inRange);
        const uint16 outOfRange = 300;
        // 300 exceeds 255; the test expects the range report to surface as an exception.
        ExpectedException([outOfRange]() { MapleGrove::Core::RangedCast<uint8>(outOfRange); },
                          "Expected error condition converting uint16 to uint8 with out-of-range value.");
        SetWeakTest();
        return true;
    }
};

RangedCastTest theRangedCastTest;
} // namespace
