/*
 * Converts wide strings to UTF-8 and opens a web address in the user's browser through the
 * desktop. OpenBrowserTo always logs the address first. It then refuses texts that are not
 * well-formed absolute addresses, and it honours an opt-out environment variable before handing
 * the address to the desktop.
 */
#include "core/platform_bridges.hpp"

#include "core/implementation/sdl/core_sdl_open_url.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <cstdlib>

namespace Core
{
namespace
{
// The caller must pass a valid code point. Example: U+00E9 gives 0xC3 0xA9, its top bits after the
// 0xC0 marker and its low six bits after 0x80.
void AppendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        text.push_back(static_cast<char>(codePoint));
    }
    else if (codePoint < 0x800)
    {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else if (codePoint < 0x10000)
    {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else
    {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsCodePoint(long long value)
{
    // Surrogates and values past 0x10FFFF cannot be encoded, so callers substitute U+FFFD.
    const bool isSurrogate = value >= 0xD800 && value <= 0xDFFF;
    return value >= 0 && value <= 0x10FFFF && !isSurrogate;
}

bool IsLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// An absolute address as the desktop's address parser takes it: a scheme of a letter followed by letters,
// digits, "+", "-" or ".", then ":" and a rest without spaces or control characters. A text that is not one
// (an option-like "-x" included) is never handed to the desktop.
bool IsWellFormedAddress(std::string const& url)
{
    const size_t colon = url.find(':');
    // Requires a colon with a scheme before it that starts with a letter, and something after it;
    // -x:y fails on its first character.
    if (colon == std::string::npos || colon == 0 || !IsLetter(url[0]) || colon + 1 == url.size())
    {
        return false;
    }
    for (size_t index = 1; index < colon; ++index)
    {
        const char character = url[index];
        if (!IsLetter(character) && !IsDigit(character) && character != '+' && character != '-' && character != '.')
        {
            return false;
        }
    }
    // Scans the whole text, scheme included: spaces, control bytes and DEL refuse it, while bytes
    // above 0x7F pass.
    for (char character : url)
    {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (byte <= 0x20 || byte == 0x7F)
        {
            return false;
        }
    }
    return true;
}
} // namespace

std::string ToNativeString(std::wstring const& text)
{
    std::string native;
    native.reserve(text.size());
    for (wchar_t character : text)
    {
        const long long value = static_cast<long long>(character);
        AppendUtf8(native, IsCodePoint(value) ? static_cast<char32_t>(value) : U'\uFFFD');
    }
    return native;
}

std::string ToNativeString(std::string const& text)
{
    // Narrow strings are returned unchanged, taken as already in the native encoding.
    return text;
}

void OpenBrowserTo(std::string const& url)
{
    MapleGrove::Core::Debug::Log("If browser window has not opened automatically, please manually browse to the "
                                 "following URL to continue:\n%s\n",
                                 url.c_str());
    if (!IsWellFormedAddress(url))
    {
        MapleGrove::Core::Debug::Log("Not a web address, so no browser was opened.\n");
        return;
    }
    // Only whether the variable exists counts, not its value.
    if (std::getenv("ZINGO_NO_BROWSER") != nullptr)
    {
        MapleGrove::Core::Debug::Log("ZINGO_NO_BROWSER is set, so no browser was opened.\n");
        return;
    }
    // The result is not used; the address logged at the start is the fallback when nothing opens.
    Implementation::OpenUrlWithDesktop(url);
}
} // namespace Core
