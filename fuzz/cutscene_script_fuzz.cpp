// Cutscene scripts as the cutscene entity reads them: any bytes build props or are refused with a report, never
// crash or hang; whatever loads must play to its end (or loop) step by step.
//
// The token @TEXTURE@ in an input stands for the path of a small PNG written once for the run.
#include "maple_grove/express/entities/mgx_cutscene_entity.hpp"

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
        const std::string file = FuzzSupport::ScratchFolder() + "/prop.png";
        std::vector<unsigned char> rgba(32 * 32 * 4, 90);
        stbi_flip_vertically_on_write(0);
        stbi_write_png(file.c_str(), 32, 32, 4, rgba.data(), 32 * 4);
        return file;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<char const*>(data), size);
    const std::string token = "@TEXTURE@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + TexturePath().size()))
    {
        text.replace(at, token.size(), TexturePath());
    }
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
