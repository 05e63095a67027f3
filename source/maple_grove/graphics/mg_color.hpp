#pragma once
// The framework's one colour value: four float components in 0..1 and the same colour packed as 0xAARRGGBB.
// Every constructor and setter writes both forms, so either can be read without conversion.

#include "maple_grove/core/mg_defines.hpp"

#include <map>
#include <string>

namespace MapleGrove::Core
{
class DynamicStructure;
} // namespace MapleGrove::Core

namespace MapleGrove::Graphics
{
// The fixed colours; data files name them through the colour-name table (Black, Red, Grey, ...).
enum ColorPalette : int32
{
    kDefaultColor = 0,
    kTransparent = 1,
    kWhite = 2,
    kBlack = 3,
    kRed = 4,
    kYellow = 5,
    kGreen = 6,
    kCyan = 7,
    kBlue = 8,
    kMagenta = 9,
    kLightGray = 10,
    kGray = 11,
    kDarkGray = 12,
    kBrown = 13,
    kPurple = 14,
    kPebbleBlue = 15,
    kPebbleOrange = 16,
};

class Color
{
public:
    // Opaque white.
    Color();
    // A palette row; a value outside the palette gives opaque white.
    Color(ColorPalette const& palette);
    // The packed value is kept as given; the floats are its bytes / 255.
    Color(uint32 const& argb);
    // Components in this order, each clamped to 0..1.
    Color(float alpha, float red, float green, float blue);

    void SetColor(uint32 const& argb);
    void SetColor(float alpha, float red, float green, float blue);
    // Reads "0x..." hexadecimal text or a palette name from a text value; anything else leaves the colour as it
    // was. An unknown name is reported only when reportFailure is true. True when a colour was set.
    bool SetColor(MapleGrove::Core::DynamicStructure const& value, bool reportFailure);
    // The text half of the above: "0x" followed by hexadecimal digits, or a palette name.
    bool SetColorFromText(std::string const& text, bool reportFailure);
    // Linear blend of the float components; t below 0 or above 1 copies from or to exactly.
    void SetColor(float t, Color const& from, Color const& to);

    uint32 GetColorARGB() const { return mColorARGB; }
    // The byte order of vertex colours: red in the low byte.
    uint32 GetColorABGR() const;

    float GetAlpha() const { return mAlpha; }
    float GetRed() const { return mRed; }
    float GetGreen() const { return mGreen; }
    float GetBlue() const { return mBlue; }

    uint8 GetAlphaByte() const { return static_cast<uint8>(mColorARGB >> 24); }
    uint8 GetRedByte() const { return static_cast<uint8>(mColorARGB >> 16); }
    uint8 GetGreenByte() const { return static_cast<uint8>(mColorARGB >> 8); }
    uint8 GetBlueByte() const { return static_cast<uint8>(mColorARGB); }

private:
    void SetFromPalette(ColorPalette const& palette);

    float mAlpha;
    float mRed;
    float mGreen;
    float mBlue;
    uint32 mColorARGB;
};
} // namespace MapleGrove::Graphics

namespace mgImplementation
{
// Colour names of data files, case-sensitive, mapped to palette rows.
extern const std::map<std::string, MapleGrove::Graphics::ColorPalette> mgiNamesToColors;
} // namespace mgImplementation
