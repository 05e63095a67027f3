// The sound front on OpenAL's null output, with an event table of tones written by the test, and its curves.

#include "renderer/racecar_audio.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using MapleGrove::Audio::AudioController;
using MapleGrove::Audio::theAudioManager;
using MapleGrove::Math::Vector3;

namespace
{
// Multiplying by this turns miles per hour into the car's velocity units, so a car at 30 *
// kMilesPerHour yields the 30 mph curve values.
constexpr float kMilesPerHour = 1.0f / 2.2369363f;

// The car does nothing when simulated, so the velocity a test sets stays as given.
class MovingCar : public LapCraft::RacecarInterface
{
public:
    MovingCar() : RacecarInterface(Vector3()) {}

protected:
    void OnSimulate() override {}
};

class RacecarAudioTest : public AudioFixtures::AudioDeviceTest
{
protected:
    void SetUp() override
    {
        AudioDeviceTest::SetUp();
        AudioFixtures::WaveLayout layout;
        layout.frames = 44100;
        AudioFixtures::WriteWave(mDirectory, "tone.wav", layout);
        std::string events;
        // Every looping event gets the same tone, and each entry ends in ", "; the two one-offs
        // appended after the loop close the array.
        for (const char* loop : {"menu_music", "game_music_a", "game_music_b", "game_music_c", "racecar_engine_a",
                                 "racecar_engine_b", "racecar_engine_c", "racecar_skidding"})
        {
            events += std::string(R"({ "name": ")") + loop + R"(", "looping": true, "source": "tone.wav" }, )";
        }
        events += R"({ "name": "contact_oil", "source": "tone.wav" }, { "name": "race_start", "source": "tone.wav" })";
        const std::string table = mDirectory.File("audio_events.json");
        // root_path points the sources at the test directory where tone.wav was just written.
        TestSupport::WriteFile(table, R"({ "version": 2, "root_path": ")" + mDirectory.Path() +
                                          R"(", "audio_events": [ )" + events + " ] }");
        // ASSERT stops the test here if the table fails to load.
        ASSERT_TRUE(theAudioManager.LoadEventTable("audio_events", table));
    }

    void TearDown() override
    {
        // The table is unloaded before the device fixture tears down.
        theAudioManager.UnloadEventTable("audio_events");
        AudioDeviceTest::TearDown();
    }

    // This collects error messages during each test; the tests expect it to stay empty.
    TestSupport::ErrorRecorder errors;
};
} // namespace

TEST(RacecarAudioCurves, EngineLayersFollowTheSpeed)
{
    struct Case
    {
        float mph;
        RacecarAudio::EngineLayers expected;
    };
    // The expected values fit straight lines between 1 and 60 mph. For example, layer a's pitch
    // rises 1.55 over 59 mph, so at 15 mph it is 0.85 + 14 * 0.02627 = 1.218. The values are flat
    // below 1 mph and above 60.
    const Case cases[] = {
        {0.0f, {{0.85f, 1.0f}, {0.9f, 0.2f}, {0.9f, 0.0f}}},
        {0.5f, {{0.85f, 1.0f}, {0.9f, 0.2f}, {0.9f, 0.0f}}},
        {1.0f, {{0.85f, 1.0f}, {0.9f, 0.2f}, {0.9f, 0.0f}}},
        {15.0f, {{1.218f, 0.873f}, {0.9f, 0.2f}, {0.9f, 0.0f}}},
        {30.0f, {{1.612f, 0.736f}, {1.125f, 0.5f}, {0.9f, 0.0f}}},
        {45.0f, {{2.006f, 0.6f}, {1.463f, 0.2f}, {0.9f, 0.25f}}},
        {60.0f, {{2.4f, 0.6f}, {1.8f, 0.2f}, {1.4f, 1.0f}}},
        {90.0f, {{2.4f, 0.6f}, {1.8f, 0.2f}, {1.4f, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mph);
        const RacecarAudio::EngineLayers layers = RacecarAudio::ComputeEngineLayers(c.mph);
        EXPECT_NEAR(c.expected.a.pitch, layers.a.pitch, 0.001f);
        EXPECT_NEAR(c.expected.a.volume, layers.a.volume, 0.001f);
        EXPECT_NEAR(c.expected.b.pitch, layers.b.pitch, 0.001f);
        EXPECT_NEAR(c.expected.b.volume, layers.b.volume, 0.001f);
        EXPECT_NEAR(c.expected.c.pitch, layers.c.pitch, 0.001f);
        EXPECT_NEAR(c.expected.c.volume, layers.c.volume, 0.001f);
    }
}

TEST(RacecarAudioCurves, OneOffsFadeWithDistance)
{
    struct Case
    {
        float distance;
        float volume;
    };
    // (1 - d / 50)^2, silent below 0.05: the last audible distance is 50 (1 - sqrt 0.05) = 38.8.
    const Case cases[] = {{0.0f, 1.0f}, {30.0f, 0.16f}, {38.8f, 0.0502f}, {38.9f, 0.0f}, {40.0f, 0.0f}, {60.0f, 0.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.volume, RacecarAudio::ComputeOneOffVolume(c.distance), 0.0001f) << c.distance;
    }
}

TEST_F(RacecarAudioTest, EngineLayersAreShapedOnlyWhileRacing)
{
    RacecarAudio audio;
    // The music plays at half volume as soon as the instance exists, and the engine layers stay
    // silent until an Update.
    EXPECT_FLOAT_EQ(0.5f, audio.GetMusic().GetVolume());
    EXPECT_EQ(0.0f, audio.GetEngine(0).GetVolume());

    MovingCar car;
    car.SetLinearVelocity(Vector3(0, 0, -30.0f * kMilesPerHour));
    audio.SetSkidding(0.7f);
    // With racing true, the layers take the 30 mph curve values and the skidding volume follows
    // SetSkidding.
    audio.Update(0.01f, car, true);
    EXPECT_NEAR(1.612f, audio.GetEngine(0).GetPitch(), 0.001f);
    EXPECT_NEAR(0.736f, audio.GetEngine(0).GetVolume(), 0.001f);
    EXPECT_NEAR(0.5f, audio.GetEngine(1).GetVolume(), 0.001f);
    EXPECT_NEAR(0.0f, audio.GetEngine(2).GetVolume(), 0.001f);
    EXPECT_NEAR(0.7f, audio.GetSkidding().GetVolume(), 0.001f);

    // With racing false, every engine layer and the skidding go silent.
    audio.Update(0.01f, car, false);
    for (int layer = 0; layer < 3; ++layer)
    {
        EXPECT_EQ(0.0f, audio.GetEngine(layer).GetVolume());
    }
    EXPECT_EQ(0.0f, audio.GetSkidding().GetVolume());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(RacecarAudioTest, OneOffsPlayOnlyWithRaceSoundsOnAndWithinHearing)
{
    RacecarAudio audio;
    // With the listener at (5, 0, 5), a sound at (5, 0, 35) is 30 away and plays at 0.16, while
    // one at (5, 0, 45) is 40 away, past 38.8, and completes at once.
    audio.SetListenerPosition(Vector3(5, 0, 5));
    // Off until a run starts.
    EXPECT_TRUE(RacecarAudio::PlayOneOff("race_start").IsComplete());
    EXPECT_TRUE(audio.GetOneOffs().empty());

    audio.SetRaceSoundsOn(true);
    const AudioController near = RacecarAudio::PlayOneOff("contact_oil", Vector3(5, 0, 35));
    EXPECT_NEAR(0.16f, near.GetVolume(), 0.0001f);
    EXPECT_FALSE(near.IsComplete());
    const AudioController far = RacecarAudio::PlayOneOff("contact_oil", Vector3(5, 0, 45));
    EXPECT_TRUE(far.IsComplete());
    // Without a position the one-off plays at full volume; the count is 2 because the far sound
    // never joined the list.
    const AudioController start = RacecarAudio::PlayOneOff("race_start");
    EXPECT_FLOAT_EQ(1.0f, start.GetVolume());
    EXPECT_EQ(2u, audio.GetOneOffs().size());

    audio.SetRaceSoundsOn(false);
    // Even at zero distance, nothing plays once race sounds are off.
    EXPECT_TRUE(RacecarAudio::PlayOneOff("contact_oil", Vector3(5, 0, 5)).IsComplete());
    EXPECT_EQ(2u, audio.GetOneOffs().size());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(RacecarAudioTest, FinishedOneOffsAreDropped)
{
    RacecarAudio audio;
    audio.SetRaceSoundsOn(true);
    AudioController oil = RacecarAudio::PlayOneOff("contact_oil");
    RacecarAudio::PlayOneOff("race_start");
    // The stopped sound is complete, and the Update drops it, leaving only race_start.
    oil.Stop();
    MovingCar car;
    audio.Update(0.01f, car, true);
    ASSERT_EQ(1u, audio.GetOneOffs().size());
    EXPECT_FALSE(audio.GetOneOffs().front().IsComplete());
}

TEST_F(RacecarAudioTest, NewMusicStopsTheTuneStillFading)
{
    RacecarAudio audio;
    const AudioController menu = audio.GetMusic();
    RacecarAudio::PlayGameMusic();
    const AudioController game = audio.GetMusic();
    // After PlayGameMusic the menu tune moves into the fading slot and keeps playing.
    EXPECT_EQ(menu.GetChannel(), audio.GetFadingMusic().GetChannel());
    EXPECT_FALSE(menu.IsComplete());
    // Starting another tune stops the one still fading, and the game tune takes its place in the
    // fading slot.
    RacecarAudio::PlayMenuMusic();
    EXPECT_TRUE(menu.IsComplete());
    EXPECT_EQ(game.GetChannel(), audio.GetFadingMusic().GetChannel());
    EXPECT_FALSE(audio.GetMusic().IsComplete());

    // Back from the pause menu: the faded tune returns.
    RacecarAudio::FadeOutMusic();
    const AudioController paused = audio.GetFadingMusic();
    RacecarAudio::FadeInMusic();
    EXPECT_EQ(paused.GetChannel(), audio.GetMusic().GetChannel());
    EXPECT_TRUE(audio.GetFadingMusic().IsComplete());
}

TEST(RacecarAudioInstance, OneInstanceAndNoStaticCallWithoutIt)
{
    TestSupport::ErrorRecorder errors;
    // Without an instance, each static call logs an error, and PlayOneOff returns a completed
    // controller.
    RacecarAudio::PlayMenuMusic();
    EXPECT_TRUE(RacecarAudio::PlayOneOff("race_start").IsComplete());
    {
        RacecarAudio first;
        EXPECT_EQ(&first, theRacecarAudio);
        // A second instance repoints theRacecarAudio at itself, and leaving the block clears it to
        // null; the third message checked below comes from this block.
        RacecarAudio second;
        EXPECT_EQ(&second, theRacecarAudio);
    }
    EXPECT_EQ(nullptr, theRacecarAudio);
    ASSERT_EQ(3u, errors.messages.size());
    EXPECT_EQ("The single instance of RacecarAudio has not been created yet.", errors.messages[0]);
    EXPECT_EQ("The single instance of RacecarAudio has not been created yet.", errors.messages[1]);
    EXPECT_EQ("You did not heed the warning, this is your fault. RacecarAudio is a LAZY singleton.",
              errors.messages[2]);
}
