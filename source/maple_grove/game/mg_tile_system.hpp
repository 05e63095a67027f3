#pragma once
// A 2D tile map that draws itself as a graphic. It holds named tilesets, each a sprite map of same-sized frames on
// one texture with optional properties per tile and for the whole set; named layers, each a grid of tile indices
// into those tilesets; and properties for the map as a whole. It draws the layers that are visible, looks tiles up
// by their properties and keeps a static collider built from the solid tiles.
//
// Queries and the collider work in the map's own pixels (origin top left, y down; a cell at column c and row r
// starts at c x frame width, r x frame height of its tileset). The graphic's own placement applies to drawing
// only. Nothing rebuilds the collider by itself: callers run UpdateColliderInformation after changing layers.
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_sprite_map.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "maple_grove/math/unstable/mgu_bounding_volume.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mgImplementation
{
class TileSystemRenderer;
}

namespace MapleGrove::Game
{
class Entity;
namespace Unstable
{
class TileSystemCollider;
}

// A cell without a tile.
constexpr uint16 kInvalidTileIndex = 65535;
// A cell without a tileset; in SetTile, keep the cell's tileset.
constexpr uint8 kInvalidTileSetIndex = 255;
constexpr uint16 kInvalidTileLocation = 65535;

class TileSystem : public MapleGrove::Graphics::Graphic, public MapleGrove::Core::Noncopyable
{
public:
    struct TileSet
    {
        explicit TileSet(MapleGrove::Graphics::SpriteMap const& spriteMap) : mSpriteMap(spriteMap) {}

        MapleGrove::Graphics::SpriteMap mSpriteMap;
        std::map<uint16, MapleGrove::Core::DynamicStructure> mTileProperties;
        MapleGrove::Core::DynamicStructure mTileSetProperties;
    };

    struct TileLayer
    {
        uint16 mWidth = 0;
        uint16 mHeight = 0;
        // Row by row from the top: cell index = row x width + column.
        std::vector<uint16> mTileIndices;
        // One entry for the whole layer, or one per cell.
        std::vector<uint8> mTileSetIndices;
        bool mIsVisible = true;
    };

    // One result of the tile queries.
    struct TileInformation
    {
        uint16 mRow = 0;
        uint16 mColumn = 0;
        uint16 mTileIndex = 0;
        std::string mTileSetName;
        std::string mLayerName;
        float mCenterX = 0.0f;
        float mCenterY = 0.0f;
        float mTopEdge = 0.0f;
        float mLeftEdge = 0.0f;
        float mWidth = 0.0f;
        float mHeight = 0.0f;
        // A copy of the matched property.
        MapleGrove::Core::DynamicStructure mValue;
    };

    TileSystem();
    ~TileSystem() override;

    // Removes every tileset and layer; keeps the map properties, the renderers and the collider's boxes.
    void ClearMap();

    void SetPropertiesForMap(MapleGrove::Core::DynamicStructure const& properties);
    MapleGrove::Core::DynamicStructure const& GetPropertiesForMap() const { return mMapProperties; }
    std::string GetMapPropertyAsString(std::string const& name) const;
    int GetMapPropertyAsInteger(std::string const& name) const;
    bool GetMapPropertyAsBoolean(std::string const& name) const;

    void AddTileSet(std::string const& name, MapleGrove::Graphics::SpriteMap const& spriteMap,
                    MapleGrove::Core::DynamicStructure const& tileSetProperties);
    // Refused when the tile already has properties.
    void SetPropertiesForTile(std::string const& tileSetName, uint16 const& tileIndex,
                              MapleGrove::Core::DynamicStructure const& properties);
    void SetTileProperty(std::string const& tileSetName, uint16 const& tileIndex, std::string const& name,
                         std::string const& value);
    void SetTileProperty(std::string const& tileSetName, uint16 const& tileIndex, std::string const& name, int value);
    void SetTileProperty(std::string const& tileSetName, uint16 const& tileIndex, std::string const& name, bool value);
    // kNullValue when the tile has none.
    MapleGrove::Core::DynamicStructure const& GetTileProperties(std::string const& tileSetName,
                                                                uint16 const& tileIndex) const;
    // When the tile has none: a shared structure reset to nil on each such call.
    MapleGrove::Core::DynamicStructure& GetTileProperties(std::string const& tileSetName, uint16 const& tileIndex);
    std::string GetTilePropertyAsString(std::string const& tileSetName, uint16 const& tileIndex,
                                        std::string const& name) const;
    int GetTilePropertyAsInteger(std::string const& tileSetName, uint16 const& tileIndex,
                                 std::string const& name) const;
    bool GetTilePropertyAsBoolean(std::string const& tileSetName, uint16 const& tileIndex,
                                  std::string const& name) const;

    // Every cell uses the named tileset. The list must hold width x height tile indices.
    void AddTileLayer(std::string const& name, std::vector<uint16> const& tileIndices, std::string const& tileSetName,
                      uint16 const& width, uint16 const& height);
    // One tileset index per cell (or one for the whole layer); width x height tile indices.
    void AddTileLayer(std::string const& name, std::vector<uint16> const& tileIndices,
                      std::vector<uint8> const& tileSetIndices, uint16 const& width, uint16 const& height);
    void SetLayerVisible(std::string const& name, bool visible);
    // A tileset index of kInvalidTileSetIndex keeps the cell's tileset; another one on a layer with a single
    // tileset entry gives that layer one entry per cell first.
    void SetTile(std::string const& layerName, uint16 const& column, uint16 const& row, uint16 const& tileIndex,
                 uint8 const& tileSetIndex);

    TileLayer const* FindTileLayer(std::string const& name) const;
    std::vector<std::string> const& GetLayerOrder() const { return mLayerOrder; }
    std::vector<std::string> const& GetTileSetNames() const { return mTileSetNames; }
    TileSet const* FindTileSet(std::string const& name) const;

    std::vector<TileInformation> FindTilesWithProperty(std::string const& name, bool visibleLayersOnly) const;
    std::vector<TileInformation> FindTilesWithPropertyEquals(std::string const& name, bool value,
                                                             bool visibleLayersOnly) const;
    std::vector<TileInformation> FindTilesWithPropertyEquals(std::string const& name, int value,
                                                             bool visibleLayersOnly) const;
    std::vector<TileInformation> FindTilesWithPropertyEquals(std::string const& name, std::string const& value,
                                                             bool visibleLayersOnly) const;

    // Rebuilds the collider's boxes from the solid cells of visible layers and of the layer named "solid".
    void UpdateColliderInformation();
    bool MoveEntity(MapleGrove::Math::Vector2 const& currentPosition, MapleGrove::Math::Vector2& newPosition,
                    MapleGrove::Math::Unstable::BoundingVolume const& volume);
    // Moves the entity to the target, pushed out of solid cells; true when at least one of its volumes met none.
    bool MoveEntity(Entity& entity, MapleGrove::Math::Vector2 const& currentPosition,
                    MapleGrove::Math::Vector2 const& targetPosition);
    bool IsPointInSolid(MapleGrove::Math::Vector2 const& point) const;
    Unstable::TileSystemCollider const& GetCollider() const { return *mCollider; }

    void OnRender() const override;
    mgImplementation::TileSystemRenderer const* FindRenderer(std::string const& layerName) const;

private:
    // The cell's tileset index (the layer's single entry or the cell's own).
    static uint8 TileSetIndexOf(TileLayer const& layer, size_t cell);
    TileSet const* TileSetAt(uint8 index) const;
    // Calls visit(row, column, tileSetIndex, tileSet, tileIndex) for every cell of the layer that has a tileset.
    template <typename Visit> void ForEachTile(TileLayer const& layer, Visit visit) const;
    TileSet const* FindTileSetOrReport(std::string const& name) const;
    template <typename Keep>
    std::vector<TileInformation> FindTiles(std::string const& name, bool visibleLayersOnly, Keep keep) const;

    std::map<std::string, TileLayer> mLayers;
    std::vector<std::string> mLayerOrder;
    std::vector<std::string> mTileSetNames;
    std::map<std::string, TileSet> mTileSets;
    MapleGrove::Core::DynamicStructure mMapProperties;
    std::map<std::string, std::unique_ptr<mgImplementation::TileSystemRenderer>> mRenderers;
    std::unique_ptr<Unstable::TileSystemCollider> mCollider;
};
} // namespace MapleGrove::Game
