#pragma once
// UTF-8 decoding for text drawn on screen. Strings come from files and from the leaderboard, so every malformed
// sequence (a lone continuation byte, a sequence cut short, an overlong form, a surrogate, a value beyond
// U+10FFFF) decodes as the replacement character and nothing is read past the end of the string.

#include <cstddef>
#include <string>

namespace mgImplementation
{
constexpr int kReplacementCodePoint = 0xFFFD;

// Decodes the code point that starts at index and moves index past the bytes it used. False at the end of the
// string or at a zero byte, which ends the text as it would a C string.
bool DecodeNextCodePoint(std::string const& text, size_t& index, int& codePoint);
} // namespace mgImplementation
