// 2D particle sheets read from files, emitters spawning on their schedule, particles moving and fading, and the
// sheet reloads that keep the old definitions when a file breaks.

#include "maple_grove/graphics/unstable/mg_particle_emitter.hpp"
#include "maple_grove/graphics/unstable/mg_particle_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using MapleGrove::Graphics::Unstable::EmitterDefinition;
using MapleGrove::Graphics::Unstable::ParticleEmitter;
using MapleGrove::Graphics::Unstable::theParticleManager;
using MapleGrove::Math::Vector2;
using mgImplementation::Particle;

namespace
{
// Loads particle sheets from JSON files into the global theParticleManager, then checks the parsed
// definitions, how emitters time their spawns, how one particle update moves it and changes its
// life and alpha, and how loads and reloads treat broken or out-of-range data. The manager keeps
// every loaded sheet for the whole run, so each test loads kSheet or its own JSON under a name of
// its own. SetUp only resets live particles and global acceleration. Errors are read from
// TestSupport::ErrorRecorder, while warnings and reload failures are read from captured stdout.
constexpr char kSheet[] = R"({
    "texture": "TEXTURE",
    "particle_frames": [ { "name": "dot", "x": 32, "y": 0, "width": 32, "height": 32 } ],
    "particles": [
        { "name": "spark", "frame": "dot", "speed": 100, "life_time": 1000, "fade_out": 5000 },
        { "name": "smoke", "frame": { "x": 0, "y": 32, "width": 16, "height": 16 },
          "min_speed": 10, "max_speed": 20, "life_time": 200, "launch_angle": 180, "color": "0x80FF0000" }
    ],
    "emitters": [
        { "name": "burst", "particles": [ "spark" ], "life_time": 50, "spawn_rate": 20 },
        { "name": "stream", "particles": [ "spark", "smoke" ], "life_time": 60000, "spawn_rate": 0,
          "spawn_count": 3 }
    ]
})";

// Swaps every occurrence of token for value, so WriteSheet can point the TEXTURE placeholder at
// the real texture path.
std::string Replace(std::string text, std::string const& token, std::string const& value)
{
    // Each search resumes just past the inserted value, so a value that itself contains the token
    // is not matched again.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    {
        text.replace(at, token.size(), value);
    }
    return text;
}

// True when any message contains text as a substring, so a case can name only the telling part of
// a longer report; an empty list gives false.
bool AnyMessageHas(std::vector<std::string> const& messages, std::string const& text)
{
    return std::any_of(messages.begin(), messages.end(),
                       [&](std::string const& message) { return message.find(text) != std::string::npos; });
}

class ParticleManagerTest : public ::testing::Test
{
protected:
    // Runs once before the first test; the folder and the texture written here are shared by every
    // sheet the suite writes.
    static void SetUpTestSuite()
    {
        folder = new TestSupport::TemporaryDirectory();
        TestSupport::WriteCellTexture(folder->File("cells.png"), 128, 64, 32);
    }
    // Runs after the last test and nulls the pointer so it is not used again.
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    // The manager is a global shared by all tests, so particles and acceleration left by an
    // earlier test are reset here; loaded sheets are not unloaded.
    void SetUp() override
    {
        theParticleManager.ClearAllParticles();
        theParticleManager.SetAcceleration(Vector2(0.0f, 0.0f));
    }

    // Sheets stay loaded for the whole run, so every test loads under names of its own.
    static std::string WriteSheet(std::string const& name, std::string const& json)
    {
        const std::string file = folder->File(name + ".json");
        // Writing a name that already exists overwrites the same file, which the reload test
        // relies on.
        TestSupport::WriteFile(file, Replace(json, "TEXTURE", folder->File("cells.png")));
        return file;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static inline TestSupport::TemporaryDirectory* folder = nullptr;
};

TEST_F(ParticleManagerTest, EmitterWithLife50AndRate20SpawnsOnTheSecondAndFourthUpdate)
{
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("schedule", WriteSheet("schedule", kSheet)));
    ParticleEmitter emitter("schedule", "burst");
    emitter.Update(0.01f);
    EXPECT_EQ(0u, theParticleManager.GetParticleCount()) << "an emitter spawns nothing before it is started";

    emitter.StartEmitter();
    std::vector<size_t> counts;
    // Each update is 10 ms, and a spawn comes each time 20 ms of running time builds up, so
    // updates 2 and 4 spawn; after four updates 50 - 40 = 10 ms of life remain, which does not
    // exceed the fifth step, so the emitter stops and updates 5 and 6 add nothing.
    for (int update = 0; update < 6; ++update)
    {
        emitter.Update(0.01f);
        counts.push_back(theParticleManager.GetParticleCount());
    }
    EXPECT_EQ((std::vector<size_t>{0, 1, 1, 2, 2, 2}), counts);
    EXPECT_FALSE(emitter.IsRunning()) << "the fifth update finds 10 ms of life, not above the step";
}

TEST_F(ParticleManagerTest, SpawnRateZeroSpawnsEveryUpdateUntilStoppedWhenTheLifeIsEndless)
{
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("endless", WriteSheet("endless", kSheet)));
    ParticleEmitter emitter("endless", "stream");
    // With spawn_rate 0 the stream adds spawn_count (3) particles on every update: 100 updates of
    // 50 ms give 300, and 5000 ms is far inside its 60000 ms life, so it is still running.
    emitter.StartEmitter();
    for (int update = 0; update < 100; ++update)
    {
        emitter.Update(0.05f);
    }
    EXPECT_TRUE(emitter.IsRunning());
    emitter.StopEmitter();
    // After StopEmitter an update adds nothing, so the count stays at 300.
    emitter.Update(0.05f);
    // Three per update; the smoke particles (200 ms) die as the manager updates, but it was never updated.
    EXPECT_EQ(300u, theParticleManager.GetParticleCount());
    // Half a second outlives the 200 ms smoke particles, so the count must fall below 300.
    theParticleManager.UpdateParticles(0.5f);
    EXPECT_LT(theParticleManager.GetParticleCount(), 300u);
    theParticleManager.ClearAllParticles();
    EXPECT_EQ(0u, theParticleManager.GetParticleCount());
}

TEST_F(ParticleManagerTest, EmittedParticlesTakeTheirRangesFrameAndDirection)
{
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("ranges", WriteSheet("ranges", kSheet)));
    // Reads the parsed definition back without spawning; mParticles follows the emitter's own
    // list, so index 1 is smoke.
    EmitterDefinition const& stream = theParticleManager.GetEmitterDefinition("ranges", "stream");
    ASSERT_EQ(2u, stream.mParticles.size());
    auto const& smoke = stream.mParticles[1];
    // A single launch_angle of 180 becomes the symmetric range -180 to 180.
    EXPECT_FLOAT_EQ(-180.0f, smoke.mMinimumLaunchAngle);
    EXPECT_FLOAT_EQ(180.0f, smoke.mMaximumLaunchAngle);
    EXPECT_FLOAT_EQ(10.0f, smoke.mMinimumSpeed);
    EXPECT_FLOAT_EQ(20.0f, smoke.mMaximumSpeed);
    EXPECT_EQ(0x80FF0000u, smoke.mColor.GetColorARGB());
    EXPECT_EQ(16, smoke.mFrame.GetPixelWidth());
    // Smoke gives only life_time, which is read here as the minimum life; with no fade_out its
    // maximum fade-out is 0.
    EXPECT_EQ(200u, smoke.mMinimumLifeTime);
    EXPECT_EQ(0u, smoke.mMaximumFadeOut);
    EXPECT_EQ(5000u, stream.mParticles[0].mMinimumFadeOut) << "5000 is the largest fade-out accepted";
    EXPECT_EQ(3, stream.mSpawnCount);

    // Spark has no launch_angle, so with speed 100 its direction depends only on the emitter
    // rotation and the velocity can be checked exactly.
    ParticleEmitter emitter("ranges", "burst");
    emitter.SetPosition(40.0f, 50.0f);
    // The particle starts at the emitter position and takes its frame from dot, whose left edge is
    // 32.
    Particle up = emitter.CreateEmittedParticle();
    EXPECT_EQ(Vector2(40.0f, 50.0f), up.mPosition);
    EXPECT_NEAR(0.0f, up.mVelocity.x, 0.001f);
    EXPECT_NEAR(-100.0f, up.mVelocity.y, 0.001f) << "angle 0 leaves up the screen";
    EXPECT_EQ(32, up.mFrame.GetPixelLeft());
    // Rotation is in degrees and turns clockwise on screen, so 90 sends the speed of 100 along +x.
    emitter.SetRotation(90.0f);
    Particle right = emitter.CreateEmittedParticle();
    EXPECT_NEAR(100.0f, right.mVelocity.x, 0.001f);
    EXPECT_NEAR(0.0f, right.mVelocity.y, 0.001f);
}

TEST_F(ParticleManagerTest, ParticlesMoveWithDragAndGlobalAccelerationAndFadeAtTheEnd)
{
    // Global acceleration is added to each particle's own acceleration; SetUp puts it back to zero
    // for the other tests.
    theParticleManager.SetAcceleration(Vector2(0.0f, 100.0f));
    Particle particle;
    particle.mVelocity = Vector2(10.0f, 0.0f);
    particle.mAcceleration = Vector2(5.0f, 0.0f);
    particle.mDrag = 1.0f;
    // 510 ms of life and a 1000 ms fade-out: one 10 ms step leaves 500, half the fade-out, so
    // alpha becomes 255 * 0.5 = 127.5, which comes out as 127.
    particle.mRemainingLife = 510;
    particle.mFadeOutTime = 1000;
    ASSERT_TRUE(particle.Update(0.01f));
    // velocity += (acceleration - drag * velocity + global) * dt, then position += the new velocity * dt.
    EXPECT_FLOAT_EQ(10.0f + (5.0f - 10.0f) * 0.01f, particle.mVelocity.x);
    // Worked: x = 10 + (5 - 1 * 10 + 0) * 0.01 = 9.95 and y = 0 + (0 - 0 + 100) * 0.01 = 1, so
    // position x is 0.0995.
    EXPECT_FLOAT_EQ(1.0f, particle.mVelocity.y);
    EXPECT_FLOAT_EQ(particle.mVelocity.x * 0.01f, particle.mPosition.x);
    EXPECT_EQ(500u, particle.mRemainingLife);
    EXPECT_EQ(127, particle.mColor.GetAlphaByte());

    Particle steady;
    steady.mFadeOutTime = 0;
    steady.mRemainingLife = 20;
    EXPECT_TRUE(steady.Update(0.01f));
    EXPECT_EQ(255, steady.mColor.GetAlphaByte()) << "a fade-out of 0 never fades";
    // Update returns false once the second 10 ms step uses up the 20 ms of life.
    EXPECT_FALSE(steady.Update(0.01f));
}

TEST_F(ParticleManagerTest, FrameTimesBelowTheSmallestStepChangeNothingAndReportNothing)
{
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("tiny", WriteSheet("tiny", kSheet)));
    TestSupport::ErrorRecorder errors;
    Particle particle;
    particle.mVelocity = Vector2(1.0f, 1.0f);
    // Zero, tiny and negative steps are all ignored: Update still reports the particle alive and
    // leaves its position and its default 1000 ms life as they were.
    for (float delta : {0.0f, 0.000001f, -1.0f})
    {
        EXPECT_TRUE(particle.Update(delta));
    }
    EXPECT_EQ(Vector2(0.0f, 0.0f), particle.mPosition);
    EXPECT_EQ(1000u, particle.mRemainingLife);

    ParticleEmitter emitter("tiny", "stream");
    emitter.StartEmitter();
    // Even the stream, which spawns on every update, adds nothing for a one-microsecond step, and
    // no error is recorded.
    emitter.Update(0.000001f);
    EXPECT_EQ(0u, theParticleManager.GetParticleCount());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ParticleManagerTest, MissingSheetsAndEmittersReportAndFallBackToAnEmitterThatSpawnsNothing)
{
    TestSupport::ErrorRecorder errors;
    // Construction looks the sheet up at once, so the single error is recorded before
    // StartEmitter; the fallback emitter then spawns nothing.
    ParticleEmitter emitter("no such sheet", "burst");
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Could not find particle sheet \"no such sheet\", was it loaded?", errors.messages[0]);
    emitter.StartEmitter();
    emitter.Update(0.2f);
    EXPECT_EQ(0u, theParticleManager.GetParticleCount());

    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("lookups", WriteSheet("lookups", kSheet)));
    // A missing emitter on a loaded sheet is reported by the lookup itself; the returned
    // definition is not used.
    theParticleManager.GetEmitterDefinition("lookups", "fountain");
    EXPECT_EQ("mgExternalError: Could not find emitter \"fountain\" on particle sheet \"lookups\"",
              errors.messages.back());
}

// One refused sheet: label names the case in SCOPED_TRACE, json is the file content, and message
// is a substring that some recorded error must contain.
struct BrokenSheet
{
    char const* label;
    std::string json;
    std::string message;
};

TEST_F(ParticleManagerTest, BrokenSheetsAreRefusedWholeWithTheirMessage)
{
    // Valid particles and emitters fragments, so each case below breaks only the part its label
    // names.
    const std::string particles = R"("particles": [ { "name": "p", "frame": { "x": 0 }, "life_time": 10 } ])";
    const std::string emitters =
        R"("emitters": [ { "name": "e", "particles": [ "p" ], "life_time": 1, "spawn_rate": 1 } ])";
    // In the missing-texture case nowhere.png is not the TEXTURE token, so WriteSheet leaves it as
    // a path with no file behind it.
    const std::vector<BrokenSheet> cases = {
        {"not an object", "[1, 2]", "mgDataError: Expected particle sheet data to be a structure of information."},
        {"frames not an array", R"({ "texture": "TEXTURE", "particle_frames": 3, )" + particles + ", " + emitters + "}",
         "an array named: particle_frames."},
        {"no particles", R"({ "texture": "TEXTURE", )" + emitters + "}", "an array named: particles."},
        {"no emitters", R"({ "texture": "TEXTURE", )" + particles + "}", "an array named: emitters."},
        {"missing texture", R"({ "texture": "nowhere.png", )" + particles + ", " + emitters + "}",
         "mgDataError: Was unable to load texture: \"nowhere.png\""},
        {"unknown frame",
         R"({ "texture": "TEXTURE", "particles": [ { "name": "p", "frame": "f" } ], )" + emitters + "}",
         "Could not find particle frame named: \"f\""},
        {"frame of a wrong type",
         R"({ "texture": "TEXTURE", "particles": [ { "name": "p", "frame": 4 } ], )" + emitters + "}",
         "to have a string or structure member: \"frame\""},
        {"repeated particle",
         R"({ "texture": "TEXTURE", "particles": [ { "name": "p", "frame": { "x": 0 } },
             { "name": "p", "frame": { "x": 0 } } ], )" +
             emitters + "}",
         "a particle with name \"p\" already loaded"},
        {"emitter without particles",
         R"({ "texture": "TEXTURE", )" + particles + R"(, "emitters": [ { "name": "e", "particles": [] } ] })",
         "to have an array named: particles with at least one particle"},
        {"emitter naming an unknown particle",
         R"({ "texture": "TEXTURE", )" + particles + R"(, "emitters": [ { "name": "e", "particles": [ "q" ] } ] })",
         "for particle named: \"q\" in emitter \"e\""},
        {"minimum speed above maximum",
         R"({ "texture": "TEXTURE", "particles": [ { "name": "p", "frame": { "x": 0 },
             "min_speed": 5, "max_speed": 1 } ], )" +
             emitters + "}",
         "mgDataError: Expected \"min_speed\" to be at most \"max_speed\" for particle \"p\""},
        {"minimum life above maximum",
         R"({ "texture": "TEXTURE", "particles": [ { "name": "p", "frame": { "x": 0 },
             "min_life_time": 500, "max_life_time": 100 } ], )" +
             emitters + "}",
         "\"min_life_time\" to be at most \"max_life_time\""},
    };
    // Each case gets its own name and file (broken0, broken1 and so on), so no case can see
    // another's sheet.
    int index = 0;
    for (BrokenSheet const& broken : cases)
    {
        SCOPED_TRACE(broken.label);
        const std::string name = "broken" + std::to_string(index++);
        TestSupport::ErrorRecorder errors;
        // A refused sheet is kept in no part: the load returns false and the name is absent
        // afterwards.
        EXPECT_FALSE(theParticleManager.LoadParticleSheetFromFile(name, WriteSheet(name, broken.json)));
        // On failure the first recorded message is printed to show what was reported instead.
        EXPECT_TRUE(AnyMessageHas(errors.messages, broken.message))
            << (errors.messages.empty() ? "" : errors.messages[0]);
        EXPECT_FALSE(theParticleManager.HasParticleSheet(name));
    }
}

TEST_F(ParticleManagerTest, OutOfRangeNumbersAreReportedWithoutEndingTheLoad)
{
    // fade_out 5001 is one above 5000, launch_angle 200 lies past 180, life_time 60001 is one
    // above 60000, and spawn_count 256 and 0 are both refused; p also lacks life_time and none
    // lacks spawn_rate.
    const std::string json = R"({ "texture": "TEXTURE",
        "particles": [ { "name": "p", "frame": { "x": 0 }, "fade_out": 5001, "launch_angle": 200 } ],
        "emitters": [ { "name": "e", "particles": [ "p" ], "life_time": 60001, "spawn_count": 256 },
                      { "name": "none", "particles": [ "p" ], "spawn_count": 0 } ] })";
    TestSupport::ErrorRecorder errors;
    ::testing::internal::CaptureStdout();
    // The load still succeeds: out-of-range values are reported as errors, launch_angle only as a
    // stdout warning, and missing fields are logged to stdout.
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("ranged", WriteSheet("ranged", json)));
    const std::string log = ::testing::internal::GetCapturedStdout();
    const std::string file = folder->File("ranged.json");
    EXPECT_TRUE(
        AnyMessageHas(errors.messages, "mgDataError: \"fade_out\" is out of range for particle \"p\" on sheet \"" +
                                           file + "\". (Expected: 0 <= _value(5001)_ <= 5000"));
    EXPECT_TRUE(AnyMessageHas(errors.messages, "\"life_time\" is out of range for emitter \"e\""));
    EXPECT_TRUE(AnyMessageHas(errors.messages, "\"spawn_count\" is out of range for emitter \"e\""));
    EXPECT_TRUE(AnyMessageHas(errors.messages, "\"spawn_count\" is out of range for emitter \"none\""));
    EXPECT_NE(std::string::npos, log.find("mgDataWarning: \"launch_angle\" is out of range for particle \"p\""));
    EXPECT_NE(std::string::npos, log.find("Particle \"p\" on sheet \"" + file + "\" does not have a \"life_time\""));
    EXPECT_NE(std::string::npos, log.find("Emitter \"none\" on sheet \"" + file + "\" does not have a \"spawn_rate\""));
    // The out-of-range launch angle leaves a maximum of 0, not 180.
    EXPECT_FLOAT_EQ(0.0f, theParticleManager.GetEmitterDefinition("ranged", "e").mParticles[0].mMaximumLaunchAngle);
}

TEST_F(ParticleManagerTest, ANameIsLoadedOnceAndAReloadUpdatesOnlyTheFirstNameOfAFile)
{
    const std::string file = WriteSheet("reloaded", kSheet);
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("first", file));
    {
        TestSupport::ErrorRecorder errors;
        // A second load under a name already taken fails, and the message names the file path
        // rather than the sheet name.
        EXPECT_FALSE(theParticleManager.LoadParticleSheetFromFile("first", file));
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_EQ("mgError: Expected not to find a particle sheet with name \"" + file + "\" already loaded.",
                  errors.messages[0]);
    }
    ::testing::internal::CaptureStdout();
    // The same file under another name still loads, with a warning printed to stdout.
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile("second", file));
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find(
                                     "Using multiple Particle Sheet names for a single file will break hot-loading"));

    // Only burst's spawn_rate changes, from 20 to 30.
    WriteSheet("reloaded", Replace(kSheet, R"("spawn_rate": 20)", R"("spawn_rate": 30)"));
    ::testing::internal::CaptureStdout();
    // The reload's stdout output is captured and discarded.
    theParticleManager.ReloadSheetFiles({file});
    ::testing::internal::GetCapturedStdout();
    // Only the first name loaded from the file picks up the change; second keeps 20.
    EXPECT_EQ(30u, theParticleManager.GetEmitterDefinition("first", "burst").mSpawnRate);
    EXPECT_EQ(20u, theParticleManager.GetEmitterDefinition("second", "burst").mSpawnRate);
    // The sheet name the reload uses for its work is not left loaded afterwards.
    EXPECT_FALSE(
        theParticleManager.HasParticleSheet(MapleGrove::Graphics::Unstable::ParticleManager::kHotloadSheetName));

    // A broken file found by a reload is logged, not reported, and the old definitions stay.
    WriteSheet("reloaded", R"({ "texture": "TEXTURE", "particles": [ { "name": "p", "frame": { "x": 0 } } ] })");
    TestSupport::ErrorRecorder errors;
    ::testing::internal::CaptureStdout();
    // The rewritten file has no emitters array, so this reload fails; the message goes only to
    // stdout and ErrorRecorder stays empty.
    theParticleManager.ReloadSheetFiles({file});
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_NE(std::string::npos, log.find("an array named: emitters."));
    // first still holds the 30 from the earlier reload.
    EXPECT_EQ(30u, theParticleManager.GetEmitterDefinition("first", "burst").mSpawnRate);
    EXPECT_FALSE(
        theParticleManager.HasParticleSheet(MapleGrove::Graphics::Unstable::ParticleManager::kHotloadSheetName));
}
} // namespace
