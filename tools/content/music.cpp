// The four pieces of music from a small step sequencer of our own: a chord progression, drum patterns written
// as step strings, a bass line and an arpeggio that follow the chords, and a lead melody drawn from the chord
// tones by a seeded generator in an A A B A phrase form. Every note is mixed into a circular buffer exactly one
// loop long, so release tails wrap to the start and the piece loops without a seam.

#include "content_sounds.hpp"

#include "audio_files.hpp"
#include "content_output.hpp"

#include <cmath>
#include <string>

namespace Content
{
namespace
{
// Composes the game's four looping music pieces from Style tables. Compose walks the bars and, for
// each sixteenth-note step, calls Note through the put and at helpers for the drums, bass,
// arpeggio, pads and a seeded lead. Note synthesises one voice and adds it into a buffer exactly
// one loop long, with indices taken modulo its size. After all notes are mixed, tanh soft-limits
// the buffer and Normalize scales it. WriteMusic renders every piece from MusicPieces, checks that
// it is audible, encodes it to Ogg and writes it under data/audio/music, reporting each failure
// and going on to the next piece.
constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kMusicRate);

// Saw and square with the discontinuities smoothed (polynomial band-limited steps): cheap and clean enough.
float PolyBlep(float t, float dt)
{
    // Within one sample step after the wrap, t is mapped to 0..1 and the correction rises from -1
    // at t = 0 to 0 at t = dt. Just before the wrap it rises from 0 to 1, so Saw meets 0 from both
    // sides: at phase 1, 2 - 1 - 1 = 0, and at phase 0, -1 + 1 = 0.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Saw(float phase, float dt)
{
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

float Square(float phase, float dt, float width)
{
    // The falling edge sits at phase == width, where shifted wraps to 0, so subtracting a second
    // PolyBlep smooths that edge too; with width 0.35 the wave is high for 35% of each cycle.
    float shifted = phase + (1.0f - width);
    shifted -= std::floor(shifted);
    return (phase < width ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
}

enum class Voice
{
    kBass,
    kLead,
    kPad,
    kPluck,
    kKick,
    kSnare,
    kHat,
    kOpenHat,
};

// Mixes one note into the circular `mix` from sample `start`, without a buffer of its own.
void Note(Voice voice, int midi, float seconds, Random& random, Samples& mix, size_t start, float gain)
{
    const float frequency = NoteFrequency(midi);
    const float dt = frequency / kRate;
    float tail = 0.0f;
    switch (voice)
    {
    case Voice::kPad:
        tail = 0.6f;
        break;
    case Voice::kPluck:
    case Voice::kLead:
        tail = 0.25f;
        break;
    default:
        tail = 0.1f;
        break;
    }
    // Drum voices sit after kKick in the enum, so this comparison depends on the enumerator order.
    // They always last 0.5 s; tonal notes last their length plus a release tail, e.g. a two-step
    // lead note at 140 bpm lasts 2 * 0.107 + 0.25 ≈ 0.46 s.
    const float total = voice >= Voice::kKick ? 0.5f : seconds + tail;
    const size_t count = static_cast<size_t>(total * kRate);
    StateVariableFilter filter;
    // All three phases are drawn for every voice, so each note consumes the same number of values
    // from the shared generator. Because Compose issues its notes in a fixed order, a given style
    // always renders the same samples.
    float phases[3] = {random.Uniform(0, 1), random.Uniform(0, 1), random.Uniform(0, 1)};
    float kickPhase = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        float value = 0.0f;
        switch (voice)
        {
        case Voice::kBass:
        {
            phases[0] += dt;
            phases[0] -= std::floor(phases[0]);
            // The cutoff is the note frequency times 2 plus 5 times the decay envelope, so the
            // bass opens bright and closes down as the envelope falls.
            filter.Set(frequency * (2.0f + 5.0f * Decay(t, 0.25f)), 0.25f, kMusicRate);
            value = filter.LowPass(Saw(phases[0], dt)) * Adsr(t, 0.005f, 0.1f, 0.7f, tail, total);
            break;
        }
        case Voice::kLead:
        {
            // A 0.5% vibrato at 5 Hz, faded in over the first quarter second by min(1, t * 4).
            const float vibrato = 1.0f + 0.005f * std::sin(2.0f * kPi * 5.0f * t) * std::min(1.0f, t * 4.0f);
            phases[0] += dt * vibrato;
            phases[0] -= std::floor(phases[0]);
            filter.Set(frequency * 5.0f, 0.35f, kMusicRate);
            value = filter.LowPass(Square(phases[0], dt, 0.35f)) * Adsr(t, 0.01f, 0.08f, 0.6f, tail, total);
            break;
        }
        case Voice::kPad:
        {
            // Three saws detuned by about ±0.6% beat against each other to thicken the pad.
            const float detune[3] = {1.0f, 1.006f, 0.994f};
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                phases[k] += dt * detune[k];
                phases[k] -= std::floor(phases[k]);
                sum += Saw(phases[k], dt);
            }
            filter.Set(frequency * 3.0f, 0.5f, kMusicRate);
            value = filter.LowPass(sum / 3.0f) * Adsr(t, 0.25f, 0.3f, 0.8f, tail, total);
            break;
        }
        case Voice::kPluck:
        {
            phases[0] += dt;
            phases[0] -= std::floor(phases[0]);
            value = WaveSample(Wave::kTriangle, phases[0], frequency, kMusicRate) * Decay(t, 0.35f) *
                    Adsr(t, 0.003f, 0.01f, 1.0f, tail, total);
            break;
        }
        case Voice::kKick:
            // The phase is accumulated rather than computed as sin(2πft) because the pitch changes
            // on every sample: 45 Hz plus 110 Hz scaled by a fast decay.
            kickPhase += (45.0f + 110.0f * Decay(t, 0.06f)) / kRate;
            value = std::sin(2.0f * kPi * kickPhase) * Decay(t, 0.3f);
            break;
        case Voice::kSnare:
            filter.Set(1900.0f, 0.6f, kMusicRate);
            // The LowPass call only advances the filter state with white noise; the band-pass
            // output read next is the part that gets mixed.
            filter.LowPass(random.Signed());
            value = (filter.BandPass() * 1.6f * Decay(t, 0.2f) +
                     0.4f * std::sin(2.0f * kPi * 190.0f * t) * Decay(t, 0.08f));
            break;
        case Voice::kHat:
        case Voice::kOpenHat:
            filter.Set(7000.0f, 0.5f, kMusicRate);
            filter.LowPass(random.Signed());
            value = filter.HighPass() * 0.5f * Decay(t, voice == Voice::kHat ? 0.05f : 0.22f);
            break;
        }
        // Anything past the end of the buffer wraps to its start, so tails ringing beyond the loop
        // sound at the beginning and the loop has no seam.
        mix[(start + i) % mix.size()] += value * gain;
    }
}

// A chord: root note and whether it is minor.
struct Chord
{
    int root;
    bool minor;
};

// Each step string is read at indices 0 to 15 without a length check, so every string except an
// empty arpeggio needs at least 16 characters.
struct Style
{
    float bpm;
    int bars;
    std::vector<Chord> progression;
    // 16 steps per bar; 'x' hits, '.' rests (hats: 'o' open).
    std::string kick;
    std::string snare;
    std::string hats;
    // Bass steps: digit = chord tone (0 root, 1 third, 2 fifth, 3 octave), '.' rest.
    std::string bass;
    // Arpeggio steps over the chord, or empty for none; pads hold each chord when set.
    std::string arpeggio;
    bool pads;
    // Chance of a lead note on each step, and the seed of the melody.
    float leadDensity;
    std::uint64_t seed;
    float gain;
};

int ChordTone(Chord const& chord, int index)
{
    // Semitone offsets from the root, e.g. chord {57, true} with index 1 gives 57 + 3 = 60.
    const int third = chord.minor ? 3 : 4;
    const int tones[4] = {0, third, 7, 12};
    return chord.root + tones[index % 4];
}

Samples Compose(Style const& style)
{
    // One step is a sixteenth note, e.g. 60 / 140 / 4 ≈ 0.107 s at 140 bpm; 40 bars are 640 steps,
    // about 68.6 s of samples.
    const double stepSeconds = 60.0 / style.bpm / 4.0;
    const int steps = style.bars * 16;
    const size_t length = static_cast<size_t>(std::llround(steps * stepSeconds * kRate));
    Samples mix(length, 0.0f);
    Random random(style.seed);
    const auto at = [&](int step) { return static_cast<size_t>(std::llround(step * stepSeconds * kRate)) % length; };
    const auto put = [&](Voice voice, int midi, int step, int stepsLong, float gain)
    { Note(voice, midi, static_cast<float>(stepsLong * stepSeconds), random, mix, at(step), gain); };

    // The melody: two four-bar phrases, A and B, played A A B A through the piece.
    const auto phrase = [&](std::uint64_t seed)
    {
        Random melody(seed);
        std::vector<std::pair<int, int>> notes;
        for (int step = 0; step < 64; ++step)
        {
            // An even step plays with chance leadDensity, an odd one with leadDensity * 0.3.
            // Truncating Uniform(0, 5.99) gives a degree from 0 to 5.
            if (melody.Uniform(0, 1) < style.leadDensity && (step % 2 == 0 || melody.Uniform(0, 1) < 0.3f))
            {
                notes.emplace_back(step, static_cast<int>(melody.Uniform(0, 5.99f)));
            }
        }
        return notes;
    };
    // Each phrase gets its own seed derived from the style's, e.g. 64 and 65 for seed 21, so A and
    // B differ but are reproducible.
    const auto phraseA = phrase(style.seed * 3 + 1);
    const auto phraseB = phrase(style.seed * 3 + 2);

    for (int bar = 0; bar < style.bars; ++bar)
    {
        const Chord& chord = style.progression[static_cast<size_t>(bar) % style.progression.size()];
        const int first = bar * 16;
        // The first two bars bring the drums in; the lead plays from bar 4 on, resting every eighth bar.
        const bool drums = bar >= 2;
        // Bars 7, 15, 23 and so on fall silent for the lead.
        const bool lead = bar >= 4 && bar % 8 != 7;
        for (int s = 0; s < 16; ++s)
        {
            const int step = first + s;
            if (drums && style.kick[static_cast<size_t>(s)] == 'x')
            {
                put(Voice::kKick, 36, step, 1, 0.9f);
            }
            if (drums && style.snare[static_cast<size_t>(s)] == 'x')
            {
                put(Voice::kSnare, 38, step, 1, 0.45f);
            }
            if (style.hats[static_cast<size_t>(s)] != '.')
            {
                put(style.hats[static_cast<size_t>(s)] == 'o' ? Voice::kOpenHat : Voice::kHat, 42, step, 1, 0.35f);
            }
            const char bass = style.bass[static_cast<size_t>(s)];
            if (bass >= '0' && bass <= '3')
            {
                int hold = 1;
                // A '-' after a tone extends the note, e.g. "0-----" holds the root (an octave
                // down) for six steps.
                while (s + hold < 16 && style.bass[static_cast<size_t>(s + hold)] == '-')
                {
                    ++hold;
                }
                put(Voice::kBass, ChordTone(chord, bass - '0') - 12, step, hold, 0.55f);
            }
            if (!style.arpeggio.empty())
            {
                const char arp = style.arpeggio[static_cast<size_t>(s)];
                if (arp >= '0' && arp <= '3')
                {
                    put(Voice::kPluck, ChordTone(chord, arp - '0') + 12, step, 1, 0.3f);
                }
            }
        }
        if (style.pads)
        {
            for (int tone = 0; tone < 3; ++tone)
            {
                put(Voice::kPad, ChordTone(chord, tone), first, 16, 0.18f);
            }
        }
        if (lead)
        {
            const int phraseBar = bar % 4;
            // Groups of four bars are numbered bar / 4, and only a group whose number modulo 4 is
            // 2 plays phrase B, giving A A B A every 16 bars. Bars 0 to 3 have no lead, so the
            // first group heard is group 1.
            const bool useB = (bar / 4) % 4 == 2;
            for (const auto& [phraseStep, degree] : useB ? phraseB : phraseA)
            {
                // A phrase spans 64 steps; only the notes falling in this bar's quarter of it play
                // here.
                if (phraseStep / 16 != phraseBar)
                {
                    continue;
                }
                // Degrees 0 to 3 are chord tones an octave up; 4 and 5 wrap to root and third two
                // octaves up, e.g. degree 5 on {60, false} gives 64 + 24 = 88.
                const int midi = ChordTone(chord, degree % 4) + 12 + (degree >= 4 ? 12 : 0);
                put(Voice::kLead, midi, first + phraseStep % 16, 2, 0.28f);
            }
        }
    }
    // A soft limiter keeps the peaks round.
    for (float& sample : mix)
    {
        // The style's gain drives samples into tanh before Normalize scales them to 0.85.
        sample = std::tanh(sample * style.gain);
    }
    Normalize(mix, 0.85f);
    return mix;
}

// Fields in order: bpm, bars, progression, kick, snare, hats, bass, arpeggio, pads, leadDensity,
// seed, gain.
const Style kMenu{100.0f,
                  28,
                  {{60, false}, {57, true}, {53, false}, {55, false}},
                  "x.......x.......",
                  "....x.......x...",
                  "..x...x...x...x.",
                  "0-----.2----3-..",
                  "0.1.2.3.2.1.0.2.",
                  true,
                  0.35f,
                  11,
                  1.0f};
const Style kRaceA{140.0f,
                   40,
                   {{57, true}, {53, false}, {48, false}, {55, false}},
                   "x...x...x...x...",
                   "....x.......x...",
                   "x.x.x.xox.x.x.xo",
                   "0.0.0.0.0.0.2.3.",
                   "",
                   false,
                   0.45f,
                   21,
                   1.3f};
const Style kRaceB{128.0f,
                   34,
                   {{52, true}, {48, false}, {55, false}, {50, false}},
                   "x..x..x...x..x..",
                   "....x.......x..x",
                   "xxoxxxoxxxoxxxox",
                   "0..0..2.0..3..2.",
                   "0.2.3.2.0.2.3.2.",
                   false,
                   0.4f,
                   31,
                   1.2f};
const Style kRaceC{150.0f,
                   40,
                   {{50, true}, {46, false}, {53, false}, {48, false}},
                   "x...x...x...x.x.",
                   "....x.......x...",
                   ".xox.xox.xox.xox",
                   "00.000.200.000.3",
                   "",
                   true,
                   0.5f,
                   41,
                   1.3f};
} // namespace

std::vector<MusicPiece> const& MusicPieces()
{
    // Built once, on the first call; a piece's samples are rendered only when its make is called.
    static const std::vector<MusicPiece> pieces = {
        {"menu_music", "menu_music.ogg", [] { return Compose(kMenu); }},
        {"game_music_a", "game_music_a.ogg", [] { return Compose(kRaceA); }},
        {"game_music_b", "game_music_b.ogg", [] { return Compose(kRaceB); }},
        {"game_music_c", "game_music_c.ogg", [] { return Compose(kRaceC); }},
    };
    return pieces;
}

void WriteMusic(Output& output)
{
    for (const MusicPiece& piece : MusicPieces())
    {
        const Samples samples = piece.make();
        if (!IsAudible(samples))
        {
            output.Fail(std::string("silent or broken samples in ") + piece.file);
            continue;
        }
        const std::vector<unsigned char> bytes = EncodeOgg(samples, kMusicRate, 0.2f);
        if (bytes.empty())
        {
            output.Fail(std::string("cannot encode ") + piece.file);
            continue;
        }
        output.WriteBytes("data/audio/music/" + std::string(piece.file), bytes);
    }
}
} // namespace Content
