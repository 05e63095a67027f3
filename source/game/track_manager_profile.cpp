// The profile file "user.dat": the player name, the machine identifier and one fixed-size record per track,
// little-endian, laid out field by field so the file does not depend on how a compiler lays out the records.
#include "game/track_manager.hpp"

#include "core/utilities.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace TrackManager
{
namespace
{
constexpr MapleGrove::uint64 kProfileVersion = 3;

constexpr size_t kNameOffset = 8;
constexpr size_t kMachineOffset = 24;
constexpr size_t kCountOffset = 57;
constexpr size_t kHeaderSize = 65;
constexpr int kMostUnreadableProfiles = 100;
constexpr char kProfileKept[] = "The game starts afresh; the kept file is left as it is.";
constexpr char kProfileNotKept[] = "The profile found there cannot be read by this game, and it could not be kept "
                                   "aside either. It will be replaced by your new progress when the game saves; "
                                   "copy it elsewhere now if you want to keep it.";

constexpr size_t kRecordSize = 1488;
constexpr size_t kTitleOffset = 256;
constexpr size_t kVersionOffset = 320;
constexpr size_t kGoldenOffset = 324;
constexpr size_t kSilverOffset = 328;
constexpr size_t kBronzeOffset = 332;
constexpr size_t kBestOffset = 336;
constexpr size_t kLastOffset = 340;
constexpr size_t kStatusOffset = 344;
constexpr size_t kLastUpdateOffset = 352;
constexpr size_t kRowsOffset = 360;
constexpr size_t kRankOffset = 1480;

constexpr size_t kRowSize = 112;
constexpr size_t kRowGhostOffset = 64;
constexpr size_t kRowTimeOffset = 96;
constexpr size_t kRowPositionOffset = 104;

// A profile of this game holds 62 records; a count far beyond any table is a damaged or hostile file.
constexpr MapleGrove::uint64 kMostRecords = 4096;

template <typename T> void Put(std::string& bytes, size_t offset, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[offset + i] = static_cast<char>(static_cast<MapleGrove::uint64>(value) >> (8 * i));
    }
}

template <typename T> T Get(const std::string& bytes, size_t offset)
{
    MapleGrove::uint64 value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        value |= static_cast<MapleGrove::uint64>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return static_cast<T>(value);
}

template <size_t Size> void PutText(std::string& bytes, size_t offset, const char (&field)[Size])
{
    // Only up to the terminator: the rest of the field stays zero, whatever the memory held after it.
    const size_t length = strnlen(field, Size - 1);
    bytes.replace(offset, length, field, length);
}

// A field without a terminator within its width is cut at its last byte.
template <size_t Size> void GetText(const std::string& bytes, size_t offset, char (&field)[Size])
{
    std::memcpy(field, bytes.data() + offset, Size);
    field[Size - 1] = '\0';
}

bool IsMachineIdentifier(const char* text)
{
    for (size_t i = 0; i < 32; ++i)
    {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
        {
            return false;
        }
    }
    return text[32] == '\0';
}

void WriteRecord(std::string& bytes, size_t at, const TrackInformation& track)
{
    PutText(bytes, at, track.mFilepath);
    PutText(bytes, at + kTitleOffset, track.mTitle);
    Put(bytes, at + kVersionOffset, track.mVersion);
    Put(bytes, at + kGoldenOffset, track.mGoldenTime);
    Put(bytes, at + kSilverOffset, track.mSilverTime);
    Put(bytes, at + kBronzeOffset, track.mBronzeTime);
    Put(bytes, at + kBestOffset, track.mProgress.mBestTime);
    Put(bytes, at + kLastOffset, track.mProgress.mLastTime);
    Put(bytes, at + kStatusOffset, static_cast<MapleGrove::uint8>(track.mProgress.mStatus));
    Put(bytes, at + kLastUpdateOffset, track.mBestTimes.mLastUpdate);
    for (size_t row = 0; row < kLeaderboardRows; ++row)
    {
        const TrackTime& time = track.mBestTimes.mTimes[row];
        const size_t rowAt = at + kRowsOffset + row * kRowSize;
        PutText(bytes, rowAt, time.mName);
        PutText(bytes, rowAt + kRowGhostOffset, time.mGhost);
        Put(bytes, rowAt + kRowTimeOffset, time.mTime);
        Put(bytes, rowAt + kRowPositionOffset, time.mPosition);
    }
    Put(bytes, at + kRankOffset, track.mBestTimes.mRank);
}

// Reads one record from bytes that hold it whole (short files are zero-filled up to the record's end first).
TrackInformation ReadRecord(const std::string& bytes, size_t at, MapleGrove::int64 now)
{
    TrackInformation track;
    std::memset(&track, 0, sizeof(track));
    GetText(bytes, at, track.mFilepath);
    GetText(bytes, at + kTitleOffset, track.mTitle);
    track.mVersion = Get<MapleGrove::uint32>(bytes, at + kVersionOffset);
    track.mGoldenTime = Get<MapleGrove::uint32>(bytes, at + kGoldenOffset);
    track.mSilverTime = Get<MapleGrove::uint32>(bytes, at + kSilverOffset);
    track.mBronzeTime = Get<MapleGrove::uint32>(bytes, at + kBronzeOffset);
    track.mProgress.mBestTime = Get<MapleGrove::uint32>(bytes, at + kBestOffset);
    track.mProgress.mLastTime = Get<MapleGrove::uint32>(bytes, at + kLastOffset);
    // A status this game never writes would rate or unlock nothing sensible: it counts as locked.
    const MapleGrove::uint8 status = Get<MapleGrove::uint8>(bytes, at + kStatusOffset);
    track.mProgress.mStatus = (status <= kGolden) ? static_cast<TrackStatus>(status) : kLocked;
    track.mBestTimes.mLastUpdate = Get<MapleGrove::int64>(bytes, at + kLastUpdateOffset);
    // A cache from the future would never grow old enough to be asked for again.
    if (track.mBestTimes.mLastUpdate > now)
    {
        track.mBestTimes.mLastUpdate = DefaultBestTimes().mLastUpdate;
    }
    for (size_t row = 0; row < kLeaderboardRows; ++row)
    {
        TrackTime& time = track.mBestTimes.mTimes[row];
        const size_t rowAt = at + kRowsOffset + row * kRowSize;
        GetText(bytes, rowAt, time.mName);
        GetText(bytes, rowAt + kRowGhostOffset, time.mGhost);
        time.mTime = Get<MapleGrove::uint32>(bytes, rowAt + kRowTimeOffset);
        time.mPosition = Get<MapleGrove::uint64>(bytes, rowAt + kRowPositionOffset);
    }
    track.mBestTimes.mRank = Get<MapleGrove::int32>(bytes, at + kRankOffset);
    return track;
}

// Files that land with the next profile save that succeeds, in the order they were handed over.
struct FileWithTheProfile
{
    Core::Utilities::StagedFile file;
    std::function<void()> onSaved;
};
std::vector<FileWithTheProfile> theFilesWithTheProfile;

// Finds the table index of a record's track, looking first where the record stood in the file.
int FindTrack(const TrackInformation& loaded, size_t filePosition)
{
    const size_t count = theTrackInformation.size();
    for (size_t step = 0; step < count; ++step)
    {
        const size_t index = (filePosition + step) % count;
        if (std::strcmp(theTrackInformation[index].mFilepath, loaded.mFilepath) == 0)
        {
            return static_cast<int>(index);
        }
    }
    return -1;
}

std::string UnreadableProfileStem()
{
    return ZingoDash::GetSaveDirectory() + "user_unreadable_";
}

// The kept profile's ghosts join it before the player is told, so that the box can say where they are. Those still
// in the ghost folder are the kept profile's only while no new profile stands where it was.
void TellThatTheProfileIsKept(std::string const& path, std::string const& kept)
{
    struct stat status = {};
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT)
    {
        KeepGhostsWithKeptProfile(kept);
    }
    std::string consequence = kProfileKept;
    const std::string ghosts = GetKeptProfileGhostFolder(kept);
    std::error_code error;
    if (std::filesystem::is_directory(ghosts, error) && !std::filesystem::is_empty(ghosts, error))
    {
        consequence = "Its ghosts are kept with it, as they were, in:\n" + ghosts + "\n" + consequence;
    }
    ZingoDash::TellThatAFileWasKeptAside("progress", path, kept, consequence);
}

// A profile this game cannot read may still be someone's progress (another version's file, a damaged copy, a
// file the player may not read): it is moved aside under a name of its own, with its ghosts, before anything saves
// a new profile over it, and the player, who would otherwise meet a fresh game without a word, is told where it
// went. The names are bounded, so a folder that collects them stops growing. When the profile cannot be kept, the
// player is told before the next save replaces it; when another start kept it first, that start tells.
void KeepUnreadableProfile(std::string const& path)
{
    std::string kept;
    std::string reason;
    // A number whose ghost folder is taken, by anything at all, is passed over: the kept profile's ghosts go
    // nowhere else. The name is looked at without its final slash, which only a folder would pass.
    const auto ghostFolderIsTaken = [](std::string const& name)
    {
        std::string folder = GetKeptProfileGhostFolder(name);
        folder.pop_back();
        struct stat status = {};
        return lstat(folder.c_str(), &status) == 0 || errno != ENOENT;
    };
    switch (Core::Utilities::KeepAside(path, UnreadableProfileStem(), ".dat", kMostUnreadableProfiles, kept, reason,
                                       ghostFolderIsTaken))
    {
    case Core::Utilities::KeptAside::kKept:
        MapleGrove::Core::Debug::Log("The unreadable profile is kept as \"%s\"; a new one is made.\n", kept.c_str());
        TellThatTheProfileIsKept(path, kept);
        return;
    case Core::Utilities::KeptAside::kGone:
        // The start that kept it tells the player, and takes the ghosts with it.
        MapleGrove::Core::Debug::Log("The unreadable profile \"%s\" was gone before it could be kept (another start "
                                     "kept it aside first); a new one is made.\n",
                                     path.c_str());
        return;
    case Core::Utilities::KeptAside::kNotKept:
        break;
    }
    if (!kept.empty())
    {
        MapleGrove::Core::Debug::Log("The unreadable profile \"%s\" could not be kept as \"%s\": %s.\n", path.c_str(),
                                     kept.c_str(), reason.c_str());
    }
    else
    {
        MapleGrove::Core::Debug::Log("The unreadable profile \"%s\" is not kept: %d unreadable profiles are kept "
                                     "already.\n",
                                     path.c_str(), kMostUnreadableProfiles);
    }
    ZingoDash::TellOnceThatSavesFail(path, kProfileNotKept);
}

void UnlockUpToHighestFinished()
{
    const int count = static_cast<int>(theTrackInformation.size());
    bool metUnlocked = false;
    int highestFinished = -1;
    // Every track before an unlocked one becomes unlocked. Index 0 is left to the unlock below.
    for (int index = count - 1; index >= 1; --index)
    {
        TrackProgress& progress = theTrackInformation[static_cast<size_t>(index)].mProgress;
        if (progress.mStatus != kLocked)
        {
            metUnlocked = true;
        }
        else if (metUnlocked)
        {
            progress.mStatus = kUnlocked;
        }
        if (highestFinished < 0 && progress.mStatus >= kFinished)
        {
            highestFinished = index;
            MapleGrove::Core::Debug::Log("best completion: %d\n", index);
        }
    }

    int lastToUnlock = highestFinished + 1;
    if (highestFinished < 0)
    {
        lastToUnlock = (count > 0 && theTrackInformation[0].mProgress.mStatus >= kFinished) ? 1 : 0;
    }
    // The track after the highest finished one, and every track before it.
    for (int index = 0; index <= lastToUnlock && index < count; ++index)
    {
        TrackProgress& progress = theTrackInformation[static_cast<size_t>(index)].mProgress;
        if (progress.mStatus == kLocked)
        {
            progress.mStatus = kUnlocked;
        }
    }
}
} // namespace

std::string GetProfileFilepath()
{
    return ZingoDash::GetSaveDirectory() + "user.dat";
}

void LoadUserProfileInformation()
{
    // Records beyond the most any profile holds are never read, however long the file.
    const std::string path = GetProfileFilepath();
    // A start killed while it kept a profile aside: the player has not heard of it, and the ghosts may not all have
    // joined it yet.
    for (std::string const& kept :
         Core::Utilities::TidyInterruptedKeepAsides(UnreadableProfileStem(), ".dat", kMostUnreadableProfiles))
    {
        MapleGrove::Core::Debug::Log("The unreadable profile was kept as \"%s\" by a start that ended before it "
                                     "could tell.\n",
                                     kept.c_str());
        TellThatTheProfileIsKept(path, kept);
    }
    std::string bytes;
    std::string reason;
    const Core::Utilities::FileReading reading =
        Core::Utilities::ReadPlainFile(path, bytes, reason, kHeaderSize + kMostRecords * kRecordSize);
    if (reading == Core::Utilities::FileReading::kNotPlainFile)
    {
        MapleGrove::Core::Debug::Log("Error: Unable to load the user profile information from \"%s\": %s. It is "
                                     "left where it is, and the progress starts afresh.\n",
                                     path.c_str(), reason.c_str());
        return;
    }
    if (reading == Core::Utilities::FileReading::kUnreadable)
    {
        // A profile the game may not read (its permissions, a failing disk) would be saved over all the same.
        MapleGrove::Core::Debug::Log("Error: Unable to read the user profile information from \"%s\": %s.\n",
                                     path.c_str(), reason.c_str());
        KeepUnreadableProfile(path);
        return;
    }
    if (reading != Core::Utilities::FileReading::kRead)
    {
        return;
    }
    const size_t fileSize = bytes.size();

    // The header is taken as far as the file reaches; what is missing reads as zero.
    std::string header = bytes.substr(0, kHeaderSize);
    header.resize(kHeaderSize, '\0');
    const MapleGrove::uint64 version = Get<MapleGrove::uint64>(header, 0);
    if (version != kProfileVersion)
    {
        MapleGrove::Core::Debug::Log(
            "Error: Unable to load the user profile information, wrong file version: %llu expected %llu.\n",
            static_cast<unsigned long long>(version), static_cast<unsigned long long>(kProfileVersion));
        KeepUnreadableProfile(path);
        return;
    }

    GetText(header, kNameOffset, theUsername);
    GetText(header, kMachineOffset, theMachineIdentifier);
    if (!IsMachineIdentifier(theMachineIdentifier))
    {
        MapleGrove::Core::Debug::Log("The profile's machine identifier is not 32 hexadecimal digits: a new one is "
                                     "made.\n");
        std::memset(theMachineIdentifier, 0, sizeof(theMachineIdentifier));
        GetMachineIdentifier();
    }

    // Records the file does not reach would stay zero and match no track, so they are not even made: the stated
    // count is bounded by the bytes that follow the header.
    const MapleGrove::uint64 statedCount = Get<MapleGrove::uint64>(header, kCountOffset);
    const MapleGrove::uint64 remaining = (fileSize > kHeaderSize) ? fileSize - kHeaderSize : 0;
    const MapleGrove::uint64 present = (remaining + kRecordSize - 1) / kRecordSize;
    const size_t count = static_cast<size_t>(std::min({statedCount, present, kMostRecords}));

    // A last record the file cuts short reads as zero where it stops.
    std::string records = fileSize > kHeaderSize ? bytes.substr(kHeaderSize) : std::string();
    records.resize(count * kRecordSize, '\0');

    const MapleGrove::int64 now = WallClockMicroseconds();
    std::vector<TrackInformation> loaded;
    loaded.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        loaded.push_back(ReadRecord(records, i * kRecordSize, now));
    }
    CombineTrackInformation(loaded);
}

void CombineTrackInformation(std::vector<TrackInformation> const& loaded)
{
    if (theTrackInformation.empty())
    {
        return;
    }
    for (size_t position = 0; position < loaded.size(); ++position)
    {
        const TrackInformation& record = loaded[position];
        const int index = FindTrack(record, position);
        if (index < 0)
        {
            continue;
        }
        TrackInformation& track = theTrackInformation[static_cast<size_t>(index)];
        track.mProgress.mStatus = record.mProgress.mStatus;
        if (record.mVersion == track.mVersion)
        {
            track.mProgress.mBestTime = record.mProgress.mBestTime;
            track.mProgress.mLastTime = record.mProgress.mLastTime;
            track.mBestTimes = record.mBestTimes;
        }
        else
        {
            // The layout changed since these times were driven: they no longer compare with anyone's.
            track.mProgress.mBestTime = 0;
            track.mProgress.mLastTime = 0;
            track.mBestTimes = DefaultBestTimes();
        }
    }
    UnlockUpToHighestFinished();
}

void SaveUserProfileInformation()
{
    GetMachineIdentifier();
    std::string bytes(kHeaderSize + theTrackInformation.size() * kRecordSize, '\0');
    Put(bytes, 0, kProfileVersion);
    PutText(bytes, kNameOffset, theUsername);
    PutText(bytes, kMachineOffset, theMachineIdentifier);
    Put(bytes, kCountOffset, static_cast<MapleGrove::uint64>(theTrackInformation.size()));
    for (size_t i = 0; i < theTrackInformation.size(); ++i)
    {
        WriteRecord(bytes, kHeaderSize + i * kRecordSize, theTrackInformation[i]);
    }
    // Written beside the old file and renamed over it: a crash or a full disk leaves the old profile whole.
    const std::string path = GetProfileFilepath();
    if (!Core::Utilities::SaveStringContentToFile(path, bytes))
    {
        ZingoDash::TellOnceThatSavesFail(path);
        return;
    }
    // Taken out first, so that a file handed over meanwhile waits for the next save. Every file is in place before
    // the player hears of one that could not be: the box waits for an answer, and the game may be closed meanwhile.
    std::vector<FileWithTheProfile> files = std::move(theFilesWithTheProfile);
    theFilesWithTheProfile.clear();
    std::string firstFailed;
    for (FileWithTheProfile& waiting : files)
    {
        if (!waiting.file.Commit())
        {
            if (firstFailed.empty())
            {
                firstFailed = waiting.file.Path();
            }
        }
        else if (waiting.onSaved)
        {
            waiting.onSaved();
        }
    }
    if (!firstFailed.empty())
    {
        ZingoDash::TellOnceThatSavesFail(firstFailed);
    }
}

void SaveWithTheProfile(Core::Utilities::StagedFile file, std::function<void()> onSaved)
{
    if (!file.IsStaged())
    {
        return;
    }
    for (FileWithTheProfile& waiting : theFilesWithTheProfile)
    {
        if (waiting.file.Path() == file.Path())
        {
            waiting = FileWithTheProfile{std::move(file), std::move(onSaved)};
            return;
        }
    }
    theFilesWithTheProfile.push_back(FileWithTheProfile{std::move(file), std::move(onSaved)});
}
} // namespace TrackManager
