#include "user_interface/interface_functions.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "user_interface/interface_palette.hpp"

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

MapleGrove::Graphics::BoxShape* AllocateInterfaceOverlayBox()
{
    return new MapleGrove::Graphics::BoxShape(1920.0f, 1080.0f, MapleGrove::Graphics::Color(0xAA000000u),
                                              MapleGrove::Math::Vector2(0.0f, 0.0f));
}
} // namespace ZingoDash::Interface
