/*
 * Implements the single audio manager. The first AudioManager built publishes its data as the
 * shared manager data. Sounds load through a cache keyed by file name, with reference counts.
 * Every play passes the device check and then StartPlayer, which checks the handle, enforces the
 * player cap and registers the player in the list that pause, resume, volume changes and memory
 * accounting walk. Loading gives the invalid handle, and playing an empty controller, when no
 * device is open.
 */
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"
#include "maple_grove/audio/mg_audio_event_table.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_random.hpp"

#include <algorithm>

namespace MapleGrove::Audio
{
using Core::Debug::Log;
using Core::Error::TriggerError;
using mgImplementation::CachedAudioData;
using mgImplementation::IsAudioDeviceOpen;

namespace
{
// The program's one manager, built during static initialization; other code reaches it through
// theAudioManager below.
AudioManager audioManagerCreator;
} // namespace

AudioManager& theAudioManager = audioManagerCreator;

// mData is allocated even for a refused second manager, so the destructor can delete it
// unconditionally.
AudioManager::AudioManager() : mData(new mgImplementation::AudioManagerData())
{
    if (mgImplementation::theManagerData != nullptr)
    {
        // The first manager keeps the service; this one stays an empty shell.
        TriggerError(__FILE__, __LINE__,
                     "mgError: There are more than one AudioManager objects in existence. There can only be one.");
        return;
    }
    mgImplementation::theManagerData = mData;
}

AudioManager::~AudioManager()
{
    // Only the manager that published its data withdraws it, so destroying a refused second
    // manager leaves the first one's service in place.
    if (mgImplementation::theManagerData == mData)
    {
        mgImplementation::theManagerData = nullptr;
    }
    delete mData;
}

AudioHandle AudioManager::CreateSoundFromFile(const std::string& filename, bool streaming)
{
    if (!IsAudioDeviceOpen())
    {
        return InvalidAudio();
    }
    // The file name is the cache key, so a second request for the same path only adds a reference
    // and never reloads the file.
    const AudioHandle cached = mData->soundCache.GetResourceHandle(filename);
    if (cached.IsValid())
    {
        Log("Audio file: \"%s\" cached.\n", filename.c_str());
        mData->soundCache.IncrementReference(cached);
        return cached;
    }

    Log("Audio file: \"%s\" was NOT in cache.\n", filename.c_str());
    auto audioData = std::make_shared<mgImplementation::AudioData>(filename, streaming);
    if (!audioData->IsLoaded())
    {
        // Already reported; a sound that did not load is not cached, so nothing can play it.
        return InvalidAudio();
    }
    // The file name goes in as the lookup key, which is what lets the lookup above find this sound
    // on the next request.
    return mData->soundCache.CreateResource(CachedAudioData{filename, audioData}, filename);
}

void AudioManager::DestroySound(const AudioHandle& audioHandle)
{
    mgImplementation::OnDestroyAudioData(audioHandle);
}

AudioController AudioManager::PlaySound(const AudioHandle& audioHandle, bool looping, bool music)
{
    if (!IsAudioDeviceOpen())
    {
        return AudioController();
    }
    // StartPlayer has already put the player in the live list, so pause, resume and global volume
    // changes reach it from here on.
    const auto player = StartPlayer(audioHandle, music);
    if (player == nullptr)
    {
        return AudioController();
    }
    player->PlayAudio(mData->soundCache.GetResource(audioHandle).audioData, looping);
    return AudioController(audioHandle, player->GetChannel());
}

std::shared_ptr<mgImplementation::AudioPlayer> AudioManager::StartPlayer(const AudioHandle& audioHandle, bool music)
{
    // A released sound is refused too: its slot may be empty or hold another sound by now.
    if (!audioHandle.IsValid() || !mData->soundCache.IsValidHandle(audioHandle))
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Attempting to play an invalid audio handle.");
        return nullptr;
    }
    // The cap counts entries in the live list, including finished players the per-step update has
    // not yet dropped: with 32 entries the 33rd play is refused and nothing is evicted.
    if (mData->players.size() >= kMaximumSimultaneousSounds)
    {
        Log("mgExternalWarning: Attempting to play more than maximum of %d sounds simultaneously.\n",
            static_cast<int>(kMaximumSimultaneousSounds));
        return nullptr;
    }
    auto player = std::make_shared<mgImplementation::AudioPlayer>(mgImplementation::GetFreeAudioChannelIdentifier());
    mData->players.push_back({player, audioHandle});
    // The music flag applies the music volume at once, so a sound started as music never plays at the effect
    // volume.
    player->SetMusic(music);
    return player;
}

AudioController AudioManager::PlayEvent(const std::string& tableName, const std::string& eventName)
{
    if (!IsAudioDeviceOpen())
    {
        return AudioController();
    }
    const auto table = mData->eventTables.find(tableName);
    if (table == mData->eventTables.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: No audio table with name \"%s\" exists, was it loaded or misspelled?",
                     tableName.c_str());
        return AudioController();
    }
    const mgImplementation::AudioEvent& source = table->second->GetAudioEvent(eventName);
    const auto player = StartPlayer(source.audioHandle, source.music);
    if (player == nullptr)
    {
        return AudioController();
    }
    player->SetLoopPoints(source.loopStart, source.loopEnd);
    player->PlayAudio(mData->soundCache.GetResource(source.audioHandle).audioData, source.looping);

    // A range narrower than 0.01 is no range: the fixed value plays.
    const float volume =
        (source.maximumVolume - source.minimumVolume > 0.01f)
            ? source.minimumVolume + (source.maximumVolume - source.minimumVolume) * Math::RandomFloat()
            : source.volume;
    // Example: minimum 0.5 and maximum 0.9 give a range of 0.4, so the volume is 0.5 + 0.4 × r for
    // the r that RandomFloat returns (r = 0.25 gives 0.6); equal bounds, a range of 0.01 or less,
    // or a maximum below the minimum give the fixed volume.
    player->SetVolume(volume);
    // Pitch follows the same rule: 0.9 to 1.1 is a range of 0.2 and is drawn, while 1.0 to 1.005
    // is not and plays the fixed pitch.
    const float pitch = (source.maximumPitch - source.minimumPitch > 0.01f)
                            ? source.minimumPitch + (source.maximumPitch - source.minimumPitch) * Math::RandomFloat()
                            : source.pitch;
    player->SetPitch(pitch);
    return AudioController(source.audioHandle, player->GetChannel());
}

float AudioManager::GetGlobalMusicVolume() const
{
    return mData->globalMusicVolume;
}

void AudioManager::SetGlobalMusicVolume(float volume)
{
    SetGlobalVolume(mData->globalMusicVolume, volume);
}

float AudioManager::GetGlobalEffectVolume() const
{
    return mData->globalEffectVolume;
}

void AudioManager::SetGlobalEffectVolume(float volume)
{
    SetGlobalVolume(mData->globalEffectVolume, volume);
}

void AudioManager::SetGlobalVolume(float& globalVolume, float volume)
{
    // Out-of-range input is clamped, not refused: 1.4 becomes 1.0 and -0.2 becomes 0.0.
    globalVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& playing : mData->players)
    {
        // Each player is handed back its own volume, which is how the new global value reaches
        // players already sounding.
        playing.player->SetVolume(playing.player->GetVolume());
    }
}

void AudioManager::PauseAllAudio()
{
    for (const auto& playing : mData->players)
    {
        playing.player->Pause();
    }
}

void AudioManager::ResumeAllAudio()
{
    for (const auto& playing : mData->players)
    {
        // Play gets the player's own looping flag, so a looping sound keeps looping after a
        // resume.
        playing.player->Play(playing.player->IsLooping());
    }
}

size_t AudioManager::ComputeMemoryUsage() const
{
    size_t bytes = 0;
    // Cache entries without audio data count as zero bytes.
    mData->soundCache.ForEachResource([&bytes](CachedAudioData& cached, const AudioHandle&)
                                      { bytes += cached.audioData ? cached.audioData->GetAudioDataSize() : 0; });
    for (const auto& playing : mData->players)
    {
        bytes += playing.player->GetMemoryUsage();
    }
    return bytes;
}

bool AudioManager::IsAudioAvailable() const
{
    return IsAudioDeviceOpen();
}
} // namespace MapleGrove::Audio
