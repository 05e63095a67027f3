/*
 * Lists every effect sound and music piece as an event record and writes them all to one JSON
 * file. Effects carry their own volume and a source path under sfx/, and music pieces go under
 * music/ at a fixed volume, marked as streamed and looping.
 */
#include "content_output.hpp"
#include "content_sounds.hpp"

namespace Content
{
void WriteAudioEvents(Output& output)
{
    using MapleGrove::Core::DynamicStructure;
    DynamicStructure events;
    for (const EffectSound& sound : EffectSounds())
    {
        DynamicStructure event{
            {"name", sound.event}, {"source", std::string("sfx/") + sound.file}, {"volume", sound.volume}};
        // The looping member is left out for one-shot sounds rather than written as false.
        if (sound.looping)
        {
            event.SetMember("looping", true);
        }
        events.PushValue(event);
    }
    // Music is streamed and loops over the whole file.
    for (const MusicPiece& piece : MusicPieces())
    {
        events.PushValue(DynamicStructure{{"name", piece.event},
                                          {"source", std::string("music/") + piece.file},
                                          {"music", true},
                                          {"streaming", true},
                                          {"looping", true},
                                          {"volume", 0.8f}});
    }
    output.WriteJson("data/audio/audio_events.json",
                     DynamicStructure{{"version", 2}, {"root_path", "data/audio"}, {"audio_events", events}});
}
} // namespace Content
