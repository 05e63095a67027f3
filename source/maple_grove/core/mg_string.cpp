/*
 * Converts between values and text through classic-locale streams, and between narrow and wide
 * strings one character at a time. The classic locale keeps the decimal point a '.' whatever the
 * global locale is.
 */
#include "maple_grove/core/mg_string.hpp"

namespace MapleGrove::Core
{
std::string ToString(float value, int precision)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // Precision 2 turns 3.14159f into "3.14". A negative precision leaves the stream's default
    // general notation.
    if (precision >= 0)
    {
        stream.precision(precision);
        stream.setf(std::ios::fixed, std::ios::floatfield);
    }
    stream << value;
    return stream.str();
}

std::wstring ToWideString(const std::string& input)
{
    // Bytes from 128 up become the sign-extended value of the signed character.
    std::wstring result;
    result.reserve(input.size());
    for (char byte : input)
    {
        result.push_back(static_cast<wchar_t>(static_cast<signed char>(byte)));
    }
    return result;
}

std::string ToNarrowString(const std::wstring& input)
{
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
    std::string result;
    result.reserve(input.size());
    for (wchar_t character : input)
    {
        // Only the low byte of each wide character is kept, read as signed, the way ToWideString
        // widened it. 0x141 and 0x41 both give 'A'. Characters the classic facet cannot narrow
        // become '?'.
        const signed char low = static_cast<signed char>(character & 0xFF);
        result.push_back(facet.narrow(static_cast<wchar_t>(low), '?'));
    }
    return result;
}
} // namespace MapleGrove::Core
