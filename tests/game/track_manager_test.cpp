/*
 * Tests the track table on a fresh progress fixture. SetUp reloads the table, then each test
 * finishes tracks with CompleteTrack and reads back status, best time, next-track unlocks and the
 * leaderboard cache fields. Track(n) reaches a table entry directly, so tests can seed or inspect
 * fields no getter exposes. Bad track numbers and trophies are checked through the messages the
 * error recorder collects.
 */
#include "progress_fixture.hpp"

namespace
{
using TrackManager::TrackStatus;

class TrackManagerTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // Reloading after the base setup means every test starts from the fresh table that the
        // first test checks: track 1 unlocked and the rest locked.
        TrackManager::LoadTrackInformation();
    }

    // Track numbers are 1-based and the table is 0-based, so Track(1) is index 0. There is no
    // range check, so only 1 to 62 are valid.
    TrackManager::TrackInformation& Track(int number) { return TrackManager::theTrackInformation[number - 1]; }
};

TEST_F(TrackManagerTest, FreshTableHasOnlyTheFirstTrackUnlocked)
{
    ASSERT_EQ(TrackManager::GetNumberOfTracks(), 62);
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kUnlocked);
    for (int number = 2; number <= 62; ++number)
    {
        EXPECT_EQ(TrackManager::GetTrackStatus(number), TrackManager::kLocked) << number;
    }
    EXPECT_EQ(TrackManager::GetTrackFilepath(1), "data/tracks/easy_does_it.trk");
    EXPECT_EQ(TrackManager::GetTrackFilepath(32), "data/tracks/rex_marlow.trk");
    EXPECT_EQ(TrackManager::GetTrackFileNameOnly(32), "rex_marlow");
    EXPECT_EQ(TrackManager::GetTrackDisplayName(40), "Cannon... Ball!");
    EXPECT_EQ(TrackManager::GetUsername(), "SpeedyComet");
    EXPECT_EQ(TrackManager::GetMachineIdentifier().size(), 32u);
    // Every track's targets must rate in order, or a golden time would never be reached.
    for (int number = 1; number <= 62; ++number)
    {
        EXPECT_LT(Track(number).mGoldenTime, Track(number).mSilverTime) << number;
        EXPECT_LT(Track(number).mSilverTime, Track(number).mBronzeTime) << number;
    }
}

TEST_F(TrackManagerTest, FinishTimesRateAgainstInclusiveTargets)
{
    // Track 1: golden 4000, silver 4750, bronze 5500.
    struct Case
    {
        unsigned int time;
        TrackStatus expected;
        unsigned int best;
    };
    // Targets are inclusive. 4000 equals golden and rates golden, while 4001 is the first silver.
    // 5501 is past bronze and only rates finished. A zero time is below every target, so it rates
    // golden.
    const Case cases[] = {
        {4000, TrackManager::kGolden, 4000}, {4001, TrackManager::kSilver, 4001},   {4750, TrackManager::kSilver, 4750},
        {5500, TrackManager::kBronze, 5500}, {5501, TrackManager::kFinished, 5501}, {0, TrackManager::kGolden, 0},
    };
    for (const Case& c : cases)
    {
        // Reload per case, because status only rises: an earlier golden would otherwise hide a
        // later case's lower rating.
        TrackManager::LoadTrackInformation();
        // CompleteTrack returns the next track's number, which is 2 after track 1, and that track
        // is unlocked.
        EXPECT_EQ(TrackManager::CompleteTrack(1, c.time, ""), 2) << c.time;
        EXPECT_EQ(TrackManager::GetTrackStatus(1), c.expected) << c.time;
        EXPECT_EQ(TrackManager::GetTrackBestTime(1), c.best) << c.time;
        EXPECT_EQ(Track(1).mProgress.mLastTime, c.time);
        EXPECT_EQ(TrackManager::GetTrackStatus(2), TrackManager::kUnlocked) << c.time;
    }
}

TEST_F(TrackManagerTest, StatusOnlyRisesAndOnlyFasterTimesAreBest)
{
    TrackManager::CompleteTrack(1, 3900, "");
    // A slower finish after a golden keeps the golden status and the 3900 best, but still records
    // 6000 as the last time.
    TrackManager::CompleteTrack(1, 6000, "");
    EXPECT_EQ(TrackManager::GetTrackStatus(1), TrackManager::kGolden);
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 3900u);
    EXPECT_EQ(Track(1).mProgress.mLastTime, 6000u);

    // An equal time is not a new best: the leaderboard cache keeps its age and rank.
    Track(1).mBestTimes.mRank = 7;
    const MapleGrove::int64 age = Track(1).mBestTimes.mLastUpdate;
    TrackManager::CompleteTrack(1, 3900, "");
    EXPECT_EQ(Track(1).mBestTimes.mRank, 7);
    EXPECT_EQ(Track(1).mBestTimes.mLastUpdate, age);

    // A faster one is: the cache is made stale and the rank unknown, so both are asked for again.
    TrackManager::CompleteTrack(1, 3800, "");
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 3800u);
    EXPECT_EQ(Track(1).mBestTimes.mRank, 0);
    // A new best moves the update stamp back by 305000000 from its earlier value, which marks the
    // cached leaderboard as stale.
    EXPECT_EQ(Track(1).mBestTimes.mLastUpdate, age - 305000000);

    // A zero time rates but keeps the best time.
    TrackManager::CompleteTrack(1, 0, "");
    EXPECT_EQ(TrackManager::GetTrackBestTime(1), 3800u);
}

TEST_F(TrackManagerTest, FinishingUnlocksTheNextTrackAndTheLastCompletesTheGame)
{
    // Track 3 is seeded above unlocked to show that unlocking the next track never lowers a status
    // it already has.
    Track(3).mProgress.mStatus = TrackManager::kSilver;
    EXPECT_EQ(TrackManager::CompleteTrack(2, 99999, ""), 3);
    EXPECT_EQ(TrackManager::GetTrackStatus(3), TrackManager::kSilver);

    EXPECT_EQ(TrackManager::CompleteTrack(61, 99999, ""), 62);
    EXPECT_EQ(TrackManager::GetTrackStatus(62), TrackManager::kUnlocked);
    EXPECT_FALSE(TrackManager::IsGameCompleted());
    // The last track has no next one, so finishing it returns -1 and marks the game completed.
    EXPECT_EQ(TrackManager::CompleteTrack(62, 99999, ""), -1);
    EXPECT_TRUE(TrackManager::IsGameCompleted());

    EXPECT_EQ(TrackManager::NextTrackNumber(61), 62);
    EXPECT_EQ(TrackManager::NextTrackNumber(62), -1);
}

TEST_F(TrackManagerTest, BadTrackNumbersAndTrophiesAreReported)
{
    TestSupport::ErrorRecorder errors;
    // Out-of-range numbers 0 and 63 fall back to track 1's data and log one error each.
    EXPECT_EQ(TrackManager::GetTrackFilepath(0), "data/tracks/easy_does_it.trk");
    EXPECT_EQ(TrackManager::GetTrackDisplayName(63), "Easy Does It");
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[0], "Invalid trackNumber found... This would create an invalid trackIndex.");

    EXPECT_EQ(TrackManager::GetTrackTargetTime(1, TrackManager::kSilver), 4750u);
    // Finished is not a trophy, so the target time is 0 and a third message is logged.
    EXPECT_EQ(TrackManager::GetTrackTargetTime(1, TrackManager::kFinished), 0u);
    ASSERT_EQ(errors.messages.size(), 3u);
    EXPECT_EQ(errors.messages[2], "The trophy was not Golden, Silver or Bronze as expected.");
}

TEST_F(TrackManagerTest, UsernamesFallBackToTheDefaultAndAreCut)
{
    // The username field holds 16 bytes, so a 20-character name keeps its first 15 characters plus
    // the terminator.
    TrackManager::SetUsername("Twentycharactername1");
    EXPECT_EQ(TrackManager::GetUsername(), "Twentycharacter");
    TrackManager::SetUsername("Al");
    // The shorter name leaves nothing of the longer one behind in the saved field.
    EXPECT_EQ(std::string(TrackManager::theUsername, sizeof(TrackManager::theUsername)),
              std::string("Al") + std::string(14, '\0'));
    TrackManager::SetUsername("");
    EXPECT_EQ(TrackManager::GetUsername(), "SpeedyComet");
}
} // namespace
