#pragma once
// What every menu shares: its three sounds, the styles of label and control texts, and the dark box laid over
// the screen behind a panel.

#include <string>

namespace MapleGroveExpress::Graphics
{
class ShadowedText;
} // namespace MapleGroveExpress::Graphics

namespace MapleGrove::Graphics
{
class BoxShape;
class Text;
} // namespace MapleGrove::Graphics

namespace ZingoDash::Interface
{
// "interface_select", "interface_select_back" and "interface_focus" of the event table "audio_events".
void PlaySelectEvent();
void PlaySelectBackEvent();
void PlayFocusChangeEvent();

// 46 points in the built-in font, in the label colours of the palette.
void CreateLabelText(std::string const& text, MapleGroveExpress::Graphics::ShadowedText& out);
// 42 points in the built-in font, in the same colours.
void CreateControlText(std::string const& text, MapleGroveExpress::Graphics::ShadowedText& out);

// Gives the text the string, or, when it would be wider than maxWidth pixels, its longest beginning that fits
// with an ellipsis after it (cut between characters of the UTF-8 string, never inside one). Names come from
// other players and may be long enough to run out of their place.
void SetTextWithin(MapleGrove::Graphics::Text& text, std::string const& string, float maxWidth);

// A 1920 x 1080 box at (0, 0) in translucent black; the caller owns it.
MapleGrove::Graphics::BoxShape* AllocateInterfaceOverlayBox();
} // namespace ZingoDash::Interface
