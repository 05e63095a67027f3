/*
 * Tests Color's packing of alpha, red, green and blue into one 32-bit value and the ways it is
 * set: palette entries, float components, packed words, text, DynamicStructure values and a blend
 * of two colours. GetColorARGB keeps alpha in the top byte and GetColorABGR swaps the red and blue
 * bytes. The text setters return whether they set the colour and leave it as it was on failure;
 * ErrorRecorder collects anything reported meanwhile.
 */
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/graphics/mg_color.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using MapleGrove::uint32;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::ColorPalette;

namespace
{
TEST(ColorTest, PaletteRowsPackAndSplitTheirBytes)
{
    // Each palette index with its expected ARGB; indices 17, -1 and 1000 are expected to give
    // 0xFFFFFFFF, as indices 0 and 2 do.
    struct Row
    {
        int palette;
        uint32 argb;
    };
    const Row rows[] = {
        {0, 0xFFFFFFFF},  {1, 0x00FFFFFF},  {2, 0xFFFFFFFF},  {3, 0xFF000000},  {4, 0xFFFF0000},
        {5, 0xFFFFFF00},  {6, 0xFF00FF00},  {7, 0xFF00FFFF},  {8, 0xFF0000FF},  {9, 0xFFFF00FF},
        {10, 0xFFC0C0C0}, {11, 0xFF808080}, {12, 0xFF404040}, {13, 0xFF996633}, {14, 0xFFBB00FF},
        {15, 0xFF2E9FFF}, {16, 0xFFFF9F2E}, {17, 0xFFFFFFFF}, {-1, 0xFFFFFFFF}, {1000, 0xFFFFFFFF},
    };
    for (const Row& row : rows)
    {
        const Color color(static_cast<ColorPalette>(row.palette));
        EXPECT_EQ(color.GetColorARGB(), row.argb) << "palette " << row.palette;
        // Each float component is its byte over 255, split out with shifts: for 0xFF996633, red is
        // 0x99 = 153 and 153 / 255 = 0.6.
        EXPECT_FLOAT_EQ(color.GetAlpha(), static_cast<float>(row.argb >> 24) / 255.0f) << row.palette;
        EXPECT_FLOAT_EQ(color.GetRed(), static_cast<float>((row.argb >> 16) & 0xFF) / 255.0f) << row.palette;
        EXPECT_FLOAT_EQ(color.GetGreen(), static_cast<float>((row.argb >> 8) & 0xFF) / 255.0f) << row.palette;
        EXPECT_FLOAT_EQ(color.GetBlue(), static_cast<float>(row.argb & 0xFF) / 255.0f) << row.palette;
    }
    EXPECT_EQ(Color().GetColorARGB(), 0xFFFFFFFFu);
    // Palette 11 is 0xFF808080, so red is 0x80 = 128, and 128 / 255 = 0.501961 to the float
    // comparison's precision.
    EXPECT_FLOAT_EQ(Color(ColorPalette(11)).GetRed(), 0.501961f);
}

TEST(ColorTest, FloatComponentsClampAndTruncateToBytes)
{
    struct Case
    {
        float alpha, red, green, blue;
        uint32 argb;
        uint32 abgr;
    };
    // Components clamp to 0..1 and the byte is the float times 255 truncated: 0.5 * 255 = 127.5
    // gives 0x7F, 0.999 * 255 = 254.7 gives 0xFE, -3 clamps to 0 and 2 clamps to 1, giving 0xFF.
    const Case cases[] = {
        {0.5f, 1.0f, 0.0f, 2.0f, 0x7FFF00FF, 0x7FFF00FF},
        {1.0f, 0.999f, -3.0f, 0.5f, 0xFFFE007F, 0xFF7F00FE},
        {0.0f, 0.0f, 0.0f, 0.0f, 0x00000000, 0x00000000},
        {1.0f, 0.6f, 0.4f, 0.2f, 0xFF996633, 0xFF336699},
    };
    for (const Case& c : cases)
    {
        const Color color(c.alpha, c.red, c.green, c.blue);
        EXPECT_EQ(color.GetColorARGB(), c.argb) << std::hex << c.argb;
        EXPECT_EQ(color.GetColorABGR(), c.abgr) << std::hex << c.abgr;
    }
    const Color clamped(0.5f, 1.0f, 0.0f, 2.0f);
    // The float getter returns the clamped value, not the 2.0 given.
    EXPECT_FLOAT_EQ(clamped.GetBlue(), 1.0f);
    EXPECT_EQ(clamped.GetAlphaByte(), 127);
    EXPECT_EQ(clamped.GetRedByte(), 255);
    EXPECT_EQ(clamped.GetGreenByte(), 0);
    EXPECT_EQ(clamped.GetBlueByte(), 255);
}

TEST(ColorTest, PackedValuesSurviveAndSwapIntoVertexOrder)
{
    // A spread of packed values, including every single-byte pattern in each position.
    for (uint32 i = 0; i < 256; ++i)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            // Puts byte i at one position and 0x5A in the other three: i = 0xAB with shift 8 gives
            // 0x5A5AAB5A.
            const uint32 argb = (i << shift) | (0x5A5A5A5Au & ~(0xFFu << shift));
            const Color color(argb);
            ASSERT_EQ(color.GetColorARGB(), argb);
            // Keeps alpha and green and trades the red and blue bytes: 0x5AAB5A5A becomes
            // 0x5A5A5AAB.
            const uint32 swapped = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
            ASSERT_EQ(color.GetColorABGR(), swapped) << std::hex << argb;
        }
    }
    EXPECT_EQ(Color(ColorPalette(4)).GetColorABGR(), 0xFF0000FFu);
    EXPECT_EQ(Color(ColorPalette(13)).GetColorABGR(), 0xFF336699u);

    Color color;
    color.SetColor(0x12345678u);
    EXPECT_EQ(color.GetAlphaByte(), 0x12);
    EXPECT_EQ(color.GetRedByte(), 0x34);
    EXPECT_EQ(color.GetGreenByte(), 0x56);
    EXPECT_EQ(color.GetBlueByte(), 0x78);
}

TEST(ColorTest, TextGivesHexadecimalValuesOrPaletteNames)
{
    struct Case
    {
        const char* text;
        bool set;
        uint32 argb; // the colour afterwards; a failure leaves the starting 0x11223344
    };
    // Hex needs a lower-case 0x, after which digits are read as far as they go: trailing letters
    // are ignored and no digits at all give 0. Names must match case and spacing exactly, with
    // both spellings of grey accepted.
    const Case cases[] = {
        {"0xFF00FF00", true, 0xFF00FF00},
        {"0xff00ff00", true, 0xFF00FF00},
        {"0xFF00FF00zz", true, 0xFF00FF00},
        {"0x", true, 0x00000000},
        {"0xzz", true, 0x00000000},
        {"0x1FFFFFFFF", true, 0xFFFFFFFF},
        {"0x80", true, 0x00000080},
        {"0XFF00FF00", false, 0x11223344},
        {"FF00FF00", false, 0x11223344},
        {"Gray", true, 0xFF808080},
        {"Grey", true, 0xFF808080},
        {"LightGrey", true, 0xFFC0C0C0},
        {"DarkGray", true, 0xFF404040},
        {"PebbleOrange", true, 0xFFFF9F2E},
        {"grey", false, 0x11223344},
        {"Grey ", false, 0x11223344},
        {"", false, 0x11223344},
    };
    for (const Case& c : cases)
    {
        TestSupport::ErrorRecorder recorder;
        Color color(0x11223344u);
        // false as the second argument keeps failures silent, which the empty recorder confirms.
        EXPECT_EQ(color.SetColorFromText(c.text, false), c.set) << c.text;
        EXPECT_EQ(color.GetColorARGB(), c.argb) << c.text;
        EXPECT_TRUE(recorder.messages.empty()) << c.text;
    }
    // The name table is expected to hold 18 entries, so adding or dropping a name changes this
    // check.
    EXPECT_EQ(mgImplementation::mgiNamesToColors.size(), 18u);
}

TEST(ColorTest, UnknownNameReportsOnlyWhenAsked)
{
    TestSupport::ErrorRecorder recorder;
    Color color(0x11223344u);
    // true asks for a report: the same failing lookup as above now reports one data error and
    // still leaves the colour.
    EXPECT_FALSE(color.SetColorFromText("grey", true));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "mgDataError: Unable to find the color named, \"grey\".");
    EXPECT_EQ(color.GetColorARGB(), 0x11223344u);
}

TEST(ColorTest, DataValuesMustBeText)
{
    using MapleGrove::Core::DynamicStructure;
    TestSupport::ErrorRecorder recorder;
    Color color(0x11223344u);
    // A string value goes through the text rules; true asks for a report should the name be
    // unknown.
    EXPECT_TRUE(color.SetColor(DynamicStructure(std::string("0xFF00FF00")), true));
    EXPECT_EQ(color.GetColorARGB(), 0xFF00FF00u);
    EXPECT_TRUE(color.SetColor(DynamicStructure(std::string("Brown")), true));
    EXPECT_EQ(color.GetColorARGB(), 0xFF996633u);
    // A number, even one that reads as a colour, is not a colour; nothing is reported.
    EXPECT_FALSE(color.SetColor(DynamicStructure(0x7F), true));
    EXPECT_FALSE(color.SetColor(DynamicStructure(true), true));
    EXPECT_FALSE(color.SetColor(DynamicStructure(), true));
    EXPECT_EQ(color.GetColorARGB(), 0xFF996633u);
    EXPECT_TRUE(recorder.messages.empty());
    // Gold is not in the table, so this text failure, unlike the non-text ones above, reports
    // once.
    EXPECT_FALSE(color.SetColor(DynamicStructure(std::string("Gold")), true));
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST(ColorTest, BlendIsLinearInsideAndCopiesOutside)
{
    const Color black(ColorPalette(3));
    const Color white(ColorPalette(2));
    Color color;
    // Halfway from black to white: each component 0.5, packed as 0.5 * 255 = 127.5 truncated to
    // 0x7F.
    color.SetColor(0.5f, black, white);
    EXPECT_FLOAT_EQ(color.GetRed(), 0.5f);
    EXPECT_FLOAT_EQ(color.GetGreen(), 0.5f);
    EXPECT_FLOAT_EQ(color.GetBlue(), 0.5f);
    EXPECT_FLOAT_EQ(color.GetAlpha(), 1.0f);
    EXPECT_EQ(color.GetColorARGB(), 0xFF7F7F7Fu);

    // Outside 0..1 the packed value is copied, so it is exact even where floats would round.
    const Color from(0x80C0FFEEu);
    const Color to(0x01020304u);
    color.SetColor(-1.0f, from, to);
    EXPECT_EQ(color.GetColorARGB(), 0x80C0FFEEu);
    color.SetColor(2.0f, from, to);
    EXPECT_EQ(color.GetColorARGB(), 0x01020304u);
    // At the ends 0 and 1 the result equals the end colour exactly.
    color.SetColor(0.0f, black, white);
    EXPECT_EQ(color.GetColorARGB(), 0xFF000000u);
    color.SetColor(1.0f, black, white);
    EXPECT_EQ(color.GetColorARGB(), 0xFFFFFFFFu);

    // The splash fades transparent to opaque white.
    color.SetColor(0.25f, Color(ColorPalette(1)), white);
    EXPECT_FLOAT_EQ(color.GetAlpha(), 0.25f);
    EXPECT_EQ(color.GetAlphaByte(), 63);
}
} // namespace
