// Synthesises the framework's built-in jingle and writes it as a C++ source file holding a complete RIFF WAVE
// file: PCM, mono, 44,100 Hz, 16 bits, 83,728 samples (167,500 bytes in all). The tune is a rising major
// arpeggio that rings out as a chord. Nothing depends on time or chance, so every build writes the same bytes.
//
// Usage: jingle <output.cpp>

#include "embed_writer.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kSampleCount = 83728;
constexpr uint32_t kBytesPerSample = 2;

struct Note
{
    double frequency;
    uint32_t start; // in samples
};

// C5, E5, G5, C6 one after another, each left to ring.
constexpr Note kNotes[] = {{523.25, 0}, {659.25, 6615}, {783.99, 13230}, {1046.50, 19845}};

void Append16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Append32(std::vector<uint8_t>& bytes, uint32_t value)
{
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

void AppendTag(std::vector<uint8_t>& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

int16_t Sample(uint32_t index)
{
    double value = 0.0;
    for (const Note& note : kNotes)
    {
        if (index < note.start)
        {
            continue;
        }
        const double time = static_cast<double>(index - note.start) / kSampleRate;
        // A short attack against clicks, then an exponential ring-out.
        const double attack = time < 0.005 ? time / 0.005 : 1.0;
        const double envelope = attack * std::exp(-2.5 * time);
        const double phase = 2.0 * M_PI * note.frequency * time;
        value += envelope * (std::sin(phase) + 0.3 * std::sin(2.0 * phase));
    }
    // The last 50 ms fade to silence so the sound ends without a click.
    const uint32_t fadeSamples = kSampleRate / 20;
    if (index + fadeSamples > kSampleCount)
    {
        value *= static_cast<double>(kSampleCount - index) / fadeSamples;
    }
    const double scaled = std::round(value * 0.18 * 32767.0);
    return static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, scaled)));
}

std::vector<uint8_t> BuildWave()
{
    const uint32_t dataBytes = kSampleCount * kBytesPerSample;
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    AppendTag(bytes, "RIFF");
    Append32(bytes, 36 + dataBytes);
    AppendTag(bytes, "WAVE");
    AppendTag(bytes, "fmt ");
    Append32(bytes, 16);
    Append16(bytes, 1); // PCM
    Append16(bytes, 1); // mono
    Append32(bytes, kSampleRate);
    Append32(bytes, kSampleRate * kBytesPerSample);
    Append16(bytes, kBytesPerSample);
    Append16(bytes, 16);
    AppendTag(bytes, "data");
    Append32(bytes, dataBytes);
    for (uint32_t index = 0; index < kSampleCount; ++index)
    {
        Append16(bytes, static_cast<uint16_t>(Sample(index)));
    }
    return bytes;
}
} // namespace

int main(int argumentCount, char** argumentValues)
{
    if (argumentCount != 2)
    {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argumentValues[0]);
        return 1;
    }
    const std::vector<uint8_t> wave = BuildWave();
    const bool written = EmbedWriter::Write(argumentValues[1], "mgImplementation", "theMapleGroveJingleSourceData",
                                            "theMapleGroveJingleSourceSize", wave.data(), wave.size());
    return written ? 0 : 1;
}
