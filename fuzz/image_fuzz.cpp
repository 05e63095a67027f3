// Image files as textures are made from them: any bytes give a texture or the loader's report, never a crash
// nor an allocation the file cannot back. No window is open, so no GL call is made.
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using MapleGrove::Graphics::theTextureManager;
    const MapleGrove::Graphics::TextureHandle texture = theTextureManager.CreateTextureFromFileData(data, size);
    if (texture.IsValid())
    {
        theTextureManager.DestroyTexture(texture);
    }
    return 0;
}
