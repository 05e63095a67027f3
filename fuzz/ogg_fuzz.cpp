// OGG Vorbis sounds loaded whole, and streamed the way a player streams them: described first, then decoded in
// half-second blocks with a seek back for looping. Any bytes give sound or the loader's report, never a crash,
// a hang or an allocation the file cannot back.
#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_vorbis_decoder.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "fuzz_support.hpp"

#include <cstdint>
#include <vector>

namespace
{
using MapleGrove::Audio::theAudioManager;

// Decodes the stream as a looping player would, for a bounded number of blocks.
void DecodeAsAStream(const std::string& path, const mgImplementation::AudioData& description, uint64_t seekTarget)
{
    mgImplementation::VorbisDecoder decoder(path);
    if (!decoder.IsOpen() || decoder.GetChannels() != description.GetNumberOfChannels())
    {
        return;
    }
    const uint32_t framesPerBlock = description.GetSampleRate() / 2;
    std::vector<short> block(static_cast<size_t>(framesPerBlock) * description.GetNumberOfChannels());
    for (int blockNumber = 0; blockNumber < 4; ++blockNumber)
    {
        if (decoder.Read(block.data(), framesPerBlock) < framesPerBlock && !decoder.Seek(seekTarget))
        {
            decoder.Seek(0);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MapleGrove::Audio::OpenAudioDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The name must say ".ogg": that is how the loader tells the formats apart.
    const std::string path = FuzzSupport::WriteFile("input.ogg", data, size);
    {
        const mgImplementation::AudioData whole(path, false);
    }
    const mgImplementation::AudioData streamed(path, true);
    if (streamed.IsStreaming())
    {
        DecodeAsAStream(path, streamed, size * 97);
        // The player's own first fill: two blocks queued on a source.
        const MapleGrove::Audio::AudioHandle sound = theAudioManager.CreateSoundFromFile(path, true);
        if (sound.IsValid())
        {
            theAudioManager.PlaySound(sound, true, false).Stop();
            theAudioManager.DestroySound(sound);
            MapleGrove::Audio::UpdateAudioDevice();
        }
    }
    return 0;
}
