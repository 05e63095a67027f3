/*
 * Implements the tile map: tilesets live in a name-keyed map, and mTileSetNames records the order
 * they were added, so a name's position there is the 8-bit tileset index that layers store. Layers
 * live in a name-keyed map, and mLayerOrder keeps the order they were added, which is the drawing
 * order. Each layer gets a renderer the first time its name is added. Queries and the collider
 * rebuild visit cells through ForEachTile, which resolves each cell's tileset with TileSetIndexOf
 * and TileSetAt and skips cells whose index names no tileset. Bad input is reported through
 * TriggerError, and the call then returns without changing anything.
 */
#include "maple_grove/game/mg_tile_system.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/game/implementation/mgi_tile_system_renderer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/unstable/mgu_tile_system_collider.hpp"

#include <algorithm>

namespace MapleGrove::Game
{
namespace
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Math::Vector2;

// Handed out by the writing GetTileProperties for a tile without properties.
DynamicStructure& SharedNilProperties()
{
    static DynamicStructure properties;
    // Every miss hands out this one object and resets it here, so anything a caller wrote through
    // an earlier returned reference is wiped at the next miss.
    properties.SetToNil();
    return properties;
}

int RangedInteger(DynamicStructure const& value, std::string const& message)
{
    // The lower bound is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int; the range is the full 32-bit int range.
    return MapleGrove::Core::AsRangedInteger<int>(value, message, -2147483647 - 1, 2147483647);
}
} // namespace

// The collider is created only here and nothing in this file resets it, so MoveEntity,
// IsPointInSolid and GetCollider use it without a null check.
TileSystem::TileSystem() : mCollider(std::make_unique<Unstable::TileSystemCollider>()) {}

TileSystem::~TileSystem()
{
    ClearMap();
}

void TileSystem::ClearMap()
{
    mTileSets.clear();
    mTileSetNames.clear();
    mLayers.clear();
    mLayerOrder.clear();
}

void TileSystem::SetPropertiesForMap(DynamicStructure const& properties)
{
    mMapProperties = properties;
}

std::string TileSystem::GetMapPropertyAsString(std::string const& name) const
{
    return mMapProperties[name].AsString(DynamicStructure::kImplicitConversions);
}

int TileSystem::GetMapPropertyAsInteger(std::string const& name) const
{
    return RangedInteger(mMapProperties[name],
                         "mgDataError: TileSystem::MapProperty(\"" + name + "\") is Out of Range");
}

bool TileSystem::GetMapPropertyAsBoolean(std::string const& name) const
{
    return mMapProperties[name].AsBoolean(DynamicStructure::kImplicitConversions);
}

void TileSystem::AddTileSet(std::string const& name, MapleGrove::Graphics::SpriteMap const& spriteMap,
                            DynamicStructure const& tileSetProperties)
{
    // A duplicate name is refused, so the first tileset added under a name stays in place.
    if (mTileSets.count(name) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileSet with the name \"%s\" has already been added to system.", name.c_str());
        return;
    }
    // Tileset indices are 8 bits and 255 means none.
    if (mTileSetNames.size() >= kInvalidTileSetIndex)
    {
        // Indices 0 to 254 go to the first 255 tilesets, so a 256th would take index 255 and read
        // as no tileset.
        TriggerError(__FILE__, __LINE__, "mgExternalError: A TileSystem holds at most %d TileSets.",
                     int(kInvalidTileSetIndex));
        return;
    }
    // The emplace cannot collide here, because a duplicate name was refused above.
    TileSet& tileSet = mTileSets.emplace(name, TileSet(spriteMap)).first->second;
    tileSet.mTileSetProperties = tileSetProperties;
    // The name's position becomes the tileset's index in layers; for example, the third tileset
    // added is index 2. Reordering or removing names would repoint every stored layer entry.
    mTileSetNames.push_back(name);
}

TileSystem::TileSet const* TileSystem::FindTileSet(std::string const& name) const
{
    const auto found = mTileSets.find(name);
    return found == mTileSets.end() ? nullptr : &found->second;
}

TileSystem::TileSet const* TileSystem::FindTileSetOrReport(std::string const& name) const
{
    TileSet const* tileSet = FindTileSet(name);
    if (tileSet == nullptr)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileSet with the name \"%s\" was not found in the TileSystem.", name.c_str());
    }
    return tileSet;
}

void TileSystem::SetPropertiesForTile(std::string const& tileSetName, uint16 const& tileIndex,
                                      DynamicStructure const& properties)
{
    const auto found = mTileSets.find(tileSetName);
    if (found == mTileSets.end())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: A TileSet with the name \"%s\" was not found in the system.",
                     tileSetName.c_str());
        return;
    }
    // Only properties set through this call or through SetTileProperty count. Once SetTileProperty
    // has touched a tile, this call refuses that tile.
    if (found->second.mTileProperties.count(tileIndex) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: The properties have already been set for Tile(%d) in TileSet \"%s\".",
                     int(tileIndex), tileSetName.c_str());
        return;
    }
    found->second.mTileProperties.emplace(tileIndex, properties);
}

void TileSystem::SetTileProperty(std::string const& tileSetName, uint16 const& tileIndex, std::string const& name,
                                 std::string const& value)
{
    if (FindTileSetOrReport(tileSetName) != nullptr)
    {
        // The at() cannot throw after the lookup succeeded. mTileProperties[tileIndex] creates an
        // empty entry for a tile that has none. The tile index is not checked against the sprite
        // map's frame count.
        mTileSets.at(tileSetName).mTileProperties[tileIndex].SetMember(name, DynamicStructure(value));
    }
}

void TileSystem::SetTileProperty(std::string const& tileSetName, uint16 const& tileIndex, std::string const& name,
                                 int value)
{
    if (FindTileSetOrReport(tileSetName) != nullptr)
    {
        mTileSets.at(tileSetName).mTileProperties[tileIndex].SetMember(name, DynamicStructure(value));
    }
}

void TileSystem::SetTileProperty(std::string const& tileSetName, uint16 const& tileIndex, std::string const& name,
                                 bool value)
{
    if (FindTileSetOrReport(tileSetName) != nullptr)
    {
        mTileSets.at(tileSetName).mTileProperties[tileIndex].SetMember(name, DynamicStructure(value));
    }
}

DynamicStructure const& TileSystem::GetTileProperties(std::string const& tileSetName, uint16 const& tileIndex) const
{
    TileSet const* tileSet = FindTileSetOrReport(tileSetName);
    if (tileSet == nullptr)
    {
        // The missing tileset has already been reported by FindTileSetOrReport.
        return DynamicStructure::kNullValue;
    }
    const auto found = tileSet->mTileProperties.find(tileIndex);
    return found == tileSet->mTileProperties.end() ? DynamicStructure::kNullValue : found->second;
}

DynamicStructure& TileSystem::GetTileProperties(std::string const& tileSetName, uint16 const& tileIndex)
{
    if (FindTileSetOrReport(tileSetName) == nullptr)
    {
        // Writes through this reference do not attach to any tile; use SetTileProperty or
        // SetPropertiesForTile to create a tile's properties.
        return SharedNilProperties();
    }
    auto& properties = mTileSets.at(tileSetName).mTileProperties;
    const auto found = properties.find(tileIndex);
    return found == properties.end() ? SharedNilProperties() : found->second;
}

std::string TileSystem::GetTilePropertyAsString(std::string const& tileSetName, uint16 const& tileIndex,
                                                std::string const& name) const
{
    // The const overload is chosen because this method is const, so a miss reads kNullValue rather
    // than the shared structure.
    return GetTileProperties(tileSetName, tileIndex)[name].AsString(DynamicStructure::kImplicitConversions);
}

int TileSystem::GetTilePropertyAsInteger(std::string const& tileSetName, uint16 const& tileIndex,
                                         std::string const& name) const
{
    // A value outside the 32-bit int range goes to AsRangedInteger together with this message.
    return RangedInteger(GetTileProperties(tileSetName, tileIndex)[name],
                         "mgDataError: GetTilePropertyAsInteger, out of range.");
}

bool TileSystem::GetTilePropertyAsBoolean(std::string const& tileSetName, uint16 const& tileIndex,
                                          std::string const& name) const
{
    return GetTileProperties(tileSetName, tileIndex)[name].AsBoolean(DynamicStructure::kImplicitConversions);
}

void TileSystem::AddTileLayer(std::string const& name, std::vector<uint16> const& tileIndices,
                              std::string const& tileSetName, uint16 const& width, uint16 const& height)
{
    if (mLayers.count(name) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileLayer with the name \"%s\" has already been added to system.",
                     name.c_str());
        return;
    }
    // The map lookup and the name search are separate checks. AddTileSet fills the map and the
    // name list together, so once the map check passes the search normally finds the name.
    if (mTileSets.count(tileSetName) == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileSet with the name \"%s\" does not exist in the TileSystem.",
                     tileSetName.c_str());
        return;
    }
    const auto position = std::find(mTileSetNames.begin(), mTileSetNames.end(), tileSetName);
    if (position == mTileSetNames.end())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: TileSet Index is out of bounds.");
        return;
    }
    // The position fits in uint8 because AddTileSet caps the list at 255 names. The callee repeats
    // the duplicate layer check.
    AddTileLayer(name, tileIndices, std::vector<uint8>{static_cast<uint8>(position - mTileSetNames.begin())}, width,
                 height);
}

void TileSystem::AddTileLayer(std::string const& name, std::vector<uint16> const& tileIndices,
                              std::vector<uint8> const& tileSetIndices, uint16 const& width, uint16 const& height)
{
    if (mLayers.count(name) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileLayer with the name \"%s\" has already been added to system.",
                     name.c_str());
        return;
    }
    // Every query, draw and collider step walks width x height cells, so the lists must cover them.
    const size_t cells = static_cast<size_t>(width) * height;
    // The cell count above is computed in size_t because two uint16 values multiply as int, and
    // 65535 x 65535 = 4,294,836,225 overflows int.
    if (tileIndices.size() != cells)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected TileLayer \"%s\" to have width * height (%zu) tile indices, not %zu.",
                     name.c_str(), cells, tileIndices.size());
        return;
    }
    // The tileset index values are not checked against the tileset count; cells with an unknown
    // index are skipped when drawing, querying and building the collider.
    if (tileSetIndices.size() != 1 && tileSetIndices.size() != cells)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected TileLayer \"%s\" to have one or width * height (%zu) tileset indices, "
                     "not %zu.",
                     name.c_str(), cells, tileSetIndices.size());
        return;
    }
    // The operator[] creates a new entry here, since a duplicate name was refused above.
    TileLayer& layer = mLayers[name];
    layer.mWidth = width;
    layer.mHeight = height;
    layer.mTileIndices = tileIndices;
    layer.mTileSetIndices = tileSetIndices;
    layer.mIsVisible = true;
    // Drawing follows this add order, while queries and the collider walk mLayers in name order.
    mLayerOrder.push_back(name);
    // Renderers survive ClearMap, so adding a layer name again reuses its earlier renderer.
    if (mRenderers.count(name) == 0)
    {
        mRenderers.emplace(name, std::make_unique<mgImplementation::TileSystemRenderer>());
    }
}

void TileSystem::SetLayerVisible(std::string const& name, bool visible)
{
    const auto found = mLayers.find(name);
    if (found == mLayers.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileLayer with the name \"%s\" was not found in the system.", name.c_str());
        return;
    }
    // Hiding or showing a layer changes the collider only at the next UpdateColliderInformation.
    found->second.mIsVisible = visible;
}

void TileSystem::SetTile(std::string const& layerName, uint16 const& column, uint16 const& row, uint16 const& tileIndex,
                         uint8 const& tileSetIndex)
{
    const auto found = mLayers.find(layerName);
    if (found == mLayers.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: A TileLayer with the name \"%s\" was not found in the system.",
                     layerName.c_str());
        return;
    }
    TileLayer& layer = found->second;
    // Column and row are unsigned, so only the upper bounds need checking.
    if (column >= layer.mWidth)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: The specified tile location (column) was out of bounds of the layer: \"%s\".",
                     layerName.c_str());
        return;
    }
    if (row >= layer.mHeight)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: The specified tile location (row) was out of bounds of the layer: \"%s\".",
                     layerName.c_str());
        return;
    }
    // Example: with a width of 10, column 3 and row 2 give cell 2 x 10 + 3 = 23.
    const size_t cell = static_cast<size_t>(row) * layer.mWidth + column;
    layer.mTileIndices[cell] = tileIndex;
    // The tile index is already written, so kInvalidTileSetIndex changes only the tile and keeps
    // the cell's tileset.
    if (tileSetIndex == kInvalidTileSetIndex)
    {
        return;
    }
    if (layer.mTileSetIndices.size() != layer.mTileIndices.size())
    {
        // The single entry is expanded to one per cell first. Example: a 2 x 2 layer holding {0},
        // given tileset 1 for cell 3, becomes {0, 0, 0, 1}. On a one-cell layer both sizes are 1,
        // so no expansion is needed.
        layer.mTileSetIndices.assign(layer.mTileIndices.size(), layer.mTileSetIndices.front());
    }
    // The index is not checked against the tileset count; an unknown index makes the cell skipped
    // everywhere.
    layer.mTileSetIndices[cell] = tileSetIndex;
}

TileSystem::TileLayer const* TileSystem::FindTileLayer(std::string const& name) const
{
    const auto found = mLayers.find(name);
    return found == mLayers.end() ? nullptr : &found->second;
}

mgImplementation::TileSystemRenderer const* TileSystem::FindRenderer(std::string const& layerName) const
{
    const auto found = mRenderers.find(layerName);
    return found == mRenderers.end() ? nullptr : found->second.get();
}

uint8 TileSystem::TileSetIndexOf(TileLayer const& layer, size_t cell)
{
    // On a layer with exactly one cell, both branches read the same entry.
    return layer.mTileSetIndices.size() == 1 ? layer.mTileSetIndices.front() : layer.mTileSetIndices[cell];
}

TileSystem::TileSet const* TileSystem::TileSetAt(uint8 index) const
{
    // Any index at or past the tileset count, including 255, gives null. The at() relies on the
    // names and the map being filled together.
    return index < mTileSetNames.size() ? &mTileSets.at(mTileSetNames[index]) : nullptr;
}

template <typename Visit> void TileSystem::ForEachTile(TileLayer const& layer, Visit visit) const
{
    for (uint16 row = 0; row < layer.mHeight; ++row)
    {
        for (uint16 column = 0; column < layer.mWidth; ++column)
        {
            const size_t cell = static_cast<size_t>(row) * layer.mWidth + column;
            const uint8 tileSetIndex = TileSetIndexOf(layer, cell);
            TileSet const* tileSet = TileSetAt(tileSetIndex);
            if (tileSet != nullptr)
            {
                visit(row, column, tileSetIndex, *tileSet, layer.mTileIndices[cell]);
            }
        }
    }
}

template <typename Keep>
std::vector<TileSystem::TileInformation> TileSystem::FindTiles(std::string const& name, bool visibleLayersOnly,
                                                               Keep keep) const
{
    // Results come grouped by layer name in map order, then row by row and column by column.
    std::vector<TileInformation> found;
    for (auto const& entry : mLayers)
    {
        TileLayer const& layer = entry.second;
        if (visibleLayersOnly && !layer.mIsVisible)
        {
            continue;
        }
        ForEachTile(layer,
                    [&](uint16 row, uint16 column, uint8 tileSetIndex, TileSet const& tileSet, uint16 tileIndex)
                    {
                        // The tile index is looked up in the cell's own tileset, and tiles with no
                        // properties at all are skipped.
                        const auto properties = tileSet.mTileProperties.find(tileIndex);
                        if (properties == tileSet.mTileProperties.end())
                        {
                            return;
                        }
                        DynamicStructure const& value = properties->second[name];
                        // A nil value counts as absent, so keep is called only for present
                        // properties.
                        if (value.IsNil() || !keep(value))
                        {
                            return;
                        }
                        // Sizes come from the cell's own tileset, so on a layer mixing tilesets
                        // with different frame sizes, each cell is placed by its own tileset's
                        // frame.
                        const float width = tileSet.mSpriteMap.GetFrameWidth();
                        const float height = tileSet.mSpriteMap.GetFrameHeight();
                        TileInformation information;
                        information.mRow = row;
                        information.mColumn = column;
                        information.mTileIndex = tileIndex;
                        information.mTileSetName = mTileSetNames[tileSetIndex];
                        information.mLayerName = entry.first;
                        // Example: with 16 x 16 frames, column 3 and row 2 give a center of (56,
                        // 40), a left edge of 48 and a top edge of 32.
                        information.mCenterX = column * width + width * 0.5f;
                        information.mCenterY = row * height + height * 0.5f;
                        information.mTopEdge = row * height;
                        information.mLeftEdge = column * width;
                        information.mWidth = width;
                        information.mHeight = height;
                        information.mValue = value;
                        found.push_back(std::move(information));
                    });
    }
    return found;
}

std::vector<TileSystem::TileInformation> TileSystem::FindTilesWithProperty(std::string const& name,
                                                                           bool visibleLayersOnly) const
{
    // Any non-nil value of the named property matches.
    return FindTiles(name, visibleLayersOnly, [](DynamicStructure const&) { return true; });
}

std::vector<TileSystem::TileInformation> TileSystem::FindTilesWithPropertyEquals(std::string const& name, bool value,
                                                                                 bool visibleLayersOnly) const
{
    return FindTiles(name, visibleLayersOnly,
                     [value](DynamicStructure const& property)
                     { return property.AsBoolean(DynamicStructure::kImplicitConversions) == value; });
}

std::vector<TileSystem::TileInformation> TileSystem::FindTilesWithPropertyEquals(std::string const& name, int value,
                                                                                 bool visibleLayersOnly) const
{
    return FindTiles(name, visibleLayersOnly,
                     [value](DynamicStructure const& property)
                     { return property.AsInteger(DynamicStructure::kImplicitConversions) == (long long)value; });
}

std::vector<TileSystem::TileInformation>
TileSystem::FindTilesWithPropertyEquals(std::string const& name, std::string const& value, bool visibleLayersOnly) const
{
    return FindTiles(name, visibleLayersOnly,
                     [&value](DynamicStructure const& property)
                     { return property.AsString(DynamicStructure::kImplicitConversions) == value; });
}

void TileSystem::UpdateColliderInformation()
{
    if (!mCollider)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected collision information to always be valid.");
        return;
    }
    // The old boxes are dropped first, so the rebuild replaces them rather than adding to them.
    mCollider->ClearStaticObjects();
    for (auto const& entry : mLayers)
    {
        TileLayer const& layer = entry.second;
        // Every cell of the layer named "solid" that has a tileset becomes a box, and the layer
        // counts even while hidden.
        const bool solidLayer = entry.first == "solid";
        if (!layer.mIsVisible && !solidLayer)
        {
            continue;
        }
        ForEachTile(
            layer,
            [&](uint16 row, uint16 column, uint8 tileSetIndex, TileSet const& tileSet, uint16 tileIndex)
            {
                // This method is non-const, so the writing GetTileProperties is chosen; for a tile
                // without properties it returns the shared nil structure.
                DynamicStructure const& solid = GetTileProperties(mTileSetNames[tileSetIndex], tileIndex)["solid"];
                const bool isSolid =
                    (!solid.IsNil() && solid.AsBoolean(DynamicStructure::kImplicitConversions)) || solidLayer;
                if (!isSolid)
                {
                    return;
                }
                const float width = tileSet.mSpriteMap.GetFrameWidth();
                const float height = tileSet.mSpriteMap.GetFrameHeight();
                // Each box covers its cell and is centered with the same formula the queries use,
                // for example (56, 40) for column 3, row 2 with 16 x 16 frames.
                mCollider->AddStaticObject(MapleGrove::Math::Unstable::BoundingVolume(width, height),
                                           Vector2(column * width + width * 0.5f, row * height + height * 0.5f));
            });
    }
}

bool TileSystem::MoveEntity(Vector2 const& currentPosition, Vector2& newPosition,
                            MapleGrove::Math::Unstable::BoundingVolume const& volume)
{
    // The collider adjusts newPosition in place; its return value is passed straight through.
    return mCollider->MoveEntity(currentPosition, newPosition, volume);
}

bool TileSystem::MoveEntity(Entity& entity, Vector2 const& currentPosition, Vector2 const& targetPosition)
{
    // newPosition tracks the entity's origin. Each volume is tested at origin plus offset and then
    // shifted back, so each later volume starts from wherever the earlier ones left the origin.
    // Example: with an offset of (0, 8) and a target of (100, 50), the volume is tested at (100,
    // 58).
    Vector2 newPosition = targetPosition;
    bool anyVolumeFree = false;
    for (Entity::PlacedVolume const& placed : entity.GetBoundingVolumes())
    {
        Vector2 const& offset = placed.second;
        newPosition += offset;
        if (mCollider->MoveEntity(currentPosition + offset, newPosition, placed.first))
        {
            anyVolumeFree = true;
        }
        newPosition -= offset;
    }
    // The position is set even when no call returned true. With no volumes, the entity goes
    // straight to the target and the result is false.
    entity.SetPosition(newPosition);
    return anyVolumeFree;
}

bool TileSystem::IsPointInSolid(Vector2 const& point) const
{
    return mCollider->IsPointInSolid(point);
}

void TileSystem::OnRender() const
{
    // Layers are drawn in the order they were added, so later layers land on top of earlier ones
    // in the sequence of Render calls.
    for (std::string const& name : mLayerOrder)
    {
        TileLayer const& layer = mLayers.at(name);
        if (!layer.mIsVisible)
        {
            continue;
        }
        // Each name in mLayerOrder got its renderer in AddTileLayer, so at() finds one.
        mgImplementation::TileSystemRenderer& renderer = *mRenderers.at(name);
        // The renderer's quads are rebuilt on every render, so SetTile and visibility changes show
        // up on the next frame.
        renderer.Clear();
        for (uint16 row = 0; row < layer.mHeight; ++row)
        {
            for (uint16 column = 0; column < layer.mWidth; ++column)
            {
                const size_t cell = static_cast<size_t>(row) * layer.mWidth + column;
                TileSet const* tileSet = TileSetAt(TileSetIndexOf(layer, cell));
                const uint16 tileIndex = layer.mTileIndices[cell];
                // Tile indices past the sprite map's frame count are skipped; this also covers
                // kInvalidTileIndex whenever the sprite map has fewer than 65535 frames.
                if (tileSet == nullptr || tileIndex >= tileSet->mSpriteMap.GetIndexCount())
                {
                    continue;
                }
                MapleGrove::Graphics::SpriteMap const& map = tileSet->mSpriteMap;
                // Each quad is placed at the cell's top-left corner in the map's own pixels.
                renderer.AddQuad(map.GetSpriteFrameAtIndex(tileIndex),
                                 Vector2(float(column) * map.GetFrameWidth(), float(row) * map.GetFrameHeight()));
            }
        }
        renderer.Render();
    }
}
} // namespace MapleGrove::Game
