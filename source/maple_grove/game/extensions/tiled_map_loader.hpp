#pragma once
// Loads a JSON map file written by the tile map editor into a tile system, and optionally creates entities for the
// map's objects through an entity factory. Only a restricted subset of the format is understood: version 1 files,
// orthogonal orientation with right-down render order, tilesets stored inside the map with a single image each,
// tile layers exactly as large as the map, and tile properties written as objects. Any other input is reported
// and the load stops there, returning false.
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
