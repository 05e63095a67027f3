// Cutscene scripts written by the tests, played step by step: key frames eased in time, the end and looping of a
// cutscene, every way a script is refused, and the message parameters of its texts.

#include "maple_grove/express/entities/mgx_cutscene_entity.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "support/sprite_sheet_files.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using MapleGrove::Game::GameTimer;
using MapleGrove::Graphics::BoxShape;
using MapleGrove::Graphics::Graphic;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::Text;
using MapleGroveExpress::Entities::Unstable::CutsceneEntity;
using MapleGroveExpress::Entities::Unstable::ReplaceMessageParameters;

namespace
{
struct MessageCase
{
    std::string message;
    std::vector<std::string> parameters;
    std::string expected;
};

TEST(ReplaceMessageParametersTest, ReplacesEachTokenByItsWholeNumberInOneScan)
{
    // Eleven parameters make index 10 exist, so "^10" must become "K" rather than parameter 1
    // followed by a literal "0".
    const std::vector<std::string> eleven = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "K"};
    // The rows pin the token rules. A caret followed by a run of digits reads the whole run as one
    // index. Leading zeros still count, so "^00^01" gives "AB". A token whose index has no
    // parameter, or whose digits overflow, stays as written. A caret not followed by a digit stays
    // as written. An empty parameter list leaves the message unchanged.
    const std::vector<MessageCase> cases = {
        {"Hello ^0", {}, "Hello ^0"},
        {"Welcome ^0, ^1, and ^2!", {"Zero", "One", "Two", "Three", "Four"}, "Welcome Zero, One, and Two!"},
        {"Welcome \"^0\", \"^1\", and \"^2\"!",
         {"Zero Zero", "One One"},
         "Welcome \"Zero Zero\", \"One One\", and \"^2\"!"},
        {"Welcome \"^0\", to our world.", {"Zero \"Zero\""}, "Welcome \"Zero \"Zero\"\", to our world."},
        {"^0 and ^0", {"A"}, "A and A"},
        {"^10 is not ^1 then 0", eleven, "K is not b then 0"},
        {"^10", {"a", "b"}, "^10"},
        // Text a parameter brings in is never scanned again: no loop, and no token replaced twice.
        {"^0", {"^0"}, "^0"},
        {"[^0]", {"^0^0"}, "[^0^0]"},
        {"^0", {"^1", "B"}, "^1"},
        {"100^ ^x ^", {"A"}, "100^ ^x ^"},
        {"^00^01", {"A", "B"}, "AB"},
        {"^99999999999999999999", {"A"}, "^99999999999999999999"},
        {"", {"A"}, ""},
    };
    for (MessageCase const& testCase : cases)
    {
        // The failure output names the message, so a failing row can be found among the others.
        EXPECT_EQ(testCase.expected, ReplaceMessageParameters(testCase.message, testCase.parameters))
            << "message: " << testCase.message;
    }
}

// Fixture that writes cutscene scripts into a temporary directory it owns, so every script file
// goes away with the test.
class CutsceneEntityTest : public ::testing::Test
{
protected:
    // Returns the full path of the written file. Writing again under the same name overwrites the
    // file, which the reload test and the broken-script loop rely on.
    std::string WriteScript(std::string const& json, std::string const& name = "script.json")
    {
        const std::string file = folder.File(name);
        TestSupport::WriteFile(file, json);
        return file;
    }

    // Drives the entity one simulation step at a time. The tests read each step as 10 ms of
    // cutscene time: 50 steps give 500 ms.
    static void Steps(CutsceneEntity& cutscene, int count)
    {
        for (int step = 0; step < count; ++step)
        {
            cutscene.OnSimulate();
        }
    }

    // The entity's graphics are in depth order.
    static Graphic& Prop(CutsceneEntity& cutscene, size_t index)
    {
        // Walks index places from the start of the graphics container and dereferences twice,
        // because its elements point at the graphics. An index past the prop count is not guarded,
        // so callers check GetScenePropCount first.
        return **std::next(cutscene.GetGraphics().begin(), static_cast<long>(index));
    }

    TestSupport::TemporaryDirectory folder;
};

// One key frame at 1000 ms from the script's start values. At 500 ms every value is half way: x
// goes 100 to 300 and gives 200, y goes 0 to 50 and gives 25, and rotation goes 0 to 90 and gives
// 45. The alpha lands on 127.
TEST_F(CutsceneEntityTest, APropIsHalfwayAfter50StepsAndTheCutsceneStopsAtItsLastKeyFrame)
{
    CutsceneEntity cutscene(WriteScript(R"({ "objects": [
        { "name": "box", "graphic": { "box": { "width": 10, "height": 10 } }, "position.x": 100, "rotation": 0,
          "key_frames": [ { "time": 1000, "position.x": 300, "position.y": 50, "rotation": 90, "color": "0x00FFFFFF" } ] }
    ] })"),
                            {});
    // The count is asserted first so Prop(cutscene, 0) has something to return.
    ASSERT_EQ(1u, cutscene.GetScenePropCount());
    Graphic& box = Prop(cutscene, 0);
    Steps(cutscene, 50);
    EXPECT_EQ(500u, cutscene.GetCutsceneTime().GetElapsedTime());
    EXPECT_FLOAT_EQ(200.0f, box.GetPosition().x);
    EXPECT_FLOAT_EQ(25.0f, box.GetPosition().y);
    EXPECT_NEAR(45.0f, box.GetRotation(), 0.001f);
    EXPECT_EQ(127, box.GetColor().GetAlphaByte());
    EXPECT_TRUE(cutscene.IsPlaying());

    // 99 steps reach 990 ms and the cutscene still plays. The 100th step reaches 1000 ms and it
    // stops.
    Steps(cutscene, 49);
    EXPECT_TRUE(cutscene.IsPlaying());
    Steps(cutscene, 1);
    EXPECT_FALSE(cutscene.IsPlaying()) << "no prop lies between two key frames at 1000 ms";
    EXPECT_FLOAT_EQ(300.0f, box.GetPosition().x);
    EXPECT_NEAR(90.0f, box.GetRotation(), 0.001f);
    CutsceneEntity::KeyFrame last;
    ASSERT_TRUE(cutscene.GetLastKeyFrame("box", last));
    // The script gives rotation in degrees, but the stored key frame holds radians: 90 * pi / 180.
    EXPECT_FLOAT_EQ(90.0f * 3.1415927f / 180.0f, last.mRotation);
    EXPECT_EQ(1000u, last.mTime.GetElapsedTime());

    // Extra steps after the end leave the clock at 1000 ms.
    Steps(cutscene, 5);
    EXPECT_EQ(1000u, cutscene.GetCutsceneTime().GetElapsedTime()) << "a stopped cutscene keeps its clock";
}

// Key frame times add up as gaps from the previous frame: 100 + 100 + 0 puts the last frame at 200
// ms. Only the first frame names a tween, yet the last frame reports InSquared, so tween settings
// carry into later frames.
TEST_F(CutsceneEntityTest, KeyFrameTimesAreGapsAndTweensShapeTheWayIntoTheirKeyFrame)
{
    CutsceneEntity cutscene(WriteScript(R"({ "objects": [
        { "name": "a", "graphic": { "circle": { "radius": 4 } },
          "key_frames": [ { "time": 100, "position.x": 100, "tween.position": "InSquared" },
                          { "time": 100, "position.x": 200 },
                          { "time": 0, "position.x": 1000 } ] }
    ] })"),
                            {});
    CutsceneEntity::KeyFrame last;
    ASSERT_TRUE(cutscene.GetLastKeyFrame("a", last));
    EXPECT_EQ(200u, last.mTime.GetElapsedTime());
    EXPECT_EQ(MapleGrove::Math::Interpolation::InSquared, last.mPositionTween)
        << "a key frame starts from the last one";
    Graphic& circle = Prop(cutscene, 0);
    // 5 steps are 50 ms, half of the first 100 ms gap. The squared ease gives 0.5 * 0.5 = 0.25 of
    // 0 to 100, which is 25.
    Steps(cutscene, 5);
    EXPECT_FLOAT_EQ(25.0f, circle.GetPosition().x) << "squared ease at half way";
    // 20 steps reach 200 ms, where the zero-gap frame sets x straight to 1000 and the cutscene
    // ends.
    Steps(cutscene, 15);
    EXPECT_FLOAT_EQ(1000.0f, circle.GetPosition().x) << "a gap of 0 jumps";
    EXPECT_FALSE(cutscene.IsPlaying());
}

TEST_F(CutsceneEntityTest, LoopingRestartsAndStopThenPlayContinuesFromTheClock)
{
    CutsceneEntity cutscene(WriteScript(R"({ "objects": [
        { "name": "a", "graphic": { "box": { "width": 1, "height": 1 } },
          "key_frames": [ { "time": 100, "position.x": 100 } ] } ] })"),
                            {});
    cutscene.Play(true);
    // 10 steps reach exactly 100 ms, the end of the only key frame. With looping on, the same step
    // sets the clock back to 0.
    Steps(cutscene, 10);
    EXPECT_EQ(0u, cutscene.GetCutsceneTime().GetElapsedTime()) << "the loop rewinds in the step that ends it";
    // 3 more steps are 30 ms along a linear 0 to 100 move over 100 ms, so x is 30.
    Steps(cutscene, 3);
    EXPECT_FLOAT_EQ(30.0f, Prop(cutscene, 0).GetPosition().x);
    // Stop freezes the clock at 30 ms through the following steps. Play(false) then resumes from
    // there: one step reaches 40 ms and x is 40.
    cutscene.Stop();
    Steps(cutscene, 3);
    EXPECT_EQ(30u, cutscene.GetCutsceneTime().GetElapsedTime());
    cutscene.Play(false);
    Steps(cutscene, 1);
    EXPECT_FLOAT_EQ(40.0f, Prop(cutscene, 0).GetPosition().x);
}

// With "initial" set to false, one step leaves the prop at its script x of 7 and the cutscene
// reports that it is not playing.
TEST_F(CutsceneEntityTest, APropWithoutInitialKeyFrameWaitsOutsideTheCutscene)
{
    CutsceneEntity cutscene(WriteScript(R"({ "objects": [
        { "name": "late", "graphic": { "box": { "width": 1, "height": 1 } }, "position.x": 7, "initial": false,
          "key_frames": [ { "time": 500, "position.x": 100 } ] } ] })"),
                            {});
    Steps(cutscene, 1);
    EXPECT_FALSE(cutscene.IsPlaying());
    EXPECT_FLOAT_EQ(7.0f, Prop(cutscene, 0).GetPosition().x);
}

// Both props get scale.x -2 in a key frame at time 0. The sprite takes it as scale 2 with a
// horizontal flip, while the box reports one error.
TEST_F(CutsceneEntityTest, NegativeScalesFlipSpritesInKeyFramesAndAreRefusedOnOtherGraphics)
{
    TestSupport::WriteCellTexture(folder.File("cells.png"), 64, 32, 32);
    CutsceneEntity cutscene(WriteScript(R"({ "objects": [
        { "name": "sprite", "graphic": { "sprite": { "texture": ")" +
                                        folder.File("cells.png") +
                                        R"(", "x": 32, "width": 32 } },
          "key_frames": [ { "time": 0, "scale.x": -2 } ] },
        { "name": "box", "graphic": { "box": { "width": 1, "height": 1 } }, "depth": 1,
          "key_frames": [ { "time": 0, "scale.x": -2 } ] } ] })"),
                            {});
    ASSERT_EQ(2u, cutscene.GetScenePropCount());
    // The recorder is made after loading, so its count covers the step in which the time-0 key
    // frames are applied.
    TestSupport::ErrorRecorder errors;
    Steps(cutscene, 1);
    // The box has depth 1 and the sprite none, so the sprite is the first graphic.
    auto* sprite = dynamic_cast<Sprite*>(&Prop(cutscene, 0));
    ASSERT_NE(nullptr, sprite);
    // The script's "x": 32 becomes the sprite frame's left pixel.
    EXPECT_EQ(32, sprite->GetSpriteFrame().GetPixelLeft());
    EXPECT_FLOAT_EQ(2.0f, sprite->GetScale().x);
    EXPECT_TRUE(sprite->IsFlippedHorizontally());
    EXPECT_FALSE(sprite->IsFlippedVertically());
    EXPECT_EQ(1u, errors.messages.size()) << "the box reaches SetScale with -2";
}

TEST_F(CutsceneEntityTest, TextPropsCarryTheEntitysMessageParameters)
{
    // The entity's parameters fill ^0 and ^1 of the text's message. The object names both a text
    // and a box graphic, and the text is the one built.
    CutsceneEntity cutscene(WriteScript(R"({ "objects": [
        { "name": "title", "graphic": { "text": { "message": "Hello ^0 of ^1", "size": 12 }, "box": { "width": 1 } },
          "anchor": "TopLeft" } ] })"),
                            {"Ada", "Zingo"});
    auto* text = dynamic_cast<Text*>(&Prop(cutscene, 0));
    ASSERT_NE(nullptr, text) << "text wins over box";
    EXPECT_EQ("Hello Ada of Zingo", text->GetText());
    EXPECT_FLOAT_EQ(12.0f, text->GetPointSize());
}

TEST_F(CutsceneEntityTest, PropsAddedByHandTakeKeyFramesAsGaps)
{
    // Props can be added to an entity made from an empty script path.
    CutsceneEntity cutscene("", {});
    BoxShape borrowed(2.0f, 2.0f, MapleGrove::Graphics::Color(), MapleGrove::Math::Vector2(0.0f, 0.0f));
    cutscene.AddSceneProp("borrowed", borrowed, true);
    // The key frame copies the box's current values and carries a gap of 100 ms. Adding it twice
    // puts the last key frame at 100 + 100 = 200 ms.
    CutsceneEntity::KeyFrame keyFrame = CutsceneEntity::KeyFrameFromGraphic(borrowed, GameTimer(100));
    keyFrame.mPositionX = 50.0f;
    cutscene.AddKeyFrame("borrowed", keyFrame, false);
    cutscene.AddKeyFrame("borrowed", keyFrame, false);
    CutsceneEntity::KeyFrame last;
    ASSERT_TRUE(cutscene.GetLastKeyFrame("borrowed", last));
    EXPECT_EQ(200u, last.mTime.GetElapsedTime());

    // The expected messages below arrive in this order. The looked-up missing name reports once
    // from AddKeyFrame and once from GetLastKeyFrame.
    TestSupport::ErrorRecorder errors;
    // The cast picks the pointer overload of AddSceneProp, which refuses a null graphic.
    cutscene.AddSceneProp("owned", static_cast<Graphic*>(nullptr), true);
    cutscene.AddKeyFrame("missing", keyFrame, false);
    EXPECT_FALSE(cutscene.GetLastKeyFrame("missing", last));
    // Passing true for a relative key frame reports "not yet supported". The frame is still added
    // with its 100 ms gap: 200 + 100 = 300.
    cutscene.AddKeyFrame("borrowed", keyFrame, true);
    cutscene.AddSceneProp(
        "borrowed", new BoxShape(1.0f, 1.0f, MapleGrove::Graphics::Color(), MapleGrove::Math::Vector2(0.0f, 0.0f)),
        false);
    const std::vector<std::string> expected = {
        "Expected parameter graphic to be a valid, non-nullptr, graphic.",
        "A scene prop with the name \"missing\" does not exist in the scene.",
        "A scene prop with the name \"missing\" does not exist in the scene.",
        "This is not yet supported, only concrete/set/global is used.",
        "A scene prop has already been added with the name, \"borrowed\". Cutscene Script: \"\".",
    };
    EXPECT_EQ(expected, errors.messages);
    // The null graphic and the second "borrowed" were both refused, so only the first prop
    // remains.
    EXPECT_EQ(1u, cutscene.GetScenePropCount());
    ASSERT_TRUE(cutscene.GetLastKeyFrame("borrowed", last));
    EXPECT_EQ(300u, last.mTime.GetElapsedTime()) << "a relative key frame is still added, as absolute";
}

// One broken script: a label for the trace, the script text, the message expected with SCRIPT
// standing for the file path, and how many props load before the fault.
struct BrokenScript
{
    char const* label;
    std::string json;
    std::string message;
    size_t propsKept;
};

// Objects before the faulty one stay loaded: a good object ahead of a bad one keeps 1 prop. A key
// frame, tween or anchor fault keeps the prop that holds it, so those cases also expect 1.
TEST_F(CutsceneEntityTest, BrokenScriptsReportTheirFaultAndKeepThePropsLoadedBefore)
{
    // The smallest object that loads, named "ok". "repeated name" uses it twice.
    const std::string good = R"({ "name": "ok", "graphic": { "box": { "width": 1 } } })";
    const std::vector<BrokenScript> cases = {
        {"not an object", "[]",
         "mgxDataError: Expected script \"SCRIPT\" to be a json object, did it fail to load file.", 0},
        {"no objects", R"({ "other": 1 })",
         "mgxDataError: Expected script \"SCRIPT\" to contain an array of structures named \"objects\".", 0},
        {"object not a structure", R"({ "objects": [ )" + good + ", 5 ] }",
         "mgxDataError: Expected script \"SCRIPT\" objects array to contain only structure objects.", 1},
        {"no name", R"({ "objects": [ { "graphic": { "box": { "width": 1 } } } ] })",
         "mgxDataError: Expected every object to contain a \"name\" string; failed in script \"SCRIPT\".", 0},
        {"no graphic", R"({ "objects": [ { "name": "a", "graphic": 3 } ] })",
         "mgxDataError: Expected every object to contain a \"graphic\" structure; failed in script \"SCRIPT\".", 0},
        {"unknown graphic", R"({ "objects": [ )" + good + R"(, { "name": "a", "graphic": { "line": { } } } ] })",
         "mgxDataError: Unhandled Graphic Object in Cutscene Script: \"SCRIPT\"", 1},
        {"text without message", R"({ "objects": [ { "name": "a", "graphic": { "text": { "size": 3 } } } ] })",
         "mgxDataError: Expected text graphic to contain a string \"message\". Cutscene Script: \"SCRIPT\".", 0},
        {"sprite without names",
         R"({ "objects": [ { "name": "a", "graphic": { "sprite": { "sheet_name": "s" } } } ] })",
         "mgxDataError: Expected to have to have two strings, \"sheet_name\" and \"sprite_name\" for this sprite "
         "graphic. Cutscene Script: \"SCRIPT\".",
         0},
        {"sprite texture not a string",
         R"({ "objects": [ { "name": "a", "graphic": { "sprite": { "texture": 1 } } } ] })",
         "mgxDataError: Expected sprite with texture field to be a string with filename. Cutscene Script: \"SCRIPT\".",
         0},
        {"circle not an object", R"({ "objects": [ { "name": "a", "graphic": { "circle": 2 } } ] })",
         "mgDataError: Expected circle graphic to be a structure object. Cutscene Script: \"SCRIPT\".", 0},
        {"repeated name", R"({ "objects": [ )" + good + ", " + good + " ] }",
         "A scene prop has already been added with the name, \"ok\". Cutscene Script: \"SCRIPT\".", 1},
        {"key frame without time", R"({ "objects": [ { "name": "a", "graphic": { "box": { "width": 1 } },
             "key_frames": [ { "position.x": 4 }, 7 ] } ] })",
         "mgxDataError: Expected keyFrameData to contain an integer value for time in milliseconds beyond previous "
         "keyframe. Cutscene Script: \"SCRIPT\".",
         1},
        {"tween in lower case", R"({ "objects": [ { "name": "a", "graphic": { "box": { "width": 1 } },
             "key_frames": [ { "time": 5, "tween.scale": "linear" } ] } ] })",
         "mgxDataError: Expected to find a valid interpolationMode, none exist for \"linear\".", 1},
        {"anchor of a wrong type",
         R"({ "objects": [ { "name": "a", "graphic": { "box": { "width": 1 } }, "anchor": 5 } ] })",
         "mgxDataError: Expected anchorData to be a string value.", 1},
        {"negative key frame time", R"({ "objects": [ { "name": "a", "graphic": { "box": { "width": 1 } },
             "key_frames": [ { "time": -5 } ] } ] })",
         "mgxDataError: \"time\" is out of range. (Expected _value(-5) to be greater than 0 for unsigned ranges.", 1},
    };
    for (BrokenScript const& broken : cases)
    {
        SCOPED_TRACE(broken.label);
        // Every case writes to the same default file name, overwriting the previous script.
        const std::string file = WriteScript(broken.json);
        TestSupport::ErrorRecorder errors;
        CutsceneEntity cutscene(file, {});
        std::string expected = broken.message;
        // Each message holds SCRIPT at most once; the 6 letters are swapped for the real path the
        // entity quotes.
        const size_t script = expected.find("SCRIPT");
        if (script != std::string::npos)
        {
            expected.replace(script, 6, file);
        }
        // The search looks through the messages rather than comparing them all, since a broken
        // script may report more than one. On failure the first report is shown.
        EXPECT_TRUE(std::find(errors.messages.begin(), errors.messages.end(), expected) != errors.messages.end())
            << (errors.messages.empty() ? std::string("no report") : errors.messages.front());
        EXPECT_EQ(broken.propsKept, cutscene.GetScenePropCount());
        // A partly loaded entity is simulated too.
        Steps(cutscene, 3);
    }
}

// Two entities load the same file. The file is then rewritten with two props and the reload is run
// with a list that also names a file no entity was loaded from.
TEST_F(CutsceneEntityTest, AReloadRebuildsEveryEntityOfTheFileAndRewindsIt)
{
    const std::string file = WriteScript(R"({ "objects": [ { "name": "a", "graphic": { "box": { "width": 1 } },
        "key_frames": [ { "time": 1000, "position.x": 100 } ] } ] })");
    CutsceneEntity first(file, {});
    CutsceneEntity second(file, {});
    // The first entity is 100 ms in before the reload, so the check that its clock reads 0 shows
    // the rewind.
    Steps(first, 10);
    WriteScript(R"({ "objects": [ { "name": "a", "graphic": { "box": { "width": 1 } } },
        { "name": "b", "graphic": { "box": { "width": 1 } } } ] })");
    CutsceneEntity::ReloadCutsceneScripts({file, folder.File("other.json")});
    EXPECT_EQ(2u, first.GetScenePropCount());
    EXPECT_EQ(2u, second.GetScenePropCount());
    EXPECT_EQ(0u, first.GetCutsceneTime().GetElapsedTime());
    EXPECT_TRUE(first.IsPlaying());
}
} // namespace
