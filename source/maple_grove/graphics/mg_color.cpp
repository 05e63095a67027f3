/*
 * Holds a colour both as four floats in [0, 1] and as a packed ARGB word, and every setter keeps
 * the two in step. Colours come from palette entries, packed words, float components, a blend of
 * two colours, or text that is either a 0x hexadecimal word or a palette name. GetColorABGR
 * repacks the floats in the byte order that vertices use.
 */
#include "maple_grove/graphics/mg_color.hpp"

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <sstream>

namespace mgImplementation
{
// Lookups are exact and case-sensitive, and both spellings of each grey name map to the same
// palette entry.
const std::map<std::string, MapleGrove::Graphics::ColorPalette> mgiNamesToColors = {
    {"White", MapleGrove::Graphics::kWhite},
    {"Black", MapleGrove::Graphics::kBlack},
    {"Red", MapleGrove::Graphics::kRed},
    {"Yellow", MapleGrove::Graphics::kYellow},
    {"Green", MapleGrove::Graphics::kGreen},
    {"Cyan", MapleGrove::Graphics::kCyan},
    {"Blue", MapleGrove::Graphics::kBlue},
    {"Magenta", MapleGrove::Graphics::kMagenta},
    {"LightGray", MapleGrove::Graphics::kLightGray},
    {"LightGrey", MapleGrove::Graphics::kLightGray},
    {"Gray", MapleGrove::Graphics::kGray},
    {"Grey", MapleGrove::Graphics::kGray},
    {"DarkGray", MapleGrove::Graphics::kDarkGray},
    {"DarkGrey", MapleGrove::Graphics::kDarkGray},
    {"Brown", MapleGrove::Graphics::kBrown},
    {"Purple", MapleGrove::Graphics::kPurple},
    {"PebbleBlue", MapleGrove::Graphics::kPebbleBlue},
    {"PebbleOrange", MapleGrove::Graphics::kPebbleOrange},
};
} // namespace mgImplementation

namespace
{
// Packed values of the palette, indexed by ColorPalette.
constexpr MapleGrove::uint32 kPaletteARGB[] = {
    0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFFFFFF00, 0xFF00FF00, 0xFF00FFFF, 0xFF0000FF,
    0xFFFF00FF, 0xFFC0C0C0, 0xFF808080, 0xFF404040, 0xFF996633, 0xFFBB00FF, 0xFF2E9FFF, 0xFFFF9F2E,
};
// Used to range-check palette values before they index the table.
constexpr int kPaletteSize = sizeof(kPaletteARGB) / sizeof(kPaletteARGB[0]);

float Clamp(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// Truncation, not rounding: 0.5 gives 127, as every packed colour of the framework was made.
MapleGrove::uint32 ToByte(float component)
{
    // The mask changes nothing for inputs already clamped to [0, 1]: 1.0 gives exactly 255.
    return static_cast<MapleGrove::uint32>(component * 255.0f) & 0xFFu;
}

float ToFloat(MapleGrove::uint32 byte)
{
    return static_cast<float>(byte & 0xFFu) / 255.0f;
}
} // namespace

namespace MapleGrove::Graphics
{
// Every other constructor delegates here first, so every field is set before its setter runs.
Color::Color() : mAlpha(1.0f), mRed(1.0f), mGreen(1.0f), mBlue(1.0f), mColorARGB(0xFFFFFFFF) {}

Color::Color(ColorPalette const& palette) : Color()
{
    SetFromPalette(palette);
}

Color::Color(uint32 const& argb) : Color()
{
    SetColor(argb);
}

Color::Color(float alpha, float red, float green, float blue) : Color()
{
    SetColor(alpha, red, green, blue);
}

void Color::SetColor(uint32 const& argb)
{
    // The word is stored as given, so it comes back exactly even though the floats are derived
    // from it.
    mColorARGB = argb;
    mAlpha = ToFloat(argb >> 24);
    mRed = ToFloat(argb >> 16);
    mGreen = ToFloat(argb >> 8);
    mBlue = ToFloat(argb);
}

void Color::SetColor(float alpha, float red, float green, float blue)
{
    mAlpha = Clamp(alpha);
    mRed = Clamp(red);
    mGreen = Clamp(green);
    mBlue = Clamp(blue);
    // The packed word is rebuilt from the clamped floats, so out-of-range input such as red 1.5
    // packs as 255.
    mColorARGB = (ToByte(mAlpha) << 24) | (ToByte(mRed) << 16) | (ToByte(mGreen) << 8) | ToByte(mBlue);
}

void Color::SetColor(float t, Color const& from, Color const& to)
{
    // A t outside [0, 1] copies an endpoint's packed word exactly. Inside, the components blend
    // linearly and are repacked, so t = 0.5 from opaque black to opaque white gives 127 for each
    // colour channel.
    if (t < 0.0f)
    {
        SetColor(from.mColorARGB);
        return;
    }
    if (t > 1.0f)
    {
        SetColor(to.mColorARGB);
        return;
    }
    SetColor(from.mAlpha + (to.mAlpha - from.mAlpha) * t, from.mRed + (to.mRed - from.mRed) * t,
             from.mGreen + (to.mGreen - from.mGreen) * t, from.mBlue + (to.mBlue - from.mBlue) * t);
}

bool Color::SetColor(MapleGrove::Core::DynamicStructure const& value, bool reportFailure)
{
    // A value that is not a string fails without a report, even when reportFailure is set.
    if (!value.IsString())
    {
        return false;
    }
    return SetColorFromText(value.AsString(MapleGrove::Core::DynamicStructure::kImplicitConversions), reportFailure);
}

bool Color::SetColorFromText(std::string const& text, bool reportFailure)
{
    // Only a lower-case 0x prefix selects the hexadecimal path, and that path always returns true,
    // so malformed hex yields a colour rather than false.
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x')
    {
        // Stream extraction in hexadecimal takes the prefix itself and stops at the first non-digit; a failed
        // extraction stores 0, an overflowing one the largest value.
        std::istringstream stream(text);
        uint32 argb = 0;
        stream >> std::hex >> argb;
        SetColor(argb);
        return true;
    }

    const auto found = mgImplementation::mgiNamesToColors.find(text);
    if (found == mgImplementation::mgiNamesToColors.end())
    {
        MapleGrove::Core::Error::TriggerErrorIf(reportFailure, __FILE__, __LINE__,
                                                "mgDataError: Unable to find the color named, \"%s\".", text.c_str());
        return false;
    }
    SetFromPalette(found->second);
    return true;
}

uint32 Color::GetColorABGR() const
{
    // Repacked from the floats with red and blue swapped relative to mColorARGB, matching the byte
    // order that SetVertexColor reads.
    return (ToByte(mAlpha) << 24) | (ToByte(mBlue) << 16) | (ToByte(mGreen) << 8) | ToByte(mRed);
}

void Color::SetFromPalette(ColorPalette const& palette)
{
    const int index = static_cast<int>(palette);
    // An out-of-range palette value falls back to the kDefaultColor entry, so the lookup never
    // reads past the table.
    SetColor(index >= 0 && index < kPaletteSize ? kPaletteARGB[index] : kPaletteARGB[kDefaultColor]);
}
} // namespace MapleGrove::Graphics
