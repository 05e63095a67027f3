#pragma once
// The sound toolkit of the generator, in the manner of the classic effect synthesisers: oscillators, seeded
// noise, one-pole and state-variable filters and envelopes, all writing mono float samples in -1..1.

#include "content_random.hpp"

#include <cstddef>
#include <vector>

namespace Content
{
using Samples = std::vector<float>;

constexpr int kEffectRate = 22050;

enum class Wave
{
    kSine,
    kTriangle,
    kSaw,
    kSquare,
};

// One period of a wave at phase 0..1, band-limited by summing harmonics below the Nyquist frequency of `rate`
// for the saw and the square, so high notes do not alias.
float WaveSample(Wave wave, float phase, float frequency, int rate);

// An attack-decay-sustain-release envelope over `length` seconds (release included), at time t.
float Adsr(float t, float attack, float decay, float sustain, float release, float length);

// Exponential decay to 1/1000 over `time` seconds.
float Decay(float t, float time);

class StateVariableFilter
{
public:
    // Cutoff in hertz; resonance 0.5 (soft) to 0.05 (ringing).
    void Set(float cutoff, float damping, int rate);
    float LowPass(float input);
    float BandPass() const { return mBand; }
    float HighPass() const { return mHigh; }

private:
    float mF = 0.1f;
    float mDamping = 0.5f;
    float mLow = 0.0f;
    float mBand = 0.0f;
    float mHigh = 0.0f;
};

// Adds `source` into `target` from sample `start`, scaled; a circular target wraps what runs past its end to its
// beginning (for seamless loops).
void MixInto(Samples& target, Samples const& source, std::size_t start, float gain, bool circular);

// Finite everywhere and not silent: what every written sound must be.
bool IsAudible(Samples const& samples);

// Scales so that the loudest sample is `peak`.
void Normalize(Samples& samples, float peak);

// Blends the last `overlap` samples into the first ones and drops them, so the sound loops without a seam.
void CrossfadeLoop(Samples& samples, std::size_t overlap);

float NoteFrequency(int midiNote);
} // namespace Content
