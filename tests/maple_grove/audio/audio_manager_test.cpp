/*
 * Tests behavior of theAudioManager and the audio device that does not depend on event tables.
 * Covered are global volume clamping, the sound cache's shared handles and reference-counted
 * release, stale handles after slot reuse, the 32-sound limit, pause and resume, memory
 * accounting, reopening the device, refusal of a second manager, and silent no-ops when no device
 * is open. Tone writes a wave file of a given frame count into the fixture's temporary directory.
 * PlayerOf reaches the player behind a controller, and it is null once that player is gone.
 */
#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
using MapleGrove::Audio::AudioController;
using MapleGrove::Audio::AudioHandle;
using MapleGrove::Audio::theAudioManager;

using AudioFixtures::PlayerOf;

// Reference count of a handle in the shared sound cache; 0 once every holder has released it.
int References(const AudioHandle& handle)
{
    return mgImplementation::theManagerData->soundCache.GetReferenceCount(handle);
}

class AudioManagerTest : public AudioFixtures::AudioDeviceTest
{
protected:
    std::string Tone(const std::string& name, uint32_t frames)
    {
        AudioFixtures::WaveLayout layout;
        layout.frames = frames;
        return AudioFixtures::WriteWave(mDirectory, name, layout);
    }
};

// Each input is set on both global volumes; values above 1 become 1 and values below 0 become 0.
TEST_F(AudioManagerTest, GlobalVolumesAreClampedToTheUnitRange)
{
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& item : cases)
    {
        theAudioManager.SetGlobalMusicVolume(item.first);
        theAudioManager.SetGlobalEffectVolume(item.first);
        EXPECT_EQ(item.second, theAudioManager.GetGlobalMusicVolume());
        EXPECT_EQ(item.second, theAudioManager.GetGlobalEffectVolume());
    }
}

// After five updates of a 100 fade, the effect volume change stops the fade at 0.5. The player's
// gain is that volume times the new effect volume: 0.5 × 0.8 = 0.4.
TEST_F(AudioManagerTest, GlobalVolumeChangeEndsAFadeWhereItStands)
{
    const AudioHandle tone = theAudioManager.CreateSoundFromFile(Tone("tone.wav", 44100), false);
    AudioController controller = theAudioManager.PlaySound(tone, true, false);
    controller.FadeVolumeTo(0.0f, 100);
    for (int update = 0; update < 5; ++update)
    {
        MapleGrove::Audio::UpdateAudioDevice();
    }
    theAudioManager.SetGlobalEffectVolume(0.8f);
    MapleGrove::Audio::UpdateAudioDevice();
    EXPECT_NEAR(0.5f, controller.GetVolume(), 0.00001f);
    EXPECT_NEAR(0.4f, PlayerOf(controller)->GetGain(), 0.00001f);
}

// Loading one path twice gives the same handle with two references. The first DestroySound leaves
// one reference, so the player keeps going. The second one removes the sound, stops its player and
// frees its device buffer.
TEST_F(AudioManagerTest, CacheSharesAFileAndTheLastReleaseCutsItsPlayersOff)
{
    const std::string path = Tone("shared.wav", 44100);
    const AudioHandle first = theAudioManager.CreateSoundFromFile(path, false);
    const AudioHandle second = theAudioManager.CreateSoundFromFile(path, false);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, References(first));

    // The buffer id is read before any release, because the cache entry is gone after the last
    // one.
    const ALuint buffer = mgImplementation::theManagerData->soundCache.GetResource(first).audioData->GetAudioBuffer();
    AudioController controller = theAudioManager.PlaySound(first, true, false);
    theAudioManager.DestroySound(first);
    EXPECT_NE(nullptr, PlayerOf(controller));
    theAudioManager.DestroySound(first);
    EXPECT_EQ(nullptr, PlayerOf(controller));
    EXPECT_TRUE(controller.IsComplete());
    EXPECT_EQ(0, References(first));
    // Its samples leave the device with the last reference.
    EXPECT_EQ(AL_FALSE, alIsBuffer(buffer));
}

// A handle kept after its sound was released must not play, or release, the sound that took its slot over.
TEST_F(AudioManagerTest, ReleasedSoundHandleNeverReachesTheSoundInItsSlot)
{
    const AudioHandle released = theAudioManager.CreateSoundFromFile(Tone("a.wav", 4410), false);
    theAudioManager.DestroySound(released);
    const AudioHandle current = theAudioManager.CreateSoundFromFile(Tone("b.wav", 44100), false);
    // Slot reuse is a precondition: without it the stale handle would not test anything.
    ASSERT_EQ(released.GetSlotIndex(), current.GetSlotIndex());
    AudioController playing = theAudioManager.PlaySound(current, true, false);

    TestSupport::ErrorRecorder errors;
    const AudioController refused = theAudioManager.PlaySound(released, false, false);
    // Destroying through the stale handle must not take current's single reference; it adds the
    // second, unchecked report.
    theAudioManager.DestroySound(released);
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Attempting to play an invalid audio handle.", errors.messages[0]);
    EXPECT_FALSE(refused.GetAudioHandle().IsValid());
    EXPECT_EQ(0u, refused.GetChannel());
    EXPECT_EQ(1, References(current));
    EXPECT_NE(nullptr, PlayerOf(playing));
}

// The same limit as for event plays, reached directly through PlaySound with one cached sound.
TEST_F(AudioManagerTest, AtMostThirtyTwoSoundsPlayAtOnce)
{
    const AudioHandle blip = theAudioManager.CreateSoundFromFile(Tone("blip.wav", 441), false);
    std::set<uint32_t> channels;
    testing::internal::CaptureStdout();
    for (int play = 0; play < 32; ++play)
    {
        const AudioController controller = theAudioManager.PlaySound(blip, false, false);
        EXPECT_TRUE(controller.GetAudioHandle().IsValid());
        channels.insert(controller.GetChannel());
    }
    const AudioController refused = theAudioManager.PlaySound(blip, false, false);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(32u, channels.size());
    EXPECT_EQ(0u, channels.count(0));
    EXPECT_FALSE(refused.GetAudioHandle().IsValid());
    EXPECT_EQ(0u, refused.GetChannel());
    EXPECT_NE(std::string::npos,
              log.find("mgExternalWarning: Attempting to play more than maximum of 32 sounds simultaneously.\n"));

    // The blips must finish and be retired by device updates before a channel frees up.
    ASSERT_TRUE(AudioFixtures::StepUntil([] { return mgImplementation::theManagerData->players.empty(); }));
    EXPECT_NE(0u, theAudioManager.PlaySound(blip, false, false).GetChannel());
}

// Half a second of sound, so that it cannot play out between the play and the pause however the process is
// scheduled; paused for twice its length, it would have ended unless the pause held it.
TEST_F(AudioManagerTest, PausedSoundsWaitUntilResumed)
{
    const AudioHandle tone = theAudioManager.CreateSoundFromFile(Tone("tone.wav", 22050), false);
    const AudioController controller = theAudioManager.PlaySound(tone, false, false);
    theAudioManager.PauseAllAudio();
    AudioFixtures::StepFor(std::chrono::seconds(1));
    // One second of updates while paused; the sound must still be unfinished.
    EXPECT_FALSE(controller.IsComplete());
    theAudioManager.ResumeAllAudio();
    EXPECT_TRUE(AudioFixtures::StepUntil([&] { return controller.IsComplete(); }));
}

// The jingle loaded with the device is the only usage at the start. Each play adds a player, so
// the expected total is the jingle plus 2000 for the 1000-frame tone plus 64 for each of the two
// players.
TEST_F(AudioManagerTest, MemoryUsageCountsCachedSamplesAndPlayers)
{
    const size_t jingle = 167456;
    EXPECT_EQ(jingle, theAudioManager.ComputeMemoryUsage());
    const AudioHandle tone = theAudioManager.CreateSoundFromFile(Tone("tone.wav", 1000), false);
    theAudioManager.PlaySound(tone, true, false);
    theAudioManager.PlaySound(tone, true, false);
    EXPECT_EQ(jingle + 2000 + 2 * 64, theAudioManager.ComputeMemoryUsage());
}

// Closing releases the jingle and its handle becomes invalid. Reopening loads a new jingle under a
// different handle. Opening again while open reports an internal error and leaves the device
// available.
TEST_F(AudioManagerTest, DeviceReopensAfterClosingButNotWhileOpen)
{
    TestSupport::ErrorRecorder errors;
    const AudioHandle before = mgImplementation::mgiMapleGroveJingleAudio;
    MapleGrove::Audio::CloseAudioDevice();
    EXPECT_FALSE(theAudioManager.IsAudioAvailable());
    EXPECT_FALSE(mgImplementation::mgiMapleGroveJingleAudio.IsValid());

    MapleGrove::Audio::OpenAudioDevice();
    EXPECT_TRUE(theAudioManager.IsAudioAvailable());
    EXPECT_TRUE(mgImplementation::mgiMapleGroveJingleAudio.IsValid());
    EXPECT_NE(before, mgImplementation::mgiMapleGroveJingleAudio);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_NE(0u, theAudioManager.PlaySound(mgImplementation::mgiMapleGroveJingleAudio, false, false).GetChannel());

    MapleGrove::Audio::OpenAudioDevice();
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgInternalError: AudioManager already created Jingle audio!", errors.messages.front());
    EXPECT_TRUE(theAudioManager.IsAudioAvailable());
}

// The second manager reports on construction, and its destruction leaves the first in charge with
// its jingle still cached. The message count staying at 1 shows that destroying the second
// reported nothing more.
TEST_F(AudioManagerTest, ASecondManagerIsRefusedAndLeavesTheFirstInCharge)
{
    TestSupport::ErrorRecorder errors;
    {
        const MapleGrove::Audio::AudioManager second;
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_EQ("mgError: There are more than one AudioManager objects in existence. There can only be one.",
                  errors.messages.front());
    }
    EXPECT_TRUE(theAudioManager.IsAudioAvailable());
    EXPECT_TRUE(mgImplementation::theManagerData->soundCache.IsValidHandle(mgImplementation::mgiMapleGroveJingleAudio));
    const AudioHandle tone = theAudioManager.CreateSoundFromFile(Tone("tone.wav", 441), false);
    EXPECT_NE(0u, theAudioManager.PlaySound(tone, false, false).GetChannel());
    EXPECT_EQ(1u, errors.messages.size());
}

// Everything a game does with sound, with no device behind it: nothing is reported and nothing plays.
void ExerciseWithoutDevice(const TestSupport::TemporaryDirectory& directory)
{
    TestSupport::ErrorRecorder errors;
    EXPECT_FALSE(theAudioManager.IsAudioAvailable());
    // Without a device, loading a sound returns an invalid handle and reports nothing.
    const AudioHandle sound =
        theAudioManager.CreateSoundFromFile(AudioFixtures::WriteWave(directory, "a.wav", {}), false);
    EXPECT_FALSE(sound.IsValid());
    AudioController controller = theAudioManager.PlaySound(sound, true, true);
    EXPECT_EQ(0u, controller.GetChannel());
    // Every controller call on a play that never started is a silent no-op, and the play counts as
    // complete.
    controller.Play(false);
    controller.FadeVolumeTo(0.0f, 100);
    controller.SetVolume(0.5f);
    EXPECT_TRUE(controller.IsComplete());
    theAudioManager.DestroySound(sound);

    const std::string table = directory.File("events.json");
    TestSupport::WriteFile(table, "{ \"version\": 2, \"root_path\": \"" + directory.Path() +
                                      "\", \"audio_events\": [ { \"name\": \"e\", \"source\": \"a.wav\" } ] }");
    // Tables still load and register events without a device, but their plays get channel 0.
    EXPECT_TRUE(theAudioManager.LoadEventTable("silent", table));
    EXPECT_TRUE(theAudioManager.HasEvent("silent", "e"));
    EXPECT_EQ(0u, theAudioManager.PlayEvent("silent", "e").GetChannel());
    theAudioManager.UnloadEventTable("silent");

    theAudioManager.SetGlobalMusicVolume(0.5f);
    theAudioManager.PauseAllAudio();
    theAudioManager.ResumeAllAudio();
    MapleGrove::Audio::UpdateAudioDevice();
    // Usage is 0 because without a device not even the jingle is loaded.
    EXPECT_EQ(0u, theAudioManager.ComputeMemoryUsage());
    EXPECT_TRUE(errors.messages.empty());
}

// Not a fixture test, so the device has not been opened here; closing it afterwards leaves the
// process in a known state for the tests that follow.
TEST(AudioWithoutDevice, EveryCallIsASilentNoOpBeforeTheDeviceOpens)
{
    const TestSupport::TemporaryDirectory directory;
    ExerciseWithoutDevice(directory);
    MapleGrove::Audio::CloseAudioDevice();
}

// OpenAL reads its driver list once per process, so a fresh process gets one that names no usable output.
TEST(AudioWithoutDeviceDeathTest, StartUpGoesOnSilentlyWithoutAUsableOutput)
{
    // The threadsafe style runs this test in a freshly started copy of the test binary, so the
    // environment variable set inside is in place before OpenAL first reads it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
            testing::internal::CaptureStdout();
            MapleGrove::Audio::OpenAudioDevice();
            const std::string log = testing::internal::GetCapturedStdout();
            if (log.find("mgWarning: AudioManager could not create the default audio device.") == std::string::npos)
            {
                // Exit code 2 means the missing-device warning was not printed, and 3 means an
                // expectation failed inside. Only 0 passes.
                std::exit(2);
            }
            const TestSupport::TemporaryDirectory directory;
            ExerciseWithoutDevice(directory);
            MapleGrove::Audio::CloseAudioDevice();
            std::exit(testing::Test::HasFailure() ? 3 : 0);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
