// Texture-packer sheet descriptions as the loader reads them: any bytes build a sheet or are refused with a
// report, never crash, hang or cut a frame outside the texture.
//
// "packed.png" (128 x 64) lies beside the description, so inputs naming it reach the frame list. Every input
// is loaded under one sheet name: after the first success the sprite manager refuses the name, so memory stays
// flat however long the run, and everything before the registration is still exercised.
#include "maple_grove/graphics/extensions/mg_texture_packer_sheet.hpp"

#include "express_fuzz_support.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool imageWritten = []
    {
        FuzzSupport::WritePng("packed.png", 128, 64);
        return true;
    }();
    (void)imageWritten;
    const std::string file = FuzzSupport::WriteFile("packed.json", data, size);
    MapleGrove::Graphics::Extensions::LoadSpriteSheetFromTexturePacker("fuzz", file);
    return 0;
}
