#pragma once
// TrueType fonts for text graphics, read with stb_truetype, and the process-wide cache that shares them by file
// name. The empty name is the font built into the program.
//
// A font keeps one current point size: every text sets the size it wants right before it measures or renders,
// so texts of one font at different sizes can follow each other.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

#include <stb_truetype.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace mgImplementation
{
using MapleGrove::uint32;
using MapleGrove::uint8;
using MapleGrove::Graphics::PixelSpace;

// The bytes of the built-in fonts, embedded at build time: the default font, and a monospaced one that nothing here
// uses, for a program to load with Font::CreateFontFromData.
extern const unsigned char theCandalFontSourceData[];
extern const size_t theCandalFontSourceSize;
extern const unsigned char theBitstreamVeraFontSourceData[];
extern const size_t theBitstreamVeraFontSourceSize;

// The largest side of a text's texture; a text beyond it is cut off at that size.
constexpr PixelSpace kLargestTextTextureSide = 32768;

// The image of one text: its GL texture (0 while there is none) and its sizes.
struct TextData
{
    uint32 textureName = 0;
    PixelSpace textureWidth = 0;
    PixelSpace textureHeight = 0;
    PixelSpace textWidth = 0;
    PixelSpace textHeight = 0;
};

// The smallest power of two at least as large as the size (1 for 0), at most kLargestTextTextureSide.
PixelSpace TextTextureSide(PixelSpace size);

class Font
{
public:
    // A copy of the bytes with the first font in them at 25 points; null when they hold no font.
    static Font* CreateFontFromData(uint8 const* data, size_t const& size);
    // Null when the file cannot be read or holds no font.
    static Font* CreateFontFromFile(std::string const& file);
    static void DestroyFont(Font* font);

    void SetPointSize(float pointSize);
    float GetPointSize() const { return mPointSize; }

    // The advance of the code point in pixels at the current size, kerned against the previous one (0: none).
    float GetCharacterWidth(int codePoint, int previousCodePoint) const;
    // Whole pixels, rounded up; a text wider than PixelSpace holds is reported and limited.
    PixelSpace GetTextWidth(std::string const& text) const;
    PixelSpace GetTextHeight() const;

    // Fills the record's sizes and returns the coverage image: texture width x texture height bytes, top row
    // first, the text in the top-left text width x text height pixels and 0 elsewhere.
    std::vector<uint8> CreateTextImage(std::string const& text, TextData* record) const;

private:
    Font() = default;
    ~Font() = default;

    stbtt_fontinfo mFontInformation{};
    std::vector<uint8> mFontData;
    float mPointSize = 25.0f;
    float mScale = 0.0f;
    MapleGrove::int32 mBaseline = 0;
};

// Stateless front of the font cache.
class FontManager
{
public:
    // The one manager; the first call enters the built-in font under the empty name.
    static FontManager& GetInstance();
    // The cached font of that file, or the file loaded and cached; null (not cached) when it cannot be loaded.
    Font* GetFont(std::string const& file);

private:
    FontManager();
};

// Fonts stay loaded until the process ends.
extern std::map<std::string, Font*>& theFontCache;
} // namespace mgImplementation
