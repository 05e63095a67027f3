#pragma once
// The sound writers of the generator and the audio event table that names their files.

#include "synth.hpp"

#include <functional>
#include <vector>

namespace Content
{
class Output;

// A one-sound event of the table: its event name, its file below "data/audio/sfx/", whether it loops and its
// volume in the table.
struct EffectSound
{
    const char* event;
    const char* file;
    bool looping;
    float volume;
    std::function<Samples()> make;
};
std::vector<EffectSound> const& EffectSounds();

// A streamed, looping music event and its file below "data/audio/music/".
struct MusicPiece
{
    const char* event;
    const char* file;
    std::function<Samples()> make;
};
std::vector<MusicPiece> const& MusicPieces();

constexpr int kMusicRate = 22050;

void WriteEffects(Output& output);
void WriteMusic(Output& output);
// "data/audio/audio_events.json" (version 2) with every event above.
void WriteAudioEvents(Output& output);
} // namespace Content
