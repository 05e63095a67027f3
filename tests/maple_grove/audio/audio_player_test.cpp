#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"
#include "maple_grove/audio/mg_audio_controller.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using MapleGrove::Audio::AudioController;
using MapleGrove::Audio::AudioHandle;
using MapleGrove::Audio::theAudioManager;

using AudioFixtures::PlayerOf;

class AudioPlayerTest : public AudioFixtures::AudioDeviceTest
{
protected:
    // A buffered tone of the given number of samples.
    AudioHandle LoadTone(const std::string& name, uint32_t frames)
    {
        AudioFixtures::WaveLayout layout;
        layout.frames = frames;
        return theAudioManager.CreateSoundFromFile(AudioFixtures::WriteWave(mDirectory, name, layout), false);
    }

    // True when the observed positions occur in this order in the decoder's course: the lead-in, then the cycle
    // repeated. A slow step may see two refills at once and skip a position, never reorder them.
    static bool FollowsCourse(const std::vector<uint32_t>& observed, const std::vector<uint32_t>& leadIn,
                              const std::vector<uint32_t>& cycle)
    {
        std::vector<uint32_t> course = leadIn;
        for (int repeat = 0; repeat < 8; ++repeat)
        {
            course.insert(course.end(), cycle.begin(), cycle.end());
        }
        size_t next = 0;
        for (const uint32_t position : observed)
        {
            while (next < course.size() && course[next] != position)
            {
                ++next;
            }
            if (next == course.size())
            {
                return false;
            }
            ++next;
        }
        return true;
    }

    // Steps until the stream has moved on `count` times and returns where it stood each time.
    static std::vector<uint32_t> StreamPositions(const AudioController& controller, size_t count)
    {
        std::vector<uint32_t> positions = {PlayerOf(controller)->GetStreamPosition()};
        AudioFixtures::StepUntil(
            [&]
            {
                const auto player = PlayerOf(controller);
                if (player && player->GetStreamPosition() != positions.back())
                {
                    positions.push_back(player->GetStreamPosition());
                }
                return positions.size() >= count || !player;
            });
        return positions;
    }
};

TEST_F(AudioPlayerTest, FadeMovesOneGameStepPerUpdate)
{
    AudioController controller = theAudioManager.PlaySound(LoadTone("tone.wav", 44100), true, false);
    ASSERT_NE(nullptr, PlayerOf(controller));

    controller.FadeVolumeTo(0.0f, 250);
    MapleGrove::Audio::UpdateAudioDevice();
    EXPECT_NEAR(0.96f, controller.GetVolume(), 0.00001f);
    EXPECT_NEAR(0.96f, PlayerOf(controller)->GetGain(), 0.00001f);
    for (int update = 1; update < 24; ++update)
    {
        MapleGrove::Audio::UpdateAudioDevice();
    }
    EXPECT_NEAR(0.04f, controller.GetVolume(), 0.00001f);
    MapleGrove::Audio::UpdateAudioDevice();
    EXPECT_EQ(0.0f, controller.GetVolume());
    EXPECT_EQ(0.0f, PlayerOf(controller)->GetGain());

    // The fade has ended: further updates leave the volume alone.
    controller.SetVolume(0.3f);
    MapleGrove::Audio::UpdateAudioDevice();
    EXPECT_EQ(0.3f, controller.GetVolume());
}

TEST_F(AudioPlayerTest, ShortFadesAndInterruptedFades)
{
    struct Case
    {
        const char* what;
        uint32_t milliseconds;
        float setDuringFade; // negative: no SetVolume
        float afterOneUpdate;
    };
    const Case cases[] = {
        {"no duration starts no fade", 0, -1.0f, 1.0f},
        {"one step ends on the first update", 10, -1.0f, 0.2f},
        {"shorter than a step ends on the first update", 4, -1.0f, 0.2f},
        {"SetVolume ends the fade where it sets it", 500, 0.7f, 0.7f},
    };
    const AudioHandle tone = LoadTone("tone.wav", 44100);
    for (const Case& item : cases)
    {
        AudioController controller = theAudioManager.PlaySound(tone, true, false);
        controller.FadeVolumeTo(0.2f, item.milliseconds);
        if (item.setDuringFade >= 0.0f)
        {
            controller.SetVolume(item.setDuringFade);
        }
        MapleGrove::Audio::UpdateAudioDevice();
        EXPECT_EQ(item.afterOneUpdate, controller.GetVolume()) << item.what;
        controller.Stop();
    }
}

// The gain OpenAL plays at is the player's volume times the global volume of its kind.
TEST_F(AudioPlayerTest, GainIsVolumeTimesTheGlobalVolumeOfItsKind)
{
    const AudioHandle tone = LoadTone("tone.wav", 44100);
    theAudioManager.SetGlobalMusicVolume(0.25f);
    theAudioManager.SetGlobalEffectVolume(0.8f);

    AudioController music = theAudioManager.PlaySound(tone, true, true);
    AudioController effect = theAudioManager.PlaySound(tone, true, false);
    // Started as music, it plays at the music volume from the first moment.
    EXPECT_FLOAT_EQ(0.25f, PlayerOf(music)->GetGain());
    EXPECT_FLOAT_EQ(0.8f, PlayerOf(effect)->GetGain());

    music.SetVolume(0.5f);
    effect.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(0.125f, PlayerOf(music)->GetGain());
    EXPECT_FLOAT_EQ(0.4f, PlayerOf(effect)->GetGain());
    EXPECT_FLOAT_EQ(0.5f, PlayerOf(music)->GetActualVolume());
}

TEST_F(AudioPlayerTest, OneShotEndsAndLoopingRunsUntilStopped)
{
    const AudioHandle blip = LoadTone("blip.wav", 441);
    AudioController oneShot = theAudioManager.PlaySound(blip, false, false);
    AudioController looping = theAudioManager.PlaySound(blip, true, false);
    const uint32_t oneShotChannel = oneShot.GetChannel();

    EXPECT_TRUE(AudioFixtures::StepUntil([&] { return PlayerOf(oneShot) == nullptr; }));
    // Dozens of passes later the looping sound is still there.
    for (int step = 0; step < 20; ++step)
    {
        AudioFixtures::Step();
    }
    ASSERT_NE(nullptr, PlayerOf(looping));
    EXPECT_FALSE(looping.IsComplete());

    // A controller outlives its player: calls do nothing and report nothing.
    TestSupport::ErrorRecorder errors;
    EXPECT_TRUE(oneShot.IsComplete());
    EXPECT_EQ(0.0f, oneShot.GetVolume());
    EXPECT_EQ(0.0f, oneShot.GetPitch());
    oneShot.SetVolume(0.5f);
    oneShot.Pause();
    oneShot.Stop();
    EXPECT_EQ(oneShotChannel, oneShot.GetChannel());
    EXPECT_TRUE(errors.messages.empty());

    looping.Stop();
    EXPECT_TRUE(looping.IsComplete());
    MapleGrove::Audio::UpdateAudioDevice();
    EXPECT_EQ(nullptr, PlayerOf(looping));
}

TEST_F(AudioPlayerTest, PlayOnAFinishedControllerStartsTheSoundAgainAsAnEffect)
{
    const AudioHandle blip = LoadTone("blip.wav", 441);
    AudioController controller = theAudioManager.PlaySound(blip, false, true);
    const uint32_t firstChannel = controller.GetChannel();
    ASSERT_TRUE(AudioFixtures::StepUntil([&] { return PlayerOf(controller) == nullptr; }));

    theAudioManager.SetGlobalMusicVolume(0.25f);
    theAudioManager.SetGlobalEffectVolume(0.5f);
    controller.Play(true);
    ASSERT_NE(nullptr, PlayerOf(controller));
    EXPECT_NE(firstChannel, controller.GetChannel());
    EXPECT_EQ(blip, controller.GetAudioHandle());
    EXPECT_FALSE(PlayerOf(controller)->IsMusic());
    EXPECT_FLOAT_EQ(0.5f, PlayerOf(controller)->GetGain());
}

TEST_F(AudioPlayerTest, PitchAndLoopPointMisuseIsReported)
{
    AudioController controller = theAudioManager.PlaySound(LoadTone("tone.wav", 44100), true, false);
    TestSupport::ErrorRecorder errors;
    controller.SetPitch(1.5f);
    EXPECT_FLOAT_EQ(1.5f, controller.GetPitch());
    controller.SetPitch(-1.0f);
    controller.SetLoopPoints(10, 5);
    controller.SetLoopPoints(5, 5);
    ASSERT_EQ(2u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Expected pitch to remain a positive value.", errors.messages[0]);
    EXPECT_EQ("mgExternalError: endSample should be greater than startSample, or equal to loop entire audio.",
              errors.messages[1]);
}

// Blocks of half a second (22,050 frames): the block that reaches the loop end stops there, and decoding goes on
// from the loop start.
TEST_F(AudioPlayerTest, LoopingStreamReturnsToItsLoopStartAtTheLoopEnd)
{
    const std::string path = AudioFixtures::WriteOgg(mDirectory, "music.ogg", 132300);
    ASSERT_FALSE(path.empty());
    const AudioHandle music = theAudioManager.CreateSoundFromFile(path, true);
    AudioController controller = theAudioManager.PlaySound(music, true, true);
    controller.SetLoopPoints(30000, 70000);

    // 44,100 -> 66,150 -> the block to 70,000 ends there -> 30,000 -> 52,050 -> the block to 70,000 -> 30,000 ...
    const std::vector<uint32_t> positions = StreamPositions(controller, 5);
    ASSERT_EQ(5u, positions.size());
    EXPECT_EQ(44100u, positions.front());
    EXPECT_TRUE(FollowsCourse(positions, {44100, 66150}, {30000, 52050})) << testing::PrintToString(positions);
    EXPECT_NE(positions.end(), std::find(positions.begin(), positions.end(), 30000u));
    EXPECT_FALSE(controller.IsComplete());
}

TEST_F(AudioPlayerTest, LoopingStreamWithoutLoopPointsRestartsAtTheFileStart)
{
    const std::string path = AudioFixtures::WriteOgg(mDirectory, "short.ogg", 52920);
    ASSERT_FALSE(path.empty());
    AudioController controller =
        theAudioManager.PlaySound(theAudioManager.CreateSoundFromFile(path, true), true, false);

    // The file ends 8,820 frames into the third block, and decoding starts over at sample 0.
    const std::vector<uint32_t> positions = StreamPositions(controller, 5);
    ASSERT_EQ(5u, positions.size());
    EXPECT_TRUE(FollowsCourse(positions, {44100}, {0, 22050, 44100})) << testing::PrintToString(positions);
    EXPECT_NE(positions.end(), std::find(positions.begin(), positions.end(), 0u));
}

TEST_F(AudioPlayerTest, StreamThatDoesNotLoopEndsWithItsData)
{
    const uint32_t frames = 55125; // 1.25 s
    const std::string path = AudioFixtures::WriteOgg(mDirectory, "once.ogg", frames);
    ASSERT_FALSE(path.empty());
    AudioController controller =
        theAudioManager.PlaySound(theAudioManager.CreateSoundFromFile(path, true), false, false);
    ASSERT_NE(nullptr, PlayerOf(controller));
    EXPECT_EQ(3u * 22050 * 2 + 112, PlayerOf(controller)->GetMemoryUsage());

    // The finished player leaves its channel once OpenAL has played the 1.25 s, however long a busy machine takes
    // for that; a stream that went on past its data would still hold its channel when the patience runs out.
    EXPECT_TRUE(AudioFixtures::StepUntil([&] { return PlayerOf(controller) == nullptr; }));
    EXPECT_TRUE(controller.IsComplete());
}
// A stream is described when it is loaded and opened again when it plays: a file that changed layout in
// between would overflow a block sized for the old one, so it is refused and the player ends.
TEST_F(AudioPlayerTest, StreamWhoseFileChangedLayoutIsRefusedWhenItPlays)
{
    const std::string path = AudioFixtures::WriteOgg(mDirectory, "changed.ogg", 22050, 1);
    ASSERT_FALSE(path.empty());
    const AudioHandle sound = theAudioManager.CreateSoundFromFile(path, true);
    AudioFixtures::OggLayout stereo;
    stereo.channels = 2;
    stereo.frames = 22050;
    TestSupport::WriteFile(path, AudioFixtures::MakeOgg(stereo));

    TestSupport::ErrorRecorder errors;
    AudioController controller = theAudioManager.PlaySound(sound, true, false);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ("mgDataError: Was unable to open streaming audio file \"" + path + "\".", errors.messages.front());
    EXPECT_TRUE(AudioFixtures::StepUntil([&] { return PlayerOf(controller) == nullptr; }));
    theAudioManager.DestroySound(sound);
}
} // namespace
