// Audio event tables as the audio manager loads them, then every event played once and the table unloaded:
// any bytes give a table or the loader's report, never a crash, and every sound reference taken is given back.
//
// Seeds name the folder of this target's own sounds (a short tone, "tone.wav") as "@sounds@"; each input has
// that text replaced by the folder's path before it is written.
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_event_table.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "fuzz_support.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Audio::theAudioManager;

std::string WithSoundsFolder(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string token = "@sounds@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
    {
        text.replace(at, token.size(), FuzzSupport::ScratchFolder());
        at += FuzzSupport::ScratchFolder().size();
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MapleGrove::Audio::OpenAudioDevice();
    const std::string tone = FuzzSupport::MakeTone(441);
    const std::string path = FuzzSupport::WriteFile("tone.wav", tone.data(), tone.size());
    // One reference held for the whole run keeps the tone decoded once instead of once per input.
    theAudioManager.CreateSoundFromFile(path, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = WithSoundsFolder(data, size);
    const std::string path = FuzzSupport::WriteFile("events.json", text.data(), text.size());
    if (!theAudioManager.LoadEventTable("fuzz", path))
    {
        return 0;
    }
    std::vector<std::string> names;
    for (const auto& event : mgImplementation::theManagerData->eventTables.at("fuzz")->GetEvents())
    {
        names.push_back(event.first);
    }
    for (const std::string& name : names)
    {
        theAudioManager.PlayEvent("fuzz", name).Stop();
    }
    theAudioManager.UnloadEventTable("fuzz");
    MapleGrove::Audio::UpdateAudioDevice();
    return 0;
}
