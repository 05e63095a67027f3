#pragma once
// Sound fixtures made by the tests themselves: a WAVE writer, OGG files from our own encoding (ogg_writer.hpp),
// and a test base that opens the audio device (OpenAL's null output under ctest).

#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "audio/ogg_writer.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace AudioFixtures
{
struct WaveLayout
{
    uint16_t channels = 1;
    uint32_t sampleRate = 44100;
    uint16_t bitsPerSample = 16;
    uint32_t frames = 441;
    // Unknown chunks placed before "fmt " and between "fmt " and "data".
    bool chunkBeforeFormat = false;
    bool chunkBetweenFormatAndData = false;
    // Extra bytes in the "fmt " chunk (an extended format header).
    uint32_t extraFormatBytes = 0;
    // Sample bytes actually written, when fewer than the "data" chunk declares.
    int64_t writtenDataBytes = -1;
};

inline void Append16(std::string& bytes, uint32_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void Append32(std::string& bytes, uint32_t value)
{
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

inline void AppendChunk(std::string& bytes, const char* identifier, const std::string& body)
{
    bytes.append(identifier, 4);
    Append32(bytes, static_cast<uint32_t>(body.size()));
    bytes += body;
}

// A complete WAVE file holding a quiet 440 Hz tone.
inline std::string MakeWave(const WaveLayout& layout)
{
    const uint32_t bytesPerSample = layout.bitsPerSample / 8;
    const uint32_t dataBytes = layout.frames * layout.channels * bytesPerSample;
    std::string samples;
    for (uint32_t frame = 0; frame < layout.frames; ++frame)
    {
        const double value = 0.25 * std::sin(2.0 * M_PI * 440.0 * frame / layout.sampleRate);
        for (uint16_t channel = 0; channel < layout.channels; ++channel)
        {
            if (layout.bitsPerSample == 8)
            {
                samples.push_back(static_cast<char>(128 + static_cast<int>(value * 127.0)));
            }
            else if (layout.bitsPerSample == 16)
            {
                Append16(samples, static_cast<uint16_t>(static_cast<int16_t>(value * 32767.0)));
            }
            else
            {
                // Widths the loader refuses: the content does not matter.
                samples.append(bytesPerSample, '\0');
            }
        }
    }
    if (layout.writtenDataBytes >= 0)
    {
        samples.resize(static_cast<size_t>(layout.writtenDataBytes));
    }

    std::string format;
    Append16(format, 1);
    Append16(format, layout.channels);
    Append32(format, layout.sampleRate);
    Append32(format, layout.sampleRate * layout.channels * bytesPerSample);
    Append16(format, layout.channels * bytesPerSample);
    Append16(format, layout.bitsPerSample);
    format.append(layout.extraFormatBytes, '\0');

    std::string body = "WAVE";
    if (layout.chunkBeforeFormat)
    {
        AppendChunk(body, "LIST", "made by the test");
    }
    AppendChunk(body, "fmt ", format);
    if (layout.chunkBetweenFormatAndData)
    {
        AppendChunk(body, "fact", std::string(4, '\1'));
    }
    body.append("data", 4);
    Append32(body, dataBytes);
    body += samples;

    std::string file = "RIFF";
    Append32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

inline std::string WriteWave(const TestSupport::TemporaryDirectory& directory, const std::string& name,
                             const WaveLayout& layout)
{
    const std::string path = directory.File(name);
    TestSupport::WriteFile(path, MakeWave(layout));
    return path;
}

// Writes an OGG Vorbis tone of the given length; empty when the encoder failed.
inline std::string WriteOgg(const TestSupport::TemporaryDirectory& directory, const std::string& name, uint32_t frames,
                            int channels = 1)
{
    OggLayout layout;
    layout.frames = frames;
    layout.channels = channels;
    const std::string bytes = MakeOgg(layout);
    if (bytes.empty())
    {
        return std::string();
    }
    const std::string path = directory.File(name);
    TestSupport::WriteFile(path, bytes);
    return path;
}

// The player behind a controller, or null once its sound has ended.
inline std::shared_ptr<mgImplementation::AudioPlayer> PlayerOf(const MapleGrove::Audio::AudioController& controller)
{
    return mgImplementation::GetAudioChannel(controller.GetChannel(), controller.GetAudioHandle());
}

// One fixed simulation step, with the real time it stands for, so OpenAL's output advances alongside.
inline void Step()
{
    MapleGrove::Audio::UpdateAudioDevice();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// How long StepUntil waits for what the sounds should do by themselves. OpenAL mixes on a thread of its own, which
// a busy machine may hold back for long, so the wait ends on the state reached; the limit only keeps a sound that
// never gets there from hanging the test.
constexpr std::chrono::seconds kPatience{60};

// Steps until the condition holds; false when it still does not once kPatience has passed on the steady clock.
inline bool StepUntil(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= giveUp)
        {
            return condition();
        }
        Step();
    }
    return true;
}

// Steps for at least the given wall time, however few steps a busy machine fits into it.
inline void StepFor(std::chrono::steady_clock::duration time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end)
    {
        Step();
    }
}

// Opens the audio device for each test and closes it afterwards, restoring the global volumes.
class AudioDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MapleGrove::Audio::OpenAudioDevice();
        ASSERT_TRUE(MapleGrove::Audio::theAudioManager.IsAudioAvailable()) << "no OpenAL output";
    }

    void TearDown() override
    {
        MapleGrove::Audio::CloseAudioDevice();
        MapleGrove::Audio::theAudioManager.SetGlobalMusicVolume(1.0f);
        MapleGrove::Audio::theAudioManager.SetGlobalEffectVolume(1.0f);
    }

    TestSupport::TemporaryDirectory mDirectory;
};
} // namespace AudioFixtures
