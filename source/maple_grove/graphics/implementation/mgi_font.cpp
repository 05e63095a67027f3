/*
 * Loads TrueType fonts with stb_truetype, measures text, and rasterises it into a
 * one-byte-per-pixel coverage image for a text texture. Fonts live in theFontCache, a map held by
 * a function-local static whose destructor frees them at exit. FontManager fills the cache with
 * the built-in font and with fonts loaded by file name on first request. SetPointSize fixes the
 * scale and baseline that the measuring and drawing methods then use, so a size must be set before
 * measuring or drawing at it.
 */
#include "maple_grove/graphics/implementation/mgi_font.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_utf8.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace mgImplementation
{
namespace
{
using MapleGrove::Core::Error::TriggerError;

// stb_truetype trusts the table directory it is given; a buffer shorter than one cannot even hold it.
constexpr size_t kSmallestFontFile = 12;
constexpr float kLargestPixelSpace = 65535.0f;

// Deletes the cached fonts at exit, so the process ends without loose allocations.
struct FontCacheOwner
{
    ~FontCacheOwner()
    {
        for (auto& entry : fonts)
        {
            Font::DestroyFont(entry.second);
        }
    }
    std::map<std::string, Font*> fonts;
};

FontCacheOwner& TheFontCacheOwner()
{
    static FontCacheOwner owner;
    return owner;
}

// A text size in whole pixels, limited to what PixelSpace holds (reported).
PixelSpace ToPixelSpace(float pixels, char const* message)
{
    // For example, 70000 is reported and gives 65535, -3 gives 0, and 12.7 would truncate to 12;
    // callers round up first.
    if (pixels > kLargestPixelSpace)
    {
        TriggerError(__FILE__, __LINE__, "%s", message);
        return 65535;
    }
    return static_cast<PixelSpace>(std::max(0.0f, pixels));
}
} // namespace

// Bound once to the owner's map, so every use of the cache goes to the map that is freed at exit.
std::map<std::string, Font*>& theFontCache = TheFontCacheOwner().fonts;

PixelSpace TextTextureSide(PixelSpace size)
{
    PixelSpace side = 1;
    // For example, size 100 doubles through 1, 2, 4 and so on up to 128, while size 40000 stops at
    // 32768, so side is never doubled beyond that limit.
    while (side < size && side < kLargestTextTextureSide)
    {
        side = static_cast<PixelSpace>(side * 2);
    }
    return side;
}

Font* Font::CreateFontFromData(uint8 const* data, size_t const& size)
{
    // An empty file read by CreateFontFromFile arrives here with size 0 and is refused.
    if (data == nullptr || size < kSmallestFontFile)
    {
        return nullptr;
    }
    Font* font = new Font();
    // The font keeps its own copy because mFontInformation points into mFontData for as long as
    // the font lives.
    font->mFontData.assign(data, data + size);
    const int offset = stbtt_GetFontOffsetForIndex(font->mFontData.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font->mFontInformation, font->mFontData.data(), offset) == 0)
    {
        delete font;
        return nullptr;
    }
    font->SetPointSize(25.0f);
    return font;
}

Font* Font::CreateFontFromFile(std::string const& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
    {
        return nullptr;
    }
    // Reads the whole file as bytes; the vector is freed on return, after CreateFontFromData has
    // copied it.
    const std::vector<uint8> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return CreateFontFromData(bytes.data(), bytes.size());
}

void Font::DestroyFont(Font* font)
{
    delete font;
}

void Font::SetPointSize(float pointSize)
{
    mPointSize = pointSize;
    // The point size is taken as the em size in pixels.
    mScale = stbtt_ScaleForMappingEmToPixels(&mFontInformation, pointSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&mFontInformation, &ascent, &descent, &lineGap);
    // The baseline is measured in pixels from the top and truncated after adding 1. For example,
    // with 2048 units per em at 25 points the scale is about 0.0122, so an ascent of 1800 gives
    // 21.97 + 1, which becomes 22.
    mBaseline = static_cast<MapleGrove::int32>(static_cast<float>(ascent) * mScale + 1.0f);
}

float Font::GetCharacterWidth(int codePoint, int previousCodePoint) const
{
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&mFontInformation, codePoint, &advance, &leftBearing);
    // A previous code point of 0 marks the first character, which gets no kerning.
    if (previousCodePoint != 0)
    {
        advance += stbtt_GetCodepointKernAdvance(&mFontInformation, previousCodePoint, codePoint);
    }
    return static_cast<float>(advance) * mScale;
}

PixelSpace Font::GetTextWidth(std::string const& text) const
{
    float width = 0.0f;
    int previous = 0;
    int codePoint = 0;
    for (size_t index = 0; DecodeNextCodePoint(text, index, codePoint);)
    {
        width += GetCharacterWidth(codePoint, previous);
        previous = codePoint;
    }
    // For example, advances of 10.4 and 11.3 sum to 21.7 and round up to 22; an empty text gives
    // 0.
    return ToPixelSpace(std::ceil(width),
                        "mgInternalError: Text width is out of range of PixelSpace value, cast below.");
}

PixelSpace Font::GetTextHeight() const
{
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&mFontInformation, &ascent, &descent, &lineGap);
    // stb_truetype gives the descent as a negative number, so ascent - descent is the full glyph
    // height. For example, 1800, -500 and a gap of 0 at scale 0.0122 give 28.1, rounded up to 29,
    // plus 1 makes 30.
    return ToPixelSpace(std::ceil(static_cast<float>(ascent - descent + lineGap) * mScale) + 1.0f,
                        "mgInternalError: Text height is out of range of PixelSpace value, cast below.");
}

std::vector<uint8> Font::CreateTextImage(std::string const& text, TextData* record) const
{
    const PixelSpace textWidth = GetTextWidth(text);
    const PixelSpace textHeight = GetTextHeight();
    record->textureWidth = TextTextureSide(textWidth);
    record->textureHeight = TextTextureSide(textHeight);
    // Beyond the largest texture the text is cut off rather than drawn squeezed.
    record->textWidth = std::min(textWidth, record->textureWidth);
    record->textHeight = std::min(textHeight, record->textureHeight);

    const size_t stride = record->textureWidth;
    std::vector<uint8> image(stride * record->textureHeight, 0);
    std::vector<uint8> glyphImage;

    float pen = 0.0f;
    float fraction = 0.0f;
    int previous = 0;
    int codePoint = 0;
    for (size_t index = 0; DecodeNextCodePoint(text, index, codePoint);)
    {
        const int glyph = stbtt_FindGlyphIndex(&mFontInformation, codePoint);
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&mFontInformation, glyph, mScale, mScale, fraction, 0.0f, &left, &top, &right,
                                        &bottom);
        // The column comes from the whole-pixel pen plus the glyph's left offset, with fraction
        // supplying the sub-pixel rest, and it is held at 0 or more.
        const int column = std::max(0, static_cast<int>(pen) + left);
        // The top offset is negative above the baseline, so, for example, top -18 with baseline 22
        // places the glyph at row 4.
        const int row = std::max(0, top + mBaseline);
        const int width = std::min(right - left, static_cast<int>(record->textWidth) - column);
        const int height = std::min(bottom - top, static_cast<int>(record->textHeight) - row);
        if (width > 0 && height > 0)
        {
            // Each glyph is rasterised on its own and merged by the larger coverage, so a glyph that reaches
            // over its neighbour (kerned pairs, slanted letters) does not erase the neighbour's pixels.
            glyphImage.assign(static_cast<size_t>(width) * height, 0);
            stbtt_MakeGlyphBitmapSubpixel(&mFontInformation, glyphImage.data(), width, height, width, mScale, mScale,
                                          fraction, 0.0f, glyph);
            for (int y = 0; y < height; ++y)
            {
                uint8* target = &image[(static_cast<size_t>(row) + y) * stride + column];
                uint8 const* source = &glyphImage[static_cast<size_t>(y) * width];
                for (int x = 0; x < width; ++x)
                {
                    target[x] = std::max(target[x], source[x]);
                }
            }
        }
        pen += GetCharacterWidth(codePoint, previous);
        // The pen's fractional part becomes the next glyph's sub-pixel shift; for example, pen
        // 21.7 places the glyph at column 21 shifted by 0.7 pixel.
        fraction = pen - std::floor(pen);
        previous = codePoint;
    }
    return image;
}

FontManager::FontManager()
{
    theFontCache[""] = Font::CreateFontFromData(theCandalFontSourceData, theCandalFontSourceSize);
}

FontManager& FontManager::GetInstance()
{
    static FontManager manager;
    return manager;
}

Font* FontManager::GetFont(std::string const& file)
{
    const auto found = theFontCache.find(file);
    if (found != theFontCache.end())
    {
        return found->second;
    }
    Font* font = Font::CreateFontFromFile(file);
    // A font that fails to load is not cached, so each later call for that file tries the file
    // again.
    if (font != nullptr)
    {
        theFontCache[file] = font;
    }
    return font;
}
} // namespace mgImplementation
