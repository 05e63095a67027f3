// The game's sound effects, synthesised: engine layers as harmonic tones whose whole number of periods fills the
// loop (so they loop without a seam and the game's pitch curves can bend them), impacts and explosions from
// filtered noise under envelopes, interface clicks, beeps and the victory fanfare.

#include "content_sounds.hpp"

#include "audio_files.hpp"
#include "content_output.hpp"

#include <cmath>
#include <functional>

namespace Content
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// A float copy of the effect rate, so time and phase arithmetic stays in float.
constexpr float kRate = static_cast<float>(kEffectRate);

// Renders exactly `count` samples. The voice is called in index order from 0 with time in seconds
// and the index, so voices that hold state (filters, phase accumulators) advance one sample per
// call.
Samples RenderCount(size_t count, std::function<float(float, size_t)> const& voice)
{
    Samples samples(count);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = voice(static_cast<float>(i) / kRate, i);
    }
    return samples;
}

Samples Render(float seconds, std::function<float(float, size_t)> const& voice)
{
    // The length is seconds × rate truncated, so a duration that is not a whole number of samples
    // loses its fractional sample.
    Samples samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = voice(static_cast<float>(i) / kRate, i);
    }
    return samples;
}

// An engine layer: a fundamental whose period divides one second, firing pulses as a stack of harmonics with
// falling weights, and a slow wobble at a whole number of hertz.
Samples EngineLayer(float fundamental, std::vector<float> const& harmonics, float wobbleHz, float wobble, float noise,
                    std::uint64_t seed)
{
    Random random(seed);
    StateVariableFilter filter;
    // Noise is low-passed at six times the fundamental, for example 300 Hz for the 50 Hz layer.
    filter.Set(fundamental * 6.0f, 0.4f, kEffectRate);
    // One second and a few milliseconds more, whose noise is blended over the start: the tones repeat exactly.
    constexpr size_t kOverlap = 220;
    // Renders kEffectRate + 220 samples. CrossfadeLoop then trims the 220, leaving exactly one
    // second. The tones at time 1 + i/rate equal those at i/rate, so the blend changes only the
    // noise. The 50, 100 and 220 Hz fundamentals and whole-hertz wobbles complete whole cycles in
    // that second.
    Samples samples =
        RenderCount(kEffectRate + kOverlap,
                    [&](float t, size_t)
                    {
                        float sum = 0.0f;
                        for (size_t k = 0; k < harmonics.size(); ++k)
                        {
                            // Entry k weights harmonic k + 1, so the first weight belongs to the
                            // fundamental itself.
                            sum += harmonics[k] * std::sin(2.0f * kPi * fundamental * static_cast<float>(k + 1) * t);
                        }
                        // The filter is advanced once per sample inside the lambda, so rendering
                        // order is what keeps the noise continuous.
                        const float rough = filter.LowPass(random.Signed()) * noise;
                        // The wobble is an amplitude swing between 1 − wobble and 1 + wobble. For
                        // engine_a that is 0.85 to 1.15, five times a second.
                        return (sum + rough) * (1.0f + wobble * std::sin(2.0f * kPi * wobbleHz * t));
                    });
    CrossfadeLoop(samples, kOverlap);
    Normalize(samples, 0.8f);
    return samples;
}

Samples Skid()
{
    // Every generator uses a fixed seed, so each run writes identical files.
    Random random(21);
    StateVariableFilter band;
    band.Set(1400.0f, 0.12f, kEffectRate);
    Samples samples = Render(1.6f,
                             [&](float t, size_t)
                             {
                                 // The band centre swings between 1120 and 1480 Hz three times a
                                 // second, retuned on every sample.
                                 band.Set(1300.0f + 180.0f * std::sin(2.0f * kPi * 3.0f * t), 0.1f, kEffectRate);
                                 // LowPass is called only to advance the filter one step. Its
                                 // result is discarded and BandPass is read instead.
                                 band.LowPass(random.Signed());
                                 // Amplitude flutters between 0.6 and 1.0 at 11 Hz.
                                 return band.BandPass() * (0.8f + 0.2f * std::sin(2.0f * kPi * 11.0f * t));
                             });
    // The last 2205 samples are blended over the first and cut off, so the loop is that much
    // shorter than 1.6 s.
    CrossfadeLoop(samples, 2205);
    Normalize(samples, 0.7f);
    return samples;
}

// Noise through a low-pass whose cutoff falls, under an exponential decay, over a pitch-dropping sine thump.
Samples Impact(float seconds, float cutoffStart, float cutoffEnd, float noiseDecay, float thumpHz, float thumpDecay,
               float thumpGain, std::uint64_t seed)
{
    Random random(seed);
    StateVariableFilter filter;
    float phase = 0.0f;
    Samples samples =
        Render(seconds,
               [&](float t, size_t)
               {
                   const float progress = t / seconds;
                   // The cutoff glides exponentially from start to end. With 4000 → 200 Hz, the
                   // halfway point gives 4000 × √0.05 ≈ 894 Hz.
                   filter.Set(cutoffStart * std::pow(cutoffEnd / cutoffStart, progress), 0.35f, kEffectRate);
                   const float noise = filter.LowPass(random.Signed()) * Decay(t, noiseDecay);
                   // The thump's frequency starts at thumpHz and sinks toward half of it as the
                   // inner decay fades, so 60 Hz drifts toward 30 Hz. Accumulating phase keeps the
                   // sine continuous while the frequency moves.
                   phase += thumpHz * (0.5f + 0.5f * Decay(t, thumpDecay * 0.5f)) / kRate;
                   // A thumpGain of 0 leaves pure noise, which the crackle bursts, ticks and hay
                   // use.
                   const float thump = std::sin(2.0f * kPi * phase) * Decay(t, thumpDecay) * thumpGain;
                   // A 0.5 ms linear fade-in (t × 2000 reaches 1 at 0.0005 s) keeps the first
                   // sample from clicking.
                   const float attack = std::min(1.0f, t * 2000.0f);
                   return (noise + thump) * attack;
               });
    Normalize(samples, 0.9f);
    return samples;
}

Samples Explosion(std::uint64_t seed, float length, float brightness)
{
    // The rumble's noise opens at 5000 Hz × brightness and decays over 80% of the length, over a
    // 60 Hz thump.
    Samples body = Impact(length, 5000.0f * brightness, 180.0f, length * 0.8f, 60.0f, 0.6f, 0.9f, seed);
    // A crackle of short noise bursts over the rumble.
    Random random(seed + 1);
    for (int crack = 0; crack < 14; ++crack)
    {
        const float start = random.Uniform(0.02f, length * 0.6f);
        // Each burst has its own seed, so no two crackles are identical.
        Samples burst = Impact(0.06f, 7000.0f, 2000.0f, 0.05f, 0.0f, 0.1f, 0.0f, seed + 10 + crack);
        // Later bursts are quieter. A burst at 0.6 × length gets 0.25 × Decay ≈ 0.004. Bursts
        // running past the end are cut off rather than wrapped.
        MixInto(body, burst, static_cast<size_t>(start * kRate), 0.25f * Decay(start, length), false);
    }
    Normalize(body, 0.95f);
    return body;
}

Samples Tone(float seconds, float startHz, float endHz, Wave wave, float attack, float release, float gain)
{
    float phase = 0.0f;
    return Render(seconds,
                  [&](float t, size_t)
                  {
                      // An exponential sweep from startHz to endHz, which stays constant when the
                      // two are equal.
                      const float frequency = startHz * std::pow(endHz / startHz, t / seconds);
                      phase += frequency / kRate;
                      // Decay 0.01 and sustain 1 reduce the ADSR to an attack ramp, full level,
                      // and a release ramp.
                      return WaveSample(wave, phase, frequency, kEffectRate) *
                             Adsr(t, attack, 0.01f, 1.0f, release, seconds) * gain;
                  });
}

Samples Sequence(std::vector<std::pair<float, Samples>> const& parts)
{
    float length = 0.0f;
    for (const auto& part : parts)
    {
        // The result lasts until the latest end of any part, starts and lengths both in seconds.
        length = std::max(length, part.first + static_cast<float>(part.second.size()) / kRate);
    }
    // One spare sample covers the truncation of start and length to whole samples.
    Samples samples(static_cast<size_t>(length * kRate) + 1);
    for (const auto& part : parts)
    {
        // Parts are summed at full gain without rescaling, so overlapping parts can exceed 1
        // unless the caller normalises.
        MixInto(samples, part.second, static_cast<size_t>(part.first * kRate), 1.0f, false);
    }
    return samples;
}

// A brass-like note: a saw through a low-pass that opens with the attack.
Samples Brass(int note, float seconds, std::uint64_t seed)
{
    StateVariableFilter filter;
    const float frequency = NoteFrequency(note);
    Random random(seed);
    // A random starting phase keeps notes that begin together, as in the final chord, from lining
    // up their waveforms.
    float phase = random.Uniform(0.0f, 1.0f);
    return Render(seconds,
                  [&](float t, size_t)
                  {
                      // The cutoff multiplier rises from 2 to about 8 times the note over the
                      // first twelfth of a second. It then sinks back toward 2 under a decay twice
                      // the note's length.
                      filter.Set(frequency * (2.0f + 6.0f * std::min(1.0f, t * 12.0f) * Decay(t, seconds * 2.0f)), 0.3f,
                                 kEffectRate);
                      // Vibrato of ±0.4% at 5.5 Hz, faded in over the first third of a second.
                      const float vibrato = 1.0f + 0.004f * std::sin(2.0f * kPi * 5.5f * t) * std::min(1.0f, t * 3.0f);
                      phase += frequency * vibrato / kRate;
                      return filter.LowPass(WaveSample(Wave::kSaw, phase, frequency, kEffectRate)) *
                             Adsr(t, 0.03f, 0.1f, 0.75f, 0.12f, seconds);
                  });
}

Samples Fanfare()
{
    // C major: a rising call, then the held chord.
    std::vector<std::pair<float, Samples>> parts = {
        {0.00f, Brass(67, 0.16f, 1)}, {0.18f, Brass(67, 0.16f, 2)}, {0.36f, Brass(67, 0.16f, 3)},
        {0.54f, Brass(72, 0.5f, 4)},  {1.10f, Brass(69, 0.3f, 5)},  {1.40f, Brass(71, 0.3f, 6)},
        {1.70f, Brass(72, 1.6f, 7)},  {1.70f, Brass(76, 1.6f, 8)},  {1.70f, Brass(79, 1.6f, 9)},
        {1.70f, Brass(60, 1.6f, 10)},
    };
    // Three G4 calls 0.18 s apart, then C5, A4 and B4. At 1.70 s the C5–E5–G5 chord plays over C4,
    // ending at about 3.3 s.
    Samples samples = Sequence(parts);
    Normalize(samples, 0.85f);
    return samples;
}

Samples Click(float hz, float seconds, float gain)
{
    // A triangle blip falling to 70% of its pitch. Its 80% release makes it fade almost from the
    // start.
    Samples samples = Tone(seconds, hz, hz * 0.7f, Wave::kTriangle, 0.002f, seconds * 0.8f, gain);
    // Seeding the tick by the frequency gives each click its own noise, the same on every run.
    Samples tick = Impact(0.03f, 9000.0f, 4000.0f, 0.02f, 0.0f, 0.1f, 0.0f, static_cast<std::uint64_t>(hz));
    // Clicks are not normalised, so the gain argument sets their loudness directly.
    MixInto(samples, tick, 0, 0.3f, false);
    return samples;
}

Samples Whoosh()
{
    Random random(41);
    StateVariableFilter filter;
    Samples samples = Render(0.7f,
                             [&](float t, size_t)
                             {
                                 // Half a sine over 0.7 s: the band centre climbs from 300 to 3800
                                 // Hz at 0.35 s and back. The amplitude follows the same arch.
                                 filter.Set(300.0f + 3500.0f * std::sin(kPi * t / 0.7f), 0.2f, kEffectRate);
                                 filter.LowPass(random.Signed());
                                 return filter.BandPass() * std::sin(kPi * t / 0.7f);
                             });
    // Normalising before the brass is mixed in sets the brass levels relative to the whoosh's 0.8
    // peak. The sum is not rescaled.
    Normalize(samples, 0.8f);
    // C5 and G5 enter at 0.2 s and run 0.5 s, ending with the whoosh.
    MixInto(samples, Brass(72, 0.5f, 42), static_cast<size_t>(0.2f * kRate), 0.35f, false);
    MixInto(samples, Brass(79, 0.5f, 43), static_cast<size_t>(0.2f * kRate), 0.3f, false);
    return samples;
}

Samples Splash()
{
    Samples samples = Impact(1.1f, 6000.0f, 500.0f, 0.9f, 90.0f, 0.2f, 0.5f, 51);
    Random random(52);
    for (int bubble = 0; bubble < 10; ++bubble)
    {
        // Ten bubbles at random times, each a 60 ms sine chirp rising 1.8 times, for example 600 →
        // 1080 Hz.
        const float start = random.Uniform(0.1f, 0.8f);
        const float hz = random.Uniform(500.0f, 1200.0f);
        MixInto(samples, Tone(0.06f, hz, hz * 1.8f, Wave::kSine, 0.005f, 0.03f, 0.3f),
                static_cast<size_t>(start * kRate), 1.0f, false);
    }
    Normalize(samples, 0.85f);
    return samples;
}

Samples MetalRing(float seconds, float baseHz, std::uint64_t seed, bool rising)
{
    Samples samples = Impact(0.15f, 8000.0f, 3000.0f, 0.1f, 0.0f, 0.1f, 0.0f, seed);
    // The 0.15 s strike is padded with silence to the full length before the partials are added.
    samples.resize(static_cast<size_t>(seconds * kRate), 0.0f);
    const float partials[] = {1.0f, 2.76f, 5.40f};
    for (const float partial : partials)
    {
        // Each partial glides between 0.8 and 1.2 times its frequency, upward when rising. Its
        // gain is 0.25 / partial, so higher partials are quieter.
        MixInto(samples,
                Tone(seconds, baseHz * partial * (rising ? 0.8f : 1.2f), baseHz * partial * (rising ? 1.2f : 0.8f),
                     Wave::kSine, 0.003f, seconds * 0.9f, 0.25f / partial),
                0, 1.0f, false);
    }
    // The whole mix decays to 1/1000 by the last sample.
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] *= Decay(static_cast<float>(i) / kRate, seconds);
    }
    Normalize(samples, 0.8f);
    return samples;
}

Samples StartSignal()
{
    // Two 660 Hz square beeps half a second apart, then a longer beep an octave higher at 1.0 s.
    // The result is left unnormalised at gain 0.35.
    Samples samples = Sequence({{0.0f, Tone(0.18f, 660, 660, Wave::kSquare, 0.005f, 0.03f, 0.35f)},
                                {0.5f, Tone(0.18f, 660, 660, Wave::kSquare, 0.005f, 0.03f, 0.35f)},
                                {1.0f, Tone(0.6f, 1320, 1320, Wave::kSquare, 0.005f, 0.2f, 0.35f)}});
    return samples;
}

Samples Penalty()
{
    return Sequence({{0.0f, Tone(0.16f, 440, 430, Wave::kSaw, 0.005f, 0.03f, 0.4f)},
                     {0.17f, Tone(0.3f, 311, 300, Wave::kSaw, 0.005f, 0.08f, 0.4f)}});
}

Samples OilSquelch()
{
    Random random(61);
    StateVariableFilter filter;
    Samples samples = Render(0.5f,
                             [&](float t, size_t)
                             {
                                 // The band centre falls from 1800 to 270 Hz (1800 × 0.15) over
                                 // the half second. The small damping makes the filter ring near
                                 // its cutoff.
                                 filter.Set(1800.0f * std::pow(0.15f, t / 0.5f), 0.08f, kEffectRate);
                                 filter.LowPass(random.Signed());
                                 return filter.BandPass() * Adsr(t, 0.02f, 0.1f, 0.7f, 0.2f, 0.5f);
                             });
    Normalize(samples, 0.75f);
    return samples;
}
} // namespace

std::vector<EffectSound> const& EffectSounds()
{
    // A function-local static, built on the first call. Only the generator functions are stored;
    // no sound is rendered until WriteEffects calls make.
    static const std::vector<EffectSound> sounds = {
        // The three engine layers and the skid loop; they loop and the game bends their pitch.
        {"racecar_engine_a", "engine_a.wav", true, 1.0f,
         [] {
             // 50, 100 and 220 Hz each fit a whole number of periods into the one-second loop.
             return EngineLayer(50.0f, {1.0f, 0.7f, 0.55f, 0.3f, 0.25f, 0.12f, 0.08f}, 5.0f, 0.15f, 0.15f, 1);
         }},
        {"racecar_engine_b", "engine_b.wav", true, 1.0f,
         [] {
             return EngineLayer(100.0f, {1.0f, 0.45f, 0.3f, 0.2f, 0.1f}, 8.0f, 0.08f, 0.1f, 2);
         }},
        {"racecar_engine_c", "engine_c.wav", true, 1.0f,
         [] {
             return EngineLayer(220.0f, {1.0f, 0.35f, 0.2f, 0.15f}, 3.0f, 0.05f, 0.05f, 3);
         }},
        {"racecar_skidding", "skidding.wav", true, 1.0f, Skid},
        {"race_start", "race_start.wav", false, 0.8f, StartSignal},
        {"contact_water", "contact_water.wav", false, 1.0f, Splash},
        {"racecar_eject_shell", "racecar_eject_shell.wav", false, 1.0f,
         [] { return Impact(0.9f, 7000.0f, 300.0f, 0.6f, 70.0f, 0.3f, 0.8f, 71); }},
        {"contact_oil", "contact_oil.wav", false, 0.9f, OilSquelch},
        {"contact_wall_hard", "contact_wall_hard.wav", false, 1.0f,
         [] { return Impact(0.6f, 4000.0f, 200.0f, 0.35f, 55.0f, 0.25f, 1.0f, 81); }},
        {"contact_wall_light", "contact_wall_light.wav", false, 0.6f,
         [] { return Impact(0.25f, 2500.0f, 400.0f, 0.12f, 90.0f, 0.1f, 0.6f, 82); }},
        {"apply_penalty", "apply_penalty.wav", false, 0.7f, Penalty},
        {"contact_explosive_barrel", "explosion_barrel.wav", false, 1.0f, [] { return Explosion(91, 2.2f, 1.0f); }},
        {"contact_proximity_mine", "explosion_mine.wav", false, 1.0f, [] { return Explosion(92, 1.6f, 1.4f); }},
        {"proximity_mine_beep", "proximity_mine_beep.wav", false, 0.8f,
         [] { return Tone(0.12f, 1800, 1800, Wave::kSquare, 0.003f, 0.03f, 0.4f); }},
        {"proximity_mine_activate", "proximity_mine_activate.wav", false, 0.8f,
         []
         {
             return Sequence({{0.0f, Tone(0.1f, 900, 900, Wave::kSquare, 0.003f, 0.02f, 0.35f)},
                              {0.12f, Tone(0.25f, 900, 1800, Wave::kSquare, 0.003f, 0.05f, 0.35f)}});
         }},
        {"spike_activate", "spike_activate.wav", false, 0.8f, [] { return MetalRing(0.45f, 900.0f, 101, true); }},
        {"spike_deactivate", "spike_deactivate.wav", false, 0.8f, [] { return MetalRing(0.4f, 700.0f, 102, false); }},
        {"victory", "victory.wav", false, 1.0f, Fanfare},
        {"interface_race", "interface_race.wav", false, 0.9f, Whoosh},
        {"interface_select", "interface_select.wav", false, 0.7f, [] { return Click(1200.0f, 0.08f, 0.6f); }},
        {"interface_select_back", "interface_select_back.wav", false, 0.7f, [] { return Click(700.0f, 0.09f, 0.6f); }},
        {"interface_focus", "interface_focus.wav", false, 0.5f, [] { return Click(2000.0f, 0.04f, 0.4f); }},
        // Contact sounds of the props, named by the track object list.
        {"contact_cone", "contact_cone.wav", false, 0.7f,
         [] { return Impact(0.2f, 3000.0f, 800.0f, 0.1f, 180.0f, 0.08f, 0.5f, 111); }},
        {"contact_wood", "contact_wood.wav", false, 0.8f,
         []
         {
             // The triangle knock is added after Impact has normalised, so the sum is not
             // rescaled.
             Samples s = Impact(0.35f, 3500.0f, 600.0f, 0.15f, 140.0f, 0.15f, 0.7f, 112);
             MixInto(s, Tone(0.2f, 320, 300, Wave::kTriangle, 0.002f, 0.15f, 0.3f), 0, 1.0f, false);
             return s;
         }},
        {"contact_hay", "contact_hay.wav", false, 0.7f,
         [] { return Impact(0.4f, 1500.0f, 300.0f, 0.25f, 0.0f, 0.1f, 0.0f, 113); }},
        {"contact_tire", "contact_tire.wav", false, 0.7f,
         [] { return Impact(0.3f, 900.0f, 200.0f, 0.15f, 75.0f, 0.2f, 0.9f, 114); }},
        {"contact_metal", "contact_metal.wav", false, 0.8f, [] { return MetalRing(0.6f, 420.0f, 115, false); }},
    };
    return sounds;
}

void WriteEffects(Output& output)
{
    for (const EffectSound& sound : EffectSounds())
    {
        const Samples samples = sound.make();
        // Buffers holding NaN or infinity, or peaking at 0.05 or less, are reported through Fail.
        // The loop continues, so the remaining sounds are still written.
        if (!IsAudible(samples))
        {
            output.Fail(std::string("silent or broken samples in ") + sound.file);
            continue;
        }
        output.WriteBytes("data/audio/sfx/" + std::string(sound.file), EncodeWave(samples, kEffectRate));
    }
}
} // namespace Content
