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

// A 1920 x 1080 box at (0, 0) in translucent black; the caller owns it.
MapleGrove::Graphics::BoxShape* AllocateInterfaceOverlayBox();
} // namespace ZingoDash::Interface
