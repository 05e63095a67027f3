#pragma once
// Web addresses the game talks to (the leaderboard site, the developer's status page) are not built in: each
// comes from an environment variable or, when that is unset or empty, from a value of the runtime
// configuration file. A game without either is offline for that service.

#include <string>

namespace ZingoDash
{
// The address as set, or "" when neither source names one. Only "http://" and "https://" addresses are taken;
// any other value is logged and counts as none, so a setting can never make a request read local files.
std::string WebAddressSetting(char const* environmentVariable, char const* configurationName);
// The same for an address that pages are appended to: it ends in "/", added when the setting lacks it.
std::string WebFolderSetting(char const* environmentVariable, char const* configurationName);
} // namespace ZingoDash
