// JSON text as the parser meets it in every descriptive data file: malformed text must throw the parser's
// exception, never crash, and whatever parses must write back out.
#include "maple_grove/core/mg_json.hpp"

#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
        const MapleGrove::Core::DynamicStructure parsed = MapleGrove::Core::ParseJson(text);
        MapleGrove::Core::ToJsonString(parsed, true);
        MapleGrove::Core::ToJsonString(parsed, false);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
