/*
 * Registers sprite sheets by name in one global manager, then turns a sheet name plus a sprite
 * name into frames, sprites and animated sprites. Every lookup goes through FindSpriteSheet, which
 * reports a missing sheet. Callers then fall back to the invalid texture or the all-zero frame.
 * The name-based Sprite and AnimatedSprite constructors are defined here because they read the
 * global manager.
 */
#include "maple_grove/graphics/mg_sprite_manager.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_sprite_sheet_file.hpp"

namespace MapleGrove::Graphics
{
using MapleGrove::Core::Error::TriggerError;

SpriteManager theSpriteManager;

bool SpriteManager::LoadSpriteSheetFromFile(std::string const& sheetName, std::string const& filepath)
{
    // The sheet starts on the invalid texture and the file reader fills it in; if the file is
    // refused, the sheet is dropped and nothing is registered.
    SpriteSheet sheet{InvalidTexture()};
    if (!mgImplementation::ReadSpriteSheetFile(sheetName, filepath, sheet))
    {
        return false;
    }
    return AddSpriteSheet(sheetName, sheet);
}

bool SpriteManager::AddSpriteSheet(std::string const& sheetName, SpriteSheet const& sheet)
{
    // emplace leaves an existing entry untouched, so a second sheet under a taken name is reported
    // and discarded, never merged or overwritten.
    if (!mSpriteSheets.emplace(sheetName, sheet).second)
    {
        TriggerError(__FILE__, __LINE__, "Attempting to add SpriteSheet \"%s\" which already exists in manager.",
                     sheetName.c_str());
        return false;
    }
    return true;
}

SpriteSheet const* SpriteManager::FindSpriteSheet(std::string const& sheetName) const
{
    const auto found = mSpriteSheets.find(sheetName);
    if (found == mSpriteSheets.end())
    {
        TriggerError(__FILE__, __LINE__, "SpriteSheet with name %s does not exist.", sheetName.c_str());
        return nullptr;
    }
    // A pointer to a std::map entry stays valid while other sheets are added, and nothing here
    // erases entries.
    return &found->second;
}

TextureHandle SpriteManager::GetSpriteSheetTextureHandle(std::string const& sheetName) const
{
    SpriteSheet const* sheet = FindSpriteSheet(sheetName);
    return sheet != nullptr ? sheet->GetTextureHandle() : InvalidTexture();
}

SpriteFrame SpriteManager::GetSpriteFrame(std::string const& sheetName, std::string const& spriteName) const
{
    SpriteSheet const* sheet = FindSpriteSheet(sheetName);
    return sheet != nullptr ? sheet->GetSpriteFrame(spriteName) : SpriteFrame();
}

Sprite SpriteManager::GetSprite(std::string const& sheetName, std::string const& spriteName) const
{
    return Sprite(GetSpriteFrame(sheetName, spriteName));
}

Sprite SpriteManager::GetSpriteFromFile(std::string const& textureFile, PixelSpace const& x, PixelSpace const& y,
                                        PixelSpace const& width, PixelSpace const& height) const
{
    return Sprite(textureFile, x, y, width, height);
}

AnimatedSprite SpriteManager::GetAnimatedSprite(std::string const& sheetName, std::string const& spriteName) const
{
    return AnimatedSprite(sheetName, spriteName);
}

void SpriteManager::AddAnimationSequences(SpriteSheet const& sheet, std::string const& spriteName,
                                          AnimatedSprite& sprite) const
{
    for (auto const& entry : sheet.GetAnimationSequencesForSprite(spriteName))
    {
        sprite.AddSequence(entry.first, entry.second);
    }
}

void SpriteManager::AddAnimationSequences(std::string const& sheetName, std::string const& spriteName,
                                          AnimatedSprite& sprite) const
{
    if (SpriteSheet const* sheet = FindSpriteSheet(sheetName))
    {
        AddAnimationSequences(*sheet, spriteName, sprite);
    }
}

Sprite::Sprite(std::string const& sheetName, std::string const& spriteName)
    : Sprite(theSpriteManager.GetSpriteFrame(sheetName, spriteName))
{
}

AnimatedSprite::AnimatedSprite(std::string const& sheetName, std::string const& spriteName)
    : AnimatedSprite(theSpriteManager.GetSpriteFrame(sheetName, spriteName))
{
    // A missing sheet is reported twice: once by the frame lookup in the delegated constructor,
    // and once here, where no sequences are added.
    theSpriteManager.AddAnimationSequences(sheetName, spriteName, *this);
}
} // namespace MapleGrove::Graphics
