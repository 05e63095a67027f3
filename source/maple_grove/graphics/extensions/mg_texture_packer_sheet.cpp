/*
 * Turns a texture-packer JSON description into a sprite sheet and registers it.
 * LoadSpriteSheetFromTexturePacker counts the reports raised while BuildSheet runs. BuildSheet
 * loads the JSON and the texture, then hands each frame element to AddFrame. AddFrame reads the
 * rectangle through ReadCoordinate and adds the frame to the sheet. The sheet is registered with
 * the sprite manager only when BuildSheet succeeds and no report was counted.
 */
#include "maple_grove/graphics/extensions/mg_texture_packer_sheet.hpp"

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/core/mg_report_counter.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"

#include <optional>

namespace MapleGrove::Graphics::Extensions
{
namespace
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::Error::TriggerError;

// Coordinates from 0 up to this value are accepted; for example, 70000 is reported and refused.
constexpr long long kLargestCoordinate = 65535;

// One of "x", "y", "w", "h" of a frame rectangle, or nothing after a report naming the key, frame and file.
std::optional<PixelSpace> ReadCoordinate(DynamicStructure const& rectangle, char const* key,
                                         std::string const& frameName, std::string const& filepath)
{
    // The subject names the key, the frame and the file, so each report can be traced to one value
    // in the JSON.
    const std::string subject = std::string("mgDataError: \"") + key + "\" for frame \"" + frameName +
                                "\" on TexturePacker SpriteSheet: \"" + filepath + "\"";
    DynamicStructure const& value = rectangle[key];
    if (!value.IsInteger())
    {
        TriggerError(__FILE__, __LINE__, "%s is missing or not an integer.", subject.c_str());
        return std::nullopt;
    }
    const long long number = value.AsInteger();
    if (number < 0)
    {
        TriggerError(__FILE__, __LINE__, "%s (Expected _value(%lld) to be greater than 0 for unsigned ranges.",
                     subject.c_str(), number);
        return std::nullopt;
    }
    if (number > kLargestCoordinate)
    {
        TriggerError(__FILE__, __LINE__, "%s (Expected: %d <= _value(%lld)_ <= %lld", subject.c_str(), 0, number,
                     kLargestCoordinate);
        return std::nullopt;
    }
    // The range checks above make this cast exact.
    return static_cast<PixelSpace>(number);
}

// Adds the frame element to the sheet; false after a report.
bool AddFrame(DynamicStructure const& element, SpriteSheet& sheet, std::string const& filepath)
{
    if (!element["filename"].IsString())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected each frame object in the TexturePacker SpriteSheet: \"%s\" to contain a "
                     "\"filename\" string.",
                     filepath.c_str());
        return false;
    }
    const std::string name = element["filename"].AsString();
    DynamicStructure const& rectangle = element["frame"];
    if (!rectangle.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: frame object \"%s\" does not contain a \"frame\" structure. TexturePacker "
                     "SpriteSheet: \"%s\".",
                     name.c_str(), filepath.c_str());
        return false;
    }
    // All four coordinates are read before the check, so each bad one in a frame gets its own
    // report.
    const std::optional<PixelSpace> x = ReadCoordinate(rectangle, "x", name, filepath);
    const std::optional<PixelSpace> y = ReadCoordinate(rectangle, "y", name, filepath);
    const std::optional<PixelSpace> width = ReadCoordinate(rectangle, "w", name, filepath);
    const std::optional<PixelSpace> height = ReadCoordinate(rectangle, "h", name, filepath);
    if (!x || !y || !width || !height)
    {
        return false;
    }
    // An absent "rotated" or "trimmed" key counts as false.
    if (element["rotated"].AsBooleanWithDefault(false) || element["trimmed"].AsBooleanWithDefault(false))
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: rotated or trimmed sprites are not supported at this time.");
        return false;
    }
    // A rectangle off the texture and a repeated name are reported by the frame and the sheet themselves.
    sheet.AddSpriteFrame(name, SpriteFrame::CreateWith(sheet.GetTextureHandle(), *x, *y, *width, *height));
    return true;
}

bool BuildSheet(std::string const& spriteSheetName, std::string const& filepath, SpriteSheet& sheet)
{
    const DynamicStructure data = MapleGrove::Core::LoadJsonFile(filepath);
    if (!data.IsStructure() || !data["meta"]["image"].IsString())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected TexturePacker SpriteSheet: \"%s\" to contain an structure named \"meta\" "
                     "with an \"image\" string.",
                     filepath.c_str());
        return false;
    }
    DynamicStructure const& frames = data["frames"];
    // Reading JSON turns an empty array into nil: a "frames" member that is nil is an empty frame list.
    const bool hasEmptyFrames = frames.IsNil() && data.AsStructure().count("frames") != 0;
    // The count check keeps an absent "frames" key from passing as an empty list; a present array
    // passes directly.
    if (!frames.IsArray() && !hasEmptyFrames)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected TexturePacker SpriteSheet: \"%s\" to contain an array named \"frames\".",
                     filepath.c_str());
        return false;
    }

    // The image name is taken relative to the JSON file's folder; for example, "hero.png" is
    // looked for beside the JSON file.
    const std::string imagePath = MapleGrove::Core::GetPathFromFilepath(filepath) + data["meta"]["image"].AsString();
    // The sheet holds this reference; a sheet refused later leaves it with the texture cache.
    const TextureHandle texture = theTextureManager.CreateTextureFromFile(imagePath);
    if (texture == InvalidTexture())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Could not load image \"%s\" from TexturePacker SpriteSheet \"%s\".",
                     imagePath.c_str(), filepath.c_str());
        return false;
    }

    // Replaces the placeholder built on the invalid texture, so frames are cut from the loaded
    // texture.
    sheet = SpriteSheet(texture);
    sheet.SetName(spriteSheetName);
    for (DynamicStructure const& element : frames)
    {
        // The loop stops at the first bad frame, so later frames are neither checked nor added.
        if (!AddFrame(element, sheet, filepath))
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool LoadSpriteSheetFromTexturePacker(std::string const& spriteSheetName, std::string const& filepath)
{
    // Starts on the invalid texture until BuildSheet gives it the real one.
    SpriteSheet sheet{InvalidTexture()};
    {
        // Counts the reports raised in this block. A frame that AddSpriteFrame reports (off the
        // texture, or a repeated name) therefore refuses the sheet even when BuildSheet returned
        // true, since the build does not check that call's result.
        mgImplementation::ReportCounter counter;
        if (!BuildSheet(spriteSheetName, filepath, sheet) || counter.reports != 0)
        {
            return false;
        }
    }
    // The counter has gone out of scope here, so the manager's own result decides.
    return theSpriteManager.AddSpriteSheet(spriteSheetName, sheet);
}
} // namespace MapleGrove::Graphics::Extensions
