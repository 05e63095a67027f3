/*
 * Keeps the run's track table, built from the fixed built-in list, together with the player's name
 * and machine identifier. LoadTrackInformation must run first: it rebuilds the table with default
 * progress, loads the user profile and then unlocks the first track. Every per-track accessor
 * indexes that table by a 1-based track number. CompleteTrack rates a finish against the track's
 * targets, raises its status only forward, records a new best time, marks the leaderboard cache
 * stale, posts the score and unlocks the following track.
 */
#include "game/track_manager.hpp"

#include "core/utilities.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "zingo_dash.hpp"

#include <chrono>
#include <cstring>
#include <iterator>

namespace TrackManager
{
// One entry per built-in track, in list order; index i holds track number i + 1.
std::vector<TrackInformation> theTrackInformation;
// Set when a finish is recorded on the last track; no function here resets it.
bool theGameComplete = false;
// Fixed 16-byte fields: at most 15 bytes of name and a terminator.
char theUsername[16] = "SpeedyComet";
char theDefaultUsername[16] = "SpeedyComet";
// Room for 32 characters and a terminator; a zero first byte means not yet generated.
char theMachineIdentifier[33] = {};

namespace
{
// Target times are in milliseconds and are compared directly with finish times. Every row lists
// golden, silver and bronze from fastest to slowest.
struct BuiltInTrack
{
    const char* mFileName; // under "data/tracks/"
    const char* mTitle;
    MapleGrove::uint32 mVersion;
    MapleGrove::uint32 mGoldenTime;
    MapleGrove::uint32 mSilverTime;
    MapleGrove::uint32 mBronzeTime;
};

// "Sky High" had no golden target of its own; 21.5 s sits below its silver target in the same proportion as
// the other tracks' targets.
const BuiltInTrack kBuiltInTracks[] = {
    {"easy_does_it.trk", "Easy Does It", 2, 4000, 4750, 5500},
    {"conefusing.trk", "Conefusing", 1, 11000, 13000, 20000},
    {"steady_state_driving.trk", "Steady State Driving", 1, 16000, 19250, 25000},
    {"speed_up.trk", "Speed Up", 1, 20250, 24000, 30000},
    {"chicane.trk", "Chicane", 1, 6250, 7500, 10000},
    {"squiggles_for_giggles.trk", "Squiggles for Giggles", 2, 6500, 7800, 10000},
    {"hay_is_for_horses.trk", "Hay is for Horses", 1, 7000, 8500, 10000},
    {"conetastic.trk", "Conetastic", 1, 9750, 11500, 15000},
    {"getting_pushed.trk", "Getting Pushed", 1, 10750, 13000, 15000},
    {"slaboom.trk", "Slaboom", 1, 5750, 6900, 8000},
    {"leaking_oil.trk", "Leaking Oil", 1, 8500, 10250, 12000},
    {"speed_bump.trk", "Speed Bump", 1, 10500, 12500, 14500},
    {"easy_right.trk", "Easy Right", 1, 4500, 5500, 6250},
    {"spiked_punch.trk", "Spiked Punch", 1, 13750, 16500, 19000},
    {"merry_go_round.trk", "Merry Go Round", 1, 13250, 15750, 18250},
    {"swiss_cheese.trk", "Swiss Cheese", 1, 13370, 16000, 18500},
    {"down_under.trk", "Down Under", 1, 11750, 14000, 16250},
    {"loopy_boomer.trk", "Loopy Boomer", 1, 14000, 16500, 19250},
    {"blast_off.trk", "Blast Off", 1, 9750, 11500, 13500},
    {"new_clear_boom.trk", "New Clear Boom", 1, 6750, 8000, 9500},
    {"not_so_fast.trk", "Not So Fast", 1, 7000, 8500, 9750},
    {"your_turn_to_roll.trk", "Your Turn to Roll", 1, 13750, 16500, 19000},
    {"school_zone.trk", "School Zone", 1, 12750, 15000, 18000},
    {"do_not_donut.trk", "Do Not Donut", 1, 18750, 22250, 25750},
    {"cone_spiracy.trk", "Cone Spiracy", 1, 19250, 22750, 26500},
    {"royal_oil.trk", "Royal Oil", 1, 6250, 7250, 8500},
    {"have_a_crate_day.trk", "Have a Crate Day", 1, 15500, 18500, 21500},
    {"tired_nuke.trk", "Tired Nuke", 1, 15500, 18500, 21500},
    {"high_speed_hill.trk", "High Speed Hill", 1, 13750, 16500, 19250},
    {"boomer_botto.trk", "Boomer Botto", 1, 10500, 12500, 14500},
    {"mind_the_gaps.trk", "Mind the Gaps", 1, 16250, 19250, 22500},
    {"rex_marlow.trk", "Rex Marlow", 1, 7500, 9000, 10500},
    {"have_a_blast.trk", "Have A Blast", 1, 12250, 14500, 17000},
    {"leap_of_faith.trk", "Leap of Faith", 1, 13250, 15750, 18500},
    {"tear_drop.trk", "Tear Drop", 1, 16250, 19250, 22250},
    {"box_cutter.trk", "Box Cutter", 1, 18500, 22000, 25500},
    {"box_breaker.trk", "Box Breaker", 1, 9500, 11500, 13250},
    {"construction_zone.trk", "Construction Zone", 1, 17500, 20750, 24000},
    {"the_noodle.trk", "The Noodle", 1, 16500, 19500, 22750},
    {"cannon_ball.trk", "Cannon... Ball!", 1, 8250, 9750, 11500},
    {"dodge_ball.trk", "Dodge Ball", 1, 24000, 28750, 33250},
    {"the_hot_box.trk", "The Hot Box", 1, 16000, 19000, 22000},
    {"penalty_box.trk", "Penalty Box", 1, 18000, 21500, 25000},
    {"sky_high.trk", "Sky High", 1, 21500, 25500, 30000},
    {"slip_and_slide.trk", "Slip and Slide", 1, 9250, 11000, 12750},
    {"flipping_boxes.trk", "Flipping Boxes", 1, 19000, 22500, 26250},
    {"banana_split.trk", "Banana Split", 1, 8000, 9500, 11000},
    {"chain_reaction.trk", "chain_reaction", 1, 13000, 15500, 18000},
    {"lost.trk", "Lost", 1, 12000, 14250, 16500},
    {"wide_open.trk", "Wide Open", 1, 14250, 17000, 19500},
    {"cannonball_run.trk", "Cannonball Run", 1, 6750, 8000, 9500},
    {"mince_raft.trk", "Mince Raft", 1, 11000, 13250, 15500},
    {"highway_minetance.trk", "Highway Minetance", 1, 14750, 17500, 20500},
    {"robo_blast.trk", "Robo Blast", 1, 11750, 14000, 16250},
    {"doominos.trk", "Doominos", 1, 14250, 17000, 19750},
    {"ok_boomer.trk", "Ok Boomer", 1, 15900, 18900, 21900},
    {"hard_right.trk", "Hard Right", 1, 4600, 5500, 6250},
    {"merry_go_round_2.trk", "WIP: Merry Go Round 2", 1, 30000, 32000, 33000},
    {"kelbor_20191206_03.trk", "WIP: Speedy Hills", 1, 30000, 32000, 33000},
    {"criss_cross_bang.trk", "WIP: Criss Cross Bang", 1, 30000, 32000, 33000},
    {"pruvo_the_tower.trk", "Bonus: The Tower", 1, 60000, 75000, 90000},
    {"bonus_where_do_i_go.trk", "Bonus: Where Do I Go?", 1, 95000, 113000, 131000},
};

// Moving a cache's last update this far back makes the next request for its times go to the service, which
// trusts a cache for at most 300 s.
constexpr MapleGrove::int64 kStaleCacheMicroseconds = 305000000;
// Two hours, far past the 300 s the service trusts a cache, so a fresh table's best times start
// out stale.
constexpr MapleGrove::int64 kTwoHoursMicroseconds = 7200000000;

// Copies at most size - 1 bytes and always terminates, so a field never runs into its neighbour.
void CopyText(char* field, size_t size, const char* text)
{
    // When the text is shorter, strncpy fills the rest of the first size - 1 bytes with zeros, but
    // it writes no terminator when the text is as long or longer, so the last byte is set here.
    // Example: size 16 with a 20-byte text keeps 15 bytes.
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

// A fresh identifier unless one is set; done on first use rather than during static initialisation, where the
// random device's fallback could not yet log.
void EnsureMachineIdentifier()
{
    // A zero first byte marks the identifier as unset, so a value already in place is kept.
    if (theMachineIdentifier[0] == '\0')
    {
        CopyText(theMachineIdentifier, sizeof(theMachineIdentifier), Core::Utilities::GenerateUUID().c_str());
    }
}

TrackInformation& TrackAt(int trackNumber)
{
    // A number outside 1 to the track count raises an error and then reads track 1 instead.
    return theTrackInformation[static_cast<size_t>(TrackNumberToIndex(trackNumber))];
}
} // namespace

TrackProgress DefaultProgress()
{
    // Both numeric fields are zero and the track is locked; CompleteTrack reads a best time of 0
    // as no best yet.
    return TrackProgress{0, 0, kLocked};
}

TrackBestTimes DefaultBestTimes()
{
    TrackBestTimes bestTimes;
    // Zero-filled as a whole, like the table entries, before the last update is moved two hours
    // into the past.
    std::memset(&bestTimes, 0, sizeof(bestTimes));
    bestTimes.mLastUpdate = WallClockMicroseconds() - kTwoHoursMicroseconds;
    return bestTimes;
}

MapleGrove::int64 WallClockMicroseconds()
{
    using namespace std::chrono;
    // System-clock microseconds since its epoch, the same base as the stored last-update times.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void LoadTrackInformation()
{
    EnsureMachineIdentifier();
    // Cleared first, so calling this again rebuilds the table rather than appending a second copy.
    theTrackInformation.clear();
    theTrackInformation.reserve(std::size(kBuiltInTracks));
    for (const BuiltInTrack& track : kBuiltInTracks)
    {
        TrackInformation information;
        // Zero-filled as a whole, so padding bytes are zero too and the same progress saves the same bytes.
        std::memset(&information, 0, sizeof(information));
        CopyText(information.mFilepath, sizeof(information.mFilepath),
                 (std::string("data/tracks/") + track.mFileName).c_str());
        CopyText(information.mTitle, sizeof(information.mTitle), track.mTitle);
        information.mVersion = track.mVersion;
        information.mGoldenTime = track.mGoldenTime;
        information.mSilverTime = track.mSilverTime;
        information.mBronzeTime = track.mBronzeTime;
        information.mProgress = DefaultProgress();
        information.mBestTimes = DefaultBestTimes();
        theTrackInformation.push_back(information);
    }

    // Runs only after every entry holds its defaults.
    LoadUserProfileInformation();

    // Done after the profile is loaded, so the first track is never left locked, while any higher
    // status already saved is kept.
    if (theTrackInformation[0].mProgress.mStatus == kLocked)
    {
        theTrackInformation[0].mProgress.mStatus = kUnlocked;
    }
}

void SaveTrackInformation()
{
    SaveUserProfileInformation();
}

int TrackNumberToIndex(int trackNumber)
{
    // Track numbers start at 1. With the 62 built-in tracks, 1 gives index 0 and 62 gives 61; 0 or
    // 63 raise an error and give 0.
    if (trackNumber < 1 || trackNumber > GetNumberOfTracks())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "Invalid trackNumber found... This would create an invalid trackIndex.");
        return 0;
    }
    return trackNumber - 1;
}

int GetNumberOfTracks()
{
    // Zero until LoadTrackInformation has run.
    return static_cast<int>(theTrackInformation.size());
}

std::string GetTrackFilepath(int trackNumber)
{
    return TrackAt(trackNumber).mFilepath;
}

std::string GetTrackFileNameOnly(int trackNumber)
{
    const std::string path = GetTrackFilepath(trackNumber);
    const size_t slash = path.rfind('/');
    // Example: "data/tracks/easy_does_it.trk" starts after the last slash and stops at the first
    // dot after it, giving "easy_does_it". A name with no dot is kept whole.
    const size_t start = (slash == std::string::npos) ? 0 : slash + 1;
    const size_t dot = path.find('.', start);
    return path.substr(start, (dot == std::string::npos) ? std::string::npos : dot - start);
}

std::string GetTrackDisplayName(int trackNumber)
{
    return TrackAt(trackNumber).mTitle;
}

unsigned int GetTrackBestTime(int trackNumber)
{
    return TrackAt(trackNumber).mProgress.mBestTime;
}

unsigned int GetTrackTargetTime(int trackNumber, TrackStatus trophy)
{
    const TrackInformation& track = TrackAt(trackNumber);
    // Only the three trophy statuses have targets; any other status raises an error and gives 0.
    switch (trophy)
    {
    case kGolden:
        return track.mGoldenTime;
    case kSilver:
        return track.mSilverTime;
    case kBronze:
        return track.mBronzeTime;
    default:
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "The trophy was not Golden, Silver or Bronze as expected.");
        return 0;
    }
}

TrackStatus GetTrackStatus(int trackNumber)
{
    return TrackAt(trackNumber).mProgress.mStatus;
}

bool IsTrackUnlocked(int trackNumber)
{
    return GetTrackStatus(trackNumber) != kLocked;
}

bool IsTrackCompleted(int trackNumber)
{
    // Counts kFinished and every status ordered after it.
    return GetTrackStatus(trackNumber) >= kFinished;
}

bool IsGameCompleted()
{
    return theGameComplete;
}

int CompleteTrack(int trackNumber, unsigned int const& timeMs, std::string const& ghostFilepath)
{
    TrackInformation& track = TrackAt(trackNumber);
    TrackProgress& progress = track.mProgress;
    // Any finish marks the track finished before the time is rated.
    SetForwardStatus(progress, kFinished);
    progress.mLastTime = timeMs;

    // Each comparison is inclusive and each only raises the status: a slower finish keeps an earlier rating.
    bool mayBeNewBest = true;
    // For Easy Does It (4000, 4750, 5500), 4000 rates golden, 4500 silver, 5500 bronze and 6000
    // only finished. The chain relies on targets rising from golden to bronze, as every built-in
    // row does.
    if (timeMs <= track.mGoldenTime)
    {
        SetForwardStatus(progress, kGolden);
        // A zero time is no real race (nothing can finish in no time): it rates but never becomes a best time.
        mayBeNewBest = timeMs != 0;
    }
    else if (timeMs <= track.mSilverTime)
    {
        SetForwardStatus(progress, kSilver);
    }
    else if (timeMs <= track.mBronzeTime)
    {
        SetForwardStatus(progress, kBronze);
    }

    // A stored best of 0 means none yet, so the first real finish always becomes the best. An
    // equal time is not a new best.
    const bool isNewBest = mayBeNewBest && (progress.mBestTime == 0 || timeMs < progress.mBestTime);
    if (isNewBest)
    {
        progress.mBestTime = timeMs;
        track.mBestTimes.mLastUpdate -= kStaleCacheMicroseconds;
        // The cached rank belonged to the old best, so it is zeroed along with forcing the
        // refresh.
        track.mBestTimes.mRank = 0;
        // Only a new best is posted; slower finishes never reach the leaderboard.
        PostTrackScore(trackNumber, timeMs, ghostFilepath);
    }

    // Gives the next track's number, or -1 when this was the last track.
    return UnlockNextTrack(trackNumber);
}

int UnlockNextTrack(int trackNumber)
{
    const int index = TrackNumberToIndex(trackNumber);
    // For a valid number this equals trackNumber, which is also the index of the following track.
    const int checkedNumber = index + 1;
    if (checkedNumber >= GetNumberOfTracks())
    {
        // Finishing the last track completes the game; there is no next track to unlock.
        theGameComplete = true;
        return -1;
    }
    TrackProgress& next = theTrackInformation[static_cast<size_t>(index + 1)].mProgress;
    // Only a locked next track changes; one already unlocked, finished or rated keeps its status.
    if (next.mStatus == kLocked)
    {
        next.mStatus = kUnlocked;
    }
    return checkedNumber + 1;
}

int NextTrackNumber(int trackNumber)
{
    // Only looks ahead and unlocks nothing. With 62 tracks, 61 gives 62 and 62 gives -1.
    return (trackNumber >= GetNumberOfTracks()) ? -1 : trackNumber + 1;
}

std::string GetUsername()
{
    return theUsername;
}

void SetUsername(std::string const& name)
{
    // The old bytes are kept to tell whether the stored name really changed.
    char previous[sizeof(theUsername)];
    std::memcpy(previous, theUsername, sizeof(theUsername));
    // Zero-padded to the whole field, so the profile never carries bytes of an earlier, longer name.
    std::memset(theUsername, 0, sizeof(theUsername));
    // A name that IsNameAllowed rejects becomes the default name; either is cut to 15 bytes.
    CopyText(theUsername, sizeof(theUsername), ZingoDash::IsNameAllowed(name) ? name.c_str() : theDefaultUsername);

    // A new name is kept at once rather than only at shut-down, which a crash or a kill would skip. Before the
    // table is loaded there is no progress to write with it, and writing then would erase the saved progress.
    const bool changed = std::memcmp(previous, theUsername, sizeof(theUsername)) != 0;
    if (changed && !theTrackInformation.empty())
    {
        SaveUserProfileInformation();
    }
}

std::string GetMachineIdentifier()
{
    // Creates the identifier on demand, so it is set even when called before the table is loaded.
    EnsureMachineIdentifier();
    return theMachineIdentifier;
}

void SetForwardStatus(TrackProgress& progress, TrackStatus status)
{
    // Strictly greater: an equal or lower status leaves the stored one, so a status never moves
    // back.
    if (status > progress.mStatus)
    {
        progress.mStatus = status;
    }
}
} // namespace TrackManager
