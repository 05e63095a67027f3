/*
 * Checks the text conversions: numbers and text to strings, floats at a chosen precision, reading
 * the leading value out of text, and a one-byte-per-character mapping between narrow and wide
 * strings.
 */
#include "maple_grove/core/mg_string.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using namespace MapleGrove::Core;

namespace
{
TEST(StringConversionTest, ValuesToText)
{
    EXPECT_EQ(ToString(42), "42");
    EXPECT_EQ(ToString(-7LL), "-7");
    EXPECT_EQ(ToString(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(ToString("text as is"), "text as is");
    EXPECT_EQ(ToString(""), "");
}

TEST(StringConversionTest, FloatsWithPrecision)
{
    struct Case
    {
        float value;
        int precision;
        const char* expected;
    };
    // Precision -1 is expected to give the general form, so 1234567 becomes exponent notation with
    // six significant digits; precision 0 rounds 2.75 up to 3, and 3 pads 5 to three decimals.
    const Case cases[] = {
        {0.1f, -1, "0.1"},  {1234567.0f, -1, "1.23457e+06"}, {1.0f / 3.0f, 2, "0.33"}, {2.75f, 0, "3"},
        {5.0f, 3, "5.000"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ToString(c.value, c.precision), c.expected) << c.value << " at " << c.precision;
    }
}

TEST(StringConversionTest, TextToValuesReadsOnlyTheLeadingValue)
{
    // The recorder collects reported errors; partial, padded, fractional, non-numeric and
    // out-of-range reads below add none, and only the empty input reports one.
    TestSupport::ErrorRecorder recorder;
    EXPECT_EQ(FromString<int>("12abc"), 12);
    EXPECT_EQ(FromString<int>("  7"), 7);
    EXPECT_EQ(FromString<int>("3.9"), 3);
    EXPECT_EQ(FromString<int>("abc"), 0);
    // Nine billion does not fit in an int, so the read is expected to clamp to the int maximum
    // instead of wrapping; the long long read below keeps it whole.
    EXPECT_EQ(FromString<int>("9000000000"), 2147483647);
    EXPECT_FLOAT_EQ(FromString<float>("3.5e2"), 350.0f);
    EXPECT_EQ(FromString<long long>("9000000000"), 9000000000LL);
    EXPECT_TRUE(recorder.messages.empty());

    FromString<int>("");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "Invalid value for parameter: input, expected valid, non-empty, string.");
}

TEST(StringConversionTest, WideTextIsOneCharacterPerByte)
{
    EXPECT_EQ(ToWideString("Abc"), std::wstring(L"Abc"));
    EXPECT_EQ(ToNarrowString(L"Abc"), "Abc");
    // Characters wider than one byte cannot be narrowed, so each comes back as a single
    // placeholder character, and the expected placeholder differs between these two code points.
    EXPECT_EQ(ToNarrowString(std::wstring(1, wchar_t(0x00E9))), "?");
    EXPECT_EQ(ToNarrowString(std::wstring(1, wchar_t(0x4E2D))), "-");
    // The byte is widened as a signed char, so 0xE9 becomes the wide value -23, not 233.
    EXPECT_EQ(ToWideString("\xE9"), std::wstring(1, wchar_t(-23)));
}
} // namespace
