/*
 * Drives the game's sounds through the engine's audio manager, all from events of one table. The
 * constructor starts the music, the three engine loops and the skid loop at once, and registers
 * the single instance that the static calls look up. A music change moves the current tune into
 * the fading slot and fades it out while a new tune starts. One-offs stay in a list, where Pause,
 * Resume and the destructor reach them until Update drops finished ones. Update also maps the
 * car's speed in miles per hour onto the engine layers' curves.
 */
#include "renderer/racecar_audio.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_random.hpp"

#include <algorithm>
#include <cmath>

using MapleGrove::Audio::AudioController;
using MapleGrove::Audio::theAudioManager;
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Math::Vector3;

RacecarAudio* theRacecarAudio = nullptr;

namespace
{
const char* const kEventTable = "audio_events";
// 1 m/s is about 2.237 mph, so 20 m/s reads as about 44.7 mph.
constexpr float kMetersPerSecondToMilesPerHour = 2.2369363f;
constexpr unsigned kMusicFadeMilliseconds = 250;

// y0 up to x0, y1 from x1, a straight line between.
float Ramp(float x, float x0, float y0, float x1, float y1)
{
    // Expects x0 < x1. Example: Ramp(30, 15, 0.2, 30, 0.5) gives 0.5, and Ramp(22.5, 15, 0.2, 30,
    // 0.5) gives 0.35.
    if (x <= x0)
    {
        return y0;
    }
    if (x >= x1)
    {
        return y1;
    }
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}
} // namespace

RacecarAudio::RacecarAudio()
{
    mMusic = theAudioManager.PlayEvent(kEventTable, "menu_music");
    mEngines[0] = theAudioManager.PlayEvent(kEventTable, "racecar_engine_a");
    mEngines[1] = theAudioManager.PlayEvent(kEventTable, "racecar_engine_b");
    mEngines[2] = theAudioManager.PlayEvent(kEventTable, "racecar_engine_c");
    mSkidding = theAudioManager.PlayEvent(kEventTable, "racecar_skidding");

    if (theRacecarAudio != nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "You did not heed the warning, this is your fault. RacecarAudio is a LAZY singleton.");
    }
    theRacecarAudio = this;

    // The loops run from the start and are shaped only through volume, so they begin silent; the
    // music is then raised to 0.5.
    mMusic.SetVolume(0.0f);
    for (AudioController& engine : mEngines)
    {
        engine.SetVolume(0.0f);
    }
    mSkidding.SetVolume(0.0f);
    mMusic.SetVolume(0.5f);
}

RacecarAudio::~RacecarAudio()
{
    // Only the registered instance clears the global, so destroying a reported second instance
    // leaves the first one reachable.
    if (theRacecarAudio == this)
    {
        theRacecarAudio = nullptr;
    }
    // Nobody can steer these any more; loops left playing would never end.
    mFadingMusic.Stop();
    for (AudioController& oneOff : mOneOffs)
    {
        oneOff.Stop();
    }
    mMusic.Stop();
    for (AudioController& engine : mEngines)
    {
        engine.Stop();
    }
    mSkidding.Stop();
}

RacecarAudio* RacecarAudio::Instance(int line)
{
    if (theRacecarAudio == nullptr)
    {
        TriggerError(__FILE__, line, "The single instance of RacecarAudio has not been created yet.");
    }
    return theRacecarAudio;
}

void RacecarAudio::PlayMenuMusic()
{
    if (RacecarAudio* audio = Instance(__LINE__))
    {
        // The tune playing now moves to the fading slot before a new one replaces it, so both
        // sound during the cross-fade.
        audio->StartFadeOut();
        audio->StartMusic("menu_music");
    }
}

void RacecarAudio::PlayGameMusic()
{
    if (RacecarAudio* audio = Instance(__LINE__))
    {
        static const char* const kTunes[] = {"game_music_a", "game_music_b", "game_music_c"};
        const char* tune = kTunes[MapleGrove::Math::RandomInt() % 3];
        audio->StartFadeOut();
        audio->StartMusic(tune);
    }
}

void RacecarAudio::FadeInMusic()
{
    if (RacecarAudio* audio = Instance(__LINE__))
    {
        audio->mMusic = audio->mFadingMusic;
        audio->mMusic.FadeVolumeTo(1.0f, kMusicFadeMilliseconds);
        // Emptying the fading slot keeps the next StartFadeOut from stopping the tune just brought
        // back.
        audio->mFadingMusic = AudioController();
    }
}

void RacecarAudio::FadeOutMusic()
{
    if (RacecarAudio* audio = Instance(__LINE__))
    {
        audio->StartFadeOut();
    }
}

void RacecarAudio::StartFadeOut()
{
    // A tune still fading from an earlier change is stopped first, because overwriting its
    // controller would leave no way to end it.
    mFadingMusic.Stop();
    mFadingMusic = mMusic;
    mFadingMusic.FadeVolumeTo(0.0f, kMusicFadeMilliseconds);
}

void RacecarAudio::StartMusic(std::string const& eventName)
{
    mMusic = theAudioManager.PlayEvent(kEventTable, eventName);
}

AudioController RacecarAudio::PlayOneOff(std::string const& eventName)
{
    RacecarAudio* audio = Instance(__LINE__);
    if (audio == nullptr || !audio->mRaceSoundsOn)
    {
        return AudioController();
    }
    return audio->Play(eventName, -1.0f);
}

AudioController RacecarAudio::PlayOneOff(std::string const& eventName, Vector3 const& position)
{
    RacecarAudio* audio = Instance(__LINE__);
    if (audio == nullptr || !audio->mRaceSoundsOn)
    {
        return AudioController();
    }
    // Example: a sound 25 m from the listener plays at (1 - 0.5)^2 = 0.25.
    const float volume = ComputeOneOffVolume((position - audio->mListenerPosition).Magnitude());
    if (volume <= 0.0f)
    {
        return AudioController();
    }
    return audio->Play(eventName, volume);
}

// A negative volume keeps the event's own.
AudioController RacecarAudio::Play(std::string const& eventName, float volume)
{
    AudioController controller = theAudioManager.PlayEvent(kEventTable, eventName);
    if (volume >= 0.0f)
    {
        controller.SetVolume(volume);
    }
    // Kept so that Pause, Resume and the destructor can reach it; Update removes it once it is
    // complete.
    mOneOffs.push_back(controller);
    return controller;
}

float RacecarAudio::ComputeOneOffVolume(float distance)
{
    if (distance > kHearingDistance)
    {
        return 0.0f;
    }
    const float nearness = 1.0f - distance / kHearingDistance;
    const float volume = nearness * nearness;
    // At 40 m the volume would be 0.04, below 0.05, so 0 is returned and the sound is skipped.
    return volume < kQuietestOneOff ? 0.0f : std::min(volume, 1.0f);
}

RacecarAudio::EngineLayers RacecarAudio::ComputeEngineLayers(float mph)
{
    EngineLayers layers;
    // Example at 30 mph: layer a has pitch 0.85 + 1.55 x 29 / 59 ≈ 1.61 and volume ≈ 0.74, layer b
    // is at its peak volume of 0.5 with pitch 1.125, and layer c stays silent until 40 mph.
    layers.a.pitch = Ramp(mph, 1.0f, 0.85f, 60.0f, 2.4f);
    layers.a.volume = Ramp(mph, 1.0f, 1.0f, 45.0f, 0.6f);
    layers.b.pitch = Ramp(mph, 20.0f, 0.9f, 60.0f, 1.8f);
    layers.b.volume = mph < 30.0f ? Ramp(mph, 15.0f, 0.2f, 30.0f, 0.5f) : Ramp(mph, 30.0f, 0.5f, 45.0f, 0.2f);
    layers.c.pitch = Ramp(mph, 45.0f, 0.9f, 60.0f, 1.4f);
    layers.c.volume = Ramp(mph, 40.0f, 0.0f, 60.0f, 1.0f);
    return layers;
}

void RacecarAudio::Pause()
{
    for (AudioController& engine : mEngines)
    {
        engine.Pause();
    }
    mSkidding.Pause();
    for (AudioController& oneOff : mOneOffs)
    {
        oneOff.Pause();
    }
}

void RacecarAudio::Resume()
{
    for (AudioController& engine : mEngines)
    {
        engine.Play(true);
    }
    mSkidding.Play(true);
    for (AudioController& oneOff : mOneOffs)
    {
        oneOff.Play(false);
    }
}

void RacecarAudio::SetSkidding(float amount)
{
    mSkidding.SetVolume(amount);
}

void RacecarAudio::Update(float, LapCraft::RacecarInterface const& racecar, bool isRacing)
{
    // Swap-and-pop removal: the last controller moves into the freed slot and the index stays put,
    // so the moved one is checked next; order is not kept.
    for (size_t index = 0; index < mOneOffs.size();)
    {
        if (mOneOffs[index].IsComplete())
        {
            mOneOffs[index] = mOneOffs.back();
            mOneOffs.pop_back();
        }
        else
        {
            ++index;
        }
    }

    const EngineLayers layers =
        ComputeEngineLayers(racecar.GetLinearVelocity().Magnitude() * kMetersPerSecondToMilesPerHour);
    const EngineLayer* curves[3] = {&layers.a, &layers.b, &layers.c};
    for (int layer = 0; layer < 3; ++layer)
    {
        mEngines[layer].SetPitch(curves[layer]->pitch);
        // Pitch still follows speed outside a race; only the volume is held at 0.
        mEngines[layer].SetVolume(isRacing ? curves[layer]->volume : 0.0f);
    }
    if (!isRacing)
    {
        mSkidding.SetVolume(0.0f);
    }
}
