#pragma once
// A sound file made ready to play. A WAVE or OGG Vorbis file is decoded completely into a single OpenAL buffer;
// an OGG Vorbis file opened for streaming only has its format read here, and the player decodes it a block at a
// time. The audio manager makes one for each file name and lets several players share it.
//
// A sound that failed to load is reported once, holds no buffer and says so through IsLoaded; nothing plays it.
// Needs the audio manager's OpenAL context to be current.

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace mgImplementation
{
class VorbisDecoder;

class AudioData : public MapleGrove::Core::Noncopyable
{
public:
    // Loads a file; streaming is for OGG Vorbis files only.
    AudioData(const std::string& filename, bool streaming);
    // A buffered sound from a complete WAVE file in memory. The bytes cannot be searched, so the "fmt " chunk
    // must directly follow the RIFF header and "data" directly follow "fmt ".
    AudioData(const unsigned char* fileData, const size_t& fileSize);
    ~AudioData();

    // The OpenAL format of the samples; 0 for a channel count other than 1 or 2.
    int GetFormat() const;
    MapleGrove::uint32 GetSampleRate() const { return mSampleRate; }
    MapleGrove::uint32 GetBitsPerSample() const { return mBitsPerSample; }
    // The OpenAL buffer; 0 marks a streamed sound (or one that failed to load).
    MapleGrove::uint32 GetAudioBuffer() const { return mAudioBuffer; }
    // Bytes of PCM in the buffer; 0 for a streamed sound.
    MapleGrove::uint32 GetAudioDataSize() const { return mDataSize; }
    MapleGrove::uint32 GetNumberOfChannels() const { return mNumberOfChannels; }
    const std::string& GetFileName() const { return mFileName; }

    bool IsLoaded() const { return mLoaded; }
    bool IsStreaming() const { return mLoaded && mAudioBuffer == 0; }

private:
    bool InitializeOggData(bool streaming);
    // Decodes the whole file into the sample bytes; false when nothing could be decoded or it is too long.
    bool DecodeWholeOgg(VorbisDecoder& decoder);
    bool InitializeData(std::istream& stream, bool streaming);
    bool ReadWaveSamples(std::istream& stream);
    // 1 to 384000 Hz; anything else is reported.
    bool CheckSampleRate() const;
    void CreateBuffer();
    // Frees the sample bytes for good (a cleared vector would keep its memory).
    void ReleaseSampleBytes();

    std::string mFileName;
    // The decoded PCM, held only while the object is being built.
    std::vector<unsigned char> mSampleBytes;
    MapleGrove::uint32 mSampleRate = 0;
    MapleGrove::uint32 mBitsPerSample = 0;
    MapleGrove::uint32 mNumberOfChannels = 0;
    MapleGrove::uint32 mDataSize = 0;
    MapleGrove::uint32 mAudioBuffer = 0;
    bool mLoaded = false;
};
} // namespace mgImplementation
