// JSON files as every descriptive data file reaches the loader: any bytes load as a structure or as the loader's
// report, never a crash, and whatever loads writes back out.
#include "maple_grove/core/mg_json.hpp"

#include "fuzz_support.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteFile("input.json", data, size);
    const MapleGrove::Core::DynamicStructure loaded = MapleGrove::Core::LoadJsonFile(path);
    MapleGrove::Core::ToJsonString(loaded, true);
    return 0;
}
