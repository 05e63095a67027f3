/*
 * Checks that PlaySoundBehavior plays its event exactly once, on the step it first runs, and then
 * pops. The fixture opens the audio device and writes a one-second wave file and an event table
 * naming it into a temporary directory. It loads the table before each test and unloads it
 * afterwards. The count of playing sounds is read from the audio manager's player list.
 */
#include "arena_form/behaviors/play_sound_behavior.hpp"

#include "arena_form/behaviors/delay_behavior.hpp"
#include "behavior_stepper.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using ArenaForm::Behaviors::DelayBehavior;
using ArenaForm::Behaviors::PlaySoundBehavior;
using BehaviorStepper::BottomBehavior;
using BehaviorStepper::StepEntity;
using MapleGrove::Audio::theAudioManager;

namespace
{
// Writes the value's lowest size bytes, least significant first, as the RIFF format requires.
void Append(std::string& bytes, uint32_t value, int size)
{
    for (int index = 0; index < size; ++index)
    {
        bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    }
}

// A second of a quiet mono 16-bit tone, long enough to be still playing when counted.
std::string ToneWave()
{
    constexpr uint32_t kRate = 22050;
    std::string samples;
    for (uint32_t frame = 0; frame < kRate; ++frame)
    {
        // A 440 Hz sine at a tenth of full scale. Going through int16_t keeps negative samples in
        // two's complement when they are stored as uint16_t.
        const double value = 0.1 * std::sin(2.0 * M_PI * 440.0 * frame / kRate);
        Append(samples, static_cast<uint16_t>(static_cast<int16_t>(value * 32767.0)), 2);
    }
    std::string format;
    // PCM format tag 1, one channel, the sample rate, a byte rate of two bytes per frame, a block
    // align of 2 and 16 bits per sample, following the WAVE fmt chunk layout.
    Append(format, 1, 2);
    Append(format, 1, 2);
    Append(format, kRate, 4);
    Append(format, kRate * 2, 4);
    Append(format, 2, 2);
    Append(format, 16, 2);
    std::string body = "WAVEfmt ";
    // Each chunk size counts the bytes after its own size field. The RIFF size covers everything
    // after "RIFF" and its size.
    Append(body, static_cast<uint32_t>(format.size()), 4);
    body += format + "data";
    Append(body, static_cast<uint32_t>(samples.size()), 4);
    body += samples;
    std::string file = "RIFF";
    Append(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

class PlaySoundBehaviorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MapleGrove::Audio::OpenAudioDevice();
        // ASSERT in SetUp stops the test before its body, so a machine without audio output fails
        // here rather than later.
        ASSERT_TRUE(theAudioManager.IsAudioAvailable()) << "no OpenAL output";
        TestSupport::WriteFile(mDirectory.File("tone.wav"), ToneWave());
        const std::string table = mDirectory.File("events.json");
        // root_path points at the temporary directory, so "tone.wav" resolves to the file written
        // just above.
        TestSupport::WriteFile(table,
                               "{ \"version\": 2, \"root_path\": \"" + mDirectory.Path() +
                                   "\", \"audio_events\": [ { \"name\": \"ping\", \"source\": \"tone.wav\" } ] }");
        ASSERT_TRUE(theAudioManager.LoadEventTable("kit_events", table));
    }

    void TearDown() override
    {
        theAudioManager.UnloadEventTable("kit_events");
        MapleGrove::Audio::CloseAudioDevice();
    }

    // Counts the players the audio manager holds. The tone lasts a second, so a played sound is
    // still counted when checked.
    static size_t SoundsPlaying() { return mgImplementation::theManagerData->players.size(); }

    TestSupport::TemporaryDirectory mDirectory;
};

TEST_F(PlaySoundBehaviorTest, PlaysOnceOnItsFirstStepAndTheBehaviorBelowResumes)
{
    StepEntity entity;
    auto* bottom = new BottomBehavior(entity);
    entity.PushBehavior(bottom);
    entity.PushBehavior(new PlaySoundBehavior(entity, "kit_events", "ping"));
    // Pushing alone plays nothing; the sound starts only when the behavior runs.
    EXPECT_EQ(SoundsPlaying(), 0u) << "nothing plays before the first step";
    entity.Simulate();
    EXPECT_EQ(SoundsPlaying(), 1u);
    EXPECT_TRUE(bottom->resumed);
    EXPECT_EQ(entity.GetActiveBehavior(), bottom);
    entity.Simulate();
    // The behavior popped on its first step, so a later step cannot replay the sound.
    EXPECT_EQ(SoundsPlaying(), 1u) << "played once only";
}

// The 20 ms delay takes two steps. On the second, its pop resumes the sound behavior, which plays
// and pops in the same step, so the bottom behavior is active again.
TEST_F(PlaySoundBehaviorTest, PushedUnderAnotherItPlaysAsSoonAsItIsResumed)
{
    StepEntity entity;
    auto* bottom = new BottomBehavior(entity);
    entity.PushBehavior(bottom);
    entity.PushBehavior(new PlaySoundBehavior(entity, "kit_events", "ping"));
    entity.PushBehavior(new DelayBehavior(entity, 20));
    entity.Simulate();
    EXPECT_EQ(SoundsPlaying(), 0u);
    entity.Simulate();
    EXPECT_EQ(SoundsPlaying(), 1u) << "the delay's pop resumed it within the same step";
    EXPECT_TRUE(bottom->resumed);
    EXPECT_EQ(entity.GetActiveBehavior(), bottom);
}
} // namespace
