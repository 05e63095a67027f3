// Decoding the UTF-8 of drawn text: every well-formed sequence gives its code point, every malformed one a
// replacement, and nothing is read past the end.

#include "maple_grove/graphics/implementation/mgi_utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The code point the decoder gives for each malformed sequence, taken from its own constant.
constexpr int kReplacement = mgImplementation::kReplacementCodePoint;

std::vector<int> Decode(std::string const& text)
{
    std::vector<int> codePoints;
    int codePoint = 0;
    // DecodeNextCodePoint advances index itself and returns false once the text is done, so the
    // loop has no step; each true return adds one code point, and index is checked never to pass
    // the size.
    for (size_t index = 0; mgImplementation::DecodeNextCodePoint(text, index, codePoint);)
    {
        EXPECT_LE(index, text.size());
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

struct Utf8Case
{
    char const* name;
    std::string bytes;
    std::vector<int> codePoints;
};

TEST(Utf8Test, DecodesWellFormedAndReplacesMalformedSequences)
{
    // The zero-byte cases are built with an explicit length because a string literal would end at
    // the zero; an empty text gives no code points at all.
    const Utf8Case cases[] = {
        {"ascii", "Go!", {'G', 'o', '!'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x8F\x81", {0x1F3C1}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"lone continuation byte", "\xA9", {kReplacement}},
        {"continuation byte between letters", "a\xA9z", {'a', kReplacement, 'z'}},
        {"two-byte sequence cut at the end", "ok\xC3", {'o', 'k', kReplacement}},
        {"four-byte sequence cut at the end", "\xF0\x9F\x8F", {kReplacement}},
        {"sequence cut by a letter", "\xE2\x82Z", {kReplacement, 'Z'}},
        {"overlong two-byte slash", "\xC0\xAF", {kReplacement, kReplacement}},
        {"overlong three-byte slash", "\xE0\x80\xAF", {kReplacement}},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", {kReplacement}},
        {"surrogate half", "\xED\xA0\x80", {kReplacement}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {kReplacement}},
        {"byte that never starts a sequence", "\xFF", {kReplacement}},
        {"zero byte ends the text", std::string("ab\0cd", 5), {'a', 'b'}},
        {"zero byte inside a sequence", std::string("\xC3\0x", 3), {kReplacement}},
        {"empty", "", {}},
    };
    for (Utf8Case const& test : cases)
    {
        // The case name is printed on failure.
        EXPECT_EQ(Decode(test.bytes), test.codePoints) << test.name;
    }
}
} // namespace
