#pragma once
// The game's own version: shown on the title screen and leading every leaderboard track key.

#include <string>

namespace ZingoDash::Version
{
int Major();
int Minor();
int Patch();
// "major.minor.patch" in decimal.
std::string VersionString();
} // namespace ZingoDash::Version
