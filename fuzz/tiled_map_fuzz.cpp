// Tiled maps as the map loader reads them: any bytes fill a tile system or are refused with a report, never
// crash, hang or read outside a layer; whatever loads must answer queries, collide, move and draw.
//
// Tilesets may name "ground.png" (16-pixel tiles) and "props.png" (32-pixel tiles), written once beside the map.
#include "maple_grove/game/extensions/tiled_map_loader.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/mg_entity_manager.hpp"

#include "express_fuzz_support.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
class Marker : public MapleGrove::Game::Entity
{
public:
    Marker() : Entity("Marker") { AddBoundingBox(10.0f, 10.0f, MapleGrove::Math::Vector2(0.0f, 0.0f)); }
};

class Markers : public MapleGrove::Game::EntityManager
{
public:
    ~Markers() override { ClearEntities(); }
};

class MarkerFactory : public MapleGrove::Game::Unstable::EntityFactoryInterface
{
public:
    explicit MarkerFactory(MapleGrove::Game::EntityManager& manager) : EntityFactoryInterface(manager) {}
    MapleGrove::Game::Entity* CreateEntity(std::string const& name, MapleGrove::Core::DynamicStructure const&) override
    {
        return name == "marker" ? new Marker() : nullptr;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool imagesWritten = []
    {
        FuzzSupport::WritePng("ground.png", 160, 160);
        FuzzSupport::WritePng("props.png", 64, 64);
        return true;
    }();
    (void)imagesWritten;
    const std::string file = FuzzSupport::WriteFile("map.json", data, size);

    MapleGrove::Game::TileSystem tiles;
    Markers markers;
    MarkerFactory factory(markers);
    if (!MapleGrove::Game::Extensions::LoadTileSystemFromTiled(tiles, factory, file))
    {
        return 0;
    }
    tiles.FindTilesWithProperty("solid", false);
    tiles.FindTilesWithPropertyEquals("solid", true, true);
    tiles.IsPointInSolid(MapleGrove::Math::Vector2(20.0f, 20.0f));
    Marker walker;
    tiles.MoveEntity(walker, MapleGrove::Math::Vector2(0.0f, 0.0f), MapleGrove::Math::Vector2(24.0f, 24.0f));
    for (std::string const& layer : tiles.GetLayerOrder())
    {
        tiles.SetTile(layer, 0, 0, 3, 1);
    }
    tiles.UpdateColliderInformation();
    tiles.Render();
    return 0;
}
