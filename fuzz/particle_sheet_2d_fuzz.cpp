// 2D particle-sheet files as the particle manager reads them: any bytes load as a sheet or are refused with a
// report, never crash, hang or allocate without bound; whatever loads must emit, move and retire its particles.
//
// The token @TEXTURE@ in an input stands for the path of a small PNG written once for the run.
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/graphics/unstable/mg_particle_emitter.hpp"
#include "maple_grove/graphics/unstable/mg_particle_manager.hpp"

#include "express_fuzz_support.hpp"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using MapleGrove::Graphics::Unstable::theParticleManager;
    static const std::string texture = FuzzSupport::WritePng("dots.png", 64, 32);
    const std::string text =
        FuzzSupport::ReplaceToken(std::string(reinterpret_cast<char const*>(data), size), "@TEXTURE@", texture);
    const std::string file = FuzzSupport::WriteFile("sheet.json", text.data(), text.size());

    // Sheets are never removed, so one name takes every input: the first that loads creates it, later ones
    // replace its definitions through the reload path, which reads the file with the same loader.
    const std::string name = "fuzz";
    if (theParticleManager.HasParticleSheet(name))
    {
        theParticleManager.ReloadSheetFiles({file});
    }
    else if (!theParticleManager.LoadParticleSheetFromFile(name, file))
    {
        return 0;
    }
    // The first few emitters, by the names the file gave them: each can spawn 255 particles an update.
    const MapleGrove::Core::DynamicStructure root = MapleGrove::Core::LoadJsonFile(file);
    int emitters = 0;
    for (MapleGrove::Core::DynamicStructure const& emitter : root["emitters"])
    {
        if (++emitters > 8)
        {
            break;
        }
        MapleGrove::Graphics::Unstable::ParticleEmitter running(name, emitter["name"].AsStringWithDefault(""));
        running.StartEmitter();
        for (int update = 0; update < 20; ++update)
        {
            running.Update(0.05f);
            theParticleManager.UpdateParticles(0.05f);
        }
    }
    theParticleManager.ClearAllParticles();
    return 0;
}
