// Recording a controller's state, saving it as a file, and playing the file back; files that are not whole
// recordings are refused, and a save that cannot be written says so and leaves the old file as it was.

#include "lap_craft/drivers/programatic_racecar_controller.hpp"
#include "lap_craft/drivers/recorded_controller.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using LapCraft::ProgramaticRacecarController;
using LapCraft::RacecarControllerInterface;
using LapCraft::Controllers::RecordedController;
using TestSupport::TemporaryDirectory;

using RawState = RacecarControllerInterface::RawState;

bool SameState(RawState const& a, RawState const& b)
{
    // Each of the six fields is compared; a mismatch in any one of them fails the comparison.
    return a.actionBits == b.actionBits && a.steering == b.steering && a.throttle == b.throttle && a.brake == b.brake &&
           a.clutch == b.clutch && a.handbrake == b.handbrake;
}

// Three distinct steps of a driver: every field takes a value that shows its byte order in the file.
RecordedController RecordThreeSteps()
{
    // The driver keeps its settings between steps, so each recorded frame holds everything set so
    // far, not only the latest change.
    ProgramaticRacecarController driver;
    RecordedController recorder;
    driver.SetSteeringPercentage(-1.0f);
    driver.SetThrottlePercentage(1.0f);
    driver.SetActionButton(0, true);
    recorder.RecordStep(driver);
    driver.SetSteeringPercentage(0.5f);
    driver.SetBrakePercentage(0.5f);
    driver.SetClutchPercentage(0.2f);
    driver.SetHandbrakePercentage(1.0f);
    driver.SetActionButton(31, true);
    recorder.RecordStep(driver);
    driver.SetActionButton(0, false);
    driver.SetSteeringPercentage(1.0f);
    recorder.RecordStep(driver);
    return recorder;
}

// Each int from 0 to 255 becomes one char, so 255 is stored as the byte 0xFF.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
    {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

TEST(RecordedControllerTest, SavesFiveBytesAndTenPerFrame)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("three.rcd");
    ASSERT_TRUE(RecordThreeSteps().SaveRecording(path));

    const std::string file = TestSupport::ReadFile(path);
    // The file is a 5-byte header plus three 10-byte frames: 5 + 3 * 10 = 35.
    ASSERT_EQ(35u, file.size());
    // The header holds version 1, then the frame count 3 as four little-endian bytes.
    EXPECT_EQ(Bytes({1, 3, 0, 0, 0}), file.substr(0, 5));
    // Frame 0: button 0, full left, full throttle. Frame 1: buttons 0 and 31, steering 0.5, brake 127, clutch
    // 51, handbrake 255.
    EXPECT_EQ(Bytes({1, 0, 0, 0, 0, 0, 255, 0, 0, 0}), file.substr(5, 10));
    // Buttons 0 and 31 give 0x80000001. Steering 0.5 is 0xBFFF. Brake 0.5 gives 127 (0.5 * 255
    // rounded down), and clutch 0.2 gives 51.
    EXPECT_EQ(Bytes({1, 0, 0, 0x80, 0xFF, 0xBF, 255, 127, 51, 255}), file.substr(15, 10));
    // Releasing button 0 leaves 0x80000000, and full right steering is 0xFFFF.
    EXPECT_EQ(Bytes({0, 0, 0, 0x80, 0xFF, 0xFF, 255, 127, 51, 255}), file.substr(25, 10));
}

TEST(RecordedControllerTest, PlaysTheRecordingBackThenStaysNeutral)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("three.rcd");
    const RecordedController recorder = RecordThreeSteps();
    ASSERT_TRUE(recorder.SaveRecording(path));

    // Constructing the player with a path loads the file.
    RecordedController player(path);
    ASSERT_EQ(3u, player.GetPlaybackFrames().size());
    // A second pass shows that RestartPlayback replays from the first frame.
    for (int lap = 0; lap < 2; ++lap)
    {
        EXPECT_FALSE(player.IsComplete());
        for (RawState const& recorded : recorder.GetRecordedFrames())
        {
            player.UpdateControls();
            EXPECT_TRUE(SameState(recorded, player.GetRawState())) << "lap " << lap;
        }
        EXPECT_TRUE(player.IsComplete());
        // Right after the last frame the player is complete, yet its state is still that frame's,
        // with button 31 held.
        EXPECT_TRUE(player.IsActionButtonDown(31));
        for (int step = 0; step < 2; ++step)
        {
            // Each update past the end gives a neutral state: every field zero except centred
            // steering.
            player.UpdateControls();
            RawState neutral;
            neutral.steering = RacecarControllerInterface::kCenterSteeringValue;
            EXPECT_TRUE(SameState(neutral, player.GetRawState())) << "lap " << lap << ", after the end";
        }
        player.RestartPlayback();
    }

    player.ClearPlayback();
    EXPECT_TRUE(player.IsComplete());
    EXPECT_TRUE(player.GetPlaybackFrames().empty());
}

TEST(RecordedControllerTest, FilesThatAreNotWholeRecordingsAreRefused)
{
    // A valid frame: action bit 0, steering 0x7FFF, then throttle 10, brake 20, clutch 30 and
    // handbrake 40.
    const std::string frame = Bytes({1, 0, 0, 0, 0xFF, 0x7F, 10, 20, 30, 40});
    struct Case
    {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"version 2", Bytes({2, 1, 0, 0, 0}) + frame},
        {"version 0", Bytes({0, 0, 0, 0, 0})},
        {"a cut count", Bytes({1, 1, 0})},
        {"one frame short", Bytes({1, 2, 0, 0, 0}) + frame},
        {"a frame cut short", Bytes({1, 1, 0, 0, 0}) + frame.substr(0, 9)},
        {"a byte too many", Bytes({1, 1, 0, 0, 0}) + frame + Bytes({0})},
        {"four billion frames", Bytes({1, 0xFF, 0xFF, 0xFF, 0xFF}) + frame},
    };
    TemporaryDirectory folder;
    const std::string good = folder.File("good.rcd");
    TestSupport::WriteFile(good, Bytes({1, 1, 0, 0, 0}) + frame);
    for (Case const& testCase : cases)
    {
        const std::string path = folder.File("broken.rcd");
        TestSupport::WriteFile(path, testCase.content);
        // The player first loads a good file, so each refusal is seen to clear the frames and mark
        // playback complete.
        RecordedController player(good);
        ASSERT_FALSE(player.IsComplete());
        // The peak heap growth during a refused load must stay under 64 KiB. This checks that a
        // header claiming about four billion frames does not become an allocation.
        TestSupport::HeapGrowthWatch heap;
        EXPECT_FALSE(player.LoadRecording(path)) << testCase.name;
        EXPECT_TRUE(player.GetPlaybackFrames().empty()) << testCase.name;
        EXPECT_TRUE(player.IsComplete()) << testCase.name;
        // Without a heap watch, only the result and the emptied player are checked.
        if (TestSupport::HeapGrowthWatch::IsAvailable())
        {
            EXPECT_LT(heap.PeakGrowth(), 64u * 1024u) << testCase.name;
        }
    }

    RecordedController player;
    EXPECT_FALSE(player.LoadRecording(folder.File("absent.rcd")));
    // A folder's path is not a readable recording.
    EXPECT_FALSE(player.LoadRecording(folder.Path()));
    ASSERT_TRUE(player.LoadRecording(good));
    player.UpdateControls();
    EXPECT_EQ(40, player.GetRawState().handbrake);
    // The bytes 0xFF, 0x7F are read little-endian as 0x7FFF.
    EXPECT_EQ(0x7FFF, player.GetRawState().steering);
}

TEST(RecordedControllerTest, FailedSavesSayFalseAndKeepTheOldFile)
{
    TemporaryDirectory folder;
    // An empty recorder does not save, and no file with content appears.
    EXPECT_FALSE(RecordedController().SaveRecording(folder.File("nothing.rcd")));
    EXPECT_FALSE(TestSupport::ReadFile(folder.File("nothing.rcd")).size() > 0);

    EXPECT_FALSE(RecordThreeSteps().SaveRecording(folder.File("missing/folder/three.rcd")));

    // A save whose last step, the rename over the target, fails: the target is a folder.
    const std::string folderTarget = folder.File("taken");
    // The target is a folder with a file inside, so the save cannot replace it. The file inside
    // stays unchanged.
    ASSERT_EQ(0, mkdir(folderTarget.c_str(), 0700));
    TestSupport::WriteFile(folderTarget + "/inside", "x");
    EXPECT_FALSE(RecordThreeSteps().SaveRecording(folderTarget));
    EXPECT_EQ("x", TestSupport::ReadFile(folderTarget + "/inside"));

    // A folder that cannot be written to; root writes anywhere, so only others can try it.
    const std::string path = folder.File("kept.rcd");
    TestSupport::WriteFile(path, "old");
    if (geteuid() != 0)
    {
        // Mode 0500 removes write permission from the folder. It is restored to 0700 straight
        // after, so later writes and cleanup can succeed.
        ASSERT_EQ(0, chmod(folder.Path().c_str(), 0500));
        EXPECT_FALSE(RecordThreeSteps().SaveRecording(path));
        chmod(folder.Path().c_str(), 0700);
    }
    EXPECT_EQ("old", TestSupport::ReadFile(path));
    // No half-written temporary file is left beside the targets.
    size_t entries = 0;
    for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        ++entries;
    }
    // Only "taken" and kept.rcd remain. The count also shows that nothing.rcd was never created.
    EXPECT_EQ(2u, entries);
    // Once the folder is writable again, a save replaces "old" with the full 35 bytes.
    EXPECT_TRUE(RecordThreeSteps().SaveRecording(path));
    EXPECT_EQ(35u, TestSupport::ReadFile(path).size());
}
} // namespace
