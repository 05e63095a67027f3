// WAVE sounds as the audio data loads them, from a file (which can skip chunks) and from memory (which
// cannot): any bytes give a loaded sound or the loader's report, never a crash or an allocation the file
// cannot back.
#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

#include "fuzz_support.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MapleGrove::Audio::OpenAudioDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        const mgImplementation::AudioData fromMemory(data, size);
    }
    const std::string path = FuzzSupport::WriteFile("input.wav", data, size);
    const mgImplementation::AudioData fromFile(path, false);
    return 0;
}
