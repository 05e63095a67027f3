#pragma once
// One way for every layer to turn values into text and back, through a classic-locale string stream.
// Narrow and wide text convert one character per byte: nothing here decodes UTF-8.

#include "maple_grove/core/mg_error.hpp"

#include <locale>
#include <sstream>
#include <string>

namespace MapleGrove::Core
{
template <typename T> std::string ToString(const T& value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

// General notation for a negative precision, fixed notation with that many decimals otherwise.
std::string ToString(float value, int precision);

// Reads one T from the start of the text; what cannot continue the value is ignored, no value gives 0.
template <typename T> T FromString(const std::string& input)
{
    Error::TriggerErrorIf(input.empty(), __FILE__, __LINE__,
                          "Invalid value for parameter: input, expected valid, non-empty, string.");
    std::istringstream stream(input);
    stream.imbue(std::locale::classic());
    T value{};
    stream >> value;
    return value;
}

std::wstring ToWideString(const std::string& input);
std::string ToNarrowString(const std::wstring& input);
} // namespace MapleGrove::Core
