// Texts and fonts without a window: sizes, when a text renders again, fonts by file and their failures.

#include "maple_grove/graphics/implementation/mgi_font.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::ColorPalette;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::Text;
using mgImplementation::mgiTextImagesRendered;

namespace
{
// Copies the built-in font's bytes into a string so that a test can write them to a file of its
// own name.
std::string BuiltInFontBytes()
{
    return std::string(reinterpret_cast<char const*>(mgImplementation::theCandalFontSourceData),
                       mgImplementation::theCandalFontSourceSize);
}

// TextTextureSide rounds up to a power of two, from 1 at 0 to a cap of 32768: 3 gives 4, 29 gives
// 32 and 300 gives 512, while 40000 and 65535 both stop at 32768.
TEST(TextTest, TextureSidesArePowersOfTwoUpToTheLargest)
{
    const struct
    {
        PixelSpace size;
        PixelSpace side;
    } cases[] = {{0, 1},   {1, 1},     {2, 2},         {3, 4},         {29, 32},
                 {32, 32}, {300, 512}, {32768, 32768}, {40000, 32768}, {65535, 32768}};
    for (auto const& test : cases)
    {
        EXPECT_EQ(mgImplementation::TextTextureSide(test.size), test.side) << test.size;
    }
}

TEST(TextTest, ImageHoldsTheTextInThePowerOfTwoTexture)
{
    Text text("Lap 3/5", 30.0f);
    auto const* record = text.GetTextData();
    ASSERT_NE(record, nullptr);
    EXPECT_GT(text.GetPixelWidth(), 0);
    // At 30 points the text is expected to be more than 30 pixels high.
    EXPECT_GT(text.GetPixelHeight(), 30);
    // The texture is the text box rounded up on each side, so it can be larger than the text, as
    // the padding check below relies on.
    EXPECT_EQ(record->textureWidth, mgImplementation::TextTextureSide(record->textWidth));
    EXPECT_EQ(record->textureHeight, mgImplementation::TextTextureSide(record->textHeight));
    // Without a GL context nothing is uploaded yet.
    EXPECT_EQ(record->textureName, 0u);

    // The coverage lies in the text's box only.
    mgImplementation::Font* font = mgImplementation::FontManager::GetInstance().GetFont("");
    font->SetPointSize(30.0f);
    mgImplementation::TextData image;
    const std::vector<MapleGrove::uint8> pixels = font->CreateTextImage("Lap 3/5", &image);
    // The image holds one coverage byte per texel of the padded texture.
    ASSERT_EQ(pixels.size(), size_t(image.textureWidth) * image.textureHeight);
    int inside = 0;
    for (int y = 0; y < image.textureHeight; ++y)
    {
        for (int x = 0; x < image.textureWidth; ++x)
        {
            const MapleGrove::uint8 coverage = pixels[size_t(y) * image.textureWidth + x];
            // Every texel outside the text box must be 0. Inside it, texels of full coverage 255
            // are counted, and more than 50 shows that glyphs were actually drawn.
            if (x >= image.textWidth || y >= image.textHeight)
            {
                ASSERT_EQ(coverage, 0) << x << ", " << y;
            }
            inside += coverage == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 50);
}

TEST(TextTest, EmptyTextHasNoImageUntilItGetsAString)
{
    // An empty string keeps no text record and measures 0 x 0; setting "" again later drops the
    // record once more.
    Text text("");
    EXPECT_EQ(text.GetTextData(), nullptr);
    EXPECT_EQ(text.GetPixelWidth(), 0);
    EXPECT_EQ(text.GetPixelHeight(), 0);
    text.SetText("GO");
    EXPECT_NE(text.GetTextData(), nullptr);
    EXPECT_GT(text.GetPixelWidth(), 0);
    text.SetText("");
    EXPECT_EQ(text.GetTextData(), nullptr);
}

TEST(TextTest, RendersAgainOnlyWhenStringSizeOrFontChanges)
{
    // Starts at 30 points with the default font; the steps below apply one after another, each on
    // top of the previous state.
    Text text("00:42.17", 30.0f);
    TestSupport::TemporaryDirectory folder;
    // The copy has the built-in font's bytes under another path, so only the file name changes.
    TestSupport::WriteFile(folder.File("copy.ttf"), BuiltInFontBytes());

    const struct
    {
        char const* name;
        std::string text;
        float size;
        std::string font;
        bool rendersAgain;
    } steps[] = {
        {"same string, size and font", "00:42.17", 30.0f, "", false},
        {"size within 1e-5", "00:42.17", 30.00001f, "", false},
        {"size 0 keeps the size", "00:42.17", 0.0f, "", false},
        {"size 0.001 larger", "00:42.17", 30.001f, "", true},
        {"new string", "00:42.18", 30.001f, "", true},
        {"another font file", "00:42.18", 30.001f, folder.File("copy.ttf"), true},
        {"empty font name keeps that font", "00:42.18", 30.001f, "", false},
    };
    for (auto const& step : steps)
    {
        // mgiTextImagesRendered counts rendered images, so the change across a single SetText
        // shows whether that call rendered again.
        const auto before = mgiTextImagesRendered;
        text.SetText(step.text, step.size, step.font);
        EXPECT_EQ(mgiTextImagesRendered - before, step.rendersAgain ? 1u : 0u) << step.name;
    }
    // After the last step, which passed an empty font name, the text still uses the copied file
    // and the last nonzero size.
    EXPECT_EQ(text.GetFontFile(), folder.File("copy.ttf"));
    EXPECT_FLOAT_EQ(text.GetPointSize(), 30.001f);
}

TEST(TextTest, SharedFontTakesEachTextsSizeBeforeRendering)
{
    // Both texts share the default font at different sizes. small's SetText runs after large was
    // made at 40, so an unchanged height shows that small's own 20 points were applied before it
    // rendered.
    Text small("Hg", 20.0f);
    Text large("Hg", 40.0f);
    const PixelSpace smallHeight = small.GetPixelHeight();
    EXPECT_GT(large.GetPixelHeight(), smallHeight + 15);
    small.SetText("Hgx");
    EXPECT_EQ(small.GetPixelHeight(), smallHeight);
    EXPECT_GT(large.GetPixelWidth(), small.GetPixelWidth());
}

TEST(TextTest, MalformedUtf8MeasuresAsReplacementCharacters)
{
    // A stray continuation byte and a lead byte cut off at the end each measure as wide as the
    // three-byte replacement character in the second string.
    Text broken("a\xA9"
                "b\xC3");
    Text replaced("a\xEF\xBF\xBD"
                  "b\xEF\xBF\xBD");
    EXPECT_EQ(broken.GetPixelWidth(), replaced.GetPixelWidth());
}

TEST(TextTest, KerningNarrowsPairs)
{
    mgImplementation::Font* font = mgImplementation::FontManager::GetInstance().GetFont("");
    font->SetPointSize(40.0f);
    // The second argument is the following character, with 0 for none, so the kerned pair V-A must
    // be narrower than V alone.
    EXPECT_LT(font->GetCharacterWidth('V', 'A'), font->GetCharacterWidth('V', 0));
}

// The monospaced built-in font, which nothing in the framework uses, loads from its bytes for a program that wants
// it: every printable ASCII character advances as far as every other and draws something but the space, and the
// default font, set beside it, does not advance so.
TEST(TextTest, TheMonospacedBuiltInFontLoadsAndEveryPrintableCharacterAdvancesAlike)
{
    using mgImplementation::Font;
    // Created directly from the embedded bytes and released with DestroyFont, apart from the
    // FontManager's shared fonts.
    Font* mono = Font::CreateFontFromData(mgImplementation::theBitstreamVeraFontSourceData,
                                          mgImplementation::theBitstreamVeraFontSourceSize);
    ASSERT_NE(mono, nullptr);
    mono->SetPointSize(30.0f);
    const float advance = mono->GetCharacterWidth('M', 0);
    EXPECT_GT(advance, 10.0f);
    // Covers 0x20 through 0x7E. The advances are compared for exact equality, both alone and
    // before 'A', so kerning must change nothing.
    for (int c = 0x20; c < 0x7F; ++c)
    {
        EXPECT_EQ(advance, mono->GetCharacterWidth(c, 0)) << static_cast<char>(c);
        EXPECT_EQ(advance, mono->GetCharacterWidth(c, 'A')) << "A" << static_cast<char>(c) << " kerned";
        mgImplementation::TextData image;
        const std::vector<MapleGrove::uint8> pixels =
            mono->CreateTextImage(std::string(1, static_cast<char>(c)), &image);
        const bool drawn = std::any_of(pixels.begin(), pixels.end(), [](MapleGrove::uint8 value) { return value > 0; });
        // Each character is drawn on its own, and only the space may leave all coverage at 0.
        EXPECT_EQ(c != ' ', drawn) << static_cast<char>(c);
    }
    Font::DestroyFont(mono);

    Font* proportional = mgImplementation::FontManager::GetInstance().GetFont("");
    proportional->SetPointSize(30.0f);
    EXPECT_LT(proportional->GetCharacterWidth('i', 0), proportional->GetCharacterWidth('M', 0));
}

TEST(TextTest, ColorsSetBothEdgesOrEachEdge)
{
    Text text("HUD");
    // One colour sets the bottom edge as well; two colours set the top and bottom edges
    // separately.
    text.SetColor(Color(ColorPalette(4)));
    EXPECT_EQ(text.GetBottomColor().GetColorABGR(), Color(ColorPalette(4)).GetColorABGR());
    text.SetColor(Color(ColorPalette(5)), Color(ColorPalette(6)));
    EXPECT_EQ(text.GetColor().GetColorABGR(), Color(ColorPalette(5)).GetColorABGR());
    EXPECT_EQ(text.GetBottomColor().GetColorABGR(), Color(ColorPalette(6)).GetColorABGR());
}

TEST(TextTest, FontThatCannotBeLoadedIsReportedOnEveryAttempt)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::WriteFile(folder.File("junk.ttf"), "this is not a font at all");
    const struct
    {
        char const* name;
        std::string file;
    } cases[] = {{"missing file", folder.File("missing.ttf")},
                 {"not a font", folder.File("junk.ttf")},
                 {"shorter than a table directory", folder.File("short.ttf")}};
    // The short file is written after the table is built, since the table holds only paths, and
    // before the loop opens it.
    TestSupport::WriteFile(folder.File("short.ttf"), "\x00\x01");
    for (auto const& test : cases)
    {
        TestSupport::ErrorRecorder errors;
        Text text("Finish", 25.0f, test.file);
        text.SetText("Finish!");
        // Both the constructor and SetText try the font again, giving two messages; only the first
        // one's wording is checked.
        ASSERT_EQ(errors.messages.size(), 2u) << test.name;
        EXPECT_EQ(errors.messages[0], "mgExternalError: Was unable to load font from file: \"" + test.file + "\"");
        EXPECT_EQ(text.GetTextData(), nullptr) << test.name;
        EXPECT_EQ(text.GetPixelWidth(), 0) << test.name;
    }
}
} // namespace
