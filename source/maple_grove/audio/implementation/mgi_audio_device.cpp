// The audio manager's device side: opening and closing OpenAL, the per-step update of the players, channel
// numbers and the lookups players and controllers make.

#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"
#include "maple_grove/audio/implementation/mgi_jingle.hpp"
#include "maple_grove/audio/mg_audio_event_table.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <AL/efx.h>

#include <algorithm>

namespace mgImplementation
{
using MapleGrove::uint32;
using MapleGrove::Audio::AudioHandle;
using MapleGrove::Core::Debug::Log;
using MapleGrove::Core::Error::TriggerError;

AudioManagerData* theManagerData = nullptr;
AudioHandle mgiMapleGroveJingleAudio;

namespace
{
void CreateJingle(AudioManagerData& data)
{
    if (mgiMapleGroveJingleAudio.IsValid())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: AudioManager already created Jingle audio!");
        return;
    }
    auto jingle = std::make_shared<AudioData>(theMapleGroveJingleSourceData, theMapleGroveJingleSourceSize);
    if (jingle->IsLoaded())
    {
        // Under the empty name: the jingle is reached through its handle only.
        mgiMapleGroveJingleAudio = data.soundCache.CreateResource(CachedAudioData{"", jingle}, "");
    }
}

// Lets go of every player and sound and closes OpenAL. Everything that owns an OpenAL name is destroyed while
// the context is still current.
void ReleaseDevice(AudioManagerData& data)
{
    data.players.clear();
    data.soundCache.ClearCache();
    if (data.context != nullptr)
    {
        // The jingle went with the cache; the next opening builds it again.
        mgiMapleGroveJingleAudio = AudioHandle();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(data.context);
        data.context = nullptr;
    }
    if (data.device != nullptr)
    {
        alcCloseDevice(data.device);
        data.device = nullptr;
    }
}
} // namespace

void OpenAudioThread()
{
    AudioManagerData* data = theManagerData;
    if (data == nullptr)
    {
        return;
    }
    if (data->device != nullptr)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: AudioManager already created Jingle audio!");
        return;
    }

    // A machine without sound is no reason to stop the game: say so once and play nothing.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr)
    {
        Log("mgWarning: AudioManager could not create the default audio device. The game runs without sound.\n");
        return;
    }
    // No sound goes through an effect, so voices need no effect sends: each send costs every voice its mixing
    // state, and the device makes a few hundred voices up front.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr)
    {
        Log("mgWarning: AudioManager could not create an audio context. The game runs without sound.\n");
        alcCloseDevice(device);
        return;
    }
    if (alcMakeContextCurrent(context) != ALC_TRUE)
    {
        Log("mgWarning: AudioManager could not set audio context. The game runs without sound.\n");
        alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    data->device = device;
    data->context = context;
    Log("AudioManager opened: \"%s\"\n", alcGetString(device, ALC_DEVICE_SPECIFIER));

    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    mgi_al_checked(alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f));
    mgi_al_checked(alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f));
    mgi_al_checked(alListenerfv(AL_ORIENTATION, orientation));

    CreateJingle(*data);
}

void CloseAudioThread()
{
    AudioManagerData* data = theManagerData;
    if (data == nullptr)
    {
        return;
    }
    std::vector<std::string> tableNames;
    for (const auto& table : data->eventTables)
    {
        Log("mgWarning: EventTable \"%s\" was not unloaded before shutdown.\n", table.first.c_str());
        tableNames.push_back(table.first);
    }
    for (const std::string& tableName : tableNames)
    {
        MapleGrove::Audio::theAudioManager.UnloadEventTable(tableName);
    }
    ReleaseDevice(*data);
}

void UpdateAudioThread()
{
    AudioManagerData* data = theManagerData;
    if (data == nullptr)
    {
        return;
    }
    for (size_t index = 0; index < data->players.size();)
    {
        AudioPlayer& player = *data->players[index].player;
        player.Update();
        if (player.IsComplete())
        {
            data->players.erase(data->players.begin() + static_cast<std::ptrdiff_t>(index));
        }
        else
        {
            ++index;
        }
    }
}

bool IsAudioDeviceOpen()
{
    return theManagerData != nullptr && theManagerData->context != nullptr;
}

uint32 GetFreeAudioChannelIdentifier()
{
    AudioManagerData& data = *theManagerData;
    ++data.lastChannelIdentifier;
    if (data.lastChannelIdentifier == 0)
    {
        // Channel 0 means "no player" to every controller.
        TriggerError(__FILE__, __LINE__, "mgInternalError: Audio Channel Identifier Rolled Over.");
        data.lastChannelIdentifier = 1;
    }
    return data.lastChannelIdentifier;
}

std::shared_ptr<AudioPlayer> GetAudioChannel(const uint32& channel, const AudioHandle& audioHandle)
{
    if (theManagerData == nullptr || channel == 0)
    {
        return nullptr;
    }
    for (const PlayingAudio& playing : theManagerData->players)
    {
        if (playing.player->GetIdentifier() == channel)
        {
            const bool accepted = !audioHandle.IsValid() || audioHandle == playing.audioHandle;
            return accepted ? playing.player : nullptr;
        }
    }
    return nullptr;
}

float GetGlobalMusicVolume()
{
    return theManagerData != nullptr ? theManagerData->globalMusicVolume : 1.0f;
}

float GetGlobalEffectVolume()
{
    return theManagerData != nullptr ? theManagerData->globalEffectVolume : 1.0f;
}

void OnDestroyAudioData(const AudioHandle& audioHandle)
{
    // Without a device nothing was cached, so there is nothing to release.
    if (!IsAudioDeviceOpen())
    {
        return;
    }
    AudioManagerData& data = *theManagerData;
    if (!data.soundCache.DecrementReference(audioHandle))
    {
        return;
    }
    auto& players = data.players;
    players.erase(std::remove_if(players.begin(), players.end(),
                                 [&](const PlayingAudio& playing) { return playing.audioHandle == audioHandle; }),
                  players.end());
    // Nothing can reach the sound any more, so its OpenAL buffer goes now rather than when the slot is reused.
    data.soundCache.GetResource(audioHandle).audioData.reset();
    data.soundCache.DestroyResource(audioHandle);
}

AudioManagerData::AudioManagerData() = default;

AudioManagerData::~AudioManagerData()
{
    // The program is ending without the device having been closed: tables are dropped without releasing their
    // sounds (the log may already be gone), then everything holding OpenAL names goes with the context.
    for (auto& table : eventTables)
    {
        table.second->GetEvents().clear();
    }
    eventTables.clear();
    ReleaseDevice(*this);
}
} // namespace mgImplementation

namespace MapleGrove::Audio
{
void OpenAudioDevice()
{
    mgImplementation::OpenAudioThread();
}

void CloseAudioDevice()
{
    mgImplementation::CloseAudioThread();
}

void UpdateAudioDevice()
{
    mgImplementation::UpdateAudioThread();
}
} // namespace MapleGrove::Audio
