/*
 * Reads a JSON sprite-sheet file into a SpriteSheet. LoadSheet checks the top-level structure,
 * loads the texture and the sheet's default cell size, and collects the named grids into the
 * LoadingSheetInformation that every later step reads. It then loads each sprite's frame, then the
 * sheet-level animations, then each sprite's own animations. The order matters: frames can name
 * grids, and array sequences look frames up by name, so grids must exist before frames and all
 * frames before any animation. ReadSpriteSheetFile wraps the whole load in a ReportCounter and
 * fails if anything was reported, even when loading ran to the end.
 */
#include "maple_grove/graphics/implementation/mgi_sprite_sheet_file.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/core/mg_report_counter.hpp"

#include <optional>
#include <vector>

namespace mgImplementation
{
namespace
{
using MapleGrove::Core::AsRangedUnsignedWithDefault;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::Debug::LogIf;
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Graphics::AnimationSequence;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::SpriteMap;
using MapleGrove::Graphics::SpriteSheet;
using MapleGrove::Graphics::theTextureManager;

// Version checks use this value. A file whose version differs triggers a warning. The renamed-key
// warnings fire only at this version or above, so an unversioned file (read as 0) stays silent
// about them.
constexpr MapleGrove::uint16 kCurrentVersion = 2;

// Reads a coordinate or size as an unsigned value limited to 0..65535. It falls back to
// defaultValue when the key is absent; message is the text used when the value falls outside that
// range.
PixelSpace ReadPixels(DynamicStructure const& value, std::string const& message, PixelSpace defaultValue)
{
    return AsRangedUnsignedWithDefault<PixelSpace>(value, message, defaultValue, 0, 65535);
}

// Reads a grid index over the full 32-bit unsigned range. An absent index reads as 0.
MapleGrove::uint32 ReadIndex(DynamicStructure const& value, std::string const& message)
{
    return AsRangedUnsignedWithDefault<MapleGrove::uint32>(value, message, 0, 0, 4294967295u);
}

// Builds the tail of a range message. For example, OutOfRange("SpriteMap", "grass", "a.json",
// "SpriteSheet") gives ` is out of range for SpriteMap "grass" on SpriteSheet "a.json".`, which
// callers prefix with `mgDataError: "width"` and the like.
std::string OutOfRange(char const* kind, std::string const& name, std::string const& filePath, char const* sheetWord)
{
    return std::string(" is out of range for ") + kind + " \"" + name + "\" on " + sheetWord + " \"" + filePath + "\".";
}

// Fills info.spriteMaps from the optional "sprite_maps" array. A missing key is not an error. A
// non-array, a map without a string name or a repeated name stops the load with false.
bool LoadAllSpriteMaps(LoadingSheetInformation& info, DynamicStructure const& maps)
{
    if (maps.IsNil())
    {
        return true;
    }
    if (!maps.IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: \"spriteMaps\" must be an array if included in the sprite sheet. SpriteSheet: "
                     "\"%s\".",
                     info.filePath.c_str());
        return false;
    }
    for (DynamicStructure const& map : maps)
    {
        if (!map["name"].IsString())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected each sprite map object to have a string \"name\". SpriteSheet: %s",
                         info.filePath.c_str());
            return false;
        }
        const std::string name = map["name"].AsString();
        // A second map with the same name would otherwise be silently dropped by emplace, and
        // frames naming it would get whichever came first.
        if (info.spriteMaps.count(name) != 0)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Attempting to add SpriteMap \"%s\" which already exists. Make sure each map "
                         "has a unique \"name\". SpriteSheet: \"%s\".",
                         name.c_str(), info.filePath.c_str());
            return false;
        }
        // Missing width or height is reported without returning here. The loop goes on and reads
        // the size as 0.
        MapleGrove::Core::Error::TriggerErrorIf(
            map["width"].IsNil(), __FILE__, __LINE__,
            "mgDataError: Expected SpriteMap object to have a \"width\". SpriteMap: \"%s\" on SpriteSheet: %s",
            name.c_str(), info.filePath.c_str());
        MapleGrove::Core::Error::TriggerErrorIf(
            map["height"].IsNil(), __FILE__, __LINE__,
            "mgDataError: Expected SpriteMap object to have a \"height\". SpriteMap: \"%s\" on SpriteSheet: %s",
            name.c_str(), info.filePath.c_str());

        // Built once per map and shared by the six range messages below.
        const std::string suffix = OutOfRange("SpriteMap", name, info.filePath, "SpriteSheet");
        const PixelSpace width = ReadPixels(map["width"], "mgDataError: \"width\"" + suffix, 0);
        const PixelSpace height = ReadPixels(map["height"], "mgDataError: \"height\"" + suffix, 0);
        const PixelSpace x = ReadPixels(map["x"], "mgDataError: \"x\"" + suffix, 0);
        const PixelSpace y = ReadPixels(map["y"], "mgDataError: \"y\"" + suffix, 0);
        const PixelSpace paddingX = ReadPixels(map["padding_x"], "mgDataError: \"padding_x\"" + suffix, 0);
        const PixelSpace paddingY = ReadPixels(map["padding_y"], "mgDataError: \"padding_y\"" + suffix, 0);
        // SpriteMap takes padding before position (texture, width, height, paddingX, paddingY, x,
        // y), which is not the order the values are read in above.
        info.spriteMaps.emplace(name, SpriteMap(info.texture, width, height, paddingX, paddingY, x, y));
    }
    return true;
}

// Adds one frame to the sheet under its name. A frame is either one cell of a named grid or an
// explicit rectangle. In a rectangle, x and y default to 0, and width and height default to the
// sheet's sprite_width and sprite_height. Those in turn default to the texture size, so a sprite
// object with only a name covers the whole texture.
bool LoadSpriteFrame(LoadingSheetInformation const& info, SpriteSheet& sheet, DynamicStructure const& sprite)
{
    if (sprite["name"].IsNil())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected each sprite frame object to have a string, \"name\". SpriteSheet: \"%s\".",
                     info.filePath.c_str());
        return false;
    }
    const std::string name = sprite["name"].AsString();
    MapleGrove::Core::Error::TriggerErrorIf(name.empty(), __FILE__, __LINE__,
                                            "mgDataError: Expected each sprite frame to have a name on SpriteSheet: "
                                            "\"%s\"",
                                            info.filePath.c_str());
    const std::string suffix = OutOfRange("SpriteFrame", name, info.filePath, "SpriteSheet");

    SpriteFrame frame;
    if (sprite["sprite_map"].IsString())
    {
        const std::string mapName = sprite["sprite_map"].AsString();
        // Only grids from "sprite_maps" can be named here, which is why LoadSheet loads them
        // before any frame.
        const auto map = info.spriteMaps.find(mapName);
        if (map == info.spriteMaps.end())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Could not find SpriteMap, \"%s\" for SpriteFrame \"%s\" on SpriteSheet \"%s\".",
                         mapName.c_str(), name.c_str(), info.filePath.c_str());
            return false;
        }
        // Only JSON integers select a cell: 2.0 is not an index.
        if (sprite["map_index"].IsInteger())
        {
            frame = map->second.GetSpriteFrameAtIndex(
                ReadIndex(sprite["map_index"], "mgDataError: \"map_index\"" + suffix));
        }
        else if (sprite["map_column"].IsInteger() && sprite["map_row"].IsInteger())
        {
            frame = map->second.GetSpriteFrameAtLocation(
                ReadIndex(sprite["map_column"], "mgDataError: \"map_column\"" + suffix),
                ReadIndex(sprite["map_row"], "mgDataError: \"map_row\"" + suffix));
        }
        else
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Could not create SpriteFrame, \"%s\" from SpriteMap, \"%s\" there was "
                         "\"map_index\" or \"map_column\"/\"map_row\" not specified as Integers. SpriteSheet: \"%s\".",
                         name.c_str(), mapName.c_str(), info.filePath.c_str());
            return false;
        }
    }
    else
    {
        frame = SpriteFrame::CreateWith(
            info.texture, ReadPixels(sprite["x"], "mgDataError: \"x\"" + suffix, 0),
            ReadPixels(sprite["y"], "mgDataError: \"y\"" + suffix, 0),
            ReadPixels(sprite["width"], "mgDataError: \"width\"" + suffix, info.defaultWidth),
            ReadPixels(sprite["height"], "mgDataError: \"height\"" + suffix, info.defaultHeight));
    }
    // Later steps find this frame by name: array animation sequences and the per-sprite pass in
    // LoadSheet both use it.
    sheet.AddSpriteFrame(name, frame);
    return true;
}

// The grid of a sequence object: a map of the file, or one described inline.
std::optional<SpriteMap> LoadSequenceMap(LoadingSheetInformation const& info, DynamicStructure const& sequence,
                                         std::string const& spriteName, std::string const& name,
                                         std::string const& suffix)
{
    // A named grid is returned as a copy of the file's map, with its own padding and origin. An
    // inline grid has no padding. For a global animation, the defaults are the sheet's cell size
    // at 0,0. For a sprite's animation, they are that sprite's frame, because LoadSheet resets
    // info's defaults per sprite.
    if (sequence["sprite_map"].IsString())
    {
        const std::string mapName = sequence["sprite_map"].AsString();
        const auto map = info.spriteMaps.find(mapName);
        if (map == info.spriteMaps.end())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Could not find sprite map, \"%s\" for animation \"%s\" on sheet \"%s\".",
                         mapName.c_str(), name.c_str(), info.filePath.c_str());
            return std::nullopt;
        }
        return map->second;
    }
    // An empty spriteName marks a sheet-level animation. There is no sprite frame to borrow a cell
    // size from, so width and height must be given explicitly.
    if (spriteName.empty())
    {
        MapleGrove::Core::Error::TriggerErrorIf(sequence["width"].IsNil(), __FILE__, __LINE__,
                                                "mgDataError: Expected each global mapped animation object to have a "
                                                "width. Animation: \"%s\" on Sheet: %s",
                                                name.c_str(), info.filePath.c_str());
        MapleGrove::Core::Error::TriggerErrorIf(sequence["height"].IsNil(), __FILE__, __LINE__,
                                                "mgDataError: Expected each global mapped animation object to have a "
                                                "height. Animation: \"%s\" on Sheet: %s",
                                                name.c_str(), info.filePath.c_str());
    }
    const PixelSpace width = ReadPixels(sequence["width"], "mgDataError: \"width\"" + suffix, info.defaultWidth);
    const PixelSpace height = ReadPixels(sequence["height"], "mgDataError: \"height\"" + suffix, info.defaultHeight);
    // The old keys are only warned about and never read. A version-2 file using locationX gets the
    // default x instead.
    LogIf(info.version >= kCurrentVersion && !sequence["locationX"].IsNil(),
          "mgDataWarning: \"locationX\" has renamed to \"x\" and now defaults to sprite frame x. This value is ignored "
          "right now.");
    LogIf(info.version >= kCurrentVersion && !sequence["locationY"].IsNil(),
          "mgDataWarning: \"locationY\" has renamed to \"y\" and now defaults to sprite frame y. This value is ignored "
          "right now.");
    const PixelSpace x = ReadPixels(sequence["x"], "mgDataError: \"x\"" + suffix, info.defaultX);
    const PixelSpace y = ReadPixels(sequence["y"], "mgDataError: \"y\"" + suffix, info.defaultY);
    return SpriteMap(info.texture, width, height, 0, 0, x, y);
}

// Handles one entry of an "animations" array. A plain string names a global animation and is only
// queued in globalNames for the sprite. An object needs "name" and "sequence". "sequence" is
// either an array of frame names, or a grid description with start/count or with an explicit
// "frames" index list.
bool LoadAnimationSequence(LoadingSheetInformation const& info, SpriteSheet& sheet, DynamicStructure const& entry,
                           std::string const& spriteName, std::vector<std::string>& globalNames)
{
    if (entry.IsString())
    {
        MapleGrove::Core::Error::TriggerErrorIf(spriteName.empty(), __FILE__, __LINE__,
                                                "mgDataError: Expected named animationData only in a sprite frame "
                                                "animation array. SpriteSheet: \"%s\".",
                                                info.filePath.c_str());
        // The name is queued even after the report for a sheet-level string.
        // LoadAllAnimationSequences attaches the queue only for sprites.
        globalNames.push_back(entry.AsString());
        return true;
    }

    MapleGrove::Core::Error::TriggerErrorIf(entry["name"].IsNil(), __FILE__, __LINE__,
                                            "mgDataError: Expected each animation object to have a name. Sheet: %s",
                                            info.filePath.c_str());
    const std::string name = entry["name"].AsString();
    // At this level "frames" is the old name of "sequence". Inside a mapped sequence, "frames"
    // still means the index list read further down.
    LogIf(info.version >= kCurrentVersion && !entry["frames"].IsNil(),
          "mgDataWarning: \"frames\" has renamed to \"sequence\" and must be changed, the format is otherwise mostly "
          "compatible.");
    DynamicStructure const& sequence = entry["sequence"];
    MapleGrove::Core::Error::TriggerErrorIf(sequence.IsNil(), __FILE__, __LINE__,
                                            "mgDataError: Expected each animation object to have \"sequence\". "
                                            "Animation: \"%s\" on SpriteSheet: \"%s\"",
                                            name.c_str(), info.filePath.c_str());

    if (sequence.IsArray())
    {
        AnimationSequence frames(info.texture);
        for (DynamicStructure const& item : sequence)
        {
            MapleGrove::Core::Error::TriggerErrorIf(!item.IsString(), __FILE__, __LINE__,
                                                    "mgDataError: Expected each item in Animation \"%s\" sequence "
                                                    "array to be strings. SpriteSheet: \"%s\"",
                                                    name.c_str(), info.sheetName.c_str());
            // The frame is looked up by name in the sheet being built, so every sprite frame must
            // already be loaded.
            frames.AddFrame(sheet.GetSpriteFrame(item.AsString()));
        }
        sheet.AddAnimationSequence(spriteName, name, frames);
        return true;
    }
    if (!sequence.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected animation \"%s\" to have a \"sequence\" array or mapped structure. "
                     "SpriteSheet: %s",
                     name.c_str(), info.filePath.c_str());
        return false;
    }

    const std::string suffix = OutOfRange("animation", name, info.filePath, "sheet");
    const std::optional<SpriteMap> map = LoadSequenceMap(info, sequence, spriteName, name, suffix);
    if (!map)
    {
        return false;
    }
    // With no index list, the sequence is a run of consecutive cells. For example, start 4 and
    // count 3 gives cells 4, 5 and 6. Construction stops at the first cell that falls off the
    // grid.
    DynamicStructure const& cells = sequence["frames"];
    if (cells.IsNil())
    {
        MapleGrove::Core::Error::TriggerErrorIf(sequence["start"].IsNil(), __FILE__, __LINE__,
                                                "mgDataError: Expected each mapped animation object to have a start "
                                                "frame. Animation: \"%s\" on Sheet: \"%s\"",
                                                name.c_str(), info.filePath.c_str());
        MapleGrove::Core::Error::TriggerErrorIf(sequence["count"].IsNil(), __FILE__, __LINE__,
                                                "mgDataError: Expected each mapped animation object to have a frame "
                                                "count. Animation: \"%s\" on Sheet: \"%s\"",
                                                name.c_str(), info.filePath.c_str());
        // start and count share the 0..65535 limit of pixel values, and an absent one reads as 0.
        const PixelSpace start = ReadPixels(sequence["start"], "mgDataError: \"start\"", 0);
        const PixelSpace count = ReadPixels(sequence["count"], "mgDataError: \"count\"", 0);
        sheet.AddAnimationSequence(spriteName, name, AnimationSequence(*map, start, count));
        return true;
    }
    MapleGrove::Core::Error::TriggerErrorIf(!cells.IsArray(), __FILE__, __LINE__,
                                            "mgDataError: Expected mapped animation object with frames item being an "
                                            "array: %s",
                                            info.filePath.c_str());
    // Indices keep file order and may repeat, so [0, 2, 2] yields three frames. position only
    // numbers the array element in the range message.
    std::vector<size_t> indices;
    size_t position = 0;
    for (DynamicStructure const& cell : cells)
    {
        indices.push_back(ReadIndex(cell, "mgDataError: \"frames\" array[" + std::to_string(position) + "] " + suffix));
        ++position;
    }
    sheet.AddAnimationSequence(spriteName, name, AnimationSequence(*map, indices));
    return true;
}

// Loads one "animations" array, either the sheet's (empty spriteName) or a sprite's. A missing
// array is allowed. The first entry that returns false ends the whole array. Strings collected
// along the way are linked to the sprite only after all its own sequences are added.
bool LoadAllAnimationSequences(LoadingSheetInformation const& info, SpriteSheet& sheet,
                               DynamicStructure const& animations, std::string const& spriteName)
{
    if (animations.IsNil())
    {
        return true;
    }
    if (!animations.IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: \"animations\" must be an array if included in sprite object. SpriteSheet: \"%s\"",
                     info.sheetName.c_str());
        return false;
    }
    std::vector<std::string> globalNames;
    for (DynamicStructure const& entry : animations)
    {
        if (!LoadAnimationSequence(info, sheet, entry, spriteName, globalNames))
        {
            return false;
        }
    }
    // For the sheet-level call, collected names are not used. They were already reported, because
    // string entries are only valid inside a sprite.
    if (!spriteName.empty())
    {
        sheet.AddGlobalAnimationSequencesToSprite(spriteName, globalNames);
    }
    return true;
}

// Builds the sheet in the order the data depends on. Everything that can fail before the sheet is
// reassigned leaves the caller's sheet untouched.
bool LoadSheet(std::string const& sheetName, std::string const& filepath, SpriteSheet& sheet)
{
    const DynamicStructure data = MapleGrove::Core::LoadJsonFile(filepath);
    if (!data.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected sprite sheet data to be a structure of information.  Sheet: %s",
                     sheetName.c_str());
        return false;
    }

    LoadingSheetInformation info;
    info.filePath = filepath;
    info.sheetName = sheetName;
    // A missing version reads as 0 and triggers the version warning below.
    info.version = AsRangedUnsignedWithDefault<MapleGrove::uint16>(
        data["version"], "mgDataError: SpriteSheet \"" + filepath + "\"version\"", 0, 0, 65535);
    LogIf(info.version != kCurrentVersion,
          "mgDataWarning: SpriteSheet file: \"%s\" is older or newer than version: %d\n", filepath.c_str(),
          kCurrentVersion);

    const std::string textureFile = data["texture"].AsString();
    // The texture is loaded before the sprites array is checked, so a file rejected below has
    // still loaded its texture.
    info.texture = theTextureManager.CreateTextureFromFile(textureFile);
    if (!info.texture.IsValid())
    {
        TriggerError(__FILE__, __LINE__, "Was unable to load texture: %s\n", textureFile.c_str());
        return false;
    }
    const PixelSpace textureWidth = theTextureManager.GetTextureWidth(info.texture);
    const PixelSpace textureHeight = theTextureManager.GetTextureHeight(info.texture);
    // Without sprite_width or sprite_height, rectangle frames and global inline grids default to
    // the full texture size.
    info.defaultWidth = ReadPixels(data["sprite_width"], "mgDataError: \"sprite_width\" out of range.", textureWidth);
    info.defaultHeight =
        ReadPixels(data["sprite_height"], "mgDataError: \"sprite_height\" out of range.", textureHeight);

    DynamicStructure const& sprites = data["sprites"];
    if (!sprites.IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected sprite sheet to have an array named: sprites. Sheet: \"%s\"",
                     filepath.c_str());
        return false;
    }
    // The same check exists in LoadAllAnimationSequences. Running it here rejects the file before
    // the caller's sheet is replaced.
    if (!data["animations"].IsNil() && !data["animations"].IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: \"animations\" must be an array if included in sprite sheet. Sheet: \"%s\",",
                     filepath.c_str());
        return false;
    }
    if (!LoadAllSpriteMaps(info, data["sprite_maps"]))
    {
        return false;
    }

    // Only from here on is the caller's sheet overwritten.
    sheet = SpriteSheet(info.texture);
    sheet.SetName(sheetName);
    for (DynamicStructure const& sprite : sprites)
    {
        // The result is not checked, so a bad sprite object does not stop the other frames from
        // loading.
        LoadSpriteFrame(info, sheet, sprite);
    }
    // Sheet-level animations run before any sprite's. At this point the defaults are the sheet's
    // cell size, and defaultX/defaultY are still 0.
    LoadAllAnimationSequences(info, sheet, data["animations"], "");
    // Second pass over the sprites. Each sprite's frame becomes the default for its inline grids.
    // For example, a frame at 32,0 sized 16x16 with a sequence of {"start":0,"count":4} builds a
    // 16x16-cell grid whose origin is 32,0. All four defaults are reset per sprite, so nothing
    // carries over from the previous one.
    for (DynamicStructure const& sprite : sprites)
    {
        const std::string spriteName = sprite["name"].AsString();
        SpriteFrame const& frame = sheet.GetSpriteFrame(spriteName);
        info.defaultX = frame.GetPixelLeft();
        info.defaultY = frame.GetPixelTop();
        info.defaultWidth = frame.GetPixelWidth();
        info.defaultHeight = frame.GetPixelHeight();
        if (!LoadAllAnimationSequences(info, sheet, sprite["animations"], spriteName))
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool ReadSpriteSheetFile(std::string const& sheetName, std::string const& filepath,
                         MapleGrove::Graphics::SpriteSheet& sheet)
{
    // The counter is created before LoadSheet runs so that it sees every report made during
    // loading. A load that returns true still fails if anything was counted.
    ReportCounter counter;
    return LoadSheet(sheetName, filepath, sheet) && counter.reports == 0;
}
} // namespace mgImplementation
