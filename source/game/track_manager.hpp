#pragma once
// All 62 tracks of the game, built in, with what the player achieved on each: ratings, unlocks, best and last times
// and the cache of each track's leaderboard, with the player's name and the machine identifier that travel with
// every leaderboard request. Tracks are addressed by 1-based number everywhere; track n is element n - 1.

#include "core/utilities.hpp"
#include "maple_grove/core/mg_defines.hpp"

#include <functional>
#include <string>
#include <vector>

namespace TrackManager
{
// The rating of a track. During play it only rises (SetForwardStatus); only a profile load assigns it outright.
enum TrackStatus : MapleGrove::uint8
{
    kLocked = 0,
    kUnlocked = 1,
    kFinished = 2,
    kBronze = 3,
    kSilver = 4,
    kGolden = 5,
};

struct TrackProgress
{
    MapleGrove::uint32 mBestTime; // milliseconds; 0 means no time yet
    MapleGrove::uint32 mLastTime; // milliseconds of the latest finish
    TrackStatus mStatus;
};

// One leaderboard row; a position of 0 marks an empty row.
struct TrackTime
{
    char mName[64];
    char mGhost[32];
    MapleGrove::uint32 mTime;
    MapleGrove::uint64 mPosition;
};

constexpr int kLeaderboardRows = 10;

// The leaderboard cache of one track.
struct TrackBestTimes
{
    MapleGrove::int64 mLastUpdate; // wall clock, microseconds since 1970-01-01 00:00 UTC
    TrackTime mTimes[kLeaderboardRows];
    MapleGrove::int32 mRank; // 0 not known yet (ask), -1 none (do not ask again), else the player's place
};

// One track. Character fields always hold a terminating zero.
struct TrackInformation
{
    char mFilepath[256];
    char mTitle[64];
    MapleGrove::uint32 mVersion; // layout version: saved times of another version are dropped at load
    MapleGrove::uint32 mGoldenTime;
    MapleGrove::uint32 mSilverTime;
    MapleGrove::uint32 mBronzeTime;
    TrackProgress mProgress;
    TrackBestTimes mBestTimes;
};

// The table, in track-number order. LoadTrackInformation fills it once; its size must not change after that,
// since leaderboard callbacks hold pointers to its elements.
extern std::vector<TrackInformation> theTrackInformation;
// Set when the last track is finished; describes this run only and is never saved.
extern bool theGameComplete;
// The player name (at most 15 characters), the name given to new players, and the 32 hexadecimal digits that
// identify this machine to the leaderboard.
extern char theUsername[16];
extern char theDefaultUsername[16];
extern char theMachineIdentifier[33];

TrackProgress DefaultProgress();
// Empty rows, rank 0, and a last update two hours ago, so that the first request goes to the service.
TrackBestTimes DefaultBestTimes();
// The wall clock in microseconds since 1970-01-01 00:00 UTC.
MapleGrove::int64 WallClockMicroseconds();

// Builds the built-in table, merges the profile file into it and makes sure track 1 can be raced.
void LoadTrackInformation();
// Writes the profile file.
void SaveTrackInformation();

// A number outside 1..GetNumberOfTracks() is reported; should the report return, track 1 is used.
int TrackNumberToIndex(int trackNumber);
int GetNumberOfTracks();
std::string GetTrackFilepath(int trackNumber);
// The file name without folder and extension: "easy_does_it" for track 1.
std::string GetTrackFileNameOnly(int trackNumber);
std::string GetTrackDisplayName(int trackNumber);
unsigned int GetTrackBestTime(int trackNumber);
// The target of kGolden, kSilver or kBronze; any other status is reported and gives 0.
unsigned int GetTrackTargetTime(int trackNumber, TrackStatus trophy);
TrackStatus GetTrackStatus(int trackNumber);
bool IsTrackUnlocked(int trackNumber);
bool IsTrackCompleted(int trackNumber);
bool IsGameCompleted();

// Records a finished race: rates it, keeps the last and best time, posts a new best with its ghost file to the
// leaderboard and unlocks the next track. Gives the next track's number, or -1 after the last track. The profile
// is not written here.
int CompleteTrack(int trackNumber, unsigned int const& timeMs, std::string const& ghostFilepath);
// Unlocks the track after this one; after the last track the game is complete and the result is -1.
int UnlockNextTrack(int trackNumber);
// The following track's number, or -1 from the last track onwards; the number itself is not checked.
int NextTrackNumber(int trackNumber);

std::string GetUsername();
// A name that is not allowed stores the default name; others are cut to 15 characters.
void SetUsername(std::string const& name);
std::string GetMachineIdentifier();

// Stores the status only when it is above the stored one.
void SetForwardStatus(TrackProgress& progress, TrackStatus status);

// The profile file "user.dat" in the save folder (see track_manager_profile.cpp). An unreadable one is kept aside
// as "user_unreadable_<n>.dat" with its ghosts (GetKeptProfileGhostFolder), and the player is told where; one kept
// so by a start that was killed before it could tell is finished and told first.
void LoadUserProfileInformation();
void SaveUserProfileInformation();
// Merges loaded records into the table by file path and unlocks every track up to the one after the highest
// finished track.
void CombineTrackInformation(std::vector<TrackInformation> const& loaded);
// The profile's path: the save folder followed by "user.dat".
std::string GetProfileFilepath();
// A file staged to reach the disk only with the profile (a new best's ghost): it is committed right after the
// next profile save that succeeds, and then onSaved runs; it is dropped, and the old file kept, when no save
// does before the program ends. So the profile on disk never names a best older than the ghost beside it, nor
// a ghost that is not there yet. A second file for the same path replaces the first.
// A commit that fails is told to the player as a failed save.
void SaveWithTheProfile(Core::Utilities::StagedFile file, std::function<void()> onSaved = {});

// The player's own ghosts beside the profile (see track_manager_ghosts.cpp). A track's ghost is the ghost folder's
// file named after the track with ".rec" added.
std::string GetTrackGhostFilepath(int trackNumber);
// The note a new best's ghost is staged with (Core::Utilities::StagedFile::Stage): its time, as "3780ms". A kill
// after the profile's save and before the ghost's then leaves a staged ghost whose name says which best it is of.
std::string StagedGhostNote(unsigned int timeMs);
// For start-up, once the profile is loaded and before what interrupted saves left is removed: a whole ghost
// staged with the best time the profile names for its track, holding as many key frames as the race records in
// that time, takes the place of that track's ghost, which is of an older run (the file a link there leads to, for
// a ghost saved through a link). Gives how many did. What interrupted saves of a linked ghost left beside the file
// it leads to, which the tidy of the game's own folders does not reach, is removed.
int FinishInterruptedGhostSaves();
// Where the ghosts of a profile kept aside as "<name>.dat" are kept with it: the folder "<name>_ghosts/" beside it,
// holding them under their own names, so that restoring the profile by hand restores its ghosts.
std::string GetKeptProfileGhostFolder(std::string const& kept);
// Moves the track ghosts of the ghost folder (plain files and links, as they are) into the kept profile's ghost
// folder, so that the new profile neither races them as its own nor replaces them; a ghost that cannot be moved is
// logged and stays. Gives how many were moved.
int KeepGhostsWithKeptProfile(std::string const& kept);

// The leaderboard (see track_manager_leaderboard.cpp). Every exchange is asynchronous: a callback runs at once
// when the cache answers, else from a later network update. A refusal, a bad reply, an unreachable service or
// an offline game (no site address) is logged and never calls back (but for the times' failure callback); a
// callback that is empty when due throws std::bad_function_call. A times or rank request for a track whose same
// request is still on its way is not sent again: its callbacks are called with that request's.

// Posts a new best time with its ghost file to the leaderboard; an empty path posts without a ghost.
void PostTrackScore(int trackNumber, unsigned int timeMs, std::string const& ghostFilepath);
// Up to ten rows, from a cache at most 300 s old or from the service (which refreshes the cache). When the
// service's answer cannot be had (offline, unreachable, refused or bad), onFailure is called instead, when given:
// at once while offline, so that nobody waits for what will not come.
void RequestTrackTimes(int trackNumber, std::function<void(std::vector<TrackTime> const&)> callback,
                       std::function<void()> onFailure = {});
// The player's place on the track; none when the service reports no place (asked again only once the times
// are fetched anew or a new best is posted).
void RequestTrackRank(int trackNumber, std::function<void(unsigned int)> callback);
// Calls back with the name once the online-ghost folder holds ghostName + ".rec", downloading it when it is not
// there yet. An empty name is reported; a name that is not 1 to 31 of A-Z, a-z, 0-9, "_", "-" is refused.
void RequestOnlineGhost(std::string const& ghostName, std::function<void(std::string const&)> callback);
// How long a leaderboard request may take to connect and in all; both must be above 0.
void SetLeaderboardTimeLimits(MapleGrove::uint32 connectMilliseconds, MapleGrove::uint32 transferMilliseconds);
} // namespace TrackManager
