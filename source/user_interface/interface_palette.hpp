#pragma once
// The named colours of the game's menus. Some share a value but stand for different uses, so each keeps its name.

#include "maple_grove/graphics/mg_color.hpp"

namespace InterfacePalette
{
using MapleGrove::Graphics::Color;

inline const Color kPanelTextColor{0xFF0D1526u};
inline const Color kButtonColor{0xFFFF9F2Eu};
inline const Color kButtonFocusColor{0xFF5BBBEEu};
inline const Color kLockedTileColor{0xFFFFE6C9u};
inline const Color kLabelTextColor{0xFFFFF8F0u};
inline const Color kLabelTextFocusColor{0xFFFFF8F0u};
inline const Color kLabelShadowColor{0xFF8B4E06u};
inline const Color kTextShadowColor{0xFF3F86ACu};
inline const Color kRowColor{0xFFB5D0FFu};
inline const Color kRowFocusColor{0xFF6C7C99u};
inline const Color kPaleGrayColor{0xFFC7CFDDu};
inline const Color kTileTextColor{0xFF0D1526u};
inline const Color kDarkTextColor{0xFF0D1526u};
inline const Color kGhostMarkerColor{0xFF6CA85Du};
inline const Color kGhostMarkerSelectedColor{0xFFDF926Cu};
inline const Color kRaceButtonColor{0xFFFF9F2Eu};
inline const Color kRaceButtonTextColor{0xFF0D1526u};
} // namespace InterfacePalette

namespace ZingoDash
{
// The scale of every skinned widget's sprites and texts.
constexpr float kInterfaceScale = 0.66f;
} // namespace ZingoDash
