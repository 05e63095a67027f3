#pragma once
// Fills a tile system from a map saved by the Tiled editor in its JSON format, and can hand the map's objects to
// an entity factory. One narrow form is accepted: format version 1, orthogonal maps drawn right-down, tilesets
// embedded in the map with one image each, tile layers of the full map size, tile properties as objects.
// Everything else is reported as a data error, and the load stops there with the result false.
//
// The map file's path resolves tileset images (as given, or beside the map file) and names the map in messages.
// The path forms clear the tile system first; the data forms add to what it holds.
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/game/mg_tile_system.hpp"
#include "maple_grove/game/unstable/mgu_entity_factory.hpp"

#include <string>

namespace MapleGrove::Game::Extensions
{
bool LoadTileSystemFromTiled(TileSystem& tileSystem, std::string const& mapFile);
bool LoadTileSystemFromTiled(TileSystem& tileSystem, MapleGrove::Core::DynamicStructure const& mapData,
                             std::string const& mapFile);
bool LoadTileSystemFromTiled(TileSystem& tileSystem, Unstable::EntityFactoryInterface& factory,
                             std::string const& mapFile);
// The tile-system form, then an entity for every object whose properties name an "entity".
bool LoadTileSystemFromTiled(TileSystem& tileSystem, Unstable::EntityFactoryInterface& factory,
                             MapleGrove::Core::DynamicStructure const& mapData, std::string const& mapFile);
} // namespace MapleGrove::Game::Extensions
