#pragma once
// The game's single entry point for sound during play: the music (the menu tune or one of three race tunes,
// cross-faded), three looping engine layers and a skid loop that follow the car's speed and sliding, and one-off
// event sounds of the race world, quieter with their distance from the car. Every sound is an event of the table
// "audio_events".
//
// The race scene owns the one instance and feeds it every frame; race-world code reaches it through the static
// operations, which report a missing instance. One-offs play only while race sounds are on: the race scene turns
// them on before it resets the car for a run (so "race_start" sounds) and off at the finish, after "victory".
// Without an audio device, or with race sounds off, a one-off plays nothing and returns an invalid controller.

#include "lap_craft/racecar_interface.hpp"
#include "maple_grove/audio/mg_audio_controller.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>
#include <vector>

class RacecarAudio
{
public:
    // Pitch and volume of one engine layer.
    struct EngineLayer
    {
        float pitch = 1.0f;
        float volume = 0.0f;
    };
    struct EngineLayers
    {
        EngineLayer a;
        EngineLayer b;
        EngineLayer c;
    };

    // Further than this from the car a positioned one-off is silent.
    static constexpr float kHearingDistance = 50.0f;
    // Quieter than this a positioned one-off is not played at all.
    static constexpr float kQuietestOneOff = 0.05f;

    // Starts the menu music at volume 0.5 and the engine and skid loops silent. A second instance is reported.
    RacecarAudio();
    // Stops every sound it started.
    ~RacecarAudio();
    RacecarAudio(RacecarAudio const&) = delete;
    RacecarAudio& operator=(RacecarAudio const&) = delete;

    static void PlayMenuMusic();
    // One of the three race tunes, picked at random.
    static void PlayGameMusic();
    // Brings back the tune that was faded out (after the pause menu).
    static void FadeInMusic();
    static void FadeOutMusic();
    static MapleGrove::Audio::AudioController PlayOneOff(std::string const& eventName);
    // Attenuated by the distance from the listener: (1 - d / 50)^2, silent below 0.05.
    static MapleGrove::Audio::AudioController PlayOneOff(std::string const& eventName,
                                                         MapleGrove::Math::Vector3 const& position);

    // The curves of the three engine layers at a speed in miles per hour.
    static EngineLayers ComputeEngineLayers(float milesPerHour);
    // The volume of a one-off at the distance from the listener; 0 when it is not played.
    static float ComputeOneOffVolume(float distance);

    void SetRaceSoundsOn(bool on) { mRaceSoundsOn = on; }
    bool AreRaceSoundsOn() const { return mRaceSoundsOn; }
    // The car's position, the reference of positioned one-offs; the race scene writes it every frame.
    void SetListenerPosition(MapleGrove::Math::Vector3 const& position) { mListenerPosition = position; }
    MapleGrove::Math::Vector3 const& GetListenerPosition() const { return mListenerPosition; }

    // The engine layers, the skid loop and the one-offs; the music plays on.
    void Pause();
    void Resume();
    // The skid loop's volume, 0..1.
    void SetSkidding(float amount);
    // Once per frame after SetSkidding: drops finished one-offs and shapes the engine layers by the car's speed;
    // outside a race the engine and skid loops are silent. The frame time has no effect.
    void Update(float deltaTime, LapCraft::RacecarInterface const& racecar, bool isRacing);

    std::vector<MapleGrove::Audio::AudioController> const& GetOneOffs() const { return mOneOffs; }
    MapleGrove::Audio::AudioController const& GetMusic() const { return mMusic; }
    MapleGrove::Audio::AudioController const& GetFadingMusic() const { return mFadingMusic; }
    MapleGrove::Audio::AudioController const& GetEngine(int layer) const { return mEngines[layer]; }
    MapleGrove::Audio::AudioController const& GetSkidding() const { return mSkidding; }

private:
    static RacecarAudio* Instance(int line);
    void StartMusic(std::string const& eventName);
    void StartFadeOut();
    MapleGrove::Audio::AudioController Play(std::string const& eventName, float volume);

    MapleGrove::Audio::AudioController mMusic;
    MapleGrove::Audio::AudioController mEngines[3];
    MapleGrove::Audio::AudioController mSkidding;
    std::vector<MapleGrove::Audio::AudioController> mOneOffs;
    MapleGrove::Audio::AudioController mFadingMusic;
    MapleGrove::Math::Vector3 mListenerPosition;
    bool mRaceSoundsOn = false;
};

// The one instance while it exists, else null.
extern RacecarAudio* theRacecarAudio;
