#pragma once
// Holds every sprite sheet of the program, each under a name its caller picks. Sheets come from JSON sheet
// files (current format version 2) or are handed over ready-made; game code then asks for a frame, a sprite or
// an animated sprite by sheet name plus sprite name.
//
// Sheet files come from outside the program: a file that gives any report while it loads (a wrong type, a size
// out of range, a frame off the texture, a missing sprite or map) is refused as a whole and registers nothing.
// Lookups of a sheet that is not registered are reported and give the empty frame or sprite, which draws
// nothing.

#include "maple_grove/graphics/mg_animated_sprite.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_sprite_sheet.hpp"

#include <map>
#include <string>

namespace MapleGrove::Graphics
{
class SpriteManager
{
public:
    // False when the file was refused or the name is taken.
    bool LoadSpriteSheetFromFile(std::string const& sheetName, std::string const& filepath);
    // Registers a copy of a sheet built by other means; false when the name is taken.
    bool AddSpriteSheet(std::string const& sheetName, SpriteSheet const& sheet);
    bool HasSpriteSheet(std::string const& sheetName) const { return mSpriteSheets.count(sheetName) != 0; }

    TextureHandle GetSpriteSheetTextureHandle(std::string const& sheetName) const;
    SpriteFrame GetSpriteFrame(std::string const& sheetName, std::string const& spriteName) const;
    Sprite GetSprite(std::string const& sheetName, std::string const& spriteName) const;
    Sprite GetSpriteFromFile(std::string const& textureFile, PixelSpace const& x, PixelSpace const& y,
                             PixelSpace const& width, PixelSpace const& height) const;
    // The sprite with every sequence of its own, added in name order; nothing plays.
    AnimatedSprite GetAnimatedSprite(std::string const& sheetName, std::string const& spriteName) const;
    void AddAnimationSequences(SpriteSheet const& sheet, std::string const& spriteName, AnimatedSprite& sprite) const;
    void AddAnimationSequences(std::string const& sheetName, std::string const& spriteName,
                               AnimatedSprite& sprite) const;

private:
    // The registered sheet, or null after reporting that there is none.
    SpriteSheet const* FindSpriteSheet(std::string const& sheetName) const;

    std::map<std::string, SpriteSheet> mSpriteSheets;
};

extern SpriteManager theSpriteManager;
} // namespace MapleGrove::Graphics
