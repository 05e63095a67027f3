/*
 * Builds the leaderboard request addresses. BaseAddress reads the configured site, Address appends
 * a page and query to it, and each request function escapes its values with EscapeQueryValue
 * before joining them. An unset site makes every address empty, so a caller can tell offline from
 * online by the result alone.
 */
#include "game/leaderboard_address.hpp"

#include "zingo_dash_version.hpp"
#include "zingo_dash_web_address.hpp"

namespace TrackManager::Leaderboard
{
namespace
{
// The service keys results by this; it is not the track record's own layout version.
constexpr char kTrackVersion[] = "1";

bool IsUnreserved(unsigned char byte)
{
    // Only these bytes pass unchanged; every other byte, including each byte of a multi-byte UTF-8
    // name, is percent-encoded.
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// The query after the page, or "" while offline.
std::string Address(std::string const& pageAndQuery)
{
    const std::string base = BaseAddress();
    // An empty base stays empty rather than becoming a bare page and query.
    return base.empty() ? base : base + pageAndQuery;
}
} // namespace

std::string BaseAddress()
{
    const std::string site = ZingoDash::WebFolderSetting(kSiteEnvironmentVariable, kSiteConfigurationName);
    return site.empty() ? site : site + "api/1/leaderboard/";
}

std::string TrackKey(int trackNumber)
{
    return ZingoDash::Version::VersionString() + "_track_" + std::to_string(trackNumber);
}

std::string EscapeQueryValue(std::string const& value)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    // Sized for the case where nothing needs escaping; each escaped byte grows the result by three
    // characters.
    escaped.reserve(value.size());
    for (const char character : value)
    {
        const auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(byte))
        {
            escaped += character;
        }
        else
        {
            escaped += '%';
            // The high and low four bits each index the digit table: a space, byte 0x20, gives
            // "%20", and byte 0xE9 gives "%E9".
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        }
    }
    return escaped;
}

std::string ScorePostAddress(std::string const& trackKey, std::string const& machine, std::string const& player,
                             unsigned int timeMs)
{
    // The time is written as a plain unsigned decimal and the fixed version as it stands; neither
    // needs escaping.
    return Address("post_result.php?gamename=zingo_dash&track=" + EscapeQueryValue(trackKey) +
                   "&track_version=" + kTrackVersion + "&machine=" + EscapeQueryValue(machine) +
                   "&username=" + EscapeQueryValue(player) + "&time=" + std::to_string(timeMs));
}

std::string TimesAddress(std::string const& trackKey, std::string const& machine)
{
    return Address("get_results.php?gamename=zingo_dash&machine=" + EscapeQueryValue(machine) +
                   "&track=" + EscapeQueryValue(trackKey) + "&track_version=" + kTrackVersion);
}

std::string RankAddress(std::string const& trackKey, std::string const& machine)
{
    const std::string times = TimesAddress(trackKey, machine);
    // The rank flag is appended only online, so offline still yields an empty address.
    return times.empty() ? times : times + "&rank=true";
}

std::string GhostAddress(std::string const& ghostName, std::string const& machine)
{
    return Address("get_results.php?gamename=zingo_dash&machine=" + EscapeQueryValue(machine) +
                   "&ghost=" + EscapeQueryValue(ghostName) + "&track_version=" + kTrackVersion);
}
} // namespace TrackManager::Leaderboard
