#pragma once
// Reading sprite-sheet files (JSON, version 2) into sprite sheets; the sprite manager registers what this reads.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_sprite_map.hpp"
#include "maple_grove/graphics/mg_sprite_sheet.hpp"

#include <map>
#include <string>

namespace mgImplementation
{
// What the loading steps of one file pass down.
struct LoadingSheetInformation
{
    std::string filePath;
    std::string sheetName;
    MapleGrove::uint16 version = 0;
    MapleGrove::Graphics::TextureHandle texture;
    // Where inline animation grids start and how large their cells are when the file does not say: the
    // sheet's defaults for global animations, the sprite's own frame for a sprite's animations.
    MapleGrove::Graphics::PixelSpace defaultX = 0;
    MapleGrove::Graphics::PixelSpace defaultY = 0;
    MapleGrove::Graphics::PixelSpace defaultWidth = 0;
    MapleGrove::Graphics::PixelSpace defaultHeight = 0;
    std::map<std::string, MapleGrove::Graphics::SpriteMap> spriteMaps;
};

// Fills the sheet from the file. False when loading stopped or anything was reported on the way (the file is
// then refused as a whole); the texture it loaded stays in the texture cache either way.
bool ReadSpriteSheetFile(std::string const& sheetName, std::string const& filepath,
                         MapleGrove::Graphics::SpriteSheet& sheet);
} // namespace mgImplementation
