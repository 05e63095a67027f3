/*
 * Loads a Tiled JSON map into a TileSystem. The map header is checked first; then every tileset is
 * added with its texture, sprite map and properties, and each tile layer's global ids are turned
 * into a tile index and a tileset index per cell. Colliders are updated at the end. The overloads
 * with a factory then create an entity for each object that has an "entity" property. The first
 * failure is reported through TriggerError and returns false, leaving in the tile system whatever
 * was added before it; only the overloads that take a path clear the map first.
 */
#include "maple_grove/game/extensions/tiled_map_loader.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_sprite_map.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <cmath>
#include <vector>

namespace MapleGrove::Game::Extensions
{
namespace
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::Error::TriggerError;

// One record per loaded tileset, in file order; its position in the vector becomes the tileset
// index stored for each cell.
struct TiledTileSetInfo
{
    std::string name;
    uint16 firstGlobalId = 0;
};

// The value read as a 64-bit integer (a missing one as 0) and tested against minimum..maximum as an unsigned
// number, so that negative values fail like large ones. A failure is reported with the prefix by the framework's
// ranged conversion when the prefix is given, else left to the caller.
bool ReadUnsigned(DynamicStructure const& value, long long minimum, long long maximum, long long& out,
                  std::string const* rangePrefix = nullptr)
{
    // A missing or unconvertible value reads as 0, so a field that is required must be checked
    // with a minimum of at least 1 or tested for nil by the caller.
    out = value.AsIntegerWithDefault(0, DynamicStructure::kImplicitConversions);
    // With a range of 1..65535, both -1 and 70000 fail; every call passes a non-negative minimum,
    // so the unsigned casts below keep their values.
    const bool inRange = out >= minimum && out <= maximum;
    if (!inRange && rangePrefix != nullptr)
    {
        mgImplementation::RangeTestUnsigned(out, *rangePrefix, false, static_cast<unsigned long long>(minimum), false,
                                            static_cast<unsigned long long>(maximum));
    }
    // The result is the range test itself, whatever the framework's report does.
    return inRange;
}

bool LoadTiledJson(std::string const& path, DynamicStructure& out)
{
    out = MapleGrove::Core::LoadJsonFile(path);
    // A nil result covers both a file that cannot be read and JSON that does not parse.
    if (out.IsNil())
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Was unable to load or parse the Tiled json file.");
        return false;
    }
    // A missing "version" reads as 0 and is refused like any value other than 1.
    if (out["version"].AsIntegerWithDefault(0, DynamicStructure::kImplicitConversions) != 1)
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Expected Tiled map \"%s\" to be \"version\" 1.", path.c_str());
        return false;
    }
    return true;
}

// The frame index of a global id within its tileset. Tilesets are assumed in ascending first-id order.
bool GetTileIndexOf(std::vector<TiledTileSetInfo> const& tileSets, long long globalId, uint16& tileIndex)
{
    // Global id 0 marks an empty cell: it gets the invalid tile index without an error.
    if (globalId == 0)
    {
        tileIndex = kInvalidTileIndex;
        return true;
    }
    long long index = -1;
    // The scan runs from the last tileset down to position 1, and the first whose firstgid is not
    // above the id wins. With firstgids 1 and 65, id 70 gives index 5 in the second set; id 10
    // matches nothing in the scan and falls to the first set, giving index 9.
    for (size_t at = tileSets.size(); at-- > 1;)
    {
        if (tileSets[at].firstGlobalId <= globalId)
        {
            index = globalId - tileSets[at].firstGlobalId;
            break;
        }
    }
    if (index < 0)
    {
        // An id below the first tileset's firstgid, or a negative id, gives a negative index here
        // and is refused below.
        index = globalId - tileSets.front().firstGlobalId;
    }
    if (index < 0 || index > 65535)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map, tileset and tile index data to be within bounds 0 < index < max "
                     "uint16.");
        return false;
    }
    // The narrowing is exact, since the check above keeps the index in 0..65535.
    tileIndex = static_cast<uint16>(index);
    return true;
}

// The same descending scan as GetTileIndexOf, returning the matching position instead; an id that
// matches none counts as tileset 0. It does no range test of its own on the id, so LoadTileLayer
// calls GetTileIndexOf first and the && stops before this one for any id that fails there.
bool GetTileSetIndexOf(std::vector<TiledTileSetInfo> const& tileSets, long long globalId, uint8& tileSetIndex)
{
    if (globalId == 0)
    {
        tileSetIndex = kInvalidTileSetIndex;
        return true;
    }
    tileSetIndex = 0;
    for (size_t at = tileSets.size(); at-- > 1;)
    {
        if (tileSets[at].firstGlobalId <= globalId)
        {
            // A tileset index must fit in uint8, so a match at position 256 or later is refused.
            if (at > 255)
            {
                TriggerError(__FILE__, __LINE__,
                             "mgDataError: Expected Tiled map, tileset index data to be within bounds 0 < index < max "
                             "uint8.");
                return false;
            }
            tileSetIndex = static_cast<uint8>(at);
            break;
        }
    }
    return true;
}

// Strict decimal digits, so that "1" and "01" both name tile 1 and anything else is refused.
bool ParseTileIndex(std::string const& key, uint16& tileIndex)
{
    // At most five characters, enough for "65535": "00001" is read as 1, but "000001" is refused
    // although it names the same tile.
    if (key.empty() || key.size() > 5)
    {
        return false;
    }
    unsigned long value = 0;
    for (char digit : key)
    {
        if (digit < '0' || digit > '9')
        {
            return false;
        }
        // Five digits at most keep the value under 100000, so the accumulation cannot overflow.
        value = value * 10 + static_cast<unsigned long>(digit - '0');
    }
    if (value > 65535)
    {
        return false;
    }
    tileIndex = static_cast<uint16>(value);
    return true;
}

bool LoadTileSet(TileSystem& tileSystem, DynamicStructure const& tileSet, std::string const& mapFile,
                 TiledTileSetInfo& info)
{
    char const* map = mapFile.c_str();
    const std::string name = tileSet["name"].AsStringWithDefault("");
    if (name.empty())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" tileset \"name\" field to contain a valid name.", map);
        return false;
    }
    char const* tileSetName = name.c_str();
    // Margin, spacing, tile width and tile height share this check and its message, which names
    // the field; 0 passes here.
    auto readPixels = [&](char const* key, long long& out)
    {
        if (!ReadUnsigned(tileSet[key], 0, 65535, out))
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"%s\" to be within range of a "
                         "PixelSpace value, 0 < value < max uint16.",
                         map, tileSetName, key);
            return false;
        }
        return true;
    };
    long long margin = 0;
    long long spacing = 0;
    long long firstGlobalId = 0;
    long long tileWidth = 0;
    long long tileHeight = 0;
    if (!readPixels("margin", margin) || !readPixels("spacing", spacing))
    {
        return false;
    }
    // firstgid must be 1..65535, so that it fits the uint16 in the info and stays distinct from
    // the empty id 0.
    if (!ReadUnsigned(tileSet["firstgid"], 1, 65535, firstGlobalId))
    {
        TriggerError(
            __FILE__, __LINE__,
            "mgDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"firstgid\" to be in range: 0 < id < "
            "max uint16",
            map, tileSetName);
        return false;
    }
    if (!readPixels("tilewidth", tileWidth) || !readPixels("tileheight", tileHeight))
    {
        return false;
    }
    DynamicStructure const& properties = tileSet["properties"];
    if (!properties.IsNil() && !properties.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"properties\" to be a structure.",
                     map, tileSetName);
        return false;
    }
    // An empty name would resolve to the map's own folder.
    const std::string imageName = tileSet["image"].AsStringWithDefault("");
    // A relative image name is resolved against the map file's path.
    const std::string image =
        imageName.empty() ? std::string() : MapleGrove::Core::GetChildFilepath(mapFile, imageName);
    const MapleGrove::Graphics::TextureHandle texture =
        image.empty() ? MapleGrove::Graphics::InvalidTexture()
                      : MapleGrove::Graphics::theTextureManager.CreateTextureFromFile(image);
    // A missing image name, or a file the texture manager cannot load, ends here with the same
    // message.
    if (!texture.IsValid())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map  \"%s\" tileset \"%s\" field \"image\" to be a valid filepath "
                     "relative to app or map file.",
                     map, tileSetName);
        return false;
    }
    DynamicStructure const& tileProperties = tileSet["tileproperties"];
    if (!tileProperties.IsNil() && !tileProperties.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled tileset \"%s\" field \"tileproperties\" to be a structure if exists.",
                     tileSetName);
        return false;
    }

    using MapleGrove::Graphics::PixelSpace;
    // The spacing is used for both the horizontal and the vertical gap, and the margin for both
    // edges.
    const MapleGrove::Graphics::SpriteMap spriteMap(texture, PixelSpace(tileWidth), PixelSpace(tileHeight),
                                                    PixelSpace(spacing), PixelSpace(spacing), PixelSpace(margin),
                                                    PixelSpace(margin));
    // Success is judged by whether the count of tileset names grew; when AddTileSet adds nothing,
    // the load stops without a report of its own.
    const size_t tileSetsBefore = tileSystem.GetTileSetNames().size();
    tileSystem.AddTileSet(name, spriteMap, properties);
    if (tileSystem.GetTileSetNames().size() == tileSetsBefore)
    {
        return false;
    }
    // The info is filled only once the tileset is in the tile system, and the caller appends it
    // only when this function returns true.
    info.name = name;
    info.firstGlobalId = static_cast<uint16>(firstGlobalId);
    if (!tileProperties.IsStructure())
    {
        return true;
    }
    for (auto const& member : tileProperties.AsStructure())
    {
        uint16 tileIndex = 0;
        if (!ParseTileIndex(member.first, tileIndex))
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected Tiled map \"%s\" tileset \"%s\" tile properties to contain valid tile "
                         "indices.",
                         map, tileSetName);
            return false;
        }
        // Two keys for one tile ("1" and "01") meet the tile system's refusal; the load stops there.
        const bool alreadySet = tileSystem.FindTileSet(name)->mTileProperties.count(tileIndex) != 0;
        tileSystem.SetPropertiesForTile(name, tileIndex, member.second);
        if (alreadySet)
        {
            return false;
        }
    }
    return true;
}

bool LoadTileLayer(TileSystem& tileSystem, DynamicStructure const& layer, std::string const& name,
                   std::vector<TiledTileSetInfo> const& tileSets, long long mapWidth, long long mapHeight,
                   std::string const& mapFile)
{
    char const* map = mapFile.c_str();
    char const* layerName = name.c_str();
    long long width = 0;
    long long height = 0;
    // Layer sizes are read in 0..65535 and must then equal the map's size, which was already
    // required to be at least 1.
    if (!ReadUnsigned(layer["width"], 0, 65535, width))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" layer \"%s\" field \"width\" to be in range: 0 < width < "
                     "16bit uvalue.",
                     map, layerName);
        return false;
    }
    if (!ReadUnsigned(layer["height"], 0, 65535, height))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" layer \"%s\" field \"height\" to be in range: 0 < height "
                     "< 16bit uvalue.",
                     map, layerName);
        return false;
    }
    if (width != mapWidth)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"width\" to match the "
                     "with all tile layers and maps.",
                     map, layerName);
        return false;
    }
    if (height != mapHeight)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"height\" to match the "
                     "with all tile layers and maps.",
                     map, layerName);
        return false;
    }
    // A missing offset reads as 0 and passes.
    if (layer["x"].AsIntegerWithDefault(0, DynamicStructure::kImplicitConversions) != 0)
    {
        TriggerError(
            __FILE__, __LINE__,
            "mgInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"x\" to be 0 on all tile "
            "layers and maps.",
            map, layerName);
        return false;
    }
    if (layer["y"].AsIntegerWithDefault(0, DynamicStructure::kImplicitConversions) != 0)
    {
        TriggerError(
            __FILE__, __LINE__,
            "mgInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"y\" to be 0 on all tile "
            "layers and maps.",
            map, layerName);
        return false;
    }
    // A missing opacity reads as 0 and fails. Writing the test as a negated <= also rejects NaN,
    // because any comparison with NaN is false.
    if (!(std::fabs(layer["opacity"].AsFloatWithDefault(0.0f) - 1.0f) <= 0.00001f))
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Expected Tiled map \"%s\" layer \"%s\" to have \"opacity\" field set to 1.", map,
                     layerName);
        return false;
    }
    // A layer with no "visible" field is hidden.
    const bool visible = layer["visible"].AsBooleanWithDefault(false);
    DynamicStructure const& data = layer["data"];
    if (!data.IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" layer \"%s\" to have an array field \"data\"", map,
                     layerName);
        return false;
    }
    // One data entry per cell: a 30 by 20 map needs 600 entries.
    const size_t cells = static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight);
    if (data.ArraySize() != cells)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" layer \"%s\" \"data\" array to contain width * height "
                     "elements.",
                     map, layerName);
        return false;
    }

    // Both arrays are filled completely before the layer is added, so a bad cell leaves the tile
    // system without this layer.
    std::vector<uint16> tileIndices(cells);
    std::vector<uint8> tileSetIndices(cells);
    for (size_t cell = 0; cell < cells; ++cell)
    {
        const long long globalId = data[cell].AsIntegerWithDefault(0, DynamicStructure::kImplicitConversions);
        // Ids carrying Tiled's flip flags lie at 2^29 and above: beyond signed 32 bits (the top flag) they fail
        // here, the others fail the tile-index bound below.
        if (globalId < -2147483647LL - 1 || globalId > 2147483647LL)
        {
            // The framework's report gets the value and the signed 32-bit bounds; the load fails
            // either way.
            mgImplementation::RangeTestSigned(globalId, "mgDataError: TileIndex is out of range.", -2147483647LL - 1,
                                              2147483647LL);
            return false;
        }
        if (!GetTileIndexOf(tileSets, globalId, tileIndices[cell]) ||
            !GetTileSetIndexOf(tileSets, globalId, tileSetIndices[cell]))
        {
            return false;
        }
    }
    // As with tilesets, success is read from whether the layer order grew.
    const size_t layersBefore = tileSystem.GetLayerOrder().size();
    tileSystem.AddTileLayer(name, tileIndices, tileSetIndices, static_cast<uint16>(width), static_cast<uint16>(height));
    if (tileSystem.GetLayerOrder().size() == layersBefore)
    {
        return false;
    }
    // Visibility is applied only after the layer exists.
    tileSystem.SetLayerVisible(name, visible);
    return true;
}

bool CreateEntities(Unstable::EntityFactoryInterface& factory, DynamicStructure const& mapData,
                    std::string const& mapFile)
{
    // Every layer is visited, tile layers included, and each of its "objects" is examined.
    for (DynamicStructure const& layer : mapData["layers"])
    {
        DynamicStructure const& objects = layer["objects"];
        for (DynamicStructure const& object : objects)
        {
            if (!object.IsStructure())
            {
                TriggerError(__FILE__, __LINE__,
                             "mgDataError: Expected Tiled map \"%s\" to contain structures for each object in "
                             "\"objects\" array.",
                             mapFile.c_str());
                return false;
            }
            DynamicStructure const& properties = object["properties"];
            // Objects without an "entity" property are skipped without a report.
            if (properties["entity"].IsNil())
            {
                continue;
            }
            if (!properties["entity"].IsString())
            {
                TriggerError(__FILE__, __LINE__,
                             "mgDataError: Tiled map \"%s\" contains object with property \"entity\" that is not a "
                             "string.",
                             mapFile.c_str());
                return false;
            }
            // The factory gets the entity name and all of the object's properties; a null result
            // skips the object and is not an error.
            Entity* entity = factory.AddEntity(properties["entity"].AsString(false), properties);
            if (entity == nullptr)
            {
                continue;
            }
            // Each coordinate that is missing falls back to the screen centre on its own axis;
            // rotation defaults to 0, and visibility to true, unlike the layers.
            const MapleGrove::Math::Vector2 center = MapleGrove::Graphics::ScreenCenter();
            entity->SetPosition(object["x"].AsFloatWithDefault(center.x), object["y"].AsFloatWithDefault(center.y));
            entity->SetRotation(object["rotation"].AsFloatWithDefault(0.0f));
            entity->SetVisible(object["visible"].AsBooleanWithDefault(true));
        }
    }
    return true;
}
} // namespace

bool LoadTileSystemFromTiled(TileSystem& tileSystem, std::string const& mapFile)
{
    // The map is cleared before the file is read, so a file that fails to load still leaves an
    // empty map.
    tileSystem.ClearMap();
    DynamicStructure mapData;
    return LoadTiledJson(mapFile, mapData) && LoadTileSystemFromTiled(tileSystem, mapData, mapFile);
}

bool LoadTileSystemFromTiled(TileSystem& tileSystem, Unstable::EntityFactoryInterface& factory,
                             std::string const& mapFile)
{
    tileSystem.ClearMap();
    DynamicStructure mapData;
    return LoadTiledJson(mapFile, mapData) && LoadTileSystemFromTiled(tileSystem, factory, mapData, mapFile);
}

bool LoadTileSystemFromTiled(TileSystem& tileSystem, Unstable::EntityFactoryInterface& factory,
                             DynamicStructure const& mapData, std::string const& mapFile)
{
    // Entities are created only after the whole tile map has loaded; a tile failure creates none.
    return LoadTileSystemFromTiled(tileSystem, mapData, mapFile) && CreateEntities(factory, mapData, mapFile);
}

bool LoadTileSystemFromTiled(TileSystem& tileSystem, DynamicStructure const& mapData, std::string const& mapFile)
{
    char const* map = mapFile.c_str();
    // Both header strings must match exactly; a missing field reads as an empty string and fails.
    if (mapData["renderorder"].AsStringWithDefault("") != "right-down")
    {
        TriggerError(__FILE__, __LINE__, "mgDataError: Expected Tiled map \"%s\" to be saved with renderorder: \"%s\"",
                     map, "right-down");
        return false;
    }
    if (mapData["orientation"].AsStringWithDefault("") != "orthogonal")
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" to be saved with \"orientation\": \"%s\"", map,
                     "orthogonal");
        return false;
    }
    // These prefixes are used only by ReadUnsigned's range reports.
    const std::string tileWidthPrefix = "mgDataError: \"tilewidth\" out of range on tilemap: " + mapFile;
    const std::string tileHeightPrefix = "mgDataError: \"tileheight\" out of range on tilemap: " + mapFile;
    const std::string widthPrefix = "mgDataError: \"width\" is out of range";
    const std::string heightPrefix = "mgDataError: \"height\" is out of range";
    long long tileWidth = 0;
    long long tileHeight = 0;
    long long width = 0;
    long long height = 0;
    // A missing value reads as 0 without a range report; the checks for zero below name it.
    const bool tileSizeInRange =
        (mapData["tilewidth"].IsNil() || ReadUnsigned(mapData["tilewidth"], 1, 65535, tileWidth, &tileWidthPrefix)) &&
        (mapData["tileheight"].IsNil() || ReadUnsigned(mapData["tileheight"], 1, 65535, tileHeight, &tileHeightPrefix));
    const bool mapSizeInRange =
        (mapData["width"].IsNil() || ReadUnsigned(mapData["width"], 1, 65535, width, &widthPrefix)) &&
        (mapData["height"].IsNil() || ReadUnsigned(mapData["height"], 1, 65535, height, &heightPrefix));
    if (!tileSizeInRange || !mapSizeInRange)
    {
        return false;
    }
    // Only a missing field can be zero here, since a field that is present was checked against a
    // minimum of 1.
    if (tileWidth == 0 || tileHeight == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" to have non-zero \"tilewidth\" / \"tileheight\" fields.",
                     map);
        return false;
    }
    if (width == 0 || height == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" to have non-zero \"width\" / \"height\" map size fields.",
                     map);
        return false;
    }
    // A map must have at least one layer of any type, even when it holds only object layers.
    if (!mapData["layers"].IsArray() || mapData["layers"].ArraySize() == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" to have array field \"layers\" with at least one item.",
                     map);
        return false;
    }
    if (!mapData["tilesets"].IsArray() || mapData["tilesets"].ArraySize() == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgDataError: Expected Tiled map \"%s\" to have array field \"tilesets\" with at least one item.",
                     map);
        return false;
    }
    DynamicStructure const& properties = mapData["properties"];
    if (!properties.IsNil())
    {
        if (!properties.IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected Tiled map \"%s\" field \"properties\" to be a structure.", map);
            return false;
        }
        // The map properties are set before any tileset loads and stay set if a later step fails.
        tileSystem.SetPropertiesForMap(properties);
    }

    std::vector<TiledTileSetInfo> tileSets;
    // Tilesets are kept in file order; the index lookups scan that order by position and take
    // firstgids to be ascending.
    for (DynamicStructure const& tileSet : mapData["tilesets"])
    {
        TiledTileSetInfo info;
        if (!LoadTileSet(tileSystem, tileSet, mapFile, info))
        {
            return false;
        }
        tileSets.push_back(info);
    }

    for (DynamicStructure const& layer : mapData["layers"])
    {
        const std::string name = layer["name"].AsStringWithDefault("");
        // Every layer needs a name, object layers too, because the check comes before the type
        // test.
        if (name.empty())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected Tiled map \"%s\" layer \"name\" field to contain a valid name.", map);
            return false;
        }
        if (layer["type"].AsStringWithDefault("") != "tilelayer")
        {
            // Layers that are not tile layers are left to CreateEntities.
            continue;
        }
        if (!LoadTileLayer(tileSystem, layer, name, tileSets, width, height, mapFile))
        {
            return false;
        }
    }
    // Collider information is updated once, after every tile layer has loaded, and not on any
    // failure path.
    tileSystem.UpdateColliderInformation();
    return true;
}
} // namespace MapleGrove::Game::Extensions
