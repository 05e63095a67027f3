// Sheets described by a texture packer's JSON: a good description registers a sheet whose frames the sprite
// manager hands out, and every broken one is refused with its data error and registers nothing.

#include "maple_grove/graphics/extensions/mg_texture_packer_sheet.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::theSpriteManager;
using MapleGrove::Graphics::Extensions::LoadSpriteSheetFromTexturePacker;

// Builds one frame object: the name, the given fields inside "frame", any extra text placed
// straight after the frame's closing brace, so it must begin with a comma, and a fixed 32 by 32
// sourceSize.
std::string FrameJson(std::string const& name, std::string const& rectangle, std::string const& extra = "")
{
    return R"({ "filename": ")" + name + R"(", "frame": { )" + rectangle + " }" + extra +
           R"(, "sourceSize": { "w": 32, "h": 32 } })";
}

// Joins the frame objects with commas into a "frames" array and adds a "meta" naming the image;
// the default image is the 128 by 64 texture the suite writes.
std::string SheetJson(std::vector<std::string> const& frames, std::string const& image = "packed.png")
{
    std::string list;
    for (std::string const& frame : frames)
    {
        list += (list.empty() ? "" : ", ") + frame;
    }
    return R"({ "frames": [ )" + list + R"( ], "meta": { "app": "a packer", "image": ")" + image +
           R"(", "size": { "w": 128, "h": 64 }, "scale": "1" } })";
}

class TexturePackerSheetTest : public ::testing::Test
{
protected:
    // The texture is written once, into a temporary folder shared by every test in the suite and
    // deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        folder = new TestSupport::TemporaryDirectory();
        // 128 x 64 in 32-pixel cells.
        TestSupport::WriteCellTexture(folder->File("packed.png"), 128, 64, 32);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // Writes the description into the same folder as the texture, so its "image" name is looked up
    // there, as the FOLDER report below shows.
    static std::string Write(std::string const& fileName, std::string const& json)
    {
        const std::string file = folder->File(fileName);
        TestSupport::WriteFile(file, json);
        return file;
    }

    static TestSupport::TemporaryDirectory* folder;
};

// Static storage for the suite's folder, null before SetUpTestSuite and after TearDownTestSuite.
TestSupport::TemporaryDirectory* TexturePackerSheetTest::folder = nullptr;

TEST_F(TexturePackerSheetTest, EveryFrameOfTheDescriptionIsHandedOutByName)
{
    const std::string file = Write("good.json", SheetJson({
                                                    FrameJson("car.png", R"("x": 0, "y": 0, "w": 32, "h": 32)"),
                                                    FrameJson("cone.png", R"("x": 32, "y": 32, "w": 64, "h": 32)",
                                                              R"(, "rotated": false, "trimmed": false)"),
                                                    FrameJson("banner.png", R"("x": 0, "y": 32, "w": 0, "h": 32)"),
                                                    FrameJson("pole.png", R"("x": 96, "y": 0, "w": 32, "h": 0)"),
                                                }));
    TestSupport::ErrorRecorder errors;
    // Registers the sheet "packed" from the description and the image it names.
    ASSERT_TRUE(LoadSpriteSheetFromTexturePacker("packed", file));
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();

    struct Expected
    {
        char const* name;
        int x, y, width, height;
    };
    // A width or height of 0 takes the texture's.
    const Expected frames[] = {
        {"car.png", 0, 0, 32, 32},
        {"cone.png", 32, 32, 64, 32},
        {"banner.png", 0, 32, 128, 32},
        {"pole.png", 96, 0, 32, 64},
    };
    for (Expected const& expected : frames)
    {
        const SpriteFrame frame = theSpriteManager.GetSpriteFrame("packed", expected.name);
        EXPECT_EQ(expected.x, frame.GetPixelLeft()) << expected.name;
        EXPECT_EQ(expected.y, frame.GetPixelTop()) << expected.name;
        EXPECT_EQ(expected.width, frame.GetPixelWidth()) << expected.name;
        EXPECT_EQ(expected.height, frame.GetPixelHeight()) << expected.name;
        // Texel left is pixel left over the texture width: cone's 32 / 128 = 0.25.
        EXPECT_FLOAT_EQ(expected.x / 128.0f, frame.GetTexelLeft()) << expected.name;
        // Every frame must point at the one texture the sheet loaded.
        EXPECT_TRUE(frame.GetTextureHandle() == theSpriteManager.GetSpriteSheetTextureHandle("packed"));
    }
    // Nothing beyond the four: another name is not on the sheet.
    theSpriteManager.GetSpriteFrame("packed", "packed.png");
    // The only error so far is that failed lookup's, showing the image's own file name was not
    // added as a frame.
    EXPECT_EQ(1u, errors.messages.size());

    // The name is taken now.
    EXPECT_FALSE(LoadSpriteSheetFromTexturePacker("packed", file));
    EXPECT_EQ("Attempting to add SpriteSheet \"packed\" which already exists in manager.", errors.messages.back());
}

TEST_F(TexturePackerSheetTest, AnEmptyFrameListRegistersAnEmptySheet)
{
    const std::string file = Write("empty.json", SheetJson({}));
    TestSupport::ErrorRecorder errors;
    // A sheet with no frames still registers and loads its texture.
    ASSERT_TRUE(LoadSpriteSheetFromTexturePacker("empty packed", file));
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_TRUE(theSpriteManager.GetSpriteSheetTextureHandle("empty packed").IsValid());
}

TEST_F(TexturePackerSheetTest, BrokenDescriptionsAreRefusedWithTheirDataError)
{
    struct Case
    {
        char const* what;
        std::string json;
        // FILE and FOLDER stand for the description's path and folder.
        std::string report;
    };
    // Placed before the broken frame in some cases, so the refusal must come even after good
    // frames and still leave no sheet.
    const std::string good = FrameJson("ok.png", R"("x": 0, "y": 0, "w": 32, "h": 32)");
    const std::string meta =
        R"(mgDataError: Expected TexturePacker SpriteSheet: "FILE" to contain an structure named "meta" with an "image" string.)";
    const std::string frames =
        R"(mgDataError: Expected TexturePacker SpriteSheet: "FILE" to contain an array named "frames".)";
    const std::string onFrame = R"(" for frame "hero" on TexturePacker SpriteSheet: "FILE")";
    const std::string notSupported = "mgDataError: rotated or trimmed sprites are not supported at this time.";
    // Text that is not JSON, or is an array, gets the same report as a missing meta; frames keyed
    // by name instead of listed in an array count as having no frames array. x and y must lie in
    // 0..65535, so 70000 and -3 fail their range checks, and a width of 1.5 counts as not an
    // integer. x 120 plus width 32 runs past the texture's 128, and height 65 exceeds its 64.
    const Case cases[] = {
        {"not JSON", "{ \"frames\": [", meta},
        {"an array", "[ 1, 2 ]", meta},
        {"no meta", R"({ "frames": [] })", meta},
        {"image a number", R"({ "frames": [], "meta": { "image": 7 } })", meta},
        {"no frames", R"({ "meta": { "image": "packed.png" } })", frames},
        {"frames by name",
         R"({ "frames": { "hero": { "frame": { "x": 0, "y": 0, "w": 1, "h": 1 } } }, "meta": { "image": "packed.png" } })",
         frames},
        {"missing image", SheetJson({good}, "missing.png"),
         R"(mgDataError: Could not load image "FOLDER/missing.png" from TexturePacker SpriteSheet "FILE".)"},
        {"no filename", SheetJson({good, R"({ "frame": { "x": 0, "y": 0, "w": 1, "h": 1 } })"}),
         R"(mgDataError: Expected each frame object in the TexturePacker SpriteSheet: "FILE" to contain a "filename" string.)"},
        {"no frame", SheetJson({R"({ "filename": "hero" })"}),
         R"(mgDataError: frame object "hero" does not contain a "frame" structure. TexturePacker SpriteSheet: "FILE".)"},
        {"x too large", SheetJson({good, FrameJson("hero", R"("x": 70000, "y": 0, "w": 32, "h": 32)")}),
         "mgDataError: \"x" + onFrame + " (Expected: 0 <= _value(70000)_ <= 65535"},
        {"y negative", SheetJson({FrameJson("hero", R"("x": 0, "y": -3, "w": 32, "h": 32)")}),
         "mgDataError: \"y" + onFrame + " (Expected _value(-3) to be greater than 0 for unsigned ranges."},
        {"h missing", SheetJson({FrameJson("hero", R"("x": 0, "y": 0, "w": 32)")}),
         "mgDataError: \"h" + onFrame + " is missing or not an integer."},
        {"w a float", SheetJson({FrameJson("hero", R"("x": 0, "y": 0, "w": 1.5, "h": 32)")}),
         "mgDataError: \"w" + onFrame + " is missing or not an integer."},
        {"rotated", SheetJson({good, FrameJson("hero", R"("x": 0, "y": 0, "w": 32, "h": 32)", R"(, "rotated": true)")}),
         notSupported},
        {"trimmed", SheetJson({FrameJson("hero", R"("x": 0, "y": 0, "w": 32, "h": 32)", R"(, "trimmed": true)")}),
         notSupported},
        {"off the texture", SheetJson({good, FrameJson("hero", R"("x": 120, "y": 0, "w": 32, "h": 32)")}),
         "mgExternalError: Expected frameX location to allow frame (width) to fit on texture."},
        {"taller than the texture", SheetJson({FrameJson("hero", R"("x": 0, "y": 0, "w": 32, "h": 65)")}),
         "mgExternalError: Expected frameHeight to be less than or equal to textureHeight"},
        {"repeated name",
         SheetJson({FrameJson("hero", R"("x": 0, "y": 0, "w": 32, "h": 32)"),
                    FrameJson("hero", R"("x": 32, "y": 0, "w": 32, "h": 32)")}),
         "mgExternalError: Attempting to add sprite frame hero which already exists on sprite sheet."},
    };
    // Numbered names give every case its own sheet and file.
    int number = 0;
    for (Case const& entry : cases)
    {
        const std::string sheetName = "broken " + std::to_string(number++);
        const std::string file = Write(sheetName + ".json", entry.json);
        std::string report = entry.report;
        // Fills in the placeholders; only the first occurrence of each token is replaced, and each
        // report holds at most one of each.
        for (auto const& [token, value] :
             {std::pair<std::string, std::string>{"FILE", file}, {"FOLDER", folder->Path()}})
        {
            const size_t at = report.find(token);
            if (at != std::string::npos)
            {
                report.replace(at, token.size(), value);
            }
        }

        TestSupport::ErrorRecorder errors;
        EXPECT_FALSE(LoadSpriteSheetFromTexturePacker(sheetName, file)) << entry.what;
        EXPECT_FALSE(theSpriteManager.HasSpriteSheet(sheetName)) << entry.what;
        // The expected report need only be among the recorded messages, not the only one.
        EXPECT_NE(errors.messages.end(), std::find(errors.messages.begin(), errors.messages.end(), report))
            << entry.what << ": " << ::testing::PrintToString(errors.messages);
    }
}
} // namespace
