// 2D particle-sheet files as the particle manager reads them: any bytes load as a sheet or are refused with a
// report, never crash, hang or allocate without bound; whatever loads must emit, move and retire its particles.
//
// The token @TEXTURE@ in an input stands for the path of a small PNG written once for the run.
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/graphics/unstable/mg_particle_emitter.hpp"
#include "maple_grove/graphics/unstable/mg_particle_manager.hpp"

#include "fuzz_support.hpp"

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
std::string const& TexturePath()
{
    static const std::string path = []
    {
        const std::string file = FuzzSupport::ScratchFolder() + "/dots.png";
        std::vector<unsigned char> rgba(64 * 32 * 4, 200);
        stbi_flip_vertically_on_write(0);
        stbi_write_png(file.c_str(), 64, 32, 4, rgba.data(), 64 * 4);
        return file;
    }();
    return path;
}

std::string WithTexturePath(std::string text)
{
    const std::string token = "@TEXTURE@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + TexturePath().size()))
    {
        text.replace(at, token.size(), TexturePath());
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using MapleGrove::Graphics::Unstable::theParticleManager;
    const std::string text = WithTexturePath(std::string(reinterpret_cast<char const*>(data), size));
    const std::string file = FuzzSupport::WriteFile("sheet.json", text.data(), text.size());

    // Sheets are never removed, so every input loads under a name of its own.
    static unsigned long long inputs = 0;
    const std::string name = "fuzz" + std::to_string(inputs++);
    if (!theParticleManager.LoadParticleSheetFromFile(name, file))
    {
        return 0;
    }
    // The loaded emitters, by the names the file gave them.
    const MapleGrove::Core::DynamicStructure root = MapleGrove::Core::LoadJsonFile(file);
    for (MapleGrove::Core::DynamicStructure const& emitter : root["emitters"])
    {
        MapleGrove::Graphics::Unstable::ParticleEmitter running(name, emitter["name"].AsStringWithDefault(""));
        running.StartEmitter();
        for (int update = 0; update < 20; ++update)
        {
            running.Update(0.05f);
            theParticleManager.UpdateParticles(0.05f);
        }
    }
    theParticleManager.ReloadSheetFiles({file});
    theParticleManager.ClearAllParticles();
    return 0;
}
