// The start after a save cut short between the profile's rename and the ghost's: the staged ghost of the best the
// profile names takes its place, whatever else a kill or a player left in the ghost folder stays or goes as before.

#include "core/utilities.hpp"
#include "lap_craft/ghost_file.hpp"
#include "lap_craft/little_endian.hpp"
#include "progress_fixture.hpp"
#include "zingo_dash.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
// A whole ghost of the given number of key frames, each at its own place so that two ghosts differ.
std::string Ghost(size_t keyFrames, float start)
{
    std::vector<LapCraft::GhostKeyFrame> frames(keyFrames);
    for (size_t index = 0; index < keyFrames; ++index)
    {
        frames[index].z = start + static_cast<float>(index);
    }
    return LapCraft::EncodeGhost(frames);
}

// A whole ghost as the race records a run of the given time.
std::string GhostOfRun(unsigned int timeMs, float start)
{
    return Ghost(LapCraft::MostGhostKeyFramesOfRun(timeMs), start);
}

class GhostRecoveryTest : public ProgressTest
{
protected:
    // A save folder of its own whose profile holds a best of 3780 ms on the track; gives the path of that track's
    // ghost, which is not there yet.
    std::string ProfileWithABestOf3780(int track = 1)
    {
        std::filesystem::remove_all(SaveFolder());
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        TrackManager::theTrackInformation[static_cast<size_t>(track - 1)].mProgress.mBestTime = 3780;
        TrackManager::SaveTrackInformation();
        return TrackManager::GetTrackGhostFilepath(track);
    }
};

TEST_F(GhostRecoveryTest, AStagedGhostTakesItsPlaceOnlyWhenItIsWholeAndOfTheBestTheProfileNames)
{
    const std::string oldGhost = Ghost(3, 0.0f);
    const std::string newGhost = GhostOfRun(3780, 100.0f);
    struct Case
    {
        const char* what;
        // Staged files in the ghost folder, by name, with their content.
        std::vector<std::pair<std::string, std::string>> staged;
        bool hadGhost;
        // What the track's ghost holds afterwards, and the names the folder keeps besides it.
        std::string ghost;
        std::vector<std::string> kept;
        // The track whose best the profile holds.
        int track = 1;
        // The track's ghost is a link to "linked.rec" in a folder of the player's, beside which the staged files lie.
        bool throughALink = false;
    };
    const Case cases[] = {
        {"killed after the profile's rename",
         {{"easy_does_it.rec.3780ms.saving-Ab12Cd", newGhost}},
         true,
         newGhost,
         {}},
        {"the track's first best", {{"easy_does_it.rec.3780ms.saving-Ab12Cd", newGhost}}, false, newGhost, {}},
        // The profile still names the old best: the kill came before its rename.
        {"killed before the profile's rename",
         {{"easy_does_it.rec.3700ms.saving-Ab12Cd", newGhost}},
         true,
         oldGhost,
         {}},
        {"staged without its time", {{"easy_does_it.rec.saving-Ab12Cd", newGhost}}, true, oldGhost, {}},
        {"cut short", {{"easy_does_it.rec.3780ms.saving-Ab12Cd", newGhost.substr(0, 30)}}, true, oldGhost, {}},
        {"of another track or time",
         {{"conefusing.rec.3780ms.saving-Ab12Cd", newGhost}, {"easy_does_it.rec.37800ms.saving-Ab12Cd", newGhost}},
         true,
         oldGhost,
         {}},
        {"a player's copy named alike",
         {{"easy_does_it.rec.3780ms.saving-Ab12Cd.old", newGhost}},
         true,
         oldGhost,
         {"easy_does_it.rec.3780ms.saving-Ab12Cd.old"}},
        {"a cut-short one beside a whole one",
         {{"easy_does_it.rec.3780ms.saving-000000", newGhost.substr(0, 30)},
          {"easy_does_it.rec.3780ms.saving-zzzzzz", newGhost}},
         true,
         newGhost,
         {}},
        {"the last track's", {{"bonus_where_do_i_go.rec.3780ms.saving-Ab12Cd", newGhost}}, true, newGhost, {}, 62},
        // Left by a kill after the profile's rename, and by one before it.
        {"saved through a link",
         {{"linked.rec.3780ms.saving-Ab12Cd", newGhost}, {"linked.rec.3700ms.saving-000000", newGhost}},
         true,
         newGhost,
         {},
         1,
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = ProfileWithABestOf3780(c.track);
        const std::string ghosts = ZingoDash::GetGhostDirectory();
        TestSupport::TemporaryDirectory elsewhere;
        const std::string stagedFolder = c.throughALink ? elsewhere.Path() + "/" : ghosts;
        if (c.throughALink)
        {
            std::filesystem::create_symlink(elsewhere.File("linked.rec"), path);
        }
        if (c.hadGhost)
        {
            TestSupport::WriteFile(path, oldGhost);
        }
        for (auto const& [name, content] : c.staged)
        {
            TestSupport::WriteFile(stagedFolder + name, content);
        }

        // As the next start does: the profile, then the ghosts, then the tidy.
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        testing::internal::CaptureStdout();
        const int finished = TrackManager::FinishInterruptedGhostSaves();
        const std::string log = testing::internal::GetCapturedStdout();
        Core::Utilities::RemoveUnfinishedSaves(ghosts);

        EXPECT_EQ(finished, c.ghost == newGhost ? 1 : 0);
        EXPECT_EQ(log.find("The ghost of the best time on track " + std::to_string(c.track) + " (3780 ms)") !=
                      std::string::npos,
                  finished == 1)
            << log;
        EXPECT_EQ(TestSupport::ReadFile(path), c.ghost);
        std::vector<std::string> names = c.kept;
        names.push_back(std::filesystem::path(path).filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(TestSupport::NamesIn(ghosts), names);
        EXPECT_EQ(TrackManager::GetTrackBestTime(c.track), 3780u);
        if (c.throughALink)
        {
            EXPECT_EQ(std::filesystem::read_symlink(path), elsewhere.File("linked.rec")) << "the link stays";
            EXPECT_EQ(TestSupport::NamesIn(elsewhere.Path()), std::vector<std::string>{"linked.rec"});
        }
    }
}

// The finish's two renames, the profile's and then the new best's ghost's, with the game killed between them: the
// next start puts the staged ghost where the save was putting it, also beside the file that a link at the ghost's
// name leads to, and nothing of the save is left behind.
TEST_F(GhostRecoveryTest, AGhostSaveKilledAfterTheProfilesRenameIsFinishedAtTheNextStart)
{
    const std::string oldGhost = GhostOfRun(3780, 0.0f);
    const std::string newGhost = GhostOfRun(3340, 100.0f);
    for (const bool throughALink : {false, true})
    {
        SCOPED_TRACE(throughALink ? "a link to a file in another folder" : "a plain file");
        const std::string path = ProfileWithABestOf3780();
        const std::string ghosts = ZingoDash::GetGhostDirectory();
        TestSupport::TemporaryDirectory elsewhere;
        const std::string target = throughALink ? elsewhere.File("linked.rec") : path;
        if (throughALink)
        {
            std::filesystem::create_symlink(target, path);
        }
        TestSupport::WriteFile(path, oldGhost);

        EXPECT_EXIT(
            {
                setenv("ZINGO_TEST_KILL_BEFORE_RENAME_OF", throughALink ? "linked.rec" : "easy_does_it.rec", 1);
                Core::Utilities::StagedFile ghost;
                if (ghost.Stage(path, newGhost, TrackManager::StagedGhostNote(3340)))
                {
                    TrackManager::CompleteTrack(1, 3340, ghost.TemporaryPath());
                    TrackManager::SaveWithTheProfile(std::move(ghost));
                    TrackManager::SaveTrackInformation();
                }
            },
            testing::KilledBySignal(SIGKILL), "");
        EXPECT_TRUE(TestSupport::ReadFile(target) == oldGhost) << "killed before the ghost's rename";

        // As the next start does: the profile, then the ghosts, then the tidy.
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        ASSERT_EQ(TrackManager::GetTrackBestTime(1), 3340u) << "killed after the profile's rename";
        EXPECT_EQ(TrackManager::FinishInterruptedGhostSaves(), 1);
        Core::Utilities::RemoveUnfinishedSaves(ghosts);
        EXPECT_TRUE(TestSupport::ReadFile(path) == newGhost);
        EXPECT_EQ(TestSupport::NamesIn(ghosts), std::vector<std::string>{"easy_does_it.rec"});
        if (throughALink)
        {
            EXPECT_EQ(std::filesystem::read_symlink(path), target) << "the link stays";
            EXPECT_EQ(TestSupport::NamesIn(elsewhere.Path()), std::vector<std::string>{"linked.rec"});
        }
    }
}

// A file named as the best's staged ghost that cannot be the race's recording of a run of that time: too few or
// too many key frames for it, or larger than any race could make. Each start leaves the track's ghost in place,
// reads no more of the planted file than its size and count, and the tidy removes it.
TEST_F(GhostRecoveryTest, AStagedGhostWhoseKeyFramesAreNoRunOfTheBestsTimeIsNotTaken)
{
    const std::string goodGhost = GhostOfRun(4020, 0.0f);
    const unsigned long long longest = LapCraft::MostGhostKeyFramesOfRun(LapCraft::kLongestRaceMilliseconds);
    struct Case
    {
        const char* what;
        // A whole ghost of that many key frames, or with `sparseKeyFrames` only its count, then a hole as long as
        // that many key frames.
        size_t keyFrames;
        unsigned long long sparseKeyFrames;
        const char* reason;
    };
    const std::string larger = "The file is larger than the ghost of the longest race.";
    const Case cases[] = {
        {"no key frames", 0, 0, "A run of 3780 ms makes 95 key frames; the file holds 0."},
        {"one key frame", 1, 0, "A run of 3780 ms makes 95 key frames; the file holds 1."},
        {"a key frame short of its time", 94, 0, "A run of 3780 ms makes 95 key frames; the file holds 94."},
        {"a key frame past its time", 96, 0, "A run of 3780 ms makes 95 key frames; the file holds 96."},
        {"a run of 3340 ms", LapCraft::MostGhostKeyFramesOfRun(3340), 0,
         "A run of 3780 ms makes 95 key frames; the file holds 84."},
        // A whole ghost of another run, its size that of its count: its 39 MB are not read to find the count wrong.
        {"a day's run", 0, LapCraft::MostGhostKeyFramesOfRun(24 * 3600 * 1000),
         "A run of 3780 ms makes 95 key frames; the file holds 2160000."},
        {"a key frame past the longest race", 0, longest + 1, larger.c_str()},
        {"two gigabytes of zeros", 0, (2ull << 30) / LapCraft::kGhostKeyFrameSize, larger.c_str()},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = ProfileWithABestOf3780();
        const std::string ghosts = ZingoDash::GetGhostDirectory();
        TestSupport::WriteFile(path, goodGhost);
        const std::string staged = path + ".3780ms.saving-Ab12Cd";
        if (c.sparseKeyFrames == 0)
        {
            TestSupport::WriteFile(staged, Ghost(c.keyFrames, 100.0f));
        }
        else
        {
            std::string head;
            LapCraft::LittleEndian::Append(head, static_cast<MapleGrove::uint32>(c.sparseKeyFrames), 4);
            ASSERT_TRUE(TestSupport::WriteSparseFile(staged, head, 4 + 18 * c.sparseKeyFrames));
        }

        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        testing::internal::CaptureStdout();
        TestSupport::HeapGrowthWatch heap;
        const int finished = TrackManager::FinishInterruptedGhostSaves();
        const size_t growth = heap.PeakGrowth();
        const std::string log = testing::internal::GetCapturedStdout();
        Core::Utilities::RemoveUnfinishedSaves(ghosts);

        EXPECT_EQ(finished, 0);
        EXPECT_NE(log.find("The staged ghost \"" + staged + "\" is not taken because: \"" + c.reason + "\"\n"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(TestSupport::ReadFile(path) == goodGhost) << "the track's ghost stays";
        EXPECT_EQ(TestSupport::NamesIn(ghosts), std::vector<std::string>{"easy_does_it.rec"});
        if (TestSupport::HeapGrowthWatch::IsAvailable())
        {
            EXPECT_LT(growth, 1u << 20) << "nothing of the planted file is read whole";
        }
    }
}

TEST_F(GhostRecoveryTest, NeitherWhatIsNotAPlainFileNorAGhostStillBeingSavedIsTaken)
{
    TrackManager::LoadTrackInformation();
    TrackManager::theTrackInformation[0].mProgress.mBestTime = 3780;
    const std::string ghosts = ZingoDash::GetGhostDirectory();
    const std::string path = ghosts + "easy_does_it.rec";
    const std::string staged = path + ".3780ms.saving-Ab12Cd";
    TestSupport::WriteFile(staged, GhostOfRun(3780, 100.0f));

    // Another run of the game is saving it right now: it holds the file locked until its rename.
    const int held = open(staged.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, flock(held, LOCK_EX));
    TestSupport::WriteFile(path, "old");
    EXPECT_EQ(0, TrackManager::FinishInterruptedGhostSaves());
    close(held);
    EXPECT_EQ("old", TestSupport::ReadFile(path));
    EXPECT_TRUE(std::filesystem::exists(staged));

    // A pipe, a folder or a link where the ghost goes is no file to replace: it stays, and a link leads on to
    // where it led.
    TestSupport::TemporaryDirectory elsewhere;
    const std::string pipe = elsewhere.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    for (const TestSupport::OddFile& c : TestSupport::kOddFiles)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        ASSERT_TRUE(TestSupport::MakeOddFile(c.kind, path, pipe));
        TestSupport::WriteFile(staged, GhostOfRun(3780, 100.0f));
        EXPECT_EQ(0, TrackManager::FinishInterruptedGhostSaves());
        EXPECT_EQ(c.type, std::filesystem::symlink_status(path).type());
    }
    std::filesystem::remove(path);
    TestSupport::WriteFile(staged, GhostOfRun(3780, 100.0f));
    TestSupport::WriteFile(elsewhere.File("old.rec"), "old");
    std::filesystem::create_symlink(elsewhere.File("old.rec"), path);
    TrackManager::FinishInterruptedGhostSaves();
    std::error_code notALink;
    EXPECT_EQ(elsewhere.File("old.rec"), std::filesystem::read_symlink(path, notALink)) << notALink.message();

    // A link named as a staged ghost is never followed.
    std::filesystem::remove(path);
    TestSupport::WriteFile(elsewhere.File("ghost.rec"), GhostOfRun(3780, 100.0f));
    std::filesystem::remove(staged);
    std::filesystem::create_symlink(elsewhere.File("ghost.rec"), staged);
    EXPECT_EQ(0, TrackManager::FinishInterruptedGhostSaves());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_symlink(staged));
}
} // namespace
