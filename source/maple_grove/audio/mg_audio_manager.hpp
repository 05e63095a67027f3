#pragma once
// The one place the framework plays sound through. It opens and closes the audio device, loads each sound file
// once and counts the references to it, holds the event tables that have been loaded, and starts plain sounds and
// events, up to 32 playing together. It also owns the global music and effect volumes, and on every fixed
// simulation step it updates the players and drops those that have finished.
//
// Without a usable audio device (a machine without sound, or a device that fails to open) the manager says so
// once in the log and every call becomes a silent no-op: the game runs on without sound.

#include "maple_grove/audio/mg_audio_controller.hpp"
#include "maple_grove/audio/mg_audio_handle.hpp"
#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace mgImplementation
{
struct AudioManagerData;
class AudioPlayer;
} // namespace mgImplementation

namespace MapleGrove::Audio
{
// The most sounds that play at once; a further play is refused with a warning.
constexpr uint32 kMaximumSimultaneousSounds = 32;

// Opened when the window opens, closed when it closes; updated once per fixed 10 ms step.
void OpenAudioDevice();
// Unloads every table still loaded (with a warning), drops every player, empties the sound cache, closes OpenAL.
void CloseAudioDevice();
void UpdateAudioDevice();

class AudioManager : public Core::Noncopyable
{
public:
    AudioManager();
    ~AudioManager();

    // Loads a sound once per file name and adds a reference on every further request (the first request's
    // streaming flag wins). The invalid handle when the sound could not be loaded or no device is open.
    AudioHandle CreateSoundFromFile(const std::string& filename, bool streaming);
    // Releases one reference; the last one stops every player of the sound.
    void DestroySound(const AudioHandle& audioHandle);

    // Reads an event table file ("audio_events", version 2) and keeps it under the table name.
    bool LoadEventTable(const std::string& tableName, const std::string& filepath);
    void UnloadEventTable(const std::string& tableName);
    bool HasEvent(const std::string& tableName, const std::string& eventName) const;

    // Plays one of the event's sources, picked at random, with its volume, pitch, loop points and flags.
    AudioController PlayEvent(const std::string& tableName, const std::string& eventName);
    // Plays a sound at full volume and pitch; music selects the global music volume.
    AudioController PlaySound(const AudioHandle& audioHandle, bool looping, bool music);

    float GetGlobalMusicVolume() const;
    // Clamped to 0..1 and applied to every live player at once, which also ends its fade where it stands.
    void SetGlobalMusicVolume(float volume);
    float GetGlobalEffectVolume() const;
    void SetGlobalEffectVolume(float volume);

    void PauseAllAudio();
    void ResumeAllAudio();
    // Bytes of sound data in the cache plus what the players hold.
    size_t ComputeMemoryUsage() const;

    // True while the device is open; false before OpenAudioDevice, after CloseAudioDevice and without a device.
    bool IsAudioAvailable() const;

private:
    void SetGlobalVolume(float& globalVolume, float volume);
    // A new player for the sound in a free channel, or null (reported) for a bad handle or a full house.
    std::shared_ptr<mgImplementation::AudioPlayer> StartPlayer(const AudioHandle& audioHandle, bool music);

    mgImplementation::AudioManagerData* mData;
};

extern AudioManager& theAudioManager;
} // namespace MapleGrove::Audio
