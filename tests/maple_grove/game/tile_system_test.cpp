// The tile system filled by hand: property queries over layers, the solid-tile collider and the moves it
// resolves, the per-texture quad batches of its renderer, and the misuse it refuses.

#include "maple_grove/game/implementation/mgi_tile_system_renderer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/mg_tile_system.hpp"
#include "maple_grove/game/unstable/mgu_tile_system_collider.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MapleGrove::uint16;
using MapleGrove::uint8;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Game::kInvalidTileIndex;
using MapleGrove::Game::kInvalidTileSetIndex;
using MapleGrove::Game::TileSystem;
using MapleGrove::Game::Unstable::TileSystemCollider;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::SpriteMap;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Unstable::BoundingVolume;

namespace
{
// A bare entity for MoveEntity to place; it adds nothing to Entity but a fixed name.
class Walker : public MapleGrove::Game::Entity
{
public:
    Walker() : Entity("Walker") {}
};

class TileSystemTest : public ::testing::Test
{
protected:
    // Writes the two textures once for the whole suite and loads them; the handles are static, so
    // every test shares them.
    static void SetUpTestSuite()
    {
        // Created here and deleted in TearDownTestSuite, so the directory lasts for the whole
        // suite.
        folder = new TestSupport::TemporaryDirectory();
        // 64 x 32 in 16-pixel tiles: 4 columns, 2 rows, 8 tiles.
        TestSupport::WriteCellTexture(folder->File("tiles.png"), 64, 32, 16);
        // 64 x 64 in 32-pixel cells: 2 columns, 2 rows, each tile twice as wide as a "ground"
        // tile.
        TestSupport::WriteCellTexture(folder->File("large.png"), 64, 64, 32);
        // The files must be written before they are loaded.
        tiles = MapleGrove::Graphics::theTextureManager.CreateTextureFromFile(folder->File("tiles.png"));
        large = MapleGrove::Graphics::theTextureManager.CreateTextureFromFile(folder->File("large.png"));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // Tileset "ground" (16-pixel tiles; tile 1 solid, tile 2 solid as text, tile 3 marked with a number) and a
    // 3 x 2 layer "floor" over it.
    void SetUp() override
    {
        // "ground" is the first tileset added, so a layer's tileset index 0 refers to it.
        map.AddTileSet("ground", SpriteMap(tiles, 16, 16, 0, 0, 0, 0), DynamicStructure());
        map.SetTileProperty("ground", 1, "solid", true);
        map.SetTileProperty("ground", 2, "solid", std::string("true"));
        map.SetTileProperty("ground", 3, "coin", 5);
        // Tile 4 is marked but not solid, so it is the one hit when searching for "solid" equal to
        // false.
        map.SetTileProperty("ground", 4, "solid", false);
        // Row-major, 3 wide: row 0 holds tiles 1, 0, 3 and row 1 holds an empty cell, 2, 4, so the
        // solid cells are (row 0, column 0) and (row 1, column 1), and the coin is at (row 0,
        // column 2).
        map.AddTileLayer("floor", {1, 0, 3, kInvalidTileIndex, 2, 4}, "ground", 3, 2);
    }

    static inline TestSupport::TemporaryDirectory* folder = nullptr;
    static inline TextureHandle tiles;
    static inline TextureHandle large;
    // A fresh map for each test, because gtest builds the fixture again for every test.
    TileSystem map;
};

TEST_F(TileSystemTest, QueriesFindCellsByPropertyWithTheirPlaceOnTheMap)
{
    // The second argument limits the search to visible layers, as the hidden-layer checks at the
    // end show.
    const auto coins = map.FindTilesWithProperty("coin", true);
    ASSERT_EQ(1u, coins.size());
    EXPECT_EQ(0, coins[0].mRow);
    EXPECT_EQ(2, coins[0].mColumn);
    EXPECT_EQ(3, coins[0].mTileIndex);
    EXPECT_EQ("ground", coins[0].mTileSetName);
    EXPECT_EQ("floor", coins[0].mLayerName);
    // Column 2 of 16-pixel tiles: left edge 2 * 16 = 32 and centre 32 + 8 = 40; row 0 puts the
    // centre at y 8.
    EXPECT_FLOAT_EQ(40.0f, coins[0].mCenterX);
    EXPECT_FLOAT_EQ(8.0f, coins[0].mCenterY);
    EXPECT_FLOAT_EQ(32.0f, coins[0].mLeftEdge);
    EXPECT_FLOAT_EQ(16.0f, coins[0].mWidth);
    EXPECT_EQ(5, coins[0].mValue.AsInteger());

    EXPECT_EQ(1u, map.FindTilesWithPropertyEquals("coin", std::string("5"), true).size()) << "5 reads as \"5\"";
    EXPECT_EQ(1u, map.FindTilesWithPropertyEquals("coin", 5, true).size());
    EXPECT_EQ(0u, map.FindTilesWithPropertyEquals("coin", 6, true).size());
    // Results come in row-major order: tile 1 at (0, 0) first, then tile 2 at (1, 1).
    const auto solid = map.FindTilesWithPropertyEquals("solid", true, true);
    ASSERT_EQ(2u, solid.size()) << "true and \"true\"";
    EXPECT_EQ(0, solid[0].mColumn);
    EXPECT_EQ(1, solid[1].mColumn);
    EXPECT_EQ(1, solid[1].mRow);
    EXPECT_EQ(1u, map.FindTilesWithPropertyEquals("solid", false, true).size());

    map.SetLayerVisible("floor", false);
    EXPECT_TRUE(map.FindTilesWithProperty("coin", true).empty());
    EXPECT_EQ(1u, map.FindTilesWithProperty("coin", false).size());
}

TEST_F(TileSystemTest, TheColliderHoldsTheSolidCellsOfVisibleLayersAndOfTheLayerNamedSolid)
{
    // The collider is built only here, from each visible layer's solid cells; before this call it
    // holds no boxes.
    map.UpdateColliderInformation();
    EXPECT_EQ(2u, map.GetCollider().GetStaticObjects().size());
    EXPECT_TRUE(map.IsPointInSolid(Vector2(8.0f, 8.0f)));
    // (16, 8) lies on the right edge of cell (0, 0), and the next cell holds tile 0, which is not
    // solid.
    EXPECT_FALSE(map.IsPointInSolid(Vector2(16.0f, 8.0f))) << "an edge is not inside";
    EXPECT_TRUE(map.IsPointInSolid(Vector2(24.0f, 24.0f)));

    // In a layer named "solid" every cell with a tileset is solid, even empty ones and those marked not solid.
    map.AddTileLayer("solid", {kInvalidTileIndex, 4, 0, 0, 0, 0},
                     std::vector<uint8>{0, 0, kInvalidTileSetIndex, 0, 0, 0}, 3, 2);
    // With "floor" hidden, none of its cells count, including the tile-0 cells marked just below.
    map.SetLayerVisible("solid", false);
    map.SetLayerVisible("floor", false);
    map.SetTileProperty("ground", 0, "solid", 1);
    map.UpdateColliderInformation();
    // The five boxes are the five cells of "solid" that name a tileset; the cell whose tileset
    // index is kInvalidTileSetIndex adds none.
    EXPECT_EQ(5u, map.GetCollider().GetStaticObjects().size()) << "a hidden \"solid\" layer still counts";

    // Clearing a cell's tile with 255 keeps its tileset, so it stays solid in the "solid" layer.
    map.SetTile("solid", 1, 0, kInvalidTileIndex, kInvalidTileSetIndex);
    map.UpdateColliderInformation();
    EXPECT_EQ(5u, map.GetCollider().GetStaticObjects().size());

    // ClearMap leaves the collider as it is, so the old boxes still answer point queries.
    map.ClearMap();
    EXPECT_TRUE(map.IsPointInSolid(Vector2(24.0f, 8.0f))) << "the boxes stay until the next rebuild";
    map.UpdateColliderInformation();
    EXPECT_FALSE(map.IsPointInSolid(Vector2(24.0f, 8.0f)));
}

TEST_F(TileSystemTest, SetTileOnASingleTilesetLayerGivesItOneTilesetPerCell)
{
    // "large" is the second tileset added, so it has tileset index 1.
    map.AddTileSet("large", SpriteMap(large, 32, 32, 0, 0, 0, 0), DynamicStructure());
    map.SetTileProperty("large", 3, "coin", 1);
    // Column 1, row 1 is flat index 1 * 3 + 1 = 4; a layer built from one tileset name now gets a
    // tileset index for each cell.
    map.SetTile("floor", 1, 1, 3, 1);
    TileSystem::TileLayer const* floor = map.FindTileLayer("floor");
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ((std::vector<uint8>{0, 0, 0, 0, 1, 0}), floor->mTileSetIndices);
    const auto coins = map.FindTilesWithPropertyEquals("coin", 1, true);
    ASSERT_EQ(1u, coins.size());
    EXPECT_EQ("large", coins[0].mTileSetName);
    // Column 1 in 32-pixel tiles gives a centre of 32 + 16 = 48, not the 24 a 16-pixel tile would
    // give.
    EXPECT_FLOAT_EQ(48.0f, coins[0].mCenterX) << "placed by its own tileset's frame size";
}

TEST_F(TileSystemTest, MoveEntityPushesEachVolumeOutOfSolidCells)
{
    // MoveEntity resolves against the collider, so the boxes must be built first.
    map.UpdateColliderInformation();
    Walker walker;
    EXPECT_FALSE(map.MoveEntity(walker, Vector2(0.0f, 0.0f), Vector2(100.0f, 100.0f)));
    EXPECT_EQ(Vector2(100.0f, 100.0f), walker.GetPosition()) << "no volumes: placed at the target";

    // One volume over tile (0, 0), one far from every box.
    walker.AddBoundingBox(8.0f, 8.0f, Vector2(0.0f, 0.0f));
    walker.AddBoundingBox(8.0f, 8.0f, Vector2(200.0f, 0.0f));
    // The first volume, 8 wide at x 14, overlaps tile (0, 0), which spans 0 to 16. It is pushed to
    // 16 + 4 = 20, so its left side rests on the tile's right edge.
    EXPECT_TRUE(map.MoveEntity(walker, Vector2(30.0f, 4.0f), Vector2(14.0f, 4.0f)));
    EXPECT_FLOAT_EQ(20.0f, walker.GetPosition().x) << "pushed out to the right of the solid tile";

    Walker boxed;
    boxed.AddBoundingBox(8.0f, 8.0f, Vector2(0.0f, 0.0f));
    // Only the far volume is missing here, so that free volume is what made walker's same move
    // return true.
    EXPECT_FALSE(map.MoveEntity(boxed, Vector2(30.0f, 4.0f), Vector2(14.0f, 4.0f)));
}

TEST(TileSystemColliderTest, MovesResolveAtTheEndPointAgainstEachBoxOnce)
{
    TileSystemCollider collider;
    Vector2 position(5.0f, 5.0f);
    // The end point is passed by reference and is both the target and the result; with no boxes it
    // comes back unchanged and the move succeeds.
    EXPECT_TRUE(collider.MoveEntity(Vector2(0.0f, 0.0f), position, BoundingVolume(4.0f, 4.0f)));
    EXPECT_EQ(Vector2(5.0f, 5.0f), position);

    // Two 10 x 10 boxes side by side: (0, 0) to (10, 10) and (10, 0) to (20, 10).
    collider.AddStaticObject(BoundingVolume(10.0f, 10.0f), Vector2(5.0f, 5.0f));
    collider.AddStaticObject(BoundingVolume(10.0f, 10.0f), Vector2(15.0f, 5.0f));
    // From far left to far right: the end point misses both boxes, so nothing stops the move.
    Vector2 across(30.0f, 5.0f);
    // The 4-wide volume at x 30 spans 28 to 32 and touches neither box; the path crossing both is
    // never tested.
    EXPECT_TRUE(collider.MoveEntity(Vector2(-30.0f, 5.0f), across, BoundingVolume(4.0f, 4.0f)));
    EXPECT_EQ(Vector2(30.0f, 5.0f), across);

    Vector2 inside(11.0f, 5.0f);
    // At x 11 the volume spans 9 to 13 and overlaps both boxes, so the move fails and the position
    // is pushed away.
    EXPECT_FALSE(collider.MoveEntity(Vector2(11.0f, -20.0f), inside, BoundingVolume(4.0f, 4.0f)));
    EXPECT_NE(Vector2(11.0f, 5.0f), inside);
    // (10, 10) is the corner the two boxes share, and a point on an edge is not inside either one.
    EXPECT_FALSE(collider.IsPointInSolid(Vector2(10.0f, 10.0f)));
    EXPECT_TRUE(collider.IsPointInSolid(Vector2(9.0f, 9.0f)));
}

TEST_F(TileSystemTest, TheRendererBatchesQuadsByTextureInTheOrderAdded)
{
    mgImplementation::TileSystemRenderer renderer;
    // A 16 x 16 frame at (16, 0) in "tiles"; it goes into that texture's own batch.
    const SpriteFrame small = SpriteFrame::CreateWith(tiles, 16, 0, 16, 16);
    const SpriteFrame big = SpriteFrame::CreateWith(large, 0, 32, 32, 32);
    renderer.AddQuad(big, Vector2(0.0f, 0.0f));
    renderer.AddQuad(small, Vector2(10.0f, 20.0f));
    // Its six vertices follow the first big quad's in the same batch, at indices 6 to 11, though a
    // small quad was added between them.
    renderer.AddQuad(big, Vector2(32.0f, 0.0f), Vector2(40.0f, 8.0f));
    // One batch per texture, however the quads are interleaved.
    ASSERT_EQ(2u, renderer.GetBatches().size());
    auto first = renderer.GetBatches().begin();
    // Batches are keyed by the texture's slot index and iterate in ascending key order.
    EXPECT_EQ(std::min(tiles.GetSlotIndex(), large.GetSlotIndex()), first->first) << "ascending texture order";
    auto const& bigVertices = renderer.GetBatches().at(large.GetSlotIndex()).vertices;
    // Each quad adds six vertices, two triangles with no shared vertices: 2 * 6 = 12.
    ASSERT_EQ(12u, bigVertices.size());
    // Bottom-left, top-left, bottom-right, top-left, top-right, bottom-right.
    const float expected[6][4] = {{0, 32, 0.0f, 1.0f}, {0, 0, 0.0f, 0.5f},  {32, 32, 0.5f, 1.0f},
                                  {0, 0, 0.0f, 0.5f},  {32, 0, 0.5f, 0.5f}, {32, 32, 0.5f, 1.0f}};
    // Each row is x, y, u, v: the frame's 32-pixel square at (0, 32) in the 64-pixel texture spans
    // u 0 to 0.5 and v 0.5 to 1, with v growing as y does.
    for (int vertex = 0; vertex < 6; ++vertex)
    {
        EXPECT_FLOAT_EQ(expected[vertex][0], bigVertices[vertex].x);
        EXPECT_FLOAT_EQ(expected[vertex][1], bigVertices[vertex].y);
        EXPECT_FLOAT_EQ(expected[vertex][2], bigVertices[vertex].u);
        EXPECT_FLOAT_EQ(expected[vertex][3], bigVertices[vertex].v);
        EXPECT_EQ(255, bigVertices[vertex].alpha);
    }
    EXPECT_FLOAT_EQ(40.0f, bigVertices[10].x) << "the second quad of the texture follows the first";
    renderer.Clear();
    EXPECT_TRUE(renderer.GetBatches().empty());
}

TEST_F(TileSystemTest, MisuseIsReportedAndChangesNothing)
{
    // Each misused call below adds exactly one message, in call order.
    TestSupport::ErrorRecorder errors;
    map.AddTileSet("ground", SpriteMap(tiles, 16, 16, 0, 0, 0, 0), DynamicStructure());
    map.AddTileLayer("floor", {0}, "ground", 1, 1);
    map.AddTileLayer("roof", {0}, "sky", 1, 1);
    map.AddTileLayer("short", {0, 0}, "ground", 3, 2);
    // A 2 x 2 layer takes either 1 or 4 tileset indices; 2 is neither.
    map.AddTileLayer("mixed", {0, 0, 0, 0}, std::vector<uint8>{0, 0}, 2, 2);
    // SetUp already gave tile 3 its "coin" property, so a whole new property set is refused.
    map.SetPropertiesForTile("ground", 3, DynamicStructure());
    map.SetPropertiesForTile("sky", 3, DynamicStructure());
    // Column 3 is past the last column of the 3-wide "floor"; row 2 in the next call is past its 2
    // rows.
    map.SetTile("floor", 3, 0, 0, 0);
    map.SetTile("floor", 0, 2, 0, 0);
    map.SetTile("attic", 0, 0, 0, 0);
    map.SetLayerVisible("attic", true);
    map.SetTileProperty("sky", 0, "solid", true);
    const std::vector<std::string> expected = {
        "mgExternalError: A TileSet with the name \"ground\" has already been added to system.",
        "mgExternalError: A TileLayer with the name \"floor\" has already been added to system.",
        "mgExternalError: A TileSet with the name \"sky\" does not exist in the TileSystem.",
        "mgExternalError: Expected TileLayer \"short\" to have width * height (6) tile indices, not 2.",
        "mgExternalError: Expected TileLayer \"mixed\" to have one or width * height (4) tileset indices, not 2.",
        "mgExternalError: The properties have already been set for Tile(3) in TileSet \"ground\".",
        "mgExternalError: A TileSet with the name \"sky\" was not found in the system.",
        "mgExternalError: The specified tile location (column) was out of bounds of the layer: \"floor\".",
        "mgExternalError: The specified tile location (row) was out of bounds of the layer: \"floor\".",
        "mgExternalError: A TileLayer with the name \"attic\" was not found in the system.",
        "mgExternalError: A TileLayer with the name \"attic\" was not found in the system.",
        "mgExternalError: A TileSet with the name \"sky\" was not found in the TileSystem.",
    };
    EXPECT_EQ(expected, errors.messages);
    // The refused calls added nothing: only SetUp's layer and tileset remain.
    EXPECT_EQ(1u, map.GetLayerOrder().size());
    EXPECT_EQ(1u, map.GetTileSetNames().size());

    DynamicStructure properties;
    // 5000000000 is larger than any 32-bit integer, so reading it as an integer is reported as out
    // of range.
    properties.SetMember("big", DynamicStructure(5000000000LL));
    map.SetPropertiesForMap(properties);
    errors.messages.clear();
    // The returned value is ignored; only the report is checked.
    map.GetMapPropertyAsInteger("big");
    ASSERT_EQ(1u, errors.messages.size());
    // find returning 0 checks only the message's start, leaving the expected range it prints
    // unchecked.
    EXPECT_EQ(0u, errors.messages[0].find("mgDataError: TileSystem::MapProperty(\"big\") is Out of Range (Expected:"));
}
} // namespace
