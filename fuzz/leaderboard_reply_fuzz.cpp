// Replies of the game's web services as a hostile server could send them: every reader of the leaderboard and
// the developer-live badge must take or refuse any bytes without crashing, reporting an error or allocating
// beyond its bounds, and whatever it takes must hold what it promises.
#include "entities_2d/developer_is_live_entity.hpp"
#include "game/leaderboard_replies.hpp"
#include "lap_craft/ghost_file.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Network::Unstable::HTTP::Response;
namespace Leaderboard = TrackManager::Leaderboard;

void Check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The body as a transfer delivers it: the bytes and one zero byte.
    std::vector<char> body(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    if (!body.empty())
    {
        body.push_back('\0');
    }
    const Response reply(200, body, {"HTTP/1.1 200 OK", "Content-Description: File Transfer"});

    Leaderboard::ReadScorePostReply(reply);
    const Leaderboard::TimesReading times = Leaderboard::ReadTimesReply(reply);
    Check(times.rows.size() <= static_cast<size_t>(TrackManager::kLeaderboardRows));
    for (size_t row = 0; row < times.rows.size(); ++row)
    {
        Check(times.rows[row].mPosition == row + 1);
        Check(times.rows[row].mName[sizeof(times.rows[row].mName) - 1] == '\0');
        const std::string ghost = times.rows[row].mGhost;
        Check(ghost.empty() || Leaderboard::IsValidGhostName(ghost));
    }
    const Leaderboard::RankReading rank = Leaderboard::ReadRankReply(reply);
    Check(rank.outcome != Leaderboard::ReplyOutcome::kAccepted || rank.rank <= 0x7FFFFFFFu);

    const Leaderboard::GhostReading ghost = Leaderboard::ReadGhostReply(reply);
    Check(ghost.outcome != Leaderboard::GhostOutcome::kGhostFile ||
          ghost.file.size() <= Leaderboard::kMaximumGhostBytes);
    // What would be stored reads back as a ghost of finite positions.
    if (ghost.outcome == Leaderboard::GhostOutcome::kGhostFile)
    {
        std::vector<LapCraft::GhostKeyFrame> keyFrames;
        std::string reason;
        Check(LapCraft::DecodeGhost(reinterpret_cast<unsigned char const*>(ghost.file.data()), ghost.file.size(),
                                    keyFrames, reason));
        for (LapCraft::GhostKeyFrame const& keyFrame : keyFrames)
        {
            Check(LapCraft::HasFinitePosition(keyFrame));
        }
    }

    DeveloperIsLiveEntity::ReadStatus(reply);
    return 0;
}
