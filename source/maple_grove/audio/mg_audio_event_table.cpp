#include "maple_grove/audio/mg_audio_event_table.hpp"

#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
using MapleGrove::Core::Error::TriggerError;

AudioEventTable::~AudioEventTable()
{
    MapleGrove::Core::Error::TriggerErrorIf(!mEvents.empty(), __FILE__, __LINE__,
                                            "mgInternalError: This should have already been cleaned up by "
                                            "AudioManager.");
}

void AudioEventTable::AddAudioEvent(const std::string& eventName, const MapleGrove::Audio::AudioHandle& audioHandle)
{
    AudioEvent audioEvent;
    audioEvent.audioHandle = audioHandle;
    mEvents[eventName].push_back(audioEvent);
}

void AudioEventTable::AddAudioEvent(const std::string& eventName, const AudioEvent& audioEvent)
{
    mEvents[eventName].push_back(audioEvent);
}

AudioEvent* AudioEventTable::FindLastSource(const std::string& eventName)
{
    const auto found = mEvents.find(eventName);
    if (found == mEvents.end() || found->second.empty())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: AudioEvent with name \"%s\" does not exist in table.",
                     eventName.c_str());
        return nullptr;
    }
    return &found->second.back();
}

void AudioEventTable::SetAudioEventAsLooping(const std::string& eventName, bool looping)
{
    if (AudioEvent* source = FindLastSource(eventName))
    {
        source->looping = looping;
    }
}

void AudioEventTable::SetAudioEventAsMusic(const std::string& eventName, bool music)
{
    if (AudioEvent* source = FindLastSource(eventName))
    {
        source->music = music;
    }
}

void AudioEventTable::SetAudioEventAsStreaming(const std::string& eventName, bool streaming)
{
    if (AudioEvent* source = FindLastSource(eventName))
    {
        source->streaming = streaming;
    }
}

void AudioEventTable::SetAudioEventPitch(const std::string& eventName, float pitch, float minimumPitch,
                                         float maximumPitch)
{
    if (AudioEvent* source = FindLastSource(eventName))
    {
        source->pitch = pitch;
        source->minimumPitch = minimumPitch < 0.0f ? pitch : minimumPitch;
        source->maximumPitch = maximumPitch < 0.0f ? pitch : maximumPitch;
    }
}

void AudioEventTable::SetAudioEventVolume(const std::string& eventName, float volume, float minimumVolume,
                                          float maximumVolume)
{
    if (AudioEvent* source = FindLastSource(eventName))
    {
        source->minimumVolume = minimumVolume < 0.0f ? volume : minimumVolume;
        source->maximumVolume = maximumVolume < 0.0f ? volume : maximumVolume;
        if (volume < source->minimumVolume)
        {
            volume = source->minimumVolume;
        }
        else if (volume > source->maximumVolume)
        {
            volume = source->maximumVolume;
        }
        source->volume = volume;
    }
}

bool AudioEventTable::HasAudioEvent(const std::string& eventName) const
{
    return mEvents.count(eventName) != 0;
}
} // namespace mgImplementation

namespace MapleGrove::Audio
{
void AudioManager::UnloadEventTable(const std::string& tableName)
{
    const auto found = mData->eventTables.find(tableName);
    if (found == mData->eventTables.end())
    {
        Core::Error::TriggerError(__FILE__, __LINE__, "mgExternalError: EventTable \"%s\" is not loaded.",
                                  tableName.c_str());
        return;
    }
    // Every source holds one reference of its sound; the last release stops that sound's players.
    auto& events = found->second->GetEvents();
    for (auto event = events.begin(); event != events.end(); event = events.erase(event))
    {
        auto& sources = event->second;
        while (!sources.empty())
        {
            if (sources.back().audioHandle.IsValid())
            {
                DestroySound(sources.back().audioHandle);
            }
            sources.pop_back();
        }
    }
    mData->eventTables.erase(found);
}

bool AudioManager::HasEvent(const std::string& tableName, const std::string& eventName) const
{
    const auto found = mData->eventTables.find(tableName);
    return found != mData->eventTables.end() && found->second->HasAudioEvent(eventName);
}
} // namespace MapleGrove::Audio
