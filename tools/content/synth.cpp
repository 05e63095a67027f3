/*
 * Shared building blocks for the synthesised sounds: waveforms read by phase, envelopes, a
 * state-variable filter, and helpers that mix, check, rescale and loop sample buffers. Phases are
 * counted in cycles, so callers add frequency / rate each sample and WaveSample wraps the total. A
 * filter's Set may be called on every sample to sweep the cutoff, while LowPass must run once per
 * sample in order, because each call advances the filter's stored state.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace Content
{
namespace
{
constexpr float kPi = 3.14159265358979f;
}

float WaveSample(Wave wave, float phase, float frequency, int rate)
{
    // Keeps only the fractional cycle, so an accumulated phase of any size, negative included,
    // maps into [0, 1).
    phase -= std::floor(phase);
    switch (wave)
    {
    case Wave::kSine:
        return std::sin(2.0f * kPi * phase);
    case Wave::kTriangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::kSaw:
    case Wave::kSquare:
    {
        // Saw and square are sums of sines, with harmonics kept below half the rate (rate / (2 ×
        // frequency)) and clamped to 1..40. A frequency above half the rate still gets one
        // harmonic. A low note is capped at 40.
        const int harmonics = std::clamp(static_cast<int>(0.5f * static_cast<float>(rate) / frequency), 1, 40);
        float sum = 0.0f;
        for (int k = 1; k <= harmonics; ++k)
        {
            // Skipping even harmonics turns the saw series into a square.
            if (wave == Wave::kSquare && k % 2 == 0)
            {
                continue;
            }
            sum += std::sin(2.0f * kPi * phase * static_cast<float>(k)) / static_cast<float>(k);
        }
        return sum * (wave == Wave::kSaw ? 0.6f : 0.9f);
    }
    }
    return 0.0f;
}

float Adsr(float t, float attack, float decay, float sustain, float release, float length)
{
    if (t < 0.0f || t >= length)
    {
        return 0.0f;
    }
    float level;
    if (t < attack)
    {
        level = t / attack;
    }
    else if (t < attack + decay)
    {
        // Falls linearly from 1 at the attack's end to the sustain level at attack + decay.
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    }
    else
    {
        level = sustain;
    }
    const float releaseStart = length - release;
    if (t > releaseStart)
    {
        // Release scales whatever level was reached, so a release longer than the sustained part
        // cuts into the attack or decay ramp.
        level *= (length - t) / release;
    }
    return level;
}

float Decay(float t, float time)
{
    // 6.9078 is ln 1000, so the level is 1/1000 (−60 dB) at t = time. For example, Decay(0.6 s, 1
    // s) ≈ 0.016.
    return t < 0.0f ? 0.0f : std::exp(-6.9078f * t / time);
}

void StateVariableFilter::Set(float cutoff, float damping, int rate)
{
    // This filter turns unstable (and its output infinite) when the coefficient nears 2: keep it well below.
    mF = std::min(0.9f,
                  2.0f * std::sin(kPi * std::min(cutoff, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate)));
    mDamping = damping;
}

float StateVariableFilter::LowPass(float input)
{
    // Order matters: low uses the previous band value, high uses the new low, and band uses the
    // new high.
    mLow += mF * mBand;
    mHigh = input - mLow - 2.0f * mDamping * mBand;
    mBand += mF * mHigh;
    return mLow;
}

void MixInto(Samples& target, Samples const& source, size_t start, float gain, bool circular)
{
    for (size_t i = 0; i < source.size(); ++i)
    {
        size_t index = start + i;
        if (index >= target.size())
        {
            // A non-circular mix drops whatever runs past the end. A circular mix wraps back to
            // the start of the target.
            if (!circular || target.empty())
            {
                break;
            }
            index %= target.size();
        }
        target[index] += source[i] * gain;
    }
}

bool IsAudible(Samples const& samples)
{
    float loudest = 0.0f;
    for (const float sample : samples)
    {
        if (!std::isfinite(sample))
        {
            return false;
        }
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A peak of 0.05 or less counts as silent, and any NaN or infinity fails at once.
    return loudest > 0.05f;
}

void Normalize(Samples& samples, float peak)
{
    float loudest = 0.0f;
    for (const float sample : samples)
    {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // An all-zero buffer is left as it is rather than divided by zero.
    if (loudest > 0.0f)
    {
        for (float& sample : samples)
        {
            sample *= peak / loudest;
        }
    }
}

void CrossfadeLoop(Samples& samples, size_t overlap)
{
    if (samples.size() <= 2 * overlap)
    {
        return;
    }
    const size_t body = samples.size() - overlap;
    for (size_t i = 0; i < overlap; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(overlap);
        // At i = 0 the sample becomes the old sample at body, which is the one that followed body
        // − 1. The loop's wrap from the last kept sample back to index 0 therefore continues the
        // waveform, and the blend then fades to the original start.
        samples[i] = samples[i] * t + samples[body + i] * (1.0f - t);
    }
    samples.resize(body);
}

float NoteFrequency(int midiNote)
{
    // MIDI note 69 is 440 Hz, with 12 notes per doubling. For example, 72 gives 440 × 2^(3/12) ≈
    // 523.25 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}
} // namespace Content
