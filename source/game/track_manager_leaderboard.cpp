// The leaderboard side of the track manager: the score post of a new best, the cached times and rank of each
// track, and the download of other players' ghosts. Requests are started and forgotten; their replies arrive
// through the network update and are read by leaderboard_replies.cpp, which turns anything unexpected into a
// bad reply that is logged here and dropped.
#include "game/leaderboard_address.hpp"
#include "game/leaderboard_replies.hpp"
#include "game/track_manager.hpp"

#include "core/utilities.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/network/unstable/mg_http_request.hpp"
#include "zingo_dash.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace TrackManager
{
namespace
{
using MapleGrove::Core::Debug::Log;
using MapleGrove::Network::Unstable::HTTP::Request;
using MapleGrove::Network::Unstable::HTTP::Response;
namespace Leaderboard = TrackManager::Leaderboard;

constexpr MapleGrove::int64 kFreshCacheMicroseconds = 300000000;

// A game does not wait on the leaderboard; a silent server is given up on well before a player would wonder.
MapleGrove::uint32 theConnectLimitMilliseconds = 10000;
MapleGrove::uint32 theTransferLimitMilliseconds = 30000;

// A times or rank request already on its way answers everyone who asks for the same track meanwhile: a scene
// that selects its track twice in one opening sends each request once.
struct TimesWaiter
{
    std::function<void(std::vector<TrackTime> const&)> onRows;
    std::function<void()> onFailure;
};
std::map<size_t, std::vector<TimesWaiter>> theTimesInFlight;
std::map<size_t, std::vector<std::function<void(unsigned int)>>> theRanksInFlight;

// Taken out before any is called, so that a callback may ask again.
template <typename Waiter>
std::vector<Waiter> TakeWaiters(std::map<size_t, std::vector<Waiter>>& inFlight, size_t index)
{
    std::vector<Waiter> waiters;
    const auto found = inFlight.find(index);
    if (found != inFlight.end())
    {
        waiters = std::move(found->second);
        inFlight.erase(found);
    }
    return waiters;
}

// Starts the request, or, while offline, fails it at once the way an unreachable service does.
void Send(std::string const& address, std::vector<char> const& body, std::function<void(Response)> onReply)
{
    if (address.empty())
    {
        Log("Leaderboard offline: no site address (set %s or the runtime configuration's \"%s\").\n",
            Leaderboard::kSiteEnvironmentVariable, Leaderboard::kSiteConfigurationName);
        onReply(Response(0, {}, {}));
        return;
    }
    Request request(address, true);
    request.SetTimeouts(theConnectLimitMilliseconds, theTransferLimitMilliseconds);
    if (!body.empty())
    {
        request.AddFileContents(body.data(), body.size());
    }
    request.GetResponseAsync(std::move(onReply));
}

// The ghost file compressed in the zlib format, or nothing when there is no file to send.
std::vector<char> CompressedGhost(std::string const& path)
{
    if (path.empty())
    {
        return {};
    }
    // One byte past the most a download may hold tells a file that is too large, without reading it all.
    std::string ghost;
    std::string reason;
    const Core::Utilities::FileReading reading =
        Core::Utilities::ReadPlainFile(path, ghost, reason, Leaderboard::kMaximumGhostBytes + 1);
    // A ghost no player could download is not sent either.
    if (reading != Core::Utilities::FileReading::kRead || ghost.empty() ||
        ghost.size() > Leaderboard::kMaximumGhostBytes)
    {
        Log("Score post goes without a ghost: \"%s\" cannot be read or is empty or too large.\n", path.c_str());
        return {};
    }

    // Sized by the bound: a short or random file can come out longer than it went in.
    uLongf compressedSize = compressBound(static_cast<uLong>(ghost.size()));
    std::vector<char> compressed(compressedSize);
    if (compress(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize,
                 reinterpret_cast<Bytef const*>(ghost.data()), static_cast<uLong>(ghost.size())) != Z_OK)
    {
        Log("Score post goes without a ghost: \"%s\" could not be compressed.\n", path.c_str());
        return {};
    }
    compressed.resize(compressedSize);
    return compressed;
}

// The cache of the track at the index, or null once the table no longer holds it.
TrackBestTimes* CacheAt(size_t index)
{
    return index < theTrackInformation.size() ? &theTrackInformation[index].mBestTimes : nullptr;
}

size_t CheckedIndex(int trackNumber)
{
    return static_cast<size_t>(TrackNumberToIndex(trackNumber));
}

// A short, printable piece of a body the service should not have sent, for the log.
std::string Excerpt(Response const& response)
{
    std::string text = response.GetResponseBody().substr(0, 200);
    std::replace_if(
        text.begin(), text.end(),
        [](char character) { return character != '\n' && (character < ' ' || character > '~'); }, '?');
    return text;
}

void OnScorePostReply(std::string const& trackKey, unsigned int timeMs, Response const& response)
{
    const Leaderboard::ReplyReading reading = Leaderboard::ReadScorePostReply(response);
    switch (reading.outcome)
    {
    case Leaderboard::ReplyOutcome::kBad:
        Log("Score Post Error: Likely a problem with API.\n");
        Log("\tbad reply: %s\n", reading.message.c_str());
        break;
    case Leaderboard::ReplyOutcome::kRefused:
        Log("Score Post Error: \"%s\"\n", reading.message.c_str());
        break;
    case Leaderboard::ReplyOutcome::kAccepted:
        Log("Leaderboard score posted: %s with time %u on %s\n", GetUsername().c_str(), timeMs, trackKey.c_str());
        break;
    }
}

void OnTimesReply(size_t index, Response const& response)
{
    const std::vector<TimesWaiter> waiters = TakeWaiters(theTimesInFlight, index);
    const Leaderboard::TimesReading reading = Leaderboard::ReadTimesReply(response);
    TrackBestTimes* cache = CacheAt(index);
    if (reading.outcome != Leaderboard::ReplyOutcome::kAccepted || cache == nullptr)
    {
        if (reading.outcome == Leaderboard::ReplyOutcome::kBad)
        {
            Log("\tScore Request Error: Likely a problem with API.\n");
            Log("\tbad reply: %s\n", reading.message.c_str());
        }
        else if (reading.outcome == Leaderboard::ReplyOutcome::kRefused)
        {
            Log("\tScore Request Error: \"%s\"\n", reading.message.c_str());
        }
        for (TimesWaiter const& waiter : waiters)
        {
            if (waiter.onFailure)
            {
                waiter.onFailure();
            }
        }
        return;
    }
    cache->mLastUpdate = WallClockMicroseconds();
    Log("\tScore Request Got: %zu scores.\n", reading.listedRows);
    // Rows an earlier, longer reply left are cleared: they may rank below ones that are gone.
    for (size_t row = 0; row < static_cast<size_t>(kLeaderboardRows); ++row)
    {
        if (row < reading.rows.size())
        {
            cache->mTimes[row] = reading.rows[row];
        }
        else
        {
            std::memset(&cache->mTimes[row], 0, sizeof(cache->mTimes[row]));
        }
    }
    for (TimesWaiter const& waiter : waiters)
    {
        waiter.onRows(reading.rows);
    }
}

void OnRankReply(size_t index, Response const& response)
{
    const std::vector<std::function<void(unsigned int)>> waiters = TakeWaiters(theRanksInFlight, index);
    const Leaderboard::RankReading reading = Leaderboard::ReadRankReply(response);
    TrackBestTimes* cache = CacheAt(index);
    if (reading.outcome != Leaderboard::ReplyOutcome::kAccepted)
    {
        if (reading.outcome == Leaderboard::ReplyOutcome::kBad)
        {
            Log("\tRank Request Error: Likely a problem with API.\n");
            Log("\tbad reply: %s\n", reading.message.c_str());
        }
        else
        {
            Log("\tRank Request Error: \"%s\"\n", reading.message.c_str());
        }
        if (cache != nullptr)
        {
            cache->mRank = -1;
        }
        return;
    }

    Log("\tRank Request Received: %u [%u] - %s\n", reading.rank, reading.time, reading.name.c_str());
    if (cache == nullptr)
    {
        return;
    }
    if (reading.rank == 0)
    {
        cache->mRank = -1;
        return;
    }
    cache->mRank = static_cast<MapleGrove::int32>(reading.rank);
    for (auto const& callback : waiters)
    {
        callback(reading.rank);
    }
}

void OnGhostReply(std::string const& path, std::string const& ghostName,
                  std::function<void(std::string const&)> const& callback, Response const& response)
{
    const Leaderboard::GhostReading reading = Leaderboard::ReadGhostReply(response);
    switch (reading.outcome)
    {
    case Leaderboard::GhostOutcome::kFailedStatus:
        Log("Failed to download the ghost. Response: %d\n", response.GetResponseCode());
        return;
    case Leaderboard::GhostOutcome::kNoHeader:
        Log("Failed to download the ghost no header, body:\n%s\n", Excerpt(response).c_str());
        return;
    case Leaderboard::GhostOutcome::kNotInflatable:
        Log("Failed to decompress the ghost file.\n");
        return;
    case Leaderboard::GhostOutcome::kBadShape:
        Log("Refusing the downloaded ghost \"%s\": %s\n", ghostName.c_str(), reading.reason.c_str());
        return;
    case Leaderboard::GhostOutcome::kGhostFile:
        break;
    }
    // Written beside the target and renamed over it, so a ghost file on disk is always whole; without one the
    // caller is not told of a file that is not there.
    if (!Core::Utilities::SaveStringContentToFile(path, std::string(reading.file.begin(), reading.file.end())))
    {
        Log("Failed to save the downloaded ghost file: \"%s\".\n", path.c_str());
        return;
    }
    Log("Downloaded and saved ghost file: \"%s\".\n", path.c_str());
    callback(ghostName);
}
} // namespace

void PostTrackScore(int trackNumber, unsigned int timeMs, std::string const& ghostFilepath)
{
    const std::string trackKey = Leaderboard::TrackKey(trackNumber);
    const std::string address = Leaderboard::ScorePostAddress(trackKey, GetMachineIdentifier(), GetUsername(), timeMs);
    const std::vector<char> body = address.empty() ? std::vector<char>() : CompressedGhost(ghostFilepath);
    Send(address, body, [trackKey, timeMs](Response response) { OnScorePostReply(trackKey, timeMs, response); });
}

void RequestTrackTimes(int trackNumber, std::function<void(std::vector<TrackTime> const&)> callback,
                       std::function<void()> onFailure)
{
    const size_t index = CheckedIndex(trackNumber);
    TrackBestTimes* const found = CacheAt(index);
    // Only before the table is loaded: nothing to answer from or to fill.
    if (found == nullptr)
    {
        return;
    }
    TrackBestTimes& cache = *found;

    // A last update in the future (a clock set back, a copied profile) proves nothing about freshness.
    const MapleGrove::int64 age = WallClockMicroseconds() - cache.mLastUpdate;
    if (age >= 0 && age <= kFreshCacheMicroseconds)
    {
        std::vector<TrackTime> rows;
        for (const TrackTime& row : cache.mTimes)
        {
            if (row.mPosition == 0)
            {
                break;
            }
            rows.push_back(row);
        }
        callback(rows);
        return;
    }

    std::vector<TimesWaiter>& waiters = theTimesInFlight[index];
    waiters.push_back(TimesWaiter{std::move(callback), std::move(onFailure)});
    if (waiters.size() > 1)
    {
        return;
    }
    // New times may move the player, so the rank is asked for again.
    cache.mRank = 0;
    const std::string address =
        Leaderboard::TimesAddress(Leaderboard::TrackKey(static_cast<int>(index) + 1), GetMachineIdentifier());
    Log("\tScore Request Making the Request.\n");
    Send(address, {}, [index](Response response) { OnTimesReply(index, response); });
}

void RequestTrackRank(int trackNumber, std::function<void(unsigned int)> callback)
{
    const size_t index = CheckedIndex(trackNumber);
    TrackBestTimes const* const cache = CacheAt(index);
    if (cache == nullptr || cache->mRank < 0)
    {
        return;
    }
    const MapleGrove::int32 rank = cache->mRank;
    if (rank > 0)
    {
        callback(static_cast<unsigned int>(rank));
        return;
    }

    std::vector<std::function<void(unsigned int)>>& waiters = theRanksInFlight[index];
    waiters.push_back(std::move(callback));
    if (waiters.size() > 1)
    {
        return;
    }
    const std::string address =
        Leaderboard::RankAddress(Leaderboard::TrackKey(static_cast<int>(index) + 1), GetMachineIdentifier());
    Log("\tRequesting Player Rank: Making the Request.\n");
    Send(address, {}, [index](Response response) { OnRankReply(index, response); });
}

void RequestOnlineGhost(std::string const& ghostName, std::function<void(std::string const&)> callback)
{
    mg_error_if(ghostName.empty(), "There is no onlineGhost to be requested.");
    if (ghostName.empty())
    {
        return;
    }
    // The name becomes a file name and a query value: nothing a service sends may reach outside the folder.
    if (!Leaderboard::IsValidGhostName(ghostName))
    {
        Log("Refusing to request the ghost \"%s\": a ghost name is 1 to 31 letters, digits, \"_\" or \"-\".\n",
            ghostName.c_str());
        return;
    }

    const std::string path = ZingoDash::GetOnlineGhostDirectory() + ghostName + ".rec";
    if (Core::Utilities::DoesFileExist(path))
    {
        callback(ghostName);
        return;
    }
    const std::string address = Leaderboard::GhostAddress(ghostName, GetMachineIdentifier());
    Send(address, {},
         [path, ghostName, callback = std::move(callback)](Response response)
         { OnGhostReply(path, ghostName, callback, response); });
}

void SetLeaderboardTimeLimits(MapleGrove::uint32 connectMilliseconds, MapleGrove::uint32 transferMilliseconds)
{
    mg_error_if(connectMilliseconds == 0 || transferMilliseconds == 0,
                "Expected leaderboard time limits above 0 milliseconds.");
    if (connectMilliseconds > 0 && transferMilliseconds > 0)
    {
        theConnectLimitMilliseconds = connectMilliseconds;
        theTransferLimitMilliseconds = transferMilliseconds;
    }
}
} // namespace TrackManager
