// Tiled maps written by the tests, read into a tile system: global ids over two tilesets, layers, properties,
// objects handed to an entity factory, and every narrow rule of the accepted form reported by its message.

#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/game/extensions/tiled_map_loader.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/game/mg_entity_manager.hpp"
#include "maple_grove/game/unstable/mgu_tile_system_collider.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "support/test_support.hpp"
#include "support/tiled_map_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using MapleGrove::uint16;
using MapleGrove::uint8;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Game::kInvalidTileIndex;
using MapleGrove::Game::kInvalidTileSetIndex;
using MapleGrove::Game::TileSystem;
using MapleGrove::Game::Extensions::LoadTileSystemFromTiled;

namespace
{
// Replaces every occurrence of token, resuming the search just past each inserted value so that
// text inside a value is never searched again; for example, replacing "1" with "11" in
// "\"version\": 1" gives "\"version\": 11" after a single replacement.
std::string Replace(std::string text, std::string const& token, std::string const& value)
{
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    {
        text.replace(at, token.size(), value);
    }
    return text;
}

// Entity that keeps the structure it was created from, so a test can read an object's properties
// back after the load; its type name "Thing" is the name GetEntitiesByType looks up.
class Thing : public MapleGrove::Game::Entity
{
public:
    explicit Thing(DynamicStructure const& data) : Entity("Thing"), properties(data) {}
    DynamicStructure properties;
};

// Manager for the entities the factory builds; its destructor calls ClearEntities before the base
// manager is torn down, so the loaded entities are cleared when the test's manager goes out of
// scope.
class Things : public MapleGrove::Game::EntityManager
{
public:
    ~Things() override { ClearEntities(); }
};

// Factory that records every name it is asked for, in order, including names it refuses, and
// builds a Thing only for "thing"; any other name gets null, which the load still accepts as shown
// by the second test.
class ThingFactory : public MapleGrove::Game::Unstable::EntityFactoryInterface
{
public:
    explicit ThingFactory(MapleGrove::Game::EntityManager& manager) : EntityFactoryInterface(manager) {}
    MapleGrove::Game::Entity* CreateEntity(std::string const& name, DynamicStructure const& data) override
    {
        names.push_back(name);
        return name == "thing" ? new Thing(data) : nullptr;
    }
    std::vector<std::string> names;
};

class TiledMapLoaderTest : public ::testing::Test
{
protected:
    // Writes the tileset images into the temporary folder before any map refers to them.
    void SetUp() override { TestSupport::WriteTiledImages(folder.Path()); }

    // The first tileset names its image by full path and the second by bare file name; the bare
    // name is found because the map is written into the same folder as the images.
    std::string TileSets() const { return TestSupport::TiledTileSets(folder.File("ground.png"), "props.png"); }

    // Every call writes the same map.json, so each call replaces the previous map and returns the
    // same path.
    std::string WriteMap(std::string const& json)
    {
        const std::string file = folder.File("map.json");
        TestSupport::WriteFile(file, json);
        return file;
    }

    // A 2 x 2 map with the given layers and the two tilesets.
    std::string WriteSmallMap(std::string const& layers, std::string const& extraKeys = "")
    {
        return WriteMap(TestSupport::TiledMap(2, 2, layers, TileSets(), extraKeys));
    }

    // Holds the images and map of one test and is removed with the test.
    TestSupport::TemporaryDirectory folder;
    // Target of most loads here; the refusal test loads each case into a fresh TileSystem instead.
    TileSystem tiles;
};

TEST_F(TiledMapLoaderTest, GlobalIdsSelectTheTilesetAndTheTileWithinIt)
{
    // Global ids trace as: 100 is ground tile 99 (ground starts at 1, so 100 - 1), 101 is props
    // tile 0, 0 is an empty cell carrying both invalid markers, and 2 is ground tile 1; the object
    // group adds no tile layer, and the extra key gives the map its "level" property.
    const std::string file =
        WriteSmallMap(TestSupport::TiledTileLayer("floor", 2, 2, {100, 101, 0, 2}) + ", " +
                          TestSupport::TiledTileLayer("hidden", 2, 2, {1, 1, 1, 1}, "\"opacity\": 1.0") +
                          R"(, { "name": "things", "type": "objectgroup", "objects": [] })",
                      R"("properties": { "level": 3 })");
    ASSERT_TRUE(LoadTileSystemFromTiled(tiles, file));
    EXPECT_EQ((std::vector<std::string>{"ground", "props"}), tiles.GetTileSetNames());
    EXPECT_EQ((std::vector<std::string>{"floor", "hidden"}), tiles.GetLayerOrder());
    TileSystem::TileLayer const* floor = tiles.FindTileLayer("floor");
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ((std::vector<uint16>{99, 0, kInvalidTileIndex, 1}), floor->mTileIndices);
    EXPECT_EQ((std::vector<uint8>{0, 1, kInvalidTileSetIndex, 0}), floor->mTileSetIndices);
    EXPECT_TRUE(floor->mIsVisible);
    EXPECT_FALSE(tiles.FindTileLayer("hidden")->mIsVisible) << "a layer without \"visible\" is added hidden";

    EXPECT_EQ(3, tiles.GetMapPropertyAsInteger("level"));
    EXPECT_EQ("earth", tiles.FindTileSet("ground")->mTileSetProperties["kind"].AsString());
    EXPECT_TRUE(tiles.GetTilePropertyAsBoolean("ground", 1, "solid")) << "tile property keys are tile indices";
    // Tile 1 of "ground" (id 2) is solid: the visible layer holds one, the hidden layer adds no boxes.
    EXPECT_EQ(1u, tiles.GetCollider().GetStaticObjects().size());
    // The collider is rebuilt after placing the tile and before the solid query, so the query at
    // (8, 8) reflects the new tile.
    tiles.SetTile("floor", 0, 0, 1, 0);
    tiles.UpdateColliderInformation();
    EXPECT_TRUE(tiles.IsPointInSolid(MapleGrove::Math::Vector2(8.0f, 8.0f)));

    // The path form clears what a previous map left; the data form adds to it and meets the same names.
    ASSERT_TRUE(LoadTileSystemFromTiled(tiles, file));
    // Created before the failing call so it records the reports made during it; the first report
    // names "ground" because that tileset is still in the system from the load just before.
    TestSupport::ErrorRecorder errors;
    EXPECT_FALSE(LoadTileSystemFromTiled(tiles, MapleGrove::Core::LoadJsonFile(file), file));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ("mgExternalError: A TileSet with the name \"ground\" has already been added to system.",
              errors.messages[0]);
}

TEST_F(TiledMapLoaderTest, ObjectsNamingAnEntityReachTheFactoryWithAllTheirProperties)
{
    // Declared before the factory so it outlives it; entities the factory builds are read back
    // through this manager below.
    Things manager;
    ThingFactory factory(manager);
    // Five objects: two name "thing" and become entities, one names an entity the factory refuses,
    // and two have no "entity" property and never reach the factory, which is why exactly three
    // names are recorded.
    const std::string objects = R"({ "name": "things", "type": "objectgroup", "objects": [
        { "x": 40, "y": 50, "rotation": 30, "visible": false, "properties": { "entity": "thing", "speed": 7 } },
        { "y": 9, "properties": { "entity": "thing" } },
        { "x": 1, "properties": { "entity": "unknown" } },
        { "x": 1, "properties": { "colour": "red" } },
        { "x": 1 } ] })";
    const std::string file = WriteSmallMap(TestSupport::TiledTileLayer("floor", 2, 2, {1, 1, 1, 1}) + ", " + objects);
    ASSERT_TRUE(LoadTileSystemFromTiled(tiles, factory, file));
    EXPECT_EQ((std::vector<std::string>{"thing", "thing", "unknown"}), factory.names);
    std::vector<Thing*> things;
    // Entities come back in the order of their objects, so things[0] is the object at 40, 50 with
    // rotation 30.
    for (MapleGrove::Game::Entity* entity : manager.GetEntitiesByType("Thing"))
    {
        things.push_back(dynamic_cast<Thing*>(entity));
    }
    ASSERT_EQ(2u, things.size());
    ASSERT_NE(nullptr, things[0]);
    EXPECT_EQ(7, things[0]->properties["speed"].AsInteger());
    EXPECT_FLOAT_EQ(40.0f, things[0]->GetPosition().x);
    EXPECT_FLOAT_EQ(30.0f, things[0]->GetRotation());
    EXPECT_FALSE(things[0]->IsVisible());
    // The second object gives no x, so its x falls back to the screen centre while its y of 9 is
    // kept.
    EXPECT_FLOAT_EQ(MapleGrove::Graphics::ScreenCenter().x, things[1]->GetPosition().x);
    EXPECT_FLOAT_EQ(9.0f, things[1]->GetPosition().y);
}

// One refused map: a label for the failure trace, the whole file text, and the expected report, in
// which every "MAP" is replaced by the written map's path before comparing.
struct BrokenMap
{
    char const* label;
    std::string json;
    std::string message;
};

TEST_F(TiledMapLoaderTest, MapsOutsideTheAcceptedFormAreRefusedWithTheirMessage)
{
    // Token in the expected messages that is swapped for the written file's path.
    const std::string map = "MAP";
    // Builds a 2 x 2 floor layer from raw ids, taken as 64-bit values so that ids past the 32-bit
    // range can be written.
    const auto floor = [](std::vector<long long> const& data)
    { return TestSupport::TiledTileLayer("floor", 2, 2, data); };
    // Ids 1 to 4 all fall in the first tileset, so this layer is valid and each case that uses it
    // breaks exactly one other thing.
    const std::string good = floor({1, 2, 3, 4});
    // Worked cases: a width of 70000 is above 65535; 2147483649 is one above the largest 32-bit
    // signed value; with "firstgid" 5 the ids 1 to 4 fall below the first tileset; "01" and "1"
    // both read as tile 1, so the second sets its properties twice; a map 3 wide holding a layer 2
    // wide breaks the rule that all widths match.
    const std::vector<BrokenMap> cases = {
        {"version 2", Replace(TestSupport::TiledMap(2, 2, good, TileSets()), "\"version\": 1", "\"version\": 2"),
         "mgDataError: Expected Tiled map \"MAP\" to be \"version\" 1."},
        {"not json", "{ nope", "mgDataError: Was unable to load or parse the Tiled json file."},
        {"isometric", Replace(TestSupport::TiledMap(2, 2, good, TileSets()), "orthogonal", "isometric"),
         "mgDataError: Expected Tiled map \"MAP\" to be saved with \"orientation\": \"orthogonal\""},
        {"left-up", Replace(TestSupport::TiledMap(2, 2, good, TileSets()), "right-down", "left-up"),
         "mgDataError: Expected Tiled map \"MAP\" to be saved with renderorder: \"right-down\""},
        {"huge width", TestSupport::TiledMap(70000, 2, good, TileSets()),
         "mgDataError: \"width\" is out of range (Expected: 1 <= _value(70000)_ <= 65535"},
        {"no layers", TestSupport::TiledMap(2, 2, "", TileSets()),
         "mgDataError: Expected Tiled map \"MAP\" to have array field \"layers\" with at least one item."},
        {"flipped tile", TestSupport::TiledMap(2, 2, floor({1, 2147483649LL, 3, 4}), TileSets()),
         "mgDataError: TileIndex is out of range. (Expected: -2147483648 <= _value(2147483649)_ <= 2147483647"},
        {"diagonal flag", TestSupport::TiledMap(2, 2, floor({1, 536871013LL, 3, 4}), TileSets()),
         "mgDataError: Expected Tiled map, tileset and tile index data to be within bounds 0 < index < max uint16."},
        {"negative id", TestSupport::TiledMap(2, 2, floor({1, -1, 3, 4}), TileSets()),
         "mgDataError: Expected Tiled map, tileset and tile index data to be within bounds 0 < index < max uint16."},
        {"no opacity",
         TestSupport::TiledMap(2, 2, TestSupport::TiledTileLayer("floor", 2, 2, {1, 2, 3, 4}, "\"visible\": true"),
                               TileSets()),
         "mgInternalError: Expected Tiled map \"MAP\" layer \"floor\" to have \"opacity\" field set to 1."},
        {"short data", TestSupport::TiledMap(2, 2, floor({1, 2, 3}), TileSets()),
         "mgDataError: Expected Tiled map \"MAP\" layer \"floor\" \"data\" array to contain width * height elements."},
        {"layer narrower than the map", TestSupport::TiledMap(3, 2, good, TileSets()),
         "mgInternalError: Currently expecting Tiled map \"MAP\" layer \"floor\" field \"width\" to match the with all "
         "tile layers and maps."},
        {"object layer without a name",
         TestSupport::TiledMap(2, 2, good + R"(, { "type": "objectgroup" })", TileSets()),
         "mgDataError: Expected Tiled map \"MAP\" layer \"name\" field to contain a valid name."},
        {"missing image", TestSupport::TiledMap(2, 2, good, TestSupport::TiledTileSets("nowhere.png", "props.png")),
         "mgDataError: Expected Tiled map  \"MAP\" tileset \"ground\" field \"image\" to be a valid filepath relative "
         "to app or map file."},
        {"negative margin", TestSupport::TiledMap(2, 2, good, Replace(TileSets(), "\"margin\": 0", "\"margin\": -1")),
         "mgDataError: Expected Tiled map \"MAP\" tileset \"ground\" field \"margin\" to be within range of a "
         "PixelSpace "
         "value, 0 < value < max uint16."},
        {"first id 0", TestSupport::TiledMap(2, 2, good, Replace(TileSets(), "\"firstgid\": 1,", "\"firstgid\": 0,")),
         "mgDataError: Expected Tiled map \"MAP\" tileset \"ground\" field \"firstgid\" to be in range: 0 < id < max "
         "uint16"},
        {"tile property key", TestSupport::TiledMap(2, 2, good, Replace(TileSets(), "{ \"1\":", "{ \"one\":")),
         "mgDataError: Expected Tiled map \"MAP\" tileset \"ground\" tile properties to contain valid tile indices."},
        {"one tile twice", TestSupport::TiledMap(2, 2, good, Replace(TileSets(), "{ \"1\":", "{ \"01\": {}, \"1\":")),
         "mgExternalError: The properties have already been set for Tile(1) in TileSet \"ground\"."},
        {"id below the first tileset",
         TestSupport::TiledMap(2, 2, floor({1, 2, 3, 4}), Replace(TileSets(), "\"firstgid\": 1,", "\"firstgid\": 5,")),
         "mgDataError: Expected Tiled map, tileset and tile index data to be within bounds 0 < index < max uint16."},
        {"map properties of a wrong type", TestSupport::TiledMap(2, 2, good, TileSets(), "\"properties\": 4"),
         "mgDataError: Expected Tiled map \"MAP\" field \"properties\" to be a structure."},
    };
    // Each case gets its own recorder and TileSystem, so reports and state from an earlier case
    // cannot leak into the next one, while the same map.json is overwritten every time.
    for (BrokenMap const& broken : cases)
    {
        SCOPED_TRACE(broken.label);
        const std::string file = WriteMap(broken.json);
        TestSupport::ErrorRecorder errors;
        TileSystem target;
        EXPECT_FALSE(LoadTileSystemFromTiled(target, file));
        // The expected message only has to appear somewhere among the reports, so other reports
        // made along with it do not fail the case; on a miss, the first report or "no report" is
        // printed.
        const std::string expected = Replace(broken.message, map, file);
        EXPECT_TRUE(std::find(errors.messages.begin(), errors.messages.end(), expected) != errors.messages.end())
            << (errors.messages.empty() ? std::string("no report") : errors.messages.front());
    }
}
} // namespace
