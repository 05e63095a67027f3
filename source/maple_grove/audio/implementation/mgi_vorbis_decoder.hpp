#pragma once
// An OGG Vorbis file opened for decoding to interleaved 16-bit samples, read through our own file callbacks.
// Buffered sounds decode a file whole with it; streaming players keep one open and decode block by block.
//
// The decoder checks the headers before it allocates for them, so a hostile file is refused as "not open"
// instead of costing memory or time. Only the format of the first logical stream is played: a chained file
// whose later stream changes the channel count or rate ends where that stream begins.

#include "maple_grove/core/mg_defines.hpp"

#include <cstdio>
#include <memory>
#include <string>

struct OggVorbis_File;

namespace mgImplementation
{
class VorbisDecoder : public MapleGrove::Core::Noncopyable
{
public:
    // Opens the file and reads its headers; IsOpen tells whether that worked.
    explicit VorbisDecoder(const std::string& filename);
    ~VorbisDecoder();

    bool IsOpen() const { return mOpen; }
    // The decoder's reason when the file was refused: a negative code of the Vorbis library, or 0.
    int GetOpenError() const { return mOpenError; }
    MapleGrove::uint32 GetChannels() const { return mChannels; }
    // As the header states it; callers check it against the rates they can play.
    MapleGrove::uint64 GetSampleRate() const { return mSampleRate; }

    // Decodes up to `frames` frames into `samples` (room for frames x channels values) and returns how many
    // arrived; fewer only at the end of the sound or where the file stops making sense.
    MapleGrove::uint32 Read(short* samples, MapleGrove::uint32 frames);
    // Goes to the frame with that number; false (the position unchanged) when the sound is shorter.
    bool Seek(MapleGrove::uint64 frame);

private:
    std::FILE* mFile = nullptr;
    std::unique_ptr<OggVorbis_File> mVorbis;
    bool mOpen = false;
    int mOpenError = 0;
    MapleGrove::uint32 mChannels = 0;
    MapleGrove::uint64 mSampleRate = 0;
};
} // namespace mgImplementation
