/*
 * Builds Tiled-format JSON fixtures as text, plus the two tileset images they refer to.
 * TiledTileSets describes those images with first ids 1 and 101. TiledTileLayer writes one layer's
 * cell ids, and TiledMap wraps the caller's layer and tileset strings into a map object. The
 * pieces are joined as strings and never parsed, so each must already be valid JSON.
 */
#include "support/tiled_map_files.hpp"

#include "support/sprite_sheet_files.hpp"

namespace TestSupport
{
void WriteTiledImages(std::string const& folder)
{
    // The ground image is 160 / 16 = 10 tiles across and down, 100 tiles in all, which fills ids 1
    // to 100 below props' first id of 101. Props is 64 / 32 = 2 x 2, so it holds 4 tiles.
    WriteCellTexture(folder + "/ground.png", 160, 160, 16);
    WriteCellTexture(folder + "/props.png", 64, 64, 32);
}

std::string TiledTileSets(std::string const& groundImage, std::string const& propsImage)
{
    // The image names are inserted as given. The key "1" under tileproperties is the local tile
    // index, which is global id 2.
    return R"([ { "name": "ground", "firstgid": 1, "image": ")" + groundImage +
           R"(", "tilewidth": 16, "tileheight": 16, "margin": 0, "spacing": 0,
                  "properties": { "kind": "earth" }, "tileproperties": { "1": { "solid": true } } },
                { "name": "props", "firstgid": 101, "image": ")" +
           propsImage + R"(", "tilewidth": 32, "tileheight": 32 } ])";
}

std::string TiledTileLayer(std::string const& name, int width, int height, std::vector<long long> const& data,
                           std::string const& extraKeys)
{
    std::string cells;
    for (long long id : data)
    {
        // Commas go only between ids, so {1, 0, 101} becomes "1, 0, 101".
        cells += (cells.empty() ? "" : ", ") + std::to_string(id);
    }
    std::string layer = R"({ "name": ")" + name + R"(", "type": "tilelayer", "x": 0, "y": 0, "width": )" +
                        std::to_string(width) + ", \"height\": " + std::to_string(height) + ", \"data\": [" + cells +
                        "]";
    // Extra keys are added after a comma inside the layer object. An empty string adds nothing,
    // and the default adds opacity and visible.
    if (!extraKeys.empty())
    {
        layer += ", " + extraKeys;
    }
    return layer + " }";
}

std::string TiledMap(int width, int height, std::string const& layers, std::string const& tileSets,
                     std::string const& extraKeys)
{
    // The map's tile size is fixed at 16 x 16, whatever tilesets are passed.
    std::string map = R"({ "version": 1, "orientation": "orthogonal", "renderorder": "right-down",
        "tilewidth": 16, "tileheight": 16, "width": )" +
                      std::to_string(width) + ", \"height\": " + std::to_string(height) + ", \"layers\": [" + layers +
                      "], \"tilesets\": " + tileSets;
    if (!extraKeys.empty())
    {
        map += ", " + extraKeys;
    }
    return map + " }";
}
} // namespace TestSupport
