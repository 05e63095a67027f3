// Particle sheets as files: a good sheet loads with its defaults and ranges, and every kind of fault (wrong
// types, missing members, values out of range, a minimum above its maximum, unknown names) refuses the whole
// sheet with a data error that names the file, leaving the manager as it was. Live particles: the fades, and
// frames too short to measure.

#include "ofe/ofe_particle_emitter.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "support/mesh_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace OrchidForge;
using ofeImplementation::Particle;

namespace
{
// Fixture for loading sheets: SetUp writes a small cube as chunk.msh for sheets to name, and
// TearDown empties the global particle manager of live particles and every sheet so no case sees
// another case's state.
class ParticleSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        meshFile = folder.File("chunk.msh");
        TestSupport::WriteFile(meshFile, MeshFixtures::ReadableText(MeshFixtures::MakeCube(0.5f, 0xFFFFFFFFu)));
    }
    void TearDown() override
    {
        theParticleManager.ClearAllParticles();
        theParticleManager.UnloadAllSheets();
    }

    // A sheet of one mesh entry, the given particle members and emitters.
    std::string Sheet(std::string const& particle, std::string const& emitters) const
    {
        // The particle text is spliced in after the "mesh" member, so it must start with a comma;
        // emitters is the body of the array and may be empty. For example Sheet(R"(, "life_time":
        // 1)", "") gives one particle "spark" on mesh "chunk" and no emitters.
        return R"({"particle_meshes": [{"name": "chunk", "source": ")" + meshFile + R"("}],
                   "particles": [{"name": "spark", "mesh": "chunk")" +
               particle + R"(}],
                   "emitters": [)" +
               emitters + "]}";
    }

    std::string Write(std::string const& text)
    {
        // Each call writes a new file, sheet1.json, sheet2.json and so on, from this fixture's
        // counter, so no call overwrites a file an earlier call wrote.
        const std::string file = folder.File("sheet" + std::to_string(++written) + ".json");
        TestSupport::WriteFile(file, text);
        return file;
    }

    static std::string UniqueName()
    {
        // The counter is static, so it is shared by every test in the run and a sheet name is
        // never offered twice, even across fixtures.
        static int count = 0;
        return "sheet_" + std::to_string(++count);
    }

    TestSupport::TemporaryDirectory folder;
    std::string meshFile;
    int written = 0;
};

// Emitter "burst" spawning "spark", with life 500 and spawn rate 0, for cases that need a valid
// emitter to add to a sheet.
constexpr char kEmitter[] = R"({"name": "burst", "particles": ["spark"], "life_time": 500, "spawn_rate": 0})";
} // namespace

TEST_F(ParticleSheetTest, AGoodSheetLoadsWithItsRangesAndDefaults)
{
    // A member given once, such as life_time, scale, fade_in or acceleration_y, should become a
    // range with equal ends; launch_spread 30 should become -30..30. The emitter lists "spark"
    // twice to check that it keeps both entries.
    const std::string file = Write(Sheet(R"(, "life_time": 800, "min_speed": 2, "max_speed": 5, "scale": 0.5,
        "acceleration_y": -9.8, "min_acceleration_x": -1, "max_acceleration_x": 1, "fade_in": 100,
        "min_fade_out": 200, "max_fade_out": 300, "launch_spread": 30, "color": "0xFF102030")",
                                         R"({"name": "burst", "particles": ["spark", "spark"], "life_time": 60000,
                                             "spawn_rate": 50, "spawn_count": 3})"));
    const std::string name = UniqueName();
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile(name, file));

    EmitterDefinition const& emitter = theParticleManager.GetEmitterDefinition(name, "burst");
    EXPECT_EQ(emitter.mLifeTime, 60000u);
    EXPECT_EQ(emitter.mSpawnRate, 50u);
    EXPECT_EQ(emitter.mSpawnCount, 3);
    ASSERT_EQ(emitter.mParticles.size(), 2u);
    EXPECT_TRUE(emitter.mMesh.IsValid());

    ParticleDefinition const& spark = emitter.mParticles[0];
    // A single life_time of 800 gives the pair (800, 800).
    EXPECT_EQ(spark.mLifeTime, (std::pair<MapleGrove::uint32, MapleGrove::uint32>(800, 800)));
    EXPECT_EQ(spark.mSpeed, (std::pair<float, float>(2.0f, 5.0f)));
    EXPECT_EQ(spark.mScale, (std::pair<float, float>(0.5f, 0.5f)));
    // The spread is taken on both sides of zero, so 30 gives (-30, 30).
    EXPECT_EQ(spark.mLaunchSpread, (std::pair<float, float>(-30.0f, 30.0f)));
    EXPECT_EQ(spark.mMinimumAcceleration.x, -1.0f);
    EXPECT_EQ(spark.mMaximumAcceleration.x, 1.0f);
    EXPECT_EQ(spark.mMinimumAcceleration.y, -9.8f);
    EXPECT_EQ(spark.mMaximumAcceleration.y, -9.8f);
    EXPECT_EQ(spark.mFadeIn, (std::pair<MapleGrove::uint32, MapleGrove::uint32>(100, 100)));
    EXPECT_EQ(spark.mFadeOut, (std::pair<MapleGrove::uint32, MapleGrove::uint32>(200, 300)));
    // The sheet never sets global_acceleration, so this checks that it defaults to true.
    EXPECT_TRUE(spark.mGlobalAcceleration);
    EXPECT_EQ(spark.mColor.GetColorARGB(), 0xFF102030u);
}

TEST_F(ParticleSheetTest, BrokenSheetsAreRefusedWithADataErrorNamingTheFile)
{
    // One refused sheet: a label for the trace, the sheet's text, and a piece of text that at
    // least one reported message must contain.
    struct BadSheet
    {
        char const* name;
        std::string text;
        char const* message;
    };
    const BadSheet cases[] = {
        {"not JSON", "{\"particles\": [", ""},
        {"not an object", "[1, 2]", "Expected particle sheet data to be a structure"},
        {"particles not an array", R"({"particles": {"name": "p"}})", "an array named: particles"},
        {"emitters not an array", R"({"emitters": "burst"})", "an array named: emitters"},
        {"meshes not an array", R"({"particle_meshes": 3, "particles": [], "emitters": []})", "particle_meshes"},
        {"mesh without source", R"({"particle_meshes": [{"name": "a"}], "particles": [], "emitters": []})",
         "member: \"source\""},
        {"mesh file missing", R"({"particle_meshes": [{"name": "a", "source": "nowhere.msh"}], "particles": [],
            "emitters": []})",
         "Expected to load particle_mesh from file \"nowhere.msh\""},
        {"particle without a name", R"({"particles": [{"mesh": "x"}], "emitters": []})", "string member: \"name\""},
        {"particle mesh not text", Sheet(R"(, "mesh": 4)", ""), "string or structure member: \"mesh\""},
        {"unknown particle mesh", Sheet(R"(, "mesh": "no_such_mesh.msh")", ""), "find mesh named"},
        {"duplicate particle", R"({"particle_meshes": [{"name": "c", "source": ")" + meshFile + R"("}], "particles": [
            {"name": "p", "mesh": "c", "life_time": 1}, {"name": "p", "mesh": "c", "life_time": 1}],
            "emitters": []})",
         "particle with name \"p\" already loaded"},
        {"speed as an array", Sheet(R"(, "life_time": 1, "speed": [1])", ""), "\"speed\" is not a finite number"},
        {"scale as words", Sheet(R"(, "life_time": 1, "scale": "big")", ""), "\"scale\" is not a finite number"},
        {"scale beyond a float", Sheet(R"(, "life_time": 1, "scale": 1e300)", ""), "\"scale\" is not a finite"},
        {"speed bounds reversed", Sheet(R"(, "life_time": 1, "min_speed": 5, "max_speed": 2)", ""),
         "\"min_speed\" is above \"max_speed\""},
        {"life bounds reversed", Sheet(R"(, "min_life_time": 900, "max_life_time": 100)", ""),
         "\"min_life_time\" is above \"max_life_time\""},
        {"negative life", Sheet(R"(, "life_time": -5)", ""), "greater than 0 for unsigned ranges"},
        {"life too long", Sheet(R"(, "life_time": 60001)", ""), "\"life_time\" is out of range"},
        {"fade too long", Sheet(R"(, "life_time": 10, "max_fade_in": 5001)", ""), "\"max_fade_in\" is out of range"},
        {"global acceleration as text", Sheet(R"(, "life_time": 1, "global_acceleration": "yes")", ""),
         "\"global_acceleration\" is not a boolean"},
        {"colour that is none", Sheet(R"(, "life_time": 1, "color": "purplish")", ""), "\"color\" of particle"},
        {"emitter without particles", Sheet(R"(, "life_time": 1)", R"({"name": "e", "particles": []})"),
         "at least one particle"},
        {"emitter naming nothing", Sheet(R"(, "life_time": 1)", R"({"name": "e", "particles": ["ghost"]})"),
         "particle named: \"ghost\""},
        {"emitter naming a number", Sheet(R"(, "life_time": 1)", R"({"name": "e", "particles": [7]})"),
         "particle named: \"\""},
        {"duplicate emitter", Sheet(R"(, "life_time": 1)", std::string(kEmitter) + "," + kEmitter),
         "emitter with name \"burst\" already loaded"},
        {"negative spawn count",
         Sheet(R"(, "life_time": 1)", R"({"name": "e", "particles": ["spark"], "spawn_count": -1})"),
         "greater than 0 for unsigned ranges"},
        {"spawn count of zero",
         Sheet(R"(, "life_time": 1)", R"({"name": "e", "particles": ["spark"], "spawn_count": 0})"),
         "\"spawn_count\" is out of range"},
        {"huge spawn rate",
         Sheet(R"(, "life_time": 1)", R"({"name": "e", "particles": ["spark"], "spawn_rate": 60001})"),
         "\"spawn_rate\" is out of range"},
    };
    // Each case gets a new file, a new sheet name and a new recorder, so messages and sheets from
    // earlier cases cannot make a later case pass.
    for (BadSheet const& bad : cases)
    {
        SCOPED_TRACE(bad.name);
        const std::string file = Write(bad.text);
        const std::string name = UniqueName();
        TestSupport::ErrorRecorder errors;
        EXPECT_FALSE(theParticleManager.LoadParticleSheetFromFile(name, file));
        // A refused sheet leaves nothing under its name; this is the check that a fault refuses
        // the whole sheet.
        EXPECT_FALSE(theParticleManager.HasSheet(name));
        ASSERT_FALSE(errors.messages.empty());
        bool found = false;
        for (std::string const& message : errors.messages)
        {
            // Once a match is found, the || skips further searches; the last message is printed if
            // none matches.
            found = found || message.find(bad.message) != std::string::npos;
        }
        EXPECT_TRUE(found) << errors.messages.back();
    }
}

TEST_F(ParticleSheetTest, AnEmptySheetLoadsButNoEmitterCanNameAParticleOnIt)
{
    // A sheet with no particles and no emitters is valid on its own; it fails only when an emitter
    // names a particle that the sheet lacks.
    EXPECT_TRUE(
        theParticleManager.LoadParticleSheetFromFile(UniqueName(), Write(R"({"particles": [], "emitters": []})")));
    TestSupport::ErrorRecorder errors;
    EXPECT_FALSE(theParticleManager.LoadParticleSheetFromFile(
        UniqueName(), Write(R"({"particles": [], "emitters": [{"name": "e", "particles": ["p"]}]})")));
    // Exactly one message is expected for the unknown particle.
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(ParticleSheetTest, SheetNamesAreTakenOnceAndOneFileKeepsItsFirstName)
{
    const std::string file = Write(Sheet(R"(, "life_time": 100)", kEmitter));
    const std::string name = UniqueName();
    ASSERT_TRUE(theParticleManager.LoadParticleSheetFromFile(name, file));
    {
        TestSupport::ErrorRecorder errors;
        // A second load under a name already taken is refused with a single "already loaded"
        // error.
        EXPECT_FALSE(theParticleManager.LoadParticleSheetFromFile(name, file));
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find("already loaded"), std::string::npos);
    }
    ::testing::internal::CaptureStdout();
    // The same file under a new name still loads; it only prints a notice to standard output
    // instead of reporting an error.
    EXPECT_TRUE(theParticleManager.LoadParticleSheetFromFile(UniqueName(), file));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("multiple Particle Sheet names"), std::string::npos);

    TestSupport::ErrorRecorder errors;
    // Both lookups report an error in call order, and their return values are ignored here.
    theParticleManager.GetEmitterDefinition(name, "missing");
    theParticleManager.GetEmitterDefinition("never_loaded", "burst");
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_NE(errors.messages[0].find("Could not find emitter \"missing\""), std::string::npos);
    EXPECT_NE(errors.messages[1].find("Could not find particle sheet \"never_loaded\""), std::string::npos);
}

TEST(ParticleTest, FadesRiseHoldAndFall)
{
    Particle particle;
    // A life of 1000 ms with a 200 ms fade in and a 300 ms fade out, so the alpha rises, holds,
    // then falls.
    particle.mTotalLife = particle.mRemainingLife = 1000;
    particle.mFadeIn = 200;
    particle.mFadeOut = 300;
    struct Step
    {
        MapleGrove::uint32 atMilliseconds;
        MapleGrove::uint8 alpha;
    };
    // Alpha = elapsed / fade in while fading in; it then holds its last value until remaining < fade out.
    const Step steps[] = {{100, 127}, {190, 242}, {400, 242}, {700, 242}, {850, 127}, {990, 8}};
    MapleGrove::uint32 at = 0;
    for (Step const& step : steps)
    {
        // Each step passes only the time since the previous step; the extra 0.0000001 s keeps the
        // float seconds from giving one whole millisecond too few.
        EXPECT_TRUE(particle.Update(static_cast<float>(step.atMilliseconds - at) / 1000.0f + 0.0000001f));
        at = step.atMilliseconds;
        EXPECT_EQ(particle.mColor.GetAlphaByte(), step.alpha) << step.atMilliseconds;
    }
    // 20 ms more passes the 1000 ms total, so Update returns false for a dead particle.
    EXPECT_FALSE(particle.Update(0.02f));
}

TEST(ParticleTest, MovementFollowsVelocityDragAndAcceleration)
{
    Particle particle;
    particle.mVelocity = MapleGrove::Math::Vector3(10.0f, 0.0f, 0.0f);
    particle.mAcceleration = MapleGrove::Math::Vector3(0.0f, -10.0f, 0.0f);
    particle.mDrag = 0.5f;
    // The position moves by the velocity after this step's change, which is why x ends at 0.95 and
    // not 1.0.
    particle.Update(0.1f);
    // a = (-5, -10, 0); v = (9.5, -1, 0); p = v x 0.1.
    EXPECT_NEAR(particle.mVelocity.x, 9.5f, 1e-5f);
    EXPECT_NEAR(particle.mVelocity.y, -1.0f, 1e-5f);
    EXPECT_NEAR(particle.mPosition.x, 0.95f, 1e-5f);
    EXPECT_NEAR(particle.mPosition.y, -0.1f, 1e-5f);
}

TEST(ParticleTest, TheManagerIgnoresFramesTooShortToMeasure)
{
    theParticleManager.ClearAllParticles();
    Particle particle;
    particle.mVelocity = MapleGrove::Math::Vector3(1.0f, 0.0f, 0.0f);
    particle.mRemainingLife = particle.mTotalLife = 5;
    // The particle has a 5 ms life and moves at 1 unit per second along x; the manager holds it
    // until an update uses that life up.
    theParticleManager.ManageParticle(particle);

    TestSupport::ErrorRecorder errors;
    // One microsecond makes neither a whole millisecond nor a movement, and it must not be
    // reported as an error.
    theParticleManager.UpdateParticles(0.000001f);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(theParticleManager.GetParticles().begin()->second.front().mPosition.x, 0.0f);
    // Half a millisecond: no whole millisecond passes, but the particle moves.
    theParticleManager.UpdateParticles(0.0005f);
    Particle const& moved = theParticleManager.GetParticles().begin()->second.front();
    EXPECT_EQ(moved.mRemainingLife, 5u);
    EXPECT_NEAR(moved.mPosition.x, 0.0005f, 1e-7f);
    // PauseParticles is static, so it pauses every particle; while paused, 0.1 s does not use up
    // the 5 ms life.
    ParticleManager::PauseParticles(true);
    theParticleManager.UpdateParticles(0.1f);
    EXPECT_EQ(theParticleManager.GetParticleCount(), 1u);
    ParticleManager::PauseParticles(false);
    // Unpaused, 100 ms passes the 5 ms life and the particle is removed.
    theParticleManager.UpdateParticles(0.1f);
    EXPECT_EQ(theParticleManager.GetParticleCount(), 0u);
    EXPECT_TRUE(errors.messages.empty());
}

namespace
{
// Emitters read their timing from a sheet loaded once per case.
class ParticleEmitterTest : public ParticleSheetTest
{
protected:
    // Loads a new sheet whose spark lives 1000 ms at speed 4 with the given emitter, which must be
    // named "e". It clears live particles so counts start at zero, and returns an emitter bound to
    // that sheet and "e".
    ParticleEmitter Load(std::string const& emitter)
    {
        const std::string name = UniqueName();
        EXPECT_TRUE(theParticleManager.LoadParticleSheetFromFile(
            name, Write(Sheet(R"(, "life_time": 1000, "speed": 4)", emitter))));
        theParticleManager.ClearAllParticles();
        return ParticleEmitter(name, "e");
    }

    // Updates with frames of the given milliseconds until the count of live particles first changes; the
    // number of that update, or 0 when it never does within the limit.
    static int FirstBurst(ParticleEmitter& emitter, float frameSeconds, int limit)
    {
        for (int update = 1; update <= limit; ++update)
        {
            emitter.Update(frameSeconds);
            // Any nonzero count means the first burst has happened, since Load cleared every
            // particle.
            if (theParticleManager.GetParticleCount() != 0)
            {
                return update;
            }
        }
        return 0;
    }
};
} // namespace

TEST_F(ParticleEmitterTest, BurstsComeOneSpawnIntervalAfterTheStart)
{
    // A spawn rate of 100 gives a spawn timer of 100 ms.
    ParticleEmitter paced = Load(R"({"name": "e", "particles": ["spark"], "life_time": 5000, "spawn_rate": 100})");
    paced.StartEmitter();
    // A frame too short to measure changes nothing and reports nothing.
    {
        TestSupport::ErrorRecorder errors;
        paced.Update(0.000001f);
        EXPECT_TRUE(errors.messages.empty());
        EXPECT_EQ(paced.GetSpawnTimer(), 100u);
    }
    // 100 ms at 16 ms a frame: the timer reaches 0 on the seventh update.
    EXPECT_EQ(FirstBurst(paced, 0.016f, 20), 7);
    EXPECT_EQ(theParticleManager.GetParticleCount(), 1u);
    EXPECT_EQ(paced.GetSpawnTimer(), 100u);

    // A spawn rate of 0 spawns on every update, here 3 particles each, so two updates give 6.
    ParticleEmitter every = Load(R"({"name": "e", "particles": ["spark"], "life_time": 5000, "spawn_rate": 0,
                                     "spawn_count": 3})");
    every.StartEmitter();
    every.Update(0.016f);
    every.Update(0.016f);
    EXPECT_EQ(theParticleManager.GetParticleCount(), 6u);
}

TEST_F(ParticleEmitterTest, LifeTimesStopEmittersOrNever)
{
    // A life time of 0 leaves the emitter idle after StartEmitter, and no update spawns anything.
    ParticleEmitter never = Load(R"({"name": "e", "particles": ["spark"], "life_time": 0, "spawn_rate": 0})");
    never.StartEmitter();
    EXPECT_FALSE(never.IsEmitting());
    EXPECT_EQ(FirstBurst(never, 0.016f, 10), 0);

    // 60000 marks an endless emitter: after 100 updates of 0.1 s its remaining life is still
    // 60000, and only StopEmitter ends it.
    ParticleEmitter endless = Load(R"({"name": "e", "particles": ["spark"], "life_time": 60000, "spawn_rate": 0})");
    endless.StartEmitter();
    for (int update = 0; update < 100; ++update)
    {
        endless.Update(0.1f);
    }
    EXPECT_TRUE(endless.IsEmitting());
    EXPECT_EQ(endless.GetRemainingLife(), 60000u);
    endless.StopEmitter();
    EXPECT_FALSE(endless.IsEmitting());

    // 10 ms left and a 16 ms frame: the emitter stops without spawning.
    ParticleEmitter brief = Load(R"({"name": "e", "particles": ["spark"], "life_time": 26, "spawn_rate": 0})");
    brief.StartEmitter();
    // The first 16 ms frame leaves 26 - 16 = 10 ms and may spawn; its count is kept so the next
    // frame can be checked against it.
    brief.Update(0.016f);
    const size_t spawned = theParticleManager.GetParticleCount();
    EXPECT_EQ(brief.GetRemainingLife(), 10u);
    brief.Update(0.016f);
    EXPECT_FALSE(brief.IsEmitting());
    EXPECT_EQ(theParticleManager.GetParticleCount(), spawned);
}

TEST_F(ParticleEmitterTest, ParticlesLeaveAlongTheNegativeLocalZFromTheTranslation)
{
    ParticleEmitter emitter = Load(R"({"name": "e", "particles": ["spark"], "life_time": 5000, "spawn_rate": 0})");
    // The particle should start at the translation (1, 2, 3) and move at speed 4 along local -z,
    // plus the base velocity (0, 1, 0).
    emitter.mObjectToWorld = MapleGrove::Math::CreateTranslation(1.0f, 2.0f, 3.0f);
    emitter.mBaseVelocity = MapleGrove::Math::Vector3(0.0f, 1.0f, 0.0f);
    const Particle particle = emitter.CreateEmittedParticle();
    EXPECT_EQ(particle.mPosition.x, 1.0f);
    EXPECT_EQ(particle.mPosition.z, 3.0f);
    // Speed 4 along -z, plus the base velocity.
    EXPECT_NEAR(particle.mVelocity.z, -4.0f, 1e-5f);
    EXPECT_NEAR(particle.mVelocity.y, 1.0f, 1e-5f);
    // The life comes from the particle's 1000 ms, not the emitter's 5000 ms.
    EXPECT_EQ(particle.mTotalLife, 1000u);
}

TEST_F(ParticleEmitterTest, AnEmitterOfNoSheetStaysIdle)
{
    TestSupport::ErrorRecorder errors;
    // The sheet was never loaded, so the construction, start and update calls together must report
    // exactly two errors and never emit.
    ParticleEmitter orphan("no_sheet_here", "explosion");
    orphan.StartEmitter();
    orphan.Update(0.1f);
    EXPECT_FALSE(orphan.IsEmitting());
    EXPECT_EQ(errors.messages.size(), 2u);
}
