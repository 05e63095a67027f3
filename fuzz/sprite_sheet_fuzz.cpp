// Sprite-sheet files as the sprite manager reads them: any bytes must load as a sheet or be refused with a
// report, never crash, hang or read out of bounds; whatever loads must answer every lookup it names.
//
// The token @TEXTURE@ in an input stands for the path of a small PNG written once for the run, so that the
// inputs reach past the texture load without depending on where they are replayed.
#include "maple_grove/graphics/implementation/mgi_sprite_sheet_file.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"

#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A temporary folder holding the texture and the input of the moment, removed at exit.
struct FuzzFolder
{
    FuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sprite_sheet_fuzz_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::abort();
        }
        path = pattern;
        // 64 x 32 in 16-pixel cells.
        std::vector<unsigned char> rgba(64 * 32 * 4);
        for (size_t i = 0; i < rgba.size(); ++i)
        {
            rgba[i] = static_cast<unsigned char>(i * 7);
        }
        stbi_flip_vertically_on_write(0);
        if (stbi_write_png((path + "/cells.png").c_str(), 64, 32, 4, rgba.data(), 64 * 4) == 0)
        {
            std::abort();
        }
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;
};

std::string WithTexturePath(std::string text, std::string const& texture)
{
    const std::string token = "@TEXTURE@";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + texture.size()))
    {
        text.replace(at, token.size(), texture);
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFolder folder;
    const std::string file = folder.path + "/sheet.json";
    {
        std::ofstream output(file, std::ios::binary | std::ios::trunc);
        output << WithTexturePath(std::string(reinterpret_cast<char const*>(data), size), folder.path + "/cells.png");
    }

    MapleGrove::Graphics::SpriteSheet sheet{MapleGrove::Graphics::InvalidTexture()};
    if (!mgImplementation::ReadSpriteSheetFile("fuzz", file, sheet))
    {
        return 0;
    }
    for (auto const& entry : sheet.GetSpriteFrames())
    {
        MapleGrove::Graphics::AnimatedSprite sprite(entry.second);
        MapleGrove::Graphics::theSpriteManager.AddAnimationSequences(sheet, entry.first, sprite);
        for (auto const& sequence : sprite.GetSequences())
        {
            sprite.PlayAnimation(sequence.first, true, false, 0.5f);
            for (size_t step = 0; step <= sequence.second.GetFrameCount(); ++step)
            {
                sprite.Update(1.0f);
            }
        }
    }
    return 0;
}
