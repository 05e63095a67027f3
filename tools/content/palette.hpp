#pragma once
// The one palette of the game's look, packed 0xAARRGGBB. Obstacles are coloured by what they do: explosives red
// and yellow, oil black, spikes grey; the player's car is the only strong blue on a track.

#include "maple_grove/core/mg_defines.hpp"

namespace Content::Palette
{
using MapleGrove::uint32;

constexpr uint32 kCarBlue = 0xFF2372D9;
constexpr uint32 kCarBlueDark = 0xFF17509C;
constexpr uint32 kStripe = 0xFFF4F1E8;
constexpr uint32 kGlass = 0xFF1E2A38;
constexpr uint32 kHeadlight = 0xFFFFF2B0;
constexpr uint32 kTailLight = 0xFFD11F1F;
constexpr uint32 kRubber = 0xFF1B1C1F;
constexpr uint32 kRim = 0xFFB9C2CC;
constexpr uint32 kChrome = 0xFFD8DEE4;

constexpr uint32 kBlack = 0xFF15161A;
constexpr uint32 kCharcoal = 0xFF2C2F35;
constexpr uint32 kSteel = 0xFF5B626C;
constexpr uint32 kGrey = 0xFF8E959E;
constexpr uint32 kLightGrey = 0xFFC9CED4;
constexpr uint32 kWhite = 0xFFF5F5F0;

constexpr uint32 kExplosiveRed = 0xFFD7262B;
constexpr uint32 kDarkRed = 0xFF8E1518;
constexpr uint32 kHazardYellow = 0xFFF6C21C;
constexpr uint32 kOrange = 0xFFF27A1A;
constexpr uint32 kOil = 0xFF0C0C10;
constexpr uint32 kOilSheen = 0xFF23213A;
constexpr uint32 kWood = 0xFFB07B40;
constexpr uint32 kDarkWood = 0xFF7B5128;
constexpr uint32 kHay = 0xFFE4C463;
constexpr uint32 kDarkHay = 0xFFC09A3C;
constexpr uint32 kMilitaryGreen = 0xFF4E5B31;
constexpr uint32 kWater = 0xFF4FB0D8;
constexpr uint32 kSignalGreen = 0xFF3CC45A;
} // namespace Content::Palette
