/*
 * Wraps the Vorbis file library over a stdio file. The constructor opens the file and hands it to
 * the library through callbacks that have no close function, then records the first logical
 * stream's channel count and rate. Read pulls signed 16-bit, host-endian interleaved frames in
 * bounded chunks until the request is met or decoding stops, and Seek moves by PCM frame. The
 * destructor clears the library state only after a successful open and closes any file the
 * constructor opened.
 */
#include "maple_grove/audio/implementation/mgi_vorbis_decoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>

namespace mgImplementation
{
namespace
{
using MapleGrove::uint32;
using MapleGrove::uint64;

size_t ReadFromFile(void* destination, size_t size, size_t count, void* file)
{
    return std::fread(destination, size, count, static_cast<std::FILE*>(file));
}

int SeekInFile(void* file, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
}

long TellInFile(void* file)
{
    return static_cast<long>(ftello(static_cast<std::FILE*>(file)));
}

// The decoder never closes the file: it stays ours, whether opening succeeded or not.
constexpr ov_callbacks kFileCallbacks = {ReadFromFile, SeekInFile, nullptr, TellInFile};

// ov_read's byte-order argument; matching the host's order lets the output be read directly as
// native shorts.
constexpr int kBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0;
constexpr int kSixteenBits = 2;
constexpr int kSigned = 1;
// Frames asked of the library per call; it hands out at most one packet's worth at a time anyway.
constexpr uint32 kFramesPerRead = 4096;
} // namespace

VorbisDecoder::VorbisDecoder(const std::string& filename) : mVorbis(std::make_unique<OggVorbis_File>())
{
    mFile = std::fopen(filename.c_str(), "rb");
    if (mFile == nullptr)
    {
        // A file that cannot be opened gets the library's read error code, so callers see one kind
        // of code for every refusal.
        mOpenError = OV_EREAD;
        return;
    }
    // On failure mOpen stays false, so the destructor skips ov_clear but still closes mFile.
    mOpenError = ov_open_callbacks(mFile, mVorbis.get(), nullptr, 0, kFileCallbacks);
    if (mOpenError != 0)
    {
        return;
    }
    mOpen = true;
    const vorbis_info* info = ov_info(mVorbis.get(), 0);
    // A missing header or a non-positive count leaves 0, which Read treats as nothing to decode.
    mChannels = info != nullptr && info->channels > 0 ? static_cast<uint32>(info->channels) : 0;
    mSampleRate = info != nullptr && info->rate > 0 ? static_cast<uint64>(info->rate) : 0;
}

VorbisDecoder::~VorbisDecoder()
{
    if (mOpen)
    {
        ov_clear(mVorbis.get());
    }
    if (mFile != nullptr)
    {
        std::fclose(mFile);
    }
}

uint32 VorbisDecoder::Read(short* samples, uint32 frames)
{
    if (!mOpen || mChannels == 0)
    {
        return 0;
    }
    // Example: stereo gives 2 x 2 = 4 bytes per frame, so a full chunk of 4096 frames asks for
    // 16384 bytes.
    const uint64 frameBytes = uint64{mChannels} * sizeof(short);
    char* destination = reinterpret_cast<char*>(samples);
    uint32 decoded = 0;
    while (decoded < frames)
    {
        // ov_read takes an int length, hence the INT_MAX cap on top of the chunk limit.
        const uint64 request = std::min<uint64>(frames - decoded, kFramesPerRead) * frameBytes;
        int link = 0;
        const long got =
            ov_read(mVorbis.get(), destination + decoded * frameBytes,
                    static_cast<int>(std::min<uint64>(request, INT_MAX)), kBigEndian, kSixteenBits, kSigned, &link);
        if (got == OV_HOLE)
        {
            // Pages missing or damaged: decoding resumes after the gap.
            continue;
        }
        // 0 is the end of the file and other negative values are errors; either way the frames
        // decoded so far are returned.
        if (got <= 0)
        {
            break;
        }
        const vorbis_info* info = ov_info(mVorbis.get(), link);
        // Link 0 is the stream whose format the constructor recorded; only later links are
        // compared against it.
        if (link != 0 && (info == nullptr || static_cast<uint32>(info->channels) != mChannels ||
                          static_cast<uint64>(info->rate) != mSampleRate))
        {
            // Samples of another layout would play as noise; they were written past what is counted.
            break;
        }
        // Bytes become whole frames: 8192 bytes of stereo add 2048 frames.
        decoded += static_cast<uint32>(static_cast<uint64>(got) / frameBytes);
    }
    return decoded;
}

bool VorbisDecoder::Seek(uint64 frame)
{
    // The LLONG_MAX bound keeps the cast to ogg_int64_t from turning a huge frame number negative.
    return mOpen && frame <= static_cast<uint64>(LLONG_MAX) &&
           ov_pcm_seek(mVorbis.get(), static_cast<ogg_int64_t>(frame)) == 0;
}
} // namespace mgImplementation
