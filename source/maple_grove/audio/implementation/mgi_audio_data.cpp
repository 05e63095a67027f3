/*
 * Loads a sound into an OpenAL buffer from a WAVE or OGG Vorbis file, or from WAVE bytes in
 * memory, or checks an OGG file for streaming. A name containing ".ogg" goes to the Vorbis
 * decoder, which fills mSampleBytes with the whole sound. Anything else is parsed as RIFF WAVE:
 * the header, the "fmt " chunk, then the "data" chunk's size. ReadWaveSamples then reads the
 * samples. CreateBuffer hands the bytes to OpenAL and frees them. A failure is reported and
 * returns before CreateBuffer is reached.
 */
#include "maple_grove/audio/implementation/mgi_audio_data.hpp"

#include "maple_grove/audio/implementation/mgi_openal.hpp"
#include "maple_grove/audio/implementation/mgi_vorbis_decoder.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <streambuf>

namespace mgImplementation
{
namespace
{
using MapleGrove::uint16;
using MapleGrove::uint32;
using MapleGrove::uint64;
using MapleGrove::Core::Debug::Log;
using MapleGrove::Core::Error::TriggerError;

// A read-only stream buffer over the caller's bytes. It cannot seek, which is why a WAVE in memory cannot skip
// chunks it does not know.
class MemoryBuffer : public std::streambuf
{
public:
    MemoryBuffer(const unsigned char* data, size_t size)
    {
        // setg takes char pointers, and the const_cast serves only that signature; no put area is
        // set, so the bytes are only read.
        char* begin = reinterpret_cast<char*>(const_cast<unsigned char*>(data));
        // The whole block is the get area from the start, so in_avail gives the bytes still
        // unread, which RemainingBytes relies on.
        setg(begin, begin, begin + size);
    }
};

struct ChunkHeader
{
    char identifier[4] = {};
    uint32 size = 0;

    // Exactly four bytes are compared, since chunk identifiers have no terminator; "fmt " carries
    // its trailing space.
    bool Is(const char* name) const { return std::memcmp(identifier, name, 4) == 0; }
};

bool ReadBytes(std::istream& stream, void* destination, size_t count)
{
    stream.read(static_cast<char*>(destination), static_cast<std::streamsize>(count));
    // A short read counts as failure, so callers never parse a partly filled buffer.
    return !stream.fail() && static_cast<size_t>(stream.gcount()) == count;
}

uint16 LittleEndian16(const unsigned char* bytes)
{
    // Least significant byte first, as WAVE stores it: bytes 0x44 0xAC give 0xAC44 = 44100.
    return static_cast<uint16>(bytes[0] | (bytes[1] << 8));
}

uint32 LittleEndian32(const unsigned char* bytes)
{
    // Each byte is widened to 32 bits before its shift, so the top byte lands in bits 24 to 31.
    return static_cast<uint32>(bytes[0]) | (static_cast<uint32>(bytes[1]) << 8) |
           (static_cast<uint32>(bytes[2]) << 16) | (static_cast<uint32>(bytes[3]) << 24);
}

bool ReadChunkHeader(std::istream& stream, ChunkHeader& header)
{
    unsigned char bytes[8];
    if (!ReadBytes(stream, bytes, sizeof(bytes)))
    {
        return false;
    }
    std::memcpy(header.identifier, bytes, 4);
    // A chunk header is 8 bytes: four identifier characters, then the body's size in little-endian
    // order, not counting the header itself.
    header.size = LittleEndian32(bytes + 4);
    return true;
}

// Reads chunk headers, skipping each chunk's body, until the named one; false when the stream gives out first.
// Skipping seeks, so a stream that cannot seek only finds a chunk that comes next.
bool FindChunk(std::istream& stream, const char* name, ChunkHeader& header)
{
    bool found = ReadChunkHeader(stream, header);
    while (found && !header.Is(name))
    {
        stream.seekg(header.size, std::ios::cur);
        // A failed seek ends the search rather than reading a header from the wrong place.
        found = stream.good() && ReadChunkHeader(stream, header);
    }
    return found;
}

// The highest rate any audio output offers. A file header claiming more is broken or hostile: a stream's
// half-second block is sized from the rate, and a rate near 2^31 overflows that size.
constexpr uint32 kMaximumSampleRate = 384000;

// Bytes after the read position: measured on a stream that can seek, asked of the buffer otherwise.
uint64 RemainingBytes(std::istream& stream)
{
    const std::streampos here = stream.tellg();
    if (here == std::streampos(-1))
    {
        // A stream that reports no position, such as one over MemoryBuffer (whose base class gives
        // -1 from seeking): its state flags are reset and the buffer's count of unread bytes is
        // used instead.
        stream.clear();
        const std::streamsize available = stream.rdbuf()->in_avail();
        return available > 0 ? static_cast<uint64>(available) : 0;
    }
    // Measures to the end, then returns to the read position, so the caller's next read starts
    // where it was.
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(here);
    return end > here ? static_cast<uint64>(end - here) : 0;
}
} // namespace

AudioData::AudioData(const std::string& filename, bool streaming) : mFileName(filename)
{
    // Streaming only checks the OGG file. Nothing is decoded or buffered here, and passing the
    // check is enough to set mLoaded.
    if (streaming)
    {
        if (!InitializeOggData(true))
        {
            TriggerError(__FILE__, __LINE__,
                         "mgError: Was unable to initialize audio file for streaming, is the file ogg format \"%s\".",
                         mFileName.c_str());
            return;
        }
        mLoaded = true;
        return;
    }

    std::ifstream file(mFileName, std::ios::binary);
    if (!file.is_open())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Failed to load audio file, \"%s\".", mFileName.c_str());
        return;
    }
    if (!InitializeData(file, false))
    {
        TriggerError(__FILE__, __LINE__, "mgError: Was unable to initialize audio data for file, \"%s\".",
                     mFileName.c_str());
        return;
    }
    // An OGG file was already decoded into mSampleBytes inside InitializeData; only a WAVE leaves
    // it empty and needs its samples read now.
    if (mSampleBytes.empty() && !ReadWaveSamples(file))
    {
        return;
    }
    CreateBuffer();
    MapleGrove::Core::Error::TriggerErrorIf(mAudioBuffer == 0, __FILE__, __LINE__,
                                            "mgInternalError: Expected buffer value to never be 0. File: \"%s\"",
                                            mFileName.c_str());
}

AudioData::AudioData(const unsigned char* fileData, const size_t& fileSize)
{
    if (fileData == nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Invalid file data, expected valid memory buffer containing file.");
        return;
    }
    if (fileSize == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Invalid file size, 0 bytes.");
        return;
    }

    // The stream reads the caller's bytes in place. ReadWaveSamples copies them into mSampleBytes,
    // so nothing keeps a pointer to them once the constructor returns.
    MemoryBuffer buffer(fileData, fileSize);
    std::istream stream(&buffer);
    // No file name is set here, so the ".ogg" test in InitializeData cannot match and the bytes
    // are always parsed as WAVE.
    if (!InitializeData(stream, false))
    {
        TriggerError(__FILE__, __LINE__, "mgError: Was unable to initialize audio data for file, \"%s\".",
                     mFileName.c_str());
        return;
    }
    if (!ReadWaveSamples(stream))
    {
        return;
    }
    CreateBuffer();
}

AudioData::~AudioData()
{
    if (mAudioBuffer != 0)
    {
        const ALuint buffer = mAudioBuffer;
        mgi_al_checked(alDeleteBuffers(1, &buffer));
    }
}

int AudioData::GetFormat() const
{
    // Stereo 16-bit gives AL_FORMAT_STEREO16. Any other channel count gives 0, but both
    // initializers refuse such files before CreateBuffer runs.
    if (mNumberOfChannels == 2)
    {
        return mBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    }
    if (mNumberOfChannels == 1)
    {
        return mBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    }
    return 0;
}

bool AudioData::InitializeData(std::istream& stream, bool streaming)
{
    // A substring test on the name: "a.ogg.wav" also takes this path. The stream is not used
    // there, because the decoder opens the file by name.
    if (mFileName.find(".ogg") != std::string::npos)
    {
        return InitializeOggData(streaming);
    }
    Log("mgAudio: Initializing buffered audio from WAV.\n");

    // 12 bytes: "RIFF", the overall size (not checked), then "WAVE".
    unsigned char riff[12];
    if (!ReadBytes(stream, riff, sizeof(riff)) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Failed to process audio file, \"%s\", audio file is not a supported WAV file.",
                     mFileName.c_str());
        return false;
    }

    ChunkHeader header;
    if (!FindChunk(stream, "fmt ", header))
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Was unable to find 'fmt ' chunk in wave file.");
        return false;
    }
    // A size other than 16 is reported. A larger one is still read, its extra bytes skipped below.
    if (header.size != 16)
    {
        TriggerError(__FILE__, __LINE__, "Expected \"fmt \" sub-chunk size to be 16 bytes.");
        if (header.size < 16)
        {
            // Too short to describe the samples; reading on would take the next chunk for the format.
            return false;
        }
    }
    unsigned char format[16];
    if (!ReadBytes(stream, format, sizeof(format)))
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Audio file \"%s\" ends inside its \"fmt \" chunk.",
                     mFileName.c_str());
        return false;
    }
    // Of the 16 format bytes, only channels (offset 2), sample rate (offset 4) and bits per sample
    // (offset 14) are used.
    mNumberOfChannels = LittleEndian16(format + 2);
    mSampleRate = LittleEndian32(format + 4);
    mBitsPerSample = LittleEndian16(format + 14);
    if (header.size > 16)
    {
        // The extended format's tail; read past rather than seek, so a stream in memory can pass it too.
        stream.ignore(header.size - 16);
    }

    if (!FindChunk(stream, "data", header))
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Was unable to find data chunk in wave file.");
        return false;
    }
    // Only the size is kept; the stream is left at the first sample byte for ReadWaveSamples.
    mDataSize = header.size;

    if (mNumberOfChannels != 1 && mNumberOfChannels != 2)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Audio file \"%s\" is not a mono or stereo WAV file.",
                     mFileName.c_str());
        return false;
    }
    if (mBitsPerSample != 8 && mBitsPerSample != 16)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Audio file \"%s\" is not a 8bit or 16bit WAV file.",
                     mFileName.c_str());
        return false;
    }
    return CheckSampleRate();
}

bool AudioData::CheckSampleRate() const
{
    // Accepts 1 to 384000: 44100 passes, while 0 or 400000 is refused.
    if (mSampleRate == 0 || mSampleRate > kMaximumSampleRate)
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Audio file \"%s\" has a sample rate of %u, expected 1 to %u.",
                     mFileName.c_str(), mSampleRate, kMaximumSampleRate);
        return false;
    }
    return true;
}

bool AudioData::ReadWaveSamples(std::istream& stream)
{
    // Checked before any allocation, so a declared size larger than what follows never sizes the
    // vector.
    const uint64 available = RemainingBytes(stream);
    if (available < mDataSize)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Audio file \"%s\" declares %u bytes of samples but only %llu follow.",
                     mFileName.c_str(), mDataSize, static_cast<unsigned long long>(available));
        return false;
    }
    // OpenAL takes whole frames only; a trailing partial frame could not be played anyway.
    const uint32 frameBytes = mNumberOfChannels * (mBitsPerSample / 8);
    // Stereo 16-bit is 4 bytes per frame, so a declared size of 1003 is cut to 1000.
    mDataSize -= mDataSize % frameBytes;

    mSampleBytes.resize(mDataSize);
    if (!ReadBytes(stream, mSampleBytes.data(), mDataSize))
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Audio file \"%s\" ends before its %u bytes of samples.",
                     mFileName.c_str(), mDataSize);
        ReleaseSampleBytes();
        return false;
    }
    return true;
}

void AudioData::CreateBuffer()
{
    ALuint buffer = 0;
    mgi_al_checked(alGenBuffers(1, &buffer));
    // Stored before the check, so a failed generation leaves 0, which the destructor skips.
    mAudioBuffer = buffer;
    if (buffer != 0)
    {
        mgi_al_checked(alBufferData(buffer, GetFormat(), mSampleBytes.data(),
                                    MapleGrove::Core::RangedCast<ALsizei>(mDataSize),
                                    MapleGrove::Core::RangedCast<ALsizei>(mSampleRate)));
        mLoaded = true;
    }
    // Freed whether or not a buffer was made: alBufferData copies the samples into OpenAL, so they
    // are not needed afterwards.
    ReleaseSampleBytes();
}

void AudioData::ReleaseSampleBytes()
{
    // Swapping with an empty vector releases the capacity, which clear would keep.
    std::vector<unsigned char>().swap(mSampleBytes);
}

bool AudioData::InitializeOggData(bool streaming)
{
    Log(streaming ? "mgAudio: Initializing streaming audio from OGG.\n"
                  : "mgAudio: Initializing buffered audio from OGG.\n");
    // The decoder is local and is destroyed when this returns, in streaming too.
    VorbisDecoder decoder(mFileName);
    if (!decoder.IsOpen())
    {
        Log("mgAudio: \"%s\" is not an OGG Vorbis file the decoder accepts (error %d).\n", mFileName.c_str(),
            decoder.GetOpenError());
        return false;
    }
    // Checked before anything is decoded, so a refused file costs no decoding.
    mBitsPerSample = 16;
    mNumberOfChannels = decoder.GetChannels();
    // Clamped rather than wrapped, so an oversized rate fails CheckSampleRate instead of passing
    // as a small number.
    mSampleRate = static_cast<uint32>(std::min<uint64>(decoder.GetSampleRate(), std::numeric_limits<uint32>::max()));
    if (mNumberOfChannels != 1 && mNumberOfChannels != 2)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Audio file \"%s\" is not a mono or stereo OGG file.",
                     mFileName.c_str());
        return false;
    }
    if (!CheckSampleRate())
    {
        return false;
    }
    // With streaming, only the checks above run; otherwise the whole file is decoded now.
    return streaming || DecodeWholeOgg(decoder);
}

bool AudioData::DecodeWholeOgg(VorbisDecoder& decoder)
{
    // Grown as samples arrive: the length a file states for itself is not to be trusted with an allocation.
    constexpr uint32 kFramesPerStep = 65536;
    // 2 bytes per channel per frame, as the decoder writes shorts: stereo gives 4.
    const uint64 frameBytes = uint64{mNumberOfChannels} * 2;
    // The largest frame count whose byte size fits in 32 bits: 4294967295 / 4 = 1073741823 frames
    // for stereo.
    const uint64 maximumFrames = std::numeric_limits<uint32>::max() / frameBytes;
    uint64 frames = 0;
    for (;;)
    {
        // Room for another 65536 frames after those already read, which is 262144 more bytes for
        // stereo.
        mSampleBytes.resize((frames + kFramesPerStep) * frameBytes);
        const uint32 got =
            decoder.Read(reinterpret_cast<short*>(mSampleBytes.data() + frames * frameBytes), kFramesPerStep);
        frames += got;
        if (frames > maximumFrames)
        {
            TriggerError(__FILE__, __LINE__, "mgDataError: Audio file \"%s\" is too long to be buffered whole.",
                         mFileName.c_str());
            ReleaseSampleBytes();
            return false;
        }
        // A short read ends the loop: 100000 stereo frames arrive as 65536, then 34464, giving
        // 400000 bytes.
        if (got < kFramesPerStep)
        {
            break;
        }
    }
    // A file that yields no frames gives false with nothing reported here; the constructor reports
    // the failed initialization.
    if (frames == 0)
    {
        ReleaseSampleBytes();
        return false;
    }
    mDataSize = static_cast<uint32>(frames * frameBytes);
    // Drops the unused room left by the last step.
    mSampleBytes.resize(mDataSize);
    return true;
}
} // namespace mgImplementation
