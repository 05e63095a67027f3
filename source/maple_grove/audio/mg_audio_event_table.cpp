/*
 * Stores event sources by name and builds event tables from JSON. LoadEventTable checks the file's
 * shape, then for each event reads its flags and levels into a record that every source copies,
 * loading each sound file through the audio manager as it goes. The table is built inside a
 * TableInLoading guard that releases every loaded sound if loading stops early; only a finished
 * table is moved into the manager's map. UnloadEventTable and the guard both empty a table through
 * ReleaseSources, which is what the table's destructor expects to find.
 */
#include "maple_grove/audio/mg_audio_event_table.hpp"

#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/math/mg_random.hpp"

#include <algorithm>
#include <memory>

namespace mgImplementation
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::Error::TriggerError;

// ReleaseSources erases every event, so a table emptied by it passes this check silently.
AudioEventTable::~AudioEventTable()
{
    MapleGrove::Core::Error::TriggerErrorIf(!mEvents.empty(), __FILE__, __LINE__,
                                            "mgInternalError: This should have already been cleaned up by "
                                            "AudioManager.");
}

// The source keeps the record's defaults: unit volume and pitch, no loop points, not looping,
// music or streaming.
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

// Backs the Set functions, which all act on the most recently added source; a missing or empty
// event is reported and null makes the caller skip.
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
        // Example: pitch 1.2 with minimum -1 and maximum 1.5 gives the range 1.2 to 1.5.
        source->minimumPitch = minimumPitch < 0.0f ? pitch : minimumPitch;
        source->maximumPitch = maximumPitch < 0.0f ? pitch : maximumPitch;
    }
}

void AudioEventTable::SetAudioEventVolume(const std::string& eventName, float volume, float minimumVolume,
                                          float maximumVolume)
{
    if (AudioEvent* source = FindLastSource(eventName))
    {
        // The range is set first so the clamp below uses the new bounds: volume 1.2 with range 0.2
        // to 1.0 is stored as 1.0.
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

const AudioEvent& AudioEventTable::GetAudioEvent(const std::string& eventName) const
{
    // What an unknown event gives when the report returns: a source that plays nothing.
    static const AudioEvent noSource;
    const auto found = mEvents.find(eventName);
    if (found == mEvents.end())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: AudioEvent with name \"%s\" does not exist in table.",
                     eventName.c_str());
        return noSource;
    }
    const std::vector<AudioEvent>& sources = found->second;
    if (sources.empty())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: AudioEvent with name \"%s\" does not contain any audio handles.",
                     eventName.c_str());
        return noSource;
    }
    // A single source needs no random draw.
    if (sources.size() == 1)
    {
        return sources.front();
    }
    // After the cast any value lands in 0..size-1: with three sources a draw of 7 picks index 1.
    return sources[static_cast<size_t>(MapleGrove::Math::RandomInt()) % sources.size()];
}

std::string LoadRootFilepath(const DynamicStructure& rootPath)
{
    // A missing or non-string root is empty, so source file names are then used as they stand.
    std::string root = rootPath.IsString() ? rootPath.AsString() : std::string();
    // Example: "sounds\sfx" becomes "sounds/sfx/", ready to be prefixed to each file name.
    std::replace(root.begin(), root.end(), '\\', '/');
    if (!root.empty() && root.back() != '/')
    {
        root += '/';
    }
    return root;
}

void CreateAndAddAudioEventToTable(AudioEventTable& table, const std::string& filepath, AudioEvent& audioEvent,
                                   const std::string& /*tableName*/, const std::string& eventName)
{
    // The streaming flag must already be set on the record, because it decides how the manager
    // loads the file; the returned handle overwrites the record's handle before it is copied into
    // the table.
    audioEvent.audioHandle = MapleGrove::Audio::theAudioManager.CreateSoundFromFile(filepath, audioEvent.streaming);
    table.AddAudioEvent(eventName, audioEvent);
}

namespace
{
using MapleGrove::uint32;
using MapleGrove::Core::Debug::Log;

// The levels and loop points an event sets for all its sources and an object source may set for itself; what
// the value lacks keeps the record's values.
void ReadLevels(const DynamicStructure& value, AudioEvent& record, const std::string& tableName,
                const std::string& eventName)
{
    // Each key that is absent keeps the record's current value, so event-level reads start from
    // the AudioEvent defaults and per-source reads start from the event's values.
    record.volume = value["volume"].AsFloatWithDefault(record.volume);
    record.minimumVolume = value["min_volume"].AsFloatWithDefault(record.minimumVolume);
    record.maximumVolume = value["max_volume"].AsFloatWithDefault(record.maximumVolume);
    record.pitch = value["pitch"].AsFloatWithDefault(record.pitch);
    record.minimumPitch = value["min_pitch"].AsFloatWithDefault(record.minimumPitch);
    record.maximumPitch = value["max_pitch"].AsFloatWithDefault(record.maximumPitch);

    // Suffix shared by both range messages, naming the table and event.
    const std::string where = " Out of Range on Table: \"" + tableName + "\" for event: \"" + eventName + "\"";
    // The accepted range is the full 32-bit unsigned range.
    record.loopStart = MapleGrove::Core::AsRangedUnsignedWithDefault<uint32>(
        value["start_loop"], "mgDataError: \"start_loop\"" + where, record.loopStart, 0u, 0xFFFFFFFFu);
    record.loopEnd = MapleGrove::Core::AsRangedUnsignedWithDefault<uint32>(
        value["end_loop"], "mgDataError: \"end_loop\"" + where, record.loopEnd, 0u, 0xFFFFFFFFu);
}

void WarnAboutLoopPoints(const AudioEvent& record, const std::string& tableName, const std::string& eventName)
{
    // Equal points mean the whole sound loops, so only differing points on a buffered source earn
    // the warning.
    if (!record.streaming && record.loopStart != record.loopEnd)
    {
        Log("mgDataWarning: Loop points are only available on streaming audio. Table: \"%s\" for event: \"%s\"\n",
            tableName.c_str(), eventName.c_str());
    }
}

// Appends one source from an item of a "source" array: a file name, or an object with "file" and its own levels.
void AddSource(AudioEventTable& table, const std::string& root, const DynamicStructure& item,
               const AudioEvent& eventRecord, const std::string& tableName, const std::string& eventName)
{
    // A plain item is taken as a file name and gets an unchanged copy of the event's record.
    if (!item.IsStructure())
    {
        AudioEvent record = eventRecord;
        CreateAndAddAudioEventToTable(table, root + item.AsString(), record, tableName, eventName);
        return;
    }
    const DynamicStructure& file = item["file"];
    mg_error_if(!file.IsString(),
                "mgDataError: EventTable \"%s\" for Event \"%s\" expected source to contain a member \"file\"",
                tableName.c_str(), eventName.c_str());
    // These flags are event-level only; a per-source value is warned about and the event's flag is
    // kept.
    for (const char* flag : {"looping", "music", "streaming"})
    {
        if (!item[flag].IsNil())
        {
            Log("mgDataWarning: EventTable \"%s\" for Event \"%s\" has unsupported usage. \"%s\" is not supported "
                "as a per file option.\n",
                tableName.c_str(), eventName.c_str(), flag);
        }
    }
    // Each source works on its own copy, so one source's levels never leak into its siblings.
    AudioEvent record = eventRecord;
    ReadLevels(item, record, tableName, eventName);
    // Uses the event's streaming flag, since a per-source streaming value is never read.
    WarnAboutLoopPoints(record, tableName, eventName);
    CreateAndAddAudioEventToTable(table, root + file.AsString(), record, tableName, eventName);
}
} // namespace
} // namespace mgImplementation

namespace MapleGrove::Audio
{
using Core::DynamicStructure;

namespace
{
// Releases the sound of every source, so a table can be dropped without a trace.
void ReleaseSources(AudioManager& manager, mgImplementation::AudioEventTable& table)
{
    auto& events = table.GetEvents();
    // erase returns the next event, so each event is emptied and removed and the map ends empty.
    for (auto event = events.begin(); event != events.end(); event = events.erase(event))
    {
        auto& sources = event->second;
        while (!sources.empty())
        {
            // Only valid handles hold a sound to release.
            if (sources.back().audioHandle.IsValid())
            {
                manager.DestroySound(sources.back().audioHandle);
            }
            sources.pop_back();
        }
    }
}

// A table being loaded. Unless the load completes and takes the table, whatever it loaded is released when
// loading stops, by a report that returns or by one that throws (throw-on-error mode): a table that is not
// registered holds no references, and the table's destructor then has nothing left to report.
class TableInLoading
{
public:
    explicit TableInLoading(AudioManager& manager)
        : mManager(manager), mTable(std::make_unique<mgImplementation::AudioEventTable>())
    {
    }
    // After Complete mTable is null, so a finished load releases nothing here.
    ~TableInLoading()
    {
        if (mTable)
        {
            ReleaseSources(mManager, *mTable);
        }
    }
    TableInLoading(const TableInLoading&) = delete;
    TableInLoading& operator=(const TableInLoading&) = delete;

    mgImplementation::AudioEventTable& operator*() { return *mTable; }
    // Moving the table out is what tells the destructor the load succeeded.
    std::unique_ptr<mgImplementation::AudioEventTable> Complete() { return std::move(mTable); }

private:
    AudioManager& mManager;
    std::unique_ptr<mgImplementation::AudioEventTable> mTable;
};
} // namespace

bool AudioManager::LoadEventTable(const std::string& tableName, const std::string& filepath)
{
    using Core::Error::TriggerError;
    // A duplicate name is refused before the file is even read, leaving the loaded table
    // untouched.
    if (mData->eventTables.count(tableName) != 0)
    {
        TriggerError(__FILE__, __LINE__, "EventTable \"%s\" has already been loaded.", tableName.c_str());
        return false;
    }
    const DynamicStructure json = Core::LoadJsonFile(filepath);
    if (!json.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected event table data to be a structure of information. Table: \"%s\"",
                     filepath.c_str());
        return false;
    }
    const std::string root = mgImplementation::LoadRootFilepath(json["root_path"]);
    // A missing version reads as 0; any version other than 2 only logs and loading continues.
    Core::Debug::LogIf(json["version"].AsIntegerWithDefault(0) != 2,
                       "mgDataWarning: EventTable file: \"%s\" is older or newer than version: %d\n", filepath.c_str(),
                       2);
    const DynamicStructure& events = json["audio_events"];
    if (!events.IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected event table to have an array named: audio_events. Table: \"%s\"",
                     filepath.c_str());
        return false;
    }

    // Created after the file-level checks, so those early returns have loaded no sounds.
    TableInLoading table(*this);
    for (const DynamicStructure& event : events)
    {
        // One bad event stops the whole load; the guard then releases the sounds of the events
        // already read.
        if (!event.IsStructure() || event["name"].IsNil())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected each audio_event object to have a \"name\". Table: \"%s\"",
                         filepath.c_str());
            return false;
        }
        const std::string eventName = event["name"].AsString();

        mgImplementation::AudioEvent record;
        // Flags default to false when absent and apply to every source of the event.
        record.looping = event["looping"].AsBooleanWithDefault(false);
        record.music = event["music"].AsBooleanWithDefault(false);
        record.streaming = event["streaming"].AsBooleanWithDefault(false);
        mgImplementation::ReadLevels(event, record, tableName, eventName);
        mgImplementation::WarnAboutLoopPoints(record, tableName, eventName);

        // An array gives several sources; any other value is a single file name.
        const DynamicStructure& source = event["source"];
        if (source.IsNil())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected each audio_event object to have a \"source\". Table: \"%s\" for "
                         "event: \"%s\"",
                         filepath.c_str(), eventName.c_str());
            return false;
        }
        if (source.IsArray())
        {
            for (const DynamicStructure& item : source)
            {
                mgImplementation::AddSource(*table, root, item, record, tableName, eventName);
            }
        }
        else
        {
            // A single source copies the event's record without per-source levels or warnings.
            mgImplementation::CreateAndAddAudioEventToTable(*table, root + source.AsString(), record, tableName,
                                                            eventName);
        }
    }
    // The table is registered only after every event has loaded, and Complete leaves the guard
    // nothing to release.
    mData->eventTables[tableName] = table.Complete();
    return true;
}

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
    ReleaseSources(*this, *found->second);
    // Erasing only after the release means the table is destroyed empty, so its destructor stays
    // silent.
    mData->eventTables.erase(found);
}

bool AudioManager::HasEvent(const std::string& tableName, const std::string& eventName) const
{
    const auto found = mData->eventTables.find(tableName);
    // An unknown table simply gives false, without the report GetAudioEvent makes for an unknown
    // event.
    return found != mData->eventTables.end() && found->second->HasAudioEvent(eventName);
}
} // namespace MapleGrove::Audio
