// Vectors and tag lists read from the JSON definition files: any parsed value must give a vector or tags (or
// the reported error) without a crash or a read out of bounds.
#include "core/utilities.hpp"

#include "maple_grove/core/mg_json.hpp"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    MapleGrove::Core::DynamicStructure value;
    try
    {
        value = MapleGrove::Core::ParseJson(text);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    Core::Utilities::LoadFromVector3(value);
    std::vector<std::string> tags;
    Core::Utilities::LoadTagArray(tags, value);
    for (MapleGrove::Core::DynamicStructure const& element : value.AsArray())
    {
        Core::Utilities::LoadFromVector3(element);
        Core::Utilities::LoadTagArray(tags, element);
    }
    return 0;
}
