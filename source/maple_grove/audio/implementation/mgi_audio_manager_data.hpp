#pragma once
// The audio manager's record and the implementation functions players and controllers reach it through.

#include "maple_grove/audio/implementation/mgi_openal.hpp"
#include "maple_grove/audio/mg_audio_handle.hpp"
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_resource_cache.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mgImplementation
{
class AudioData;
class AudioPlayer;
class AudioEventTable;

struct CachedAudioData
{
    std::string fileName;
    std::shared_ptr<AudioData> audioData;
};

struct PlayingAudio
{
    std::shared_ptr<AudioPlayer> player;
    // The handle the player was started with, so controllers and sound releases find their players.
    MapleGrove::Audio::AudioHandle audioHandle;
};

using AudioCache = MapleGrove::Core::ResourceCache<CachedAudioData, AudioHandleSaver>;

struct AudioManagerData
{
    AudioManagerData();
    ~AudioManagerData();

    AudioCache soundCache;
    std::vector<PlayingAudio> players;
    std::map<std::string, std::unique_ptr<AudioEventTable>> eventTables;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    MapleGrove::uint32 lastChannelIdentifier = 0;
    float globalMusicVolume = 1.0f;
    float globalEffectVolume = 1.0f;
};

// The one manager's record; null before the manager is built and after it is gone.
extern AudioManagerData* theManagerData;
// The built-in jingle's sound; invalid while the device is closed.
extern MapleGrove::Audio::AudioHandle mgiMapleGroveJingleAudio;

// Opens the default device, its context and the jingle. Without a usable device the game goes on silently.
void OpenAudioThread();
void CloseAudioThread();
// Updates every player once and retires the complete ones.
void UpdateAudioThread();
// True while an OpenAL context is open and current: every audio call is a silent no-op otherwise.
bool IsAudioDeviceOpen();

MapleGrove::uint32 GetFreeAudioChannelIdentifier();
// The live player on that channel, when the handle is invalid or the one it was started with; null otherwise.
std::shared_ptr<AudioPlayer> GetAudioChannel(const MapleGrove::uint32& channel,
                                             const MapleGrove::Audio::AudioHandle& audioHandle);
float GetGlobalMusicVolume();
float GetGlobalEffectVolume();
// Releases one reference of a sound; the last one cuts off its players and frees its slot.
void OnDestroyAudioData(const MapleGrove::Audio::AudioHandle& audioHandle);
} // namespace mgImplementation
