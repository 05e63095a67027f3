// Level files of the game-object kit as the importer meets them: bad content must be reported and give an empty
// level, never crash; whatever loads must sample its paths and convert its trigger areas.
#include "arena_form/game_importer.hpp"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>

namespace
{
// The importer reads from a path, so every input goes through one scratch file of this process.
std::string const& ScratchPath()
{
    static const std::string path = "/tmp/level_importer_fuzz_" + std::to_string(getpid()) + ".json";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr)
    {
        return 0;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written)
    {
        return 0;
    }
    const ArenaForm::GameImporter::Level level = ArenaForm::GameImporter::Level::LoadFromFile(ScratchPath());
    for (const ArenaForm::GameImporter::Path& path : level.GetPaths())
    {
        path.CurveToLineSegments(3);
        level.PathByName(path.name);
    }
    for (const ArenaForm::GameImporter::TriggerArea& area : level.GetTriggers())
    {
        area.ToBoundingVolume().CheckCollisionWith(area.position);
    }
    std::remove(ScratchPath().c_str());
    return 0;
}
