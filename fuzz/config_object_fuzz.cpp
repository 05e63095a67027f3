// Configuration files as development settings load them: any bytes give values to the objects declared under
// their names, or the loader's report, never a crash.
#include "maple_grove/development/mg_config_object.hpp"

#include "fuzz_support.hpp"

#include <cstdint>

namespace
{
using MapleGrove::Development::ConfigObject;

// Objects of the names the seed files use, declared as the game declares them: once, for the whole run.
ConfigObject theSpeed("speed");
ConfigObject theTitle("title");
ConfigObject theEnabled("enabled");
ConfigObject theRatio("ratio");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteFile("settings.json", data, size);
    mgImplementation::LoadValuesFrom(path);
    for (const ConfigObject* object : {&theSpeed, &theTitle, &theEnabled, &theRatio})
    {
        object->AsInteger();
        object->AsFloat();
        object->AsBoolean();
        object->AsString();
    }
    // Values stay from file to file in a game; here each input starts afresh.
    mgImplementation::mgiConfigValues().clear();
    return 0;
}
