// Ghosts headless: key frames from transforms and back, recording, the ghost file on disk (saved, reloaded,
// refused when damaged) and playback step by step.

#include "lap_craft/graphics/ghost_racecar_graphic.hpp"

#include "core/utilities.hpp"
#include "lap_craft/little_endian.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using LapCraft::Graphics::DecodeGhost;
using LapCraft::Graphics::EncodeGhost;
using LapCraft::Graphics::GhostRacecarGraphic;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using KeyFrame = GhostRacecarGraphic::TinyKeyFrame;

namespace
{
constexpr float kPi = 3.14159265f;
// One step of a packed angle, in radians.
constexpr float kPackingError = 6.2831855f / 32767.0f;

// A folder holding a one-triangle ghost mesh, so the graphic has something to draw.
class GhostFolder
{
public:
    GhostFolder()
    {
        std::vector<OrchidForge::MeshVertex> vertices(3);
        vertices[1].position = Vector3(1, 0, 0);
        vertices[2].position = Vector3(0, 0, -1);
        std::ofstream file(mesh(), std::ios::binary);
        ofeImplementation::WriteBinaryMeshData(file, ofeImplementation::kMeshHasPositions, vertices, {0, 1, 2});
    }
    std::string mesh() const { return folder.File("ghost_racecar.msh"); }
    std::string File(std::string const& name) const { return folder.File(name); }

    TestSupport::TemporaryDirectory folder;
};

// Turned about +y, at the position.
Matrix4 Turned(float heading, Vector3 const& position)
{
    Matrix4 transform = MapleGrove::Math::CreateRotationY(heading);
    transform.SetPosition(position);
    return transform;
}

void WriteBytes(std::string const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void ExpectNearTransform(Matrix4 const& actual, Matrix4 const& expected, float tolerance)
{
    for (size_t index = 0; index < 16; ++index)
    {
        EXPECT_NEAR(actual[index], expected[index], tolerance) << "element " << index;
    }
}

float HeadingOf(Matrix4 const& transform)
{
    // The angle of a turn about +y, up to its sign.
    return std::atan2(transform[8], transform[10]);
}
} // namespace

TEST(GhostKeyFrame, TransformsPackAsTheKnownKeyFrames)
{
    Matrix4 quarterTurn;
    quarterTurn[0] = 0;
    quarterTurn[2] = -1;
    quarterTurn[8] = 1;
    quarterTurn[10] = 0;
    struct Case
    {
        const char* name;
        Matrix4 transform;
        KeyFrame expected;
    };
    const Case cases[] = {
        {"identity at (1, 2, 3)", MapleGrove::Math::CreateTranslation(1, 2, 3), {1, 2, 3, 0, 0, 0}},
        {"+90 degrees about +y", quarterTurn, {0, 0, 0, 8191, 0, 0}},
        {"the opposite quarter turn", MapleGrove::Math::CreateRotationY(kPi / 2), {0, 0, 0, -8191, 0, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KeyFrame keyFrame = GhostRacecarGraphic::KeyFrameFromTransform(c.transform);
        EXPECT_EQ(c.expected.x, keyFrame.x);
        EXPECT_EQ(c.expected.y, keyFrame.y);
        EXPECT_EQ(c.expected.z, keyFrame.z);
        EXPECT_EQ(c.expected.heading, keyFrame.heading);
        EXPECT_EQ(c.expected.attitude, keyFrame.attitude);
        EXPECT_EQ(c.expected.bank, keyFrame.bank);
    }
}

TEST(GhostKeyFrame, RotationsSurviveThePackingWithinItsError)
{
    // Every branch of the quaternion conversion: small and large turns about each axis and mixed ones.
    const Vector3 axes[] = {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1),
                            Vector3(1, 1, 0), Vector3(0, 1, 1), Vector3(1, 2, 3)};
    const float angles[] = {0.3f, 1.2f, 2.5f, -2.9f};
    for (Vector3 const& axis : axes)
    {
        for (float angle : angles)
        {
            SCOPED_TRACE(::testing::Message()
                         << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") angle " << angle);
            Matrix4 rotation;
            MapleGrove::Math::MatrixCreateRotationA(&rotation, &axis, angle);
            rotation.SetPosition(Vector3(4, -1, 7));
            const Matrix4 back =
                GhostRacecarGraphic::TransformFromKeyFrame(GhostRacecarGraphic::KeyFrameFromTransform(rotation));
            // Three packed angles, each off by up to one step, move a basis vector by at most about that much.
            ExpectNearTransform(back, rotation, 4 * kPackingError);
        }
    }
}

TEST(GhostKeyFrame, InterpolationTakesTheShortWayRound)
{
    const KeyFrame a = GhostRacecarGraphic::KeyFrameFromTransform(Turned(179 * kPi / 180, Vector3(0, 0, 0)));
    const KeyFrame b = GhostRacecarGraphic::KeyFrameFromTransform(Turned(-179 * kPi / 180, Vector3(2, 4, -6)));
    const Matrix4 middle = GhostRacecarGraphic::InterpolateKeyFrames(a, b, 0.5f);
    EXPECT_NEAR(kPi, std::fabs(HeadingOf(middle)), 0.001f);
    EXPECT_EQ(Vector3(1, 2, -3), middle.GetPosition());

    // The ends are the key frames themselves.
    ExpectNearTransform(GhostRacecarGraphic::InterpolateKeyFrames(a, b, 0.0f),
                        GhostRacecarGraphic::TransformFromKeyFrame(a), 1e-5f);
    ExpectNearTransform(GhostRacecarGraphic::InterpolateKeyFrames(a, b, 1.0f),
                        GhostRacecarGraphic::TransformFromKeyFrame(b), 1e-5f);
}

TEST(GhostRecording, RecordsTheFirstStepAndThenEveryPeriod)
{
    GhostFolder folder;
    GhostRacecarGraphic ghost(folder.mesh(), 3);
    for (int step = 0; step < 9; ++step)
    {
        ghost.RecordStep(MapleGrove::Math::CreateTranslation(static_cast<float>(step), 0, 0));
    }
    ASSERT_EQ(3u, ghost.GetRecordedKeyFrames().size());
    // Steps 0, 4 and 8.
    EXPECT_EQ(0.0f, ghost.GetRecordedKeyFrames()[0].x);
    EXPECT_EQ(4.0f, ghost.GetRecordedKeyFrames()[1].x);
    EXPECT_EQ(8.0f, ghost.GetRecordedKeyFrames()[2].x);

    ghost.ClearRecording();
    ghost.RecordStep(Matrix4());
    EXPECT_EQ(1u, ghost.GetRecordedKeyFrames().size());
}

TEST(GhostFile, SavedAndReloadedTheRecordingPlaysBack)
{
    GhostFolder folder;
    GhostRacecarGraphic recorder(folder.mesh(), 3);
    std::vector<Matrix4> path;
    for (int step = 0; step < 40; ++step)
    {
        path.push_back(Turned(0.05f * step - 1.0f, Vector3(0.5f * step, 0.1f, -1.5f * step)));
        recorder.RecordStep(path.back());
    }
    const std::string file = folder.File("track.rec");
    ASSERT_TRUE(recorder.SaveRecording(file));
    EXPECT_EQ(4u + 18u * 10u, TestSupport::ReadFile(file).size());

    GhostRacecarGraphic player(folder.mesh(), 3);
    ASSERT_TRUE(player.LoadRecording(file));
    ASSERT_EQ(10u, player.GetPlaybackKeyFrames().size());
    for (size_t frame = 0; frame < 10; ++frame)
    {
        SCOPED_TRACE(frame);
        const KeyFrame& recorded = recorder.GetRecordedKeyFrames()[frame];
        const KeyFrame& loaded = player.GetPlaybackKeyFrames()[frame];
        EXPECT_EQ(recorded.x, loaded.x);
        EXPECT_EQ(recorded.z, loaded.z);
        EXPECT_EQ(recorded.heading, loaded.heading);
    }
    // Step 4k shows key frame k, which was recorded at step 4k.
    for (size_t step = 0; step < path.size(); ++step)
    {
        player.Simulate();
        if (step % 4 == 0)
        {
            SCOPED_TRACE(step);
            ExpectNearTransform(player.GetGraphic().GetObjectToWorldTransform(), path[step], 2 * kPackingError);
            EXPECT_TRUE(player.GetGraphic().IsVisible());
        }
    }
}

TEST(GhostFile, SaveWritesTheCountThenTheRecords)
{
    GhostFolder folder;
    GhostRacecarGraphic ghost(folder.mesh(), 0);
    ghost.RecordStep(MapleGrove::Math::CreateTranslation(1, 2, 3));
    ghost.RecordStep(Matrix4());
    const std::string file = folder.File("two.rec");
    ASSERT_TRUE(ghost.SaveRecording(file));
    const std::string bytes = TestSupport::ReadFile(file);
    ASSERT_EQ(40u, bytes.size());
    EXPECT_EQ(std::string("\x02\x00\x00\x00", 4), bytes.substr(0, 4));
    // 1.0f little-endian.
    EXPECT_EQ(std::string("\x00\x00\x80\x3f", 4), bytes.substr(4, 4));
}

TEST(GhostFile, NothingRecordedSavesNothing)
{
    GhostFolder folder;
    GhostRacecarGraphic ghost(folder.mesh(), 3);
    const std::string file = folder.File("empty.rec");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ghost.SaveRecording(file));
    EXPECT_EQ("Failed to save file: \"" + file + "\"\n\tbecause: \"There is no recorded data.\"\n",
              testing::internal::GetCapturedStdout());
    struct stat status = {};
    EXPECT_NE(0, stat(file.c_str(), &status));
}

TEST(GhostFile, AFailedSaveKeepsTheOldGhostWhole)
{
    GhostFolder folder;
    GhostRacecarGraphic ghost(folder.mesh(), 3);
    ghost.RecordStep(Matrix4());
    // A folder in the way cannot be replaced by a file.
    const std::string blocked = folder.File("blocked.rec");
    ASSERT_EQ(0, mkdir(blocked.c_str(), 0700));
    EXPECT_FALSE(ghost.SaveRecording(blocked));
    EXPECT_FALSE(ghost.SaveRecording(folder.File("missing/folder.rec")));

    const std::string best = folder.File("best.rec");
    ASSERT_TRUE(ghost.SaveRecording(best));
    const std::string before = TestSupport::ReadFile(best);
    // A read-only folder refuses the temporary file: the old ghost stays as it was, and the save says so.
    if (geteuid() != 0)
    {
        chmod(folder.folder.Path().c_str(), 0500);
        ghost.RecordStep(Matrix4());
        ghost.RecordStep(Matrix4());
        EXPECT_FALSE(ghost.SaveRecording(best));
        chmod(folder.folder.Path().c_str(), 0700);
    }
    EXPECT_EQ(before, TestSupport::ReadFile(best));
}

TEST(GhostFile, DamagedGhostsAreRefused)
{
    GhostFolder folder;
    const std::string whole = EncodeGhost({KeyFrame{1, 2, 3, 4, 5, 6}, KeyFrame{7, 8, 9, 10, 11, 12}});
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
        size_t keyFrames;
    };
    const Case cases[] = {
        {"whole", whole, true, 2},
        {"count 0", std::string(4, '\0'), true, 0},
        {"empty file", "", false, 0},
        {"shorter than a count", std::string(3, '\0'), false, 0},
        {"count 3 without records", std::string("\x03\x00\x00\x00", 4), false, 0},
        {"truncated record", whole.substr(0, whole.size() - 1), false, 0},
        {"a byte too many", whole + '\0', false, 0},
        {"count far beyond the file", std::string("\xff\xff\xff\xff", 4) + whole.substr(4), false, 0},
        // A position the car could never have had: playback would place the ghost at it, or blend into NaN.
        {"x not a number", EncodeGhost({KeyFrame{1, 2, 3, 0, 0, 0}, KeyFrame{std::nanf(""), 8, 9, 0, 0, 0}}), false, 0},
        {"y infinite", EncodeGhost({KeyFrame{1, INFINITY, 3, 0, 0, 0}}), false, 0},
        {"z minus infinity", EncodeGhost({KeyFrame{1, 2, -INFINITY, 0, 0, 0}, KeyFrame{}}), false, 0},
        {"largest finite positions", EncodeGhost({KeyFrame{FLT_MAX, -FLT_MAX, FLT_MIN, 0, 0, 0}}), true, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File("case.rec");
        WriteBytes(file, c.bytes);
        GhostRacecarGraphic ghost(folder.mesh(), 3);
        EXPECT_EQ(c.loads, ghost.LoadRecording(file));
        EXPECT_EQ(c.keyFrames, ghost.GetPlaybackKeyFrames().size());
        EXPECT_FALSE(ghost.GetGraphic().IsVisible());

        std::vector<KeyFrame> decoded;
        std::string reason;
        EXPECT_EQ(c.loads,
                  DecodeGhost(reinterpret_cast<unsigned char const*>(c.bytes.data()), c.bytes.size(), decoded, reason));
        EXPECT_EQ(c.loads, reason.empty()) << reason;
    }
    GhostRacecarGraphic ghost(folder.mesh(), 3);
    EXPECT_FALSE(ghost.LoadRecording(folder.File("no such ghost.rec")));
    EXPECT_FALSE(ghost.LoadRecording(folder.folder.Path()));
}

// No race makes a ghost larger than its longest run, 32 bits of milliseconds, can record: a larger file, however
// well its count matches its size, is refused from its size alone, without anything read or allocated for it.
TEST(GhostFile, AFileLargerThanTheLongestRaceIsRefusedBeforeAnyOfItIsRead)
{
    GhostFolder folder;
    const unsigned long long longest = LapCraft::MostGhostKeyFramesOfRun(LapCraft::kLongestRaceMilliseconds);
    struct Case
    {
        const char* name;
        unsigned long long keyFrames;
    };
    const Case cases[] = {
        {"a key frame past the longest race", longest + 1},
        {"two gigabytes of zeros", (2ull << 30) / LapCraft::kGhostKeyFrameSize},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File("huge.rec");
        std::string count;
        LapCraft::LittleEndian::Append(count, static_cast<MapleGrove::uint32>(c.keyFrames), 4);
        ASSERT_TRUE(TestSupport::WriteSparseFile(file, count, 4 + 18 * c.keyFrames));
        GhostRacecarGraphic ghost(folder.mesh(), 3);
        testing::internal::CaptureStdout();
        TestSupport::HeapGrowthWatch heap;
        EXPECT_FALSE(ghost.LoadRecording(file));
        const size_t growth = heap.PeakGrowth();
        EXPECT_EQ("Failed to load file: \"" + file +
                      "\"\n\tbecause: \"The file is larger than the ghost of the longest race.\"\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_TRUE(ghost.GetPlaybackKeyFrames().empty());
        if (TestSupport::HeapGrowthWatch::IsAvailable())
        {
            EXPECT_LT(growth, 64u * 1024u);
        }
    }
}

// The race's recorder, run for every length of run up to a few seconds, makes exactly as many key frames as a
// ghost of that run's time is allowed: one fewer or one more is no run of that time.
TEST(GhostFile, TheKeyFramesARunOfAGivenTimeHoldsAreThoseTheRecorderMakes)
{
    GhostFolder folder;
    GhostRacecarGraphic ghost(folder.mesh(), LapCraft::kRaceStepsPerGhostKeyFrame - 1);
    for (unsigned int steps = 1; steps <= 500; ++steps)
    {
        ghost.RecordStep(MapleGrove::Math::CreateTranslation(0, 0, -0.1f * static_cast<float>(steps)));
        const unsigned long long keyFrames = ghost.GetRecordedKeyFrames().size();
        const unsigned long long timeMs = steps * LapCraft::kRaceStepMilliseconds;
        SCOPED_TRACE(std::to_string(steps) + " steps, " + std::to_string(keyFrames) + " key frames");
        EXPECT_EQ(keyFrames >= 2, LapCraft::IsGhostOfRunTime(keyFrames, timeMs));
        EXPECT_FALSE(LapCraft::IsGhostOfRunTime(keyFrames - 1, timeMs));
        EXPECT_FALSE(LapCraft::IsGhostOfRunTime(keyFrames + 1, timeMs));
    }
    struct Case
    {
        unsigned long long keyFrames;
        unsigned long long timeMs;
        bool fits;
    };
    const Case cases[] = {
        {107, 4260, true},
        // A time between two steps may be rounded either way by one.
        {107, 4265, true},
        {95, 4260, false},
        {0, 4260, false},
        {0, 0, false},
        {1, 10, false},
        {1, 40, false},
        {LapCraft::MostGhostKeyFramesOfRun(LapCraft::kLongestRaceMilliseconds), LapCraft::kLongestRaceMilliseconds,
         true},
        {0xFFFFFFFFull, LapCraft::kLongestRaceMilliseconds, false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(c.fits, LapCraft::IsGhostOfRunTime(c.keyFrames, c.timeMs)) << c.keyFrames << " in " << c.timeMs;
    }
}

// A named pipe where a ghost is looked for would hold the race's opening for ever, a device is no ghost, and
// neither may be replaced by a save: each is refused at once and left where it is.
TEST(GhostFile, WhatIsNoPlainFileIsNeitherWaitedOnNorReplaced)
{
    GhostFolder folder;
    TestSupport::TemporaryDirectory elsewhere;
    const std::string pipe = elsewhere.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string ghostFile = folder.File("pipe.rec");
    ASSERT_EQ(0, mkfifo(ghostFile.c_str(), 0600));
    const std::string linked = folder.File("linked.rec");
    ASSERT_EQ(0, symlink(pipe.c_str(), linked.c_str()));
    const std::string device = folder.File("device.rec");
    ASSERT_EQ(0, symlink("/dev/zero", device.c_str()));

    GhostRacecarGraphic ghost(folder.mesh(), 3);
    ghost.RecordStep(Matrix4());
    for (std::string const& path : {ghostFile, linked, device})
    {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ghost.LoadRecording(path));
        EXPECT_EQ("Failed to load file: \"" + path + "\"\n\tbecause: \"The path is not a ghost file.\"\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_TRUE(ghost.GetPlaybackKeyFrames().empty());
        EXPECT_FALSE(ghost.SaveRecording(path));
    }
    struct stat status = {};
    ASSERT_EQ(0, lstat(ghostFile.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(0, lstat(linked.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(0, lstat(device.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// A staged recording waits under a temporary name until it is committed; the race plays it back meanwhile from
// memory, exactly as a saved and reloaded one.
TEST(GhostFile, AStagedRecordingLandsWhenCommittedAndPlaysBackAtOnce)
{
    GhostFolder folder;
    GhostRacecarGraphic ghost(folder.mesh(), 0);
    ghost.RecordStep(MapleGrove::Math::CreateTranslation(1, 2, 3));
    ghost.RecordStep(MapleGrove::Math::CreateTranslation(4, 5, 6));
    const std::string file = folder.File("best.rec");
    WriteBytes(file, EncodeGhost({KeyFrame{9, 9, 9, 0, 0, 0}}));

    Core::Utilities::StagedFile staged;
    ASSERT_TRUE(ghost.StageRecording(file, staged));
    EXPECT_EQ(EncodeGhost(ghost.GetRecordedKeyFrames()), TestSupport::ReadFile(staged.TemporaryPath()));
    EXPECT_EQ(4u + 18u, TestSupport::ReadFile(file).size()) << "the old ghost until the commit";
    ghost.PlayRecording();
    ASSERT_EQ(2u, ghost.GetPlaybackKeyFrames().size());
    EXPECT_EQ(4.0f, ghost.GetPlaybackKeyFrames()[1].x);
    ghost.Simulate();
    EXPECT_EQ(Vector3(1, 2, 3), ghost.GetGraphic().GetObjectToWorldTransform().GetPosition());

    ASSERT_TRUE(staged.Commit());
    GhostRacecarGraphic player(folder.mesh(), 0);
    ASSERT_TRUE(player.LoadRecording(file));
    EXPECT_EQ(2u, player.GetPlaybackKeyFrames().size());

    GhostRacecarGraphic empty(folder.mesh(), 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(empty.StageRecording(file, staged));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(staged.IsStaged());
}

// Positions far apart, each finite, blend to finite places: the difference of two floats may overflow a float.
TEST(GhostPlayback, FarApartKeyFramesBlendToFinitePlaces)
{
    const KeyFrame cases[][2] = {
        {KeyFrame{FLT_MAX, -FLT_MAX, 0, 0, 0, 0}, KeyFrame{-FLT_MAX, FLT_MAX, 0, 0, 0, 0}},
        {KeyFrame{-FLT_MAX, 0, FLT_MAX, 0, 0, 0}, KeyFrame{FLT_MAX, 1, -FLT_MAX, 0, 0, 0}},
    };
    for (auto const& pair : cases)
    {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        {
            const Matrix4 placed = GhostRacecarGraphic::InterpolateKeyFrames(pair[0], pair[1], t);
            for (size_t element = 12; element < 15; ++element)
            {
                EXPECT_TRUE(std::isfinite(placed[element])) << t << " " << element;
            }
        }
        const Matrix4 middle = GhostRacecarGraphic::InterpolateKeyFrames(pair[0], pair[1], 0.5f);
        EXPECT_EQ(middle[12], 0.0f);
    }
}

// A recording whose car was thrown into NaN is not saved: the old ghost stays.
TEST(GhostFile, ARecordingWithAPositionNotFiniteIsNotSaved)
{
    GhostFolder folder;
    const std::string best = folder.File("best.rec");
    const std::string before = EncodeGhost({KeyFrame{1, 2, 3, 0, 0, 0}});
    WriteBytes(best, before);
    for (float wild : {std::nanf(""), INFINITY, -INFINITY})
    {
        GhostRacecarGraphic ghost(folder.mesh(), 0);
        ghost.RecordStep(Matrix4());
        Matrix4 thrown;
        thrown.SetPosition(0, wild, 0);
        ghost.RecordStep(thrown);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ghost.SaveRecording(best));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("A recorded position is not a finite number."),
                  std::string::npos);
        EXPECT_EQ(before, TestSupport::ReadFile(best));
    }
}

TEST(GhostPlayback, ShowsKeyFramesOnTheirStepsAndInterpolatesBetween)
{
    GhostFolder folder;
    std::vector<KeyFrame> keyFrames;
    for (int frame = 0; frame < 4; ++frame)
    {
        keyFrames.push_back(KeyFrame{4.0f * frame, 0, 0, 0, 0, 0});
    }
    const std::string file = folder.File("line.rec");
    WriteBytes(file, EncodeGhost(keyFrames));
    GhostRacecarGraphic ghost(folder.mesh(), 3);
    ASSERT_TRUE(ghost.LoadRecording(file));
    EXPECT_FALSE(ghost.GetGraphic().IsVisible());

    // Key frame k at step 4k; key frame 0 is held for steps 1-3; the last key frame is jumped to at the start of
    // the final interval; then the ghost stays.
    const float expectedX[] = {0, 0, 0, 0, 4, 5, 6, 7, 8, 12, 12, 12, 12, 12, 12, 12, 12};
    for (size_t step = 0; step < sizeof(expectedX) / sizeof(expectedX[0]); ++step)
    {
        ghost.Simulate();
        EXPECT_FLOAT_EQ(expectedX[step], ghost.GetGraphic().GetObjectToWorldTransform().GetPosition().x)
            << "step " << step;
    }
    EXPECT_TRUE(ghost.GetGraphic().IsVisible());

    // A restart shows key frame 0 again at the next step.
    ghost.RestartPlayback();
    EXPECT_FALSE(ghost.GetGraphic().IsVisible());
    ghost.Simulate();
    EXPECT_EQ(0.0f, ghost.GetGraphic().GetObjectToWorldTransform().GetPosition().x);

    // An invisible ghost keeps moving but is not shown.
    ghost.SetVisible(false);
    for (int step = 0; step < 4; ++step)
    {
        ghost.Simulate();
    }
    EXPECT_FALSE(ghost.GetGraphic().IsVisible());
    EXPECT_EQ(4.0f, ghost.GetGraphic().GetObjectToWorldTransform().GetPosition().x);
}

TEST(GhostPlayback, OneKeyFrameShowsFromTheFirstStepAndStays)
{
    GhostFolder folder;
    const std::string file = folder.File("one.rec");
    WriteBytes(file, EncodeGhost({KeyFrame{3, 1, -2, 0, 0, 0}}));
    GhostRacecarGraphic ghost(folder.mesh(), 3);
    ASSERT_TRUE(ghost.LoadRecording(file));
    for (int step = 0; step < 10; ++step)
    {
        ghost.Simulate();
        EXPECT_EQ(Vector3(3, 1, -2), ghost.GetGraphic().GetObjectToWorldTransform().GetPosition()) << step;
    }
    ghost.ClearPlayback();
    EXPECT_TRUE(ghost.GetPlaybackKeyFrames().empty());
    EXPECT_FALSE(ghost.GetGraphic().IsVisible());
    ghost.Simulate();
    EXPECT_FALSE(ghost.GetGraphic().IsVisible());
}
