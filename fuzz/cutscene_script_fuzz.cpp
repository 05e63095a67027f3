// Cutscene scripts as the cutscene entity reads them: any bytes build props or are refused with a report, never
// crash or hang; whatever loads must play to its end (or loop) step by step.
//
// The token @TEXTURE@ in an input stands for the path of a small PNG written once for the run.
#include "maple_grove/express/entities/mgx_cutscene_entity.hpp"

#include "express_fuzz_support.hpp"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string texture = FuzzSupport::WritePng("prop.png", 32, 32);
    const std::string text =
        FuzzSupport::ReplaceToken(std::string(reinterpret_cast<char const*>(data), size), "@TEXTURE@", texture);
    const std::string file = FuzzSupport::WriteFile("script.json", text.data(), text.size());

    MapleGroveExpress::Entities::Unstable::CutsceneEntity cutscene(file, {"Zero", "^0", "^1^2"});
    for (int step = 0; step < 300 && cutscene.IsPlaying(); ++step)
    {
        cutscene.OnSimulate();
    }
    cutscene.Play(true);
    for (int step = 0; step < 50; ++step)
    {
        cutscene.OnSimulate();
    }
    MapleGroveExpress::Entities::Unstable::CutsceneEntity::ReloadCutsceneScripts({file});
    cutscene.OnSimulate();
    return 0;
}
