#pragma once
// Tiled maps written by the tests: two tilesets (first ids 1 and 101) and the JSON text of a map around given
// layers, so that each test changes only what it is about.
#include <string>
#include <vector>

namespace TestSupport
{
// "ground.png": 160 x 160 in 16-pixel tiles (100 tiles); "props.png": 64 x 64 in 32-pixel tiles (4 tiles).
// Every tile of both is a flat colour of its own (see WriteCellTexture).
void WriteTiledImages(std::string const& folder);

// The tilesets "ground" (first id 1, tile 1 - id 2 - solid) and "props" (first id 101), their images named as given.
std::string TiledTileSets(std::string const& groundImage, std::string const& propsImage);

// A tile layer of the map's size.
std::string TiledTileLayer(std::string const& name, int width, int height, std::vector<long long> const& data,
                           std::string const& extraKeys = "\"opacity\": 1, \"visible\": true");

// A version 1, orthogonal, right-down map of width x height cells of 16 pixels.
std::string TiledMap(int width, int height, std::string const& layers, std::string const& tileSets,
                     std::string const& extraKeys = "");
} // namespace TestSupport
