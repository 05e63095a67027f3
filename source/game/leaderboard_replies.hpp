#pragma once
// Reading what the leaderboard service sends back. Replies are outside input: anything that is not exactly the
// expected shape is a bad reply, which the track manager logs and drops; nothing here reports an error, throws
// or allocates by a size the reply names.

#include "game/track_manager.hpp"
#include "maple_grove/network/unstable/mg_http_response.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace TrackManager::Leaderboard
{
// A ghost file, inflated, is never longer than this; it is exactly a 4-byte key-frame count followed by that
// many frames of 18 bytes.
constexpr size_t kMaximumGhostBytes = 512000;

enum class ReplyOutcome
{
    kBad,      // not a status 200 object of the expected shape (see json_reply.hpp for the bounds)
    kRefused,  // the service said "error": true
    kAccepted, // the service answered
};

struct ReplyReading
{
    ReplyOutcome outcome = ReplyOutcome::kBad;
    // The service's "message" when refused; what was wrong when bad.
    std::string message;
};

struct TimesReading : ReplyReading
{
    // At most kLeaderboardRows rows, positions from 1, in the service's order.
    std::vector<TrackTime> rows;
    // Rows the service listed, the ones beyond kLeaderboardRows included.
    size_t listedRows = 0;
};

struct RankReading : ReplyReading
{
    // 0 when the player has no place; otherwise at most the largest 32-bit signed value, as the cache keeps it.
    MapleGrove::uint32 rank = 0;
    MapleGrove::uint32 time = 0;
    std::string name;
};

enum class GhostOutcome
{
    kFailedStatus,  // status other than 200 (0 when unreachable)
    kNoHeader,      // no "Content-Description: File Transfer" line
    kNotInflatable, // not one zlib stream that inflates to at most kMaximumGhostBytes
    kBadShape,      // inflated, but not a whole ghost file (4 + 18 x count bytes, finite positions)
    kGhostFile,
};

struct GhostReading
{
    GhostOutcome outcome = GhostOutcome::kFailedStatus;
    // The inflated ghost file when the outcome is kGhostFile.
    std::vector<char> file;
    // Why an inflated file is no ghost, when the outcome is kBadShape.
    std::string reason;
};

ReplyReading ReadScorePostReply(MapleGrove::Network::Unstable::HTTP::Response const& response);
TimesReading ReadTimesReply(MapleGrove::Network::Unstable::HTTP::Response const& response);
RankReading ReadRankReply(MapleGrove::Network::Unstable::HTTP::Response const& response);
GhostReading ReadGhostReply(MapleGrove::Network::Unstable::HTTP::Response const& response);

// The body bytes of a response, without the zero byte the transfer appends.
std::vector<char> ResponseBodyBytes(MapleGrove::Network::Unstable::HTTP::Response const& response);

// 1 to 31 of A-Z, a-z, 0-9, "_" and "-": safe as a file name and as a query value.
bool IsValidGhostName(std::string const& name);

// The longest start of the text of at most maximumBytes bytes that ends between two UTF-8 characters: a character
// that would not fit whole is left out with the rest. Bytes that begin no character count one by one.
std::string CutBetweenCharacters(std::string const& text, size_t maximumBytes);
} // namespace TrackManager::Leaderboard
