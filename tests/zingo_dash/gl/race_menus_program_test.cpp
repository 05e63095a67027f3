// The race's menus in the whole game: the pause menu opens with "Continue" focused, "Restart" starts the run
// again without saving a ghost before the next finish, the result menu opens with "Next Level" focused, and
// the pause menu's "Level Select" leaves the race; finishing the last track of a game with every other track
// golden opens the victory, which leads back to the title.

#include "game/track_manager.hpp"
#include "game_program.hpp"

#include <string>

namespace
{
using GameTestSupport::EndsWith;

std::string Press(char const* key)
{
    return std::string("key_down ") + key + "\nwait_frames 2\nkey_up " + key + "\nwait_frames 2\n";
}

// Skips the splash, dismisses the title's notice and takes "Race" to the level select.
const std::string kToLevelSelect = "wait_log scene 0 open\nwait_frames 5\n" + Press("Space") +
                                   "wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + "wait_frames 10\n" +
                                   Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n";
// The level select's track, its level information, and the race on it.
const std::string kRaceSelectedTrack =
    Press("Enter") + "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") + "wait_log scene 6 open\n";

class RaceMenusProgramTest : public GameTestSupport::GameProgramTest
{
protected:
    void SetUp() override
    {
        GameProgramTest::SetUp();
        GameTestSupport::WriteLightSettings(home.Path());
    }

    // Track n races on the short straight too.
    void WriteStraightTrack(int trackNumber)
    {
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        GameTestSupport::WriteStraightTrack(work.File(TrackManager::GetTrackFilepath(trackNumber)), 1);
    }

    void ExpectCleanRun()
    {
        const std::string log = Log();
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    }
};

TEST_F(RaceMenusProgramTest, PauseContinueRestartNextLevelAndLevelSelect)
{
    WriteProfile("Tester", 0);
    WriteStraightTrack(2);
    // Return on each menu activates the focused button: "Continue" on the pause menu, "Next Level" on the result
    // menu. "Restart" is the pause menu's second button and "Level Select" its third.
    ASSERT_EQ(0, RunGame(kToLevelSelect + kRaceSelectedTrack + "key_down UpArrow\nwait_frames 40\nkey_up UpArrow\n" +
                         Press("Escape") + Press("Enter") + "wait_log Menu action: Continue.\n" + Press("Escape") +
                         Press("DownArrow") + Press("Enter") + "wait_log Menu action: Restart.\n" +
                         "key_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 10\n" +
                         Press("Enter") + "wait_log Menu action: Next Level.\nwait_log scene 6 open\n" +
                         "wait_frames 10\n" + Press("Escape") + Press("DownArrow") + Press("DownArrow") +
                         Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n" + Press("Escape") +
                         "wait_log scene 1 open\nwait_frames 60\n" + Press("Escape")));
    ExpectCleanRun();
    const std::string log = Log();
    const size_t restart = log.find("Menu action: Restart.");
    const size_t finish = log.find("Finished track 1 in ");
    const size_t saved = log.find("Saved Ghost: \"" + UserFolder() + "saves/ghosts/easy_does_it.rec\"");
    ASSERT_NE(std::string::npos, finish);
    ASSERT_NE(std::string::npos, saved);
    // The ghost of the first run, cut short by the restart, is never saved; the finish saves the second run's
    // ghost just before it records the time.
    EXPECT_LT(restart, saved);
    EXPECT_LT(saved, finish);
    EXPECT_EQ(std::string::npos, log.find("Saved Ghost", saved + 1));
    EXPECT_NE(std::string::npos, log.find("Menu action: Level Select.", finish));
    EXPECT_EQ(std::string::npos, log.find("Finished track 2"));
}

TEST_F(RaceMenusProgramTest, FinishingTheLastTrackOfAGoldenGameOpensTheVictory)
{
    WriteProfile("Tester", 61);
    WriteStraightTrack(62);
    // From track 1 twelve rows down and one to the right is track 62.
    std::string toLastTrack;
    for (int row = 0; row < 12; ++row)
    {
        toLastTrack += Press("DownArrow");
    }
    toLastTrack += Press("RightArrow");
    ASSERT_EQ(0, RunGame(kToLevelSelect + toLastTrack + kRaceSelectedTrack +
                         "key_down UpArrow\nwait_log Finished track 62\nkey_up UpArrow\n" +
                         "wait_log scene 7 open\nwait_frames 60\n" + Press("Space") + "wait_log scene 1 open\n" +
                         "wait_frames 60\n" + Press("Escape")));
    ExpectCleanRun();
    LoadProfile();
    EXPECT_TRUE(TrackManager::IsTrackCompleted(62));
}
} // namespace
