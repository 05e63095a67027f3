#pragma once
// Named sound events: each event name maps to one or more sources (sound files already in the audio manager's
// cache) with their volume and pitch ranges, loop points and flags. Tables are read from JSON by
// AudioManager::LoadEventTable and owned by the manager; PlayEvent picks one source at random.

#include "maple_grove/audio/mg_audio_handle.hpp"
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"

#include <map>
#include <string>
#include <vector>

namespace mgImplementation
{
// One source of an event.
struct AudioEvent
{
    MapleGrove::Audio::AudioHandle audioHandle;
    float volume = 1.0f;
    float minimumVolume = 1.0f;
    float maximumVolume = 1.0f;
    float pitch = 1.0f;
    float minimumPitch = 1.0f;
    float maximumPitch = 1.0f;
    MapleGrove::uint32 loopStart = 0;
    MapleGrove::uint32 loopEnd = 0;
    bool looping = false;
    bool music = false;
    bool streaming = false;
};

class AudioEventTable
{
public:
    AudioEventTable() = default;
    // Reports when events are left: the manager releases their sounds before deleting a table.
    ~AudioEventTable();
    AudioEventTable(const AudioEventTable&) = delete;
    AudioEventTable& operator=(const AudioEventTable&) = delete;

    // Appends a source, creating the event when it is new.
    void AddAudioEvent(const std::string& eventName, const MapleGrove::Audio::AudioHandle& audioHandle);
    void AddAudioEvent(const std::string& eventName, const AudioEvent& audioEvent);

    // These change the event's most recently added source.
    void SetAudioEventAsLooping(const std::string& eventName, bool looping);
    void SetAudioEventAsMusic(const std::string& eventName, bool music);
    void SetAudioEventAsStreaming(const std::string& eventName, bool streaming);
    // A negative minimum or maximum takes the pitch itself.
    void SetAudioEventPitch(const std::string& eventName, float pitch, float minimumPitch, float maximumPitch);
    // As the pitch; the volume is then brought inside its range.
    void SetAudioEventVolume(const std::string& eventName, float volume, float minimumVolume, float maximumVolume);

    bool HasAudioEvent(const std::string& eventName) const;
    // One source of the event, picked at random when it has several. An unknown or empty event is reported and
    // gives a source with the invalid handle.
    const AudioEvent& GetAudioEvent(const std::string& eventName) const;

    // The events in name order with their sources in file order; the manager releases and empties them.
    std::map<std::string, std::vector<AudioEvent>>& GetEvents() { return mEvents; }

private:
    AudioEvent* FindLastSource(const std::string& eventName);

    std::map<std::string, std::vector<AudioEvent>> mEvents;
};

// The "root_path" of a table file: backslashes become "/" and a "/" ends any text that is not empty; a value
// that is not a string counts as empty.
std::string LoadRootFilepath(const MapleGrove::Core::DynamicStructure& rootPath);

// Loads the source's sound through the audio manager (as a stream when the event streams) and appends the source.
void CreateAndAddAudioEventToTable(AudioEventTable& table, const std::string& filepath, AudioEvent& audioEvent,
                                   const std::string& tableName, const std::string& eventName);
} // namespace mgImplementation
