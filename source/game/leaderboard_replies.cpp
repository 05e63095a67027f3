#include "game/leaderboard_replies.hpp"

#include "game/json_reply.hpp"
#include "lap_craft/ghost_file.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace TrackManager::Leaderboard
{
namespace
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Network::Unstable::HTTP::Response;

constexpr long long kLargestTime = std::numeric_limits<MapleGrove::uint32>::max();
// The cache keeps the rank as a signed 32-bit number, negative values meaning "none".
constexpr long long kLargestRank = std::numeric_limits<MapleGrove::int32>::max();

ReplyReading Bad(std::string reason)
{
    ReplyReading reading;
    reading.outcome = ReplyOutcome::kBad;
    reading.message = std::move(reason);
    return reading;
}

// The reply's object and whether the service refused; the object is only read when the outcome is kAccepted.
ReplyReading ReadObject(Response const& response, DynamicStructure& object)
{
    std::string problem;
    if (!JsonReply::ReadObject(response, object, problem))
    {
        return Bad(problem);
    }

    // Read through the constant view: it gives nil for a missing member where the other one reports.
    DynamicStructure const& reply = object;
    DynamicStructure const& error = reply["error"];
    DynamicStructure const& message = reply["message"];
    if (!(error.IsNil() || error.IsBoolean()) || !(message.IsNil() || message.IsString()))
    {
        return Bad("\"error\" or \"message\" of the wrong type");
    }
    ReplyReading reading;
    if (error.AsBooleanWithDefault(false, false))
    {
        reading.outcome = ReplyOutcome::kRefused;
        reading.message = message.AsStringWithDefault("", false);
        return reading;
    }
    reading.outcome = ReplyOutcome::kAccepted;
    return reading;
}

// Fills the reading's outcome; true when the service answered, so that the object holds the answer to read.
bool ReadAnswer(Response const& response, DynamicStructure& object, ReplyReading& reading)
{
    reading = ReadObject(response, object);
    return reading.outcome == ReplyOutcome::kAccepted;
}

// An integer member in [0, largest]; a missing one takes the fallback, or fails when there is none.
bool ReadInteger(DynamicStructure const& value, long long largest, long long const* fallback, long long& result)
{
    if (value.IsNil() && fallback != nullptr)
    {
        result = *fallback;
        return true;
    }
    if (!value.IsInteger())
    {
        return false;
    }
    result = value.AsInteger(false);
    return result >= 0 && result <= largest;
}

// A text member; a missing one takes the fallback.
bool ReadText(DynamicStructure const& value, std::string const& fallback, std::string& result)
{
    if (value.IsNil())
    {
        result = fallback;
        return true;
    }
    if (!value.IsString())
    {
        return false;
    }
    result = value.AsString(false);
    return true;
}

// Copies the text, cut between characters to at most capacity - 1 bytes, and a terminating zero.
template <size_t capacity> void CopyText(char (&field)[capacity], std::string const& text)
{
    std::memset(field, 0, capacity);
    const std::string cut = CutBetweenCharacters(text, capacity - 1);
    std::memcpy(field, cut.data(), cut.size());
}

// The number of bytes of the UTF-8 sequence a byte begins: 1 for a byte that begins none (ASCII, a continuation
// byte, or one that no encoding uses), so that such bytes are kept or cut one by one.
size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        return 4;
    }
    return 1;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool ReadRow(DynamicStructure const& element, size_t index, TrackTime& row)
{
    std::string name;
    std::string ghost;
    long long time = 0;
    if (!element.IsStructure() || !ReadText(element["name"], "", name) || !ReadText(element["ghost"], "", ghost) ||
        !ReadInteger(element["time"], kLargestTime, nullptr, time))
    {
        return false;
    }
    std::memset(&row, 0, sizeof(row));
    CopyText(row.mName, name);
    // A ghost name that could not be asked for is no ghost: the row shows without one.
    CopyText(row.mGhost, IsValidGhostName(ghost) ? ghost : std::string());
    row.mTime = static_cast<MapleGrove::uint32>(time);
    row.mPosition = index + 1;
    return true;
}
} // namespace

std::vector<char> ResponseBodyBytes(Response const& response)
{
    const std::vector<char>& data = response.GetResponseData();
    return data.empty() ? data : std::vector<char>(data.begin(), data.end() - 1);
}

bool IsValidGhostName(std::string const& name)
{
    if (name.empty() || name.size() > 31)
    {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char character)
                       {
                           return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
                                  (character >= '0' && character <= '9') || character == '_' || character == '-';
                       });
}

std::string CutBetweenCharacters(std::string const& text, size_t maximumBytes)
{
    if (text.size() <= maximumBytes)
    {
        return text;
    }
    // Walk back from the cut over at most three continuation bytes to the byte that begins their character; when
    // that character reaches past the cut, it goes whole.
    size_t start = maximumBytes;
    while (start > 0 && maximumBytes - start < 3 && IsContinuation(static_cast<unsigned char>(text[start])))
    {
        --start;
    }
    const size_t length = SequenceLength(static_cast<unsigned char>(text[start]));
    const bool begunBeforeTheCut = start < maximumBytes && length > 1;
    if (begunBeforeTheCut && start + length > maximumBytes)
    {
        return text.substr(0, start);
    }
    return text.substr(0, maximumBytes);
}

ReplyReading ReadScorePostReply(Response const& response)
{
    DynamicStructure object;
    return ReadObject(response, object);
}

TimesReading ReadTimesReply(Response const& response)
{
    TimesReading reading;
    DynamicStructure object;
    if (!ReadAnswer(response, object, reading))
    {
        return reading;
    }

    // An empty list reads as nil: no rows.
    DynamicStructure const& times = static_cast<DynamicStructure const&>(object)["times"];
    if (!times.IsNil() && !times.IsArray())
    {
        return TimesReading{Bad("\"times\" is not a list"), {}, 0};
    }
    reading.listedRows = times.size();
    const size_t kept = std::min(reading.listedRows, static_cast<size_t>(kLeaderboardRows));
    reading.rows.resize(kept);
    for (size_t index = 0; index < kept; ++index)
    {
        if (!ReadRow(times[index], index, reading.rows[index]))
        {
            return TimesReading{Bad("row " + std::to_string(index + 1) + " is not a name, ghost and time"), {}, 0};
        }
    }
    return reading;
}

RankReading ReadRankReply(Response const& response)
{
    RankReading reading;
    DynamicStructure object;
    if (!ReadAnswer(response, object, reading))
    {
        return reading;
    }

    const long long noTime = 0;
    long long rank = 0;
    long long time = 0;
    DynamicStructure const& reply = object;
    if (!ReadInteger(reply["rank"], kLargestRank, nullptr, rank) ||
        !ReadInteger(reply["time"], kLargestTime, &noTime, time) || !ReadText(reply["name"], "unknown", reading.name))
    {
        return RankReading{Bad("no rank in range, or a time or name of the wrong type"), 0, 0, {}};
    }
    reading.rank = static_cast<MapleGrove::uint32>(rank);
    reading.time = static_cast<MapleGrove::uint32>(time);
    return reading;
}

GhostReading ReadGhostReply(Response const& response)
{
    GhostReading reading;
    if (response.GetResponseCode() != 200)
    {
        reading.outcome = GhostOutcome::kFailedStatus;
        return reading;
    }
    if (!response.HasHeader("Content-Description: File Transfer"))
    {
        reading.outcome = GhostOutcome::kNoHeader;
        return reading;
    }

    const std::vector<char> body = ResponseBodyBytes(response);
    std::vector<char> file(kMaximumGhostBytes);
    uLongf inflatedSize = static_cast<uLongf>(file.size());
    uLong bodySize = static_cast<uLong>(body.size());
    // The whole body must be the one stream; bytes after it would be a different file than the one checked.
    const int result = uncompress2(reinterpret_cast<Bytef*>(file.data()), &inflatedSize,
                                   reinterpret_cast<Bytef const*>(body.data()), &bodySize);
    if (result != Z_OK || bodySize != body.size())
    {
        reading.outcome = GhostOutcome::kNotInflatable;
        return reading;
    }
    file.resize(inflatedSize);
    // Read as the race will read it, so that nothing is stored that the race would refuse.
    std::vector<LapCraft::GhostKeyFrame> keyFrames;
    if (!LapCraft::DecodeGhost(reinterpret_cast<unsigned char const*>(file.data()), file.size(), keyFrames,
                               reading.reason))
    {
        reading.outcome = GhostOutcome::kBadShape;
        return reading;
    }
    reading.outcome = GhostOutcome::kGhostFile;
    reading.file = std::move(file);
    return reading;
}
} // namespace TrackManager::Leaderboard
