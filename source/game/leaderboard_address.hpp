#pragma once
// The addresses of the four leaderboard requests. Each is the site address followed by "api/1/leaderboard/" and
// the request's own page and query, keys in a fixed order; every query value is URL-escaped, as player names
// may hold any byte.

#include <string>

namespace TrackManager::Leaderboard
{
// Where the site address is set: the environment variable wins over the runtime configuration's value.
constexpr char kSiteEnvironmentVariable[] = "ZINGO_DASH_LEADERBOARD_URL";
constexpr char kSiteConfigurationName[] = "leaderboard_url";

// The base address ending in "api/1/leaderboard/", or "" when no site is set (the game is offline).
std::string BaseAddress();

// The game version, "_track_" and the track number: "0.0.0_track_12".
std::string TrackKey(int trackNumber);

// Letters, digits and "-._~" stay; every other byte becomes "%" and two upper-case hexadecimal digits.
std::string EscapeQueryValue(std::string const& value);

// Each gives "" while offline.
std::string ScorePostAddress(std::string const& trackKey, std::string const& machine, std::string const& player,
                             unsigned int timeMs);
std::string TimesAddress(std::string const& trackKey, std::string const& machine);
std::string RankAddress(std::string const& trackKey, std::string const& machine);
std::string GhostAddress(std::string const& ghostName, std::string const& machine);
} // namespace TrackManager::Leaderboard
