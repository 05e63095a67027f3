/*
 * Shared menu helpers: interface sounds that are fired and not kept, two text styles that differ
 * only in point size, fitting a string into a width by trimming it between UTF-8 characters, and
 * allocating a screen-sized overlay box.
 */
#include "user_interface/interface_functions.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "user_interface/interface_palette.hpp"

#include <vector>

namespace ZingoDash::Interface
{
namespace
{
void PlayInterfaceEvent(char const* eventName)
{
    // Interface sounds are never stopped or changed, so their controllers are not kept.
    MapleGrove::Audio::theAudioManager.PlayEvent("audio_events", eventName);
}

void StyleText(std::string const& text, float pointSize, MapleGroveExpress::Graphics::ShadowedText& out)
{
    out.SetText(text, pointSize, "");
    out.SetColor(InterfacePalette::kLabelTextColor);
    out.SetShadowColor(InterfacePalette::kLabelShadowColor);
}
} // namespace

void PlaySelectEvent()
{
    PlayInterfaceEvent("interface_select");
}

void PlaySelectBackEvent()
{
    PlayInterfaceEvent("interface_select_back");
}

void PlayFocusChangeEvent()
{
    PlayInterfaceEvent("interface_focus");
}

void CreateLabelText(std::string const& text, MapleGroveExpress::Graphics::ShadowedText& out)
{
    StyleText(text, 46.0f, out);
}

void CreateControlText(std::string const& text, MapleGroveExpress::Graphics::ShadowedText& out)
{
    StyleText(text, 42.0f, out);
}

void SetTextWithin(MapleGrove::Graphics::Text& text, std::string const& string, float maxWidth)
{
    text.SetText(string);
    // Measured first so a string that already fits is set once, with no searching.
    if (static_cast<float>(text.GetPixelWidth()) <= maxWidth)
    {
        return;
    }
    // Where each character starts: any byte but a UTF-8 continuation byte.
    std::vector<size_t> starts;
    for (size_t at = 0; at < string.size(); ++at)
    {
        if ((static_cast<unsigned char>(string[at]) & 0xC0) != 0x80)
        {
            starts.push_back(at);
        }
    }
    static const std::string kEllipsis = "\xE2\x80\xA6";
    const auto cut = [&](size_t characters)
    {
        // cut(n) keeps the first n characters (all of them when n is at or past the count), drops
        // trailing spaces so the ellipsis follows a word, and appends the ellipsis.
        std::string shortened = string.substr(0, characters < starts.size() ? starts[characters] : string.size());
        while (!shortened.empty() && shortened.back() == ' ')
        {
            shortened.pop_back();
        }
        return shortened + kEllipsis;
    };
    // The most characters whose cut fits, by halving: the width grows with every character kept.
    size_t fits = 0;
    // The search takes cut(fits) as fitting and cut(tooMany) as too wide; tooMany starts at the
    // full character count, which is known to be too wide from the first check. For 10 characters
    // it tries 5, then 2 or 7, and so on: about four measurements instead of ten. fits starts at 0
    // without being measured, so when even the ellipsis alone is too wide, the result is still
    // just the ellipsis.
    size_t tooMany = starts.size();
    while (tooMany - fits > 1)
    {
        const size_t middle = (fits + tooMany) / 2;
        text.SetText(cut(middle));
        if (static_cast<float>(text.GetPixelWidth()) <= maxWidth)
        {
            fits = middle;
        }
        else
        {
            tooMany = middle;
        }
    }
    // Set again because the last width measured may have been a cut that did not fit.
    text.SetText(cut(fits));
}

MapleGrove::Graphics::BoxShape* AllocateInterfaceOverlayBox()
{
    // Allocated with new and returned raw; the caller must delete it.
    return new MapleGrove::Graphics::BoxShape(1920.0f, 1080.0f, MapleGrove::Graphics::Color(0xAA000000u),
                                              MapleGrove::Math::Vector2(0.0f, 0.0f));
}
} // namespace ZingoDash::Interface
