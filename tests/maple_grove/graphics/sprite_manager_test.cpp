// Sprite-sheet files read through the sprite manager: a sheet with maps, named sprites and sequences, every way
// a broken file is refused, and the lookups of sheets that are not there.

#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using MapleGrove::Graphics::AnimatedSprite;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::theSpriteManager;

namespace
{
// 128 x 64 in 32-pixel cells: four columns, two rows.
constexpr char kGoodSheet[] = R"({
    "version": 2,
    "texture": "TEXTURE",
    "sprite_width": 32,
    "sprite_height": 32,
    "sprite_maps": [ { "name": "grid", "width": 32, "height": 32 } ],
    "sprites": [
        { "name": "flag", "x": 64, "y": 0 },
        { "name": "star", "sprite_map": "grid", "map_index": 5 },
        { "name": "bolt", "sprite_map": "grid", "map_column": 3, "map_row": 1 },
        { "name": "wide", "x": 0, "y": 32, "width": 0 },
        { "name": "runner", "x": 0, "y": 0,
          "animations": [ "blink", { "name": "run", "sequence": { "start": 0, "count": 4 } } ] }
    ],
    "animations": [
        { "name": "blink", "sequence": [ "flag", "star", "flag" ] },
        { "name": "wave", "sequence": { "sprite_map": "grid", "frames": [ 7, 6 ] } }
    ]
})";

// Replaces every occurrence, resuming after the inserted value so a value that contains the token
// is not replaced again; Replace("a,b", ",", ";") gives "a;b", and text without the token comes
// back unchanged.
std::string Replace(std::string text, std::string const& token, std::string const& value)
{
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    {
        text.replace(at, token.size(), value);
    }
    return text;
}

class SpriteManagerTest : public ::testing::Test
{
protected:
    // One temporary folder holding one 128 x 64 texture in 32-pixel cells serves every test of the
    // suite; the folder pointer is static because these hooks are.
    static void SetUpTestSuite()
    {
        folder = new TestSupport::TemporaryDirectory();
        TestSupport::WriteCellTexture(folder->File("cells.png"), 128, 64, 32);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // Writes the sheet with its texture path filled in and loads it under the name.
    static bool Load(std::string const& sheetName, std::string const& json)
    {
        // Each sheet name gets its own file, so the many "broken" loads rewrite one file.
        const std::string file = folder->File(sheetName + ".json");
        TestSupport::WriteFile(file, Replace(json, "TEXTURE", folder->File("cells.png")));
        // theSpriteManager is global and nothing here removes a sheet, so a name accepted once
        // stays taken for the rest of the run; each test therefore loads under a name of its own.
        return theSpriteManager.LoadSpriteSheetFromFile(sheetName, file);
    }

    // Pixel-left of each frame of the named sequence in play order, so whole sequences compare as
    // lists.
    static std::vector<PixelSpace> Lefts(AnimatedSprite const& sprite, std::string const& sequence)
    {
        std::vector<PixelSpace> lefts;
        auto const& found = sprite.GetSequences().at(sequence);
        for (size_t i = 0; i < found.GetFrameCount(); ++i)
        {
            lefts.push_back(found.GetFrame(i).GetPixelLeft());
        }
        return lefts;
    }

    static inline TestSupport::TemporaryDirectory* folder = nullptr;
};

TEST_F(SpriteManagerTest, SheetWithMapsSpritesAndSequencesLoads)
{
    TestSupport::ErrorRecorder errors;
    ASSERT_TRUE(Load("good", kGoodSheet));
    EXPECT_TRUE(errors.messages.empty());

    const struct
    {
        char const* sprite;
        PixelSpace left, top, width, height;
    } frames[] = {{"flag", 64, 0, 32, 32},
                  {"star", 32, 32, 32, 32},
                  {"bolt", 96, 32, 32, 32},
                  {"wide", 0, 32, 128, 32},
                  {"runner", 0, 0, 32, 32}};
    // On the 4 x 2 grid, star's index 5 is column 5 % 4 = 1, row 5 / 4 = 1, so (32, 32); bolt's
    // column 3, row 1 is (96, 32); flag takes its own x and y with the sheet's 32 x 32 size; wide,
    // given width 0, comes out 128, the texture's width.
    for (auto const& test : frames)
    {
        const SpriteFrame frame = theSpriteManager.GetSpriteFrame("good", test.sprite);
        EXPECT_EQ(frame.GetPixelLeft(), test.left) << test.sprite;
        EXPECT_EQ(frame.GetPixelTop(), test.top) << test.sprite;
        EXPECT_EQ(frame.GetPixelWidth(), test.width) << test.sprite;
        EXPECT_EQ(frame.GetPixelHeight(), test.height) << test.sprite;
    }

    // The runner has its own inline grid from its own frame and a copy of the global "blink"; nothing plays.
    const AnimatedSprite runner("good", "runner");
    EXPECT_FALSE(runner.IsAnimationPlaying());
    // run starts at the runner's own frame (0, 0) and takes 4 cells: 0, 32, 64, 96; blink lists
    // flag, star, flag, whose lefts are 64, 32, 64.
    EXPECT_EQ(Lefts(runner, "run"), (std::vector<PixelSpace>{0, 32, 64, 96}));
    EXPECT_EQ(Lefts(runner, "blink"), (std::vector<PixelSpace>{64, 32, 64}));
    // Only blink and run: the sheet's wave is not attached to the runner.
    EXPECT_EQ(runner.GetSequences().size(), 2u);
    // Global sequences reach a sprite only through its list.
    EXPECT_TRUE(AnimatedSprite("good", "flag").GetSequences().empty());
    // A plain Sprite gets the same frame bolt had above.
    EXPECT_EQ(Sprite("good", "bolt").GetSpriteFrame().GetPixelLeft(), 96);
}

TEST_F(SpriteManagerTest, SecondRegistrationOfANameIsRefusedAndTheFirstStays)
{
    ASSERT_TRUE(Load("twice", kGoodSheet));
    TestSupport::ErrorRecorder errors;
    // The same name with a changed sheet is refused, and flag keeps the 64 of the first load
    // rather than 96.
    EXPECT_FALSE(Load("twice", Replace(kGoodSheet, "\"x\": 64", "\"x\": 96")));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Attempting to add SpriteSheet \"twice\" which already exists in manager.");
    EXPECT_EQ(theSpriteManager.GetSpriteFrame("twice", "flag").GetPixelLeft(), 64);
}

TEST_F(SpriteManagerTest, FileWithoutVersionStillLoads)
{
    TestSupport::ErrorRecorder errors;
    // Dropping the version line with its comma leaves valid JSON, and it loads with no report.
    EXPECT_TRUE(Load("old", Replace(kGoodSheet, "\"version\": 2,", "")));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SpriteManagerTest, BrokenSheetsAreRefusedWithTheirError)
{
    // Quoted because several messages wrap the path in quotes; others use the bare path.
    const std::string file = "\"" + folder->File("broken.json") + "\"";
    // Every case loads under the name "broken", so each refusal must leave no sheet behind, or the
    // next case would be refused only as a duplicate. An empty message, for text that is not JSON,
    // checks only that something was reported. The sprites and animations cases move the real
    // array under a spare key so the JSON stays well-formed and the type check is what fails.
    const struct
    {
        char const* name;
        std::string json;
        std::string message;
    } cases[] = {
        {"root array", "[ 1, 2 ]",
         "mgDataError: Expected sprite sheet data to be a structure of information.  Sheet: broken"},
        {"not JSON", "{ \"sprites\": [ ", ""},
        {"missing texture", Replace(kGoodSheet, "TEXTURE", folder->File("none.png")),
         "Was unable to load texture: " + folder->File("none.png") + "\n"},
        {"map_index as a real number", Replace(kGoodSheet, "\"map_index\": 5", "\"map_index\": 2.0"),
         "mgDataError: Could not create SpriteFrame, \"star\" from SpriteMap, \"grid\" there was \"map_index\" or "
         "\"map_column\"/\"map_row\" not specified as Integers. SpriteSheet: " +
             file + "."},
        {"map_index past the map", Replace(kGoodSheet, "\"map_index\": 5", "\"map_index\": 8"),
         "mgExternalError: Expected frameY location to allow frame (height) to fit on texture."},
        {"unknown animation name", Replace(kGoodSheet, "[ \"blink\",", "[ \"blink\", \"hop\","),
         "mgExternalError: Could not add animations to sprite with name \"runner\" because the animation(s) with "
         "name(s): \"hop\" do not exist on SpriteSheet: \"broken\""},
        {"negative size", Replace(kGoodSheet, "\"sprite_width\": 32", "\"sprite_width\": -5"),
         "mgDataError: \"sprite_width\" out of range. (Expected _value(-5) to be greater than 0 for unsigned ranges."},
        {"negative sprite position", Replace(kGoodSheet, "\"x\": 64", "\"x\": -64"),
         "mgDataError: \"x\" is out of range for SpriteFrame \"flag\" on SpriteSheet " + file +
             ". (Expected _value(-64) to be greater than 0 for unsigned ranges."},
        {"huge map width",
         Replace(kGoodSheet, "\"name\": \"grid\", \"width\": 32", "\"name\": \"grid\", \"width\": 70000"),
         "mgDataError: \"width\" is out of range for SpriteMap \"grid\" on SpriteSheet " + file +
             ". (Expected: 0 <= _value(70000)_ <= 65535"},
        {"map larger than its texture",
         Replace(kGoodSheet, "\"name\": \"grid\", \"width\": 32", "\"name\": \"grid\", \"width\": 256"),
         "mgExternalError: Expected texture width to be greater than frameWidth"},
        {"map with padding", Replace(kGoodSheet, "\"height\": 32 }", "\"height\": 32, \"padding_x\": 1 }"),
         "mgInternalError: Currently SpriteMap does not support spacing between the SpriteFrames."},
        {"sprites not an array", Replace(kGoodSheet, "\"sprites\": [", "\"sprites\": { \"a\": 1 }, \"unused\": ["),
         "mgDataError: Expected sprite sheet to have an array named: sprites. Sheet: " + file},
        {"sprite name of the wrong type", Replace(kGoodSheet, "{ \"name\": \"grid\"", "{ \"name\": 12"),
         "mgDataError: Expected each sprite map object to have a string \"name\". SpriteSheet: " +
             folder->File("broken.json")},
        {"sequence names an unknown sprite", Replace(kGoodSheet, "[ \"flag\", \"star\"", "[ \"flag\", \"ghost\""),
         "mgExternalError: Sprite with name ghost does not exist on sprite sheet."},
        {"sequence of the wrong type",
         Replace(kGoodSheet, "\"sequence\": [ \"flag\", \"star\", \"flag\" ]", "\"sequence\": 3"),
         "mgDataError: Expected animation \"blink\" to have a \"sequence\" array or mapped structure. SpriteSheet: " +
             folder->File("broken.json")},
        {"unknown map of a sequence",
         Replace(kGoodSheet, "{ \"sprite_map\": \"grid\", \"frames\"", "{ \"sprite_map\": \"none\", \"frames\""),
         "mgDataError: Could not find sprite map, \"none\" for animation \"wave\" on sheet " + file + "."},
        {"frame index past the map", Replace(kGoodSheet, "\"frames\": [ 7, 6 ]", "\"frames\": [ 7, 60 ]"),
         "mgExternalError: Expected frameY location to allow frame (height) to fit on texture."},
        {"animations not an array",
         Replace(kGoodSheet, "\"animations\": [\n        { \"name\": \"blink\"",
                 "\"animations\": 5, \"x\": [\n        { \"name\": \"blink\""),
         "mgDataError: \"animations\" must be an array if included in sprite sheet. Sheet: " + file + ","},
    };
    // map_index 8 on the 4 x 2 grid is row 8 / 4 = 2, top 64, so a 32-high frame no longer fits
    // the 64-high texture; frame 60 fails the same way, 70000 is above the allowed 65535, and a
    // 256-wide map frame exceeds the 128-wide texture.
    for (auto const& test : cases)
    {
        TestSupport::ErrorRecorder errors;
        EXPECT_FALSE(Load("broken", test.json)) << test.name;
        EXPECT_FALSE(theSpriteManager.HasSpriteSheet("broken")) << test.name;
        ASSERT_FALSE(errors.messages.empty()) << test.name;
        if (!test.message.empty())
        {
            // Searched among all reports, since one refusal can report more than once; on failure
            // the first report is printed.
            EXPECT_NE(std::find(errors.messages.begin(), errors.messages.end(), test.message), errors.messages.end())
                << test.name << ": first report was " << errors.messages[0];
        }
    }
}

TEST_F(SpriteManagerTest, LookupsOfAMissingSheetAreReportedAndDrawNothing)
{
    TestSupport::ErrorRecorder errors;
    // Each lookup of a missing sheet comes back empty: an invalid handle, a sprite of width 0, an
    // animated sprite with no sequences; the first report must name the missing sheet.
    EXPECT_FALSE(theSpriteManager.GetSpriteSheetTextureHandle("nowhere").IsValid());
    const Sprite sprite("nowhere", "flag");
    EXPECT_EQ(sprite.GetPixelWidth(), 0);
    const AnimatedSprite animated("nowhere", "flag");
    EXPECT_TRUE(animated.GetSequences().empty());
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ(errors.messages[0], "SpriteSheet with name nowhere does not exist.");
}
} // namespace
