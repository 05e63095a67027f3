// The track's definition lists, written by the test: a good pair of lists loads every field the obstacles use,
// and every fault the obstacles would trip over later is refused at load with the message naming the list and
// the entry, leaving the definitions as they were.

#include "entities/racetrack_entity.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using MapleGrove::Math::Vector3;

namespace
{
// Two segments: the first gives its edges as a list of three attachment points, with a collision
// mesh, material and tags; the second uses the four start and final corner fields instead and
// turns flipping off.
constexpr char kSegments[] = R"({"track_segments": [
    {"file": "start.msh", "collision_mesh": "start_collision.msh", "material": "asphalt.json",
     "tags": ["start", "flat"],
     "attachment_points": [{"left": [-4, 0, 0], "right": [4, 0, 0]}, {"left": [-4, 0, -10], "right": [4, 0, -10]},
                           {"left": [-4, 1, -20], "right": [4, 1, -20]}]},
    {"file": "final.msh", "can_flip": false,
     "start_left": [-3, 0, 0], "start_right": [3, 0, 0], "final_left": [-3, 0, -8], "final_right": [3, 0, -8]}]})";

// Four objects covering the loader's paths: a barrel setting every field, a tyre stack whose shape
// is spelled "Box", a sign with no physics block, and a ramp whose mesh collider names its file by
// full path.
constexpr char kObjects[] = R"({"track_objects": [
    {"file": "barrel.msh", "type": "exploding_barrel", "contact_event": "contact_barrel", "penalty": 10000,
     "throttle_cut": 1500, "offset_com": [0, 0.5, 0],
     "physics": {"mass": 20, "friction": 0.4, "damping_linear": 0.1, "damping_angular": 0.2,
                 "colliders": [{"shape": "cylinder", "size": [0.4, 1.0, 0]}]}},
    {"file": "props/tire_stack_single.msh", "physics": {"colliders": [{"shape": "Box", "size": [1, 0.4, 1]}]}},
    {"file": "sign.msh"},
    {"file": "ramp.msh", "type": "blocker",
     "physics": {"colliders": [{"shape": "mesh", "size": [0, 0, 0], "file": "data/track_objects/ramp.msh"}]}}]})";

// Each test writes its lists into a fresh temporary directory, and the recorder collects the
// messages the loaders report so they can be counted and searched.
class DefinitionListTest : public ::testing::Test
{
protected:
    std::string Write(std::string const& name, std::string const& text)
    {
        // Returns the full path, which the loaders are given and which refusal messages are
        // expected to quote.
        const std::string path = directory.File(name);
        TestSupport::WriteFile(path, text);
        return path;
    }

    // A list of one object entry.
    std::string ObjectList(std::string const& entry)
    {
        // The entry text is pasted in as it is, so callers can pass several comma-joined entries
        // or a deliberately malformed one.
        return Write("objects.json", R"({"track_objects": [)" + entry + "]}");
    }

    TestSupport::TemporaryDirectory directory;
    TestSupport::ErrorRecorder errors;
};
} // namespace

TEST_F(DefinitionListTest, GoodListsLoadEveryField)
{
    const RacetrackEntity track(Write("segments.json", kSegments), Write("objects.json", kObjects));
    // The streamed front() is evaluated only when the assertion fails, so it never touches an
    // empty list.
    ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
    EXPECT_TRUE(track.IsEntityOfType("RacetrackEntity"));

    ASSERT_EQ(2u, track.GetSegmentDefinitions().size());
    RacetrackEntity::TrackSegmentDefinition const& start = track.GetSegmentDefinitions()[0];
    // Names from the list gain the data/track_segments/ prefix, and materials gain
    // data/materials/.
    EXPECT_EQ("data/track_segments/start.msh", start.file);
    EXPECT_EQ("data/track_segments/start_collision.msh", start.collision_mesh);
    EXPECT_EQ("data/materials/asphalt.json", start.material);
    EXPECT_EQ((std::vector<std::string>{"start", "flat"}), start.tags);
    // can_flip defaults to true when the entry leaves it out.
    EXPECT_TRUE(start.can_flip);
    ASSERT_EQ(3u, start.attachment_points.size());
    EXPECT_FLOAT_EQ(1.0f, start.attachment_points[2].left.y);
    RacetrackEntity::TrackSegmentDefinition const& final = track.GetSegmentDefinitions()[1];
    // A missing collision mesh or material stays empty rather than becoming a bare directory
    // prefix.
    EXPECT_EQ("", final.collision_mesh);
    EXPECT_EQ("", final.material);
    EXPECT_FALSE(final.can_flip);
    // The four corner fields become two attachment points, the start pair first: point 1's right
    // is final_right at z -8, and point 0's right is start_right at x 3.
    ASSERT_EQ(2u, final.attachment_points.size());
    EXPECT_FLOAT_EQ(-8.0f, final.attachment_points[1].right.z);
    EXPECT_FLOAT_EQ(3.0f, final.attachment_points[0].right.x);

    ASSERT_EQ(4u, track.GetObjectDefinitions().size());
    RacetrackEntity::TrackObjectDefinition const& barrel = track.GetObjectDefinitions()[0];
    EXPECT_EQ("data/track_objects/barrel.msh", barrel.file);
    EXPECT_EQ("exploding_barrel", barrel.type);
    EXPECT_EQ("contact_barrel", barrel.contact_event);
    EXPECT_EQ(10000u, barrel.penalty);
    EXPECT_EQ(1500u, barrel.throttle_cut);
    EXPECT_FLOAT_EQ(0.5f, barrel.offset_com.y);
    EXPECT_FLOAT_EQ(20.0f, barrel.physics.mass);
    EXPECT_FLOAT_EQ(0.4f, barrel.physics.friction);
    EXPECT_FLOAT_EQ(0.1f, barrel.physics.damping_linear);
    EXPECT_FLOAT_EQ(0.2f, barrel.physics.damping_angular);
    EXPECT_EQ(kColliderCylinder, barrel.physics.colliders[0].shape);
    EXPECT_FLOAT_EQ(0.4f, barrel.physics.colliders[0].size.x);
    // The colliders list has a second slot even though the barrel names only one collider; the
    // unused slot has no shape.
    EXPECT_EQ(kColliderNone, barrel.physics.colliders[1].shape);

    // Shape names are exact: "Box" makes no body.
    EXPECT_EQ(kColliderNone, track.GetObjectDefinitions()[1].physics.colliders[0].shape);
    // Without "physics" the defaults stand and no collider has a shape.
    RacetrackEntity::TrackObjectDefinition const& sign = track.GetObjectDefinitions()[2];
    EXPECT_EQ(kColliderNone, sign.physics.colliders[0].shape);
    // Defaults for an entry without physics: mass 10 and linear damping 0.5.
    EXPECT_FLOAT_EQ(10.0f, sign.physics.mass);
    EXPECT_FLOAT_EQ(0.5f, sign.physics.damping_linear);
    EXPECT_EQ("", sign.type);
    EXPECT_EQ(0u, sign.penalty);
    // A collider file given by full path is kept as written, not prefixed a second time.
    EXPECT_EQ("data/track_objects/ramp.msh", track.GetObjectDefinitions()[3].physics.colliders[0].file);
    for (std::size_t index = 0; index < 4; ++index)
    {
        // Each definition's index is its position in the list.
        EXPECT_EQ(index, track.GetObjectDefinitions()[index].index);
    }

    // A file name without its directories finds its entry; an empty name matches the first entry,
    // and a name not in the list gives the largest size_t as not found.
    EXPECT_EQ(1u, track.DefinitionIndexFromFilename("tire_stack_single.msh"));
    EXPECT_EQ(0u, track.DefinitionIndexFromFilename(""));
    EXPECT_EQ(std::numeric_limits<std::size_t>::max(), track.DefinitionIndexFromFilename("cannon.msh"));
}

TEST_F(DefinitionListTest, ObjectListsAppendAndSegmentListsReplace)
{
    const std::string segments = Write("segments.json", kSegments);
    const std::string objects = Write("objects.json", kObjects);
    RacetrackEntity track(segments, objects);
    // A second object load appends to the four already there, and the new entries carry indices
    // that continue from them, so index 5 is the second entry of the repeat.
    ASSERT_TRUE(track.LoadObjectDefinitionsFromFile(objects));
    ASSERT_EQ(8u, track.GetObjectDefinitions().size());
    EXPECT_EQ(5u, track.GetObjectDefinitions()[5].index);
    // A segment load replaces the list instead: two entries, not four.
    ASSERT_TRUE(track.LoadSegmentDefinitionsFromFile(segments));
    EXPECT_EQ(2u, track.GetSegmentDefinitions().size());
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(DefinitionListTest, ObjectFaultsAreRefusedNamingTheEntry)
{
    // Each faulty entry is placed second, after a good one, so the message must name object 1,
    // counting from zero, and the refusal must drop the good entry too, leaving the list exactly
    // as before.
    struct Case
    {
        const char* entry;
        const char* message;
    };
    // Several faults share a message text: a missing size and one with only two components both
    // name "size", while a penalty above 10000 or below zero and an oversized throttle_cut each
    // get a range message.
    const Case cases[] = {
        {R"({"file": "two.msh", "physics": {"colliders": [{"shape": "box", "size": [1, 1, 1]},
                                                         {"shape": "box", "size": [1, 1, 1]}]}})",
         "Presently TrackObjects support a SINGLE collider."},
        {R"({"file": "sizeless.msh", "physics": {"colliders": [{"shape": "box"}]}})", "\"size\""},
        {R"({"file": "short.msh", "physics": {"colliders": [{"shape": "box", "size": [1, 1]}]}})", "\"size\""},
        {R"({"file": "block.msh", "physics": "solid"})", "Expected physicsData to be a structure container."},
        {R"({"file": "loose.msh", "physics": {"colliders": {"shape": "box"}}})",
         "Expected colliderDataArray to be an array of structures."},
        {R"({"file": "heavy.msh", "physics": {"mass": "heavy", "colliders": []}})", "\"mass\""},
        {R"({"file": "dear.msh", "penalty": 10001})", "penalty out-of-range (Expected: 0 <= _value(10001)_ <= 10000"},
        {R"({"file": "kind.msh", "penalty": -1})",
         "penalty out-of-range (Expected _value(-1) to be greater than 0 for unsigned ranges."},
        {R"({"file": "slow.msh", "throttle_cut": 20000})", "throttle_cut out-of-range"},
        {R"({"file": "ball.msh", "type": "oil_spill", "physics": {"colliders": [{"shape": "sphere", "size": [1, 1, 1]}]}})",
         "Not yet implemented."},
        {R"({"file": "bare.msh", "type": "proximity_mine"})", "Not yet implemented."},
        {R"({"file": "ghost.msh", "type": "exploding_barrel"})", "to have a body"},
        {R"({"file": "ghost.msh", "type": "nuclear_bomb", "physics": {"colliders": [{"shape": "capsule", "size": [1, 1, 1]}]}})",
         "to have a body"},
        {R"({"file": "ghost.msh", "type": "plank_barrier_double",
            "physics": {"colliders": [{"shape": "plank", "size": [1, 1, 1]}]}})",
         "to have a body"},
        {R"({"file": "bare.msh", "physics": {"colliders": 0}})",
         "Expected colliderDataArray to be an array of structures."},
        {R"({"file": "ghost.msh", "type": "blocker"})", "to have a body"},
        {R"({"file": "tilted.msh", "offset_com": [0, "up", 0]})", "\"offset_com\""},
        {R"({"file": 7})", "\"file\""},
        {R"("barrel.msh")", "structure"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // Rebuilt for each case so that every load starts from the same four good definitions.
        RacetrackEntity track(Write("segments.json", kSegments), Write("good.json", kObjects));
        // Cleared after construction so that only the refused load's messages are counted.
        errors.messages.clear();
        const std::string list = ObjectList(std::string(R"({"file": "first.msh"}, )") + c.entry);
        EXPECT_FALSE(track.LoadObjectDefinitionsFromFile(list));
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_NE(std::string::npos, errors.messages[0].find(c.message)) << errors.messages[0];
        EXPECT_NE(std::string::npos, errors.messages[0].find("object 1")) << errors.messages[0];
        // The message must quote the refused list's path, which Write returned.
        EXPECT_NE(std::string::npos, errors.messages[0].find(list)) << errors.messages[0];
        // The good list stays, without the refused list's first entry.
        EXPECT_EQ(4u, track.GetObjectDefinitions().size());
    }
}

TEST_F(DefinitionListTest, SegmentFaultsAreRefusedNamingTheEntry)
{
    struct Case
    {
        const char* list;
        const char* message;
    };
    // Each list is refused whole; the cases cover an empty or non-array list, too few attachment
    // points from either form, a point missing a side, a mistyped can_flip or material, and a
    // missing file.
    const Case cases[] = {
        // Track files take segment numbers modulo the list's size.
        {R"({"track_segments": []})", "Expected at least one track segment"},
        {R"({"track_segments": {"file": "a.msh"}})", "Expected to find an array named \"track_segments\""},
        {R"({"track_segments": [{"file": "one.msh", "attachment_points": [{"left": [0, 0, 0], "right": [1, 0, 0]}]}]})",
         "Did not contain at least 2 attachment points."},
        {R"({"track_segments": [{"file": "legacy.msh", "start_left": [0, 0, 0], "start_right": [1, 0, 0],
                                 "final_left": [0, 0, -1]}]})",
         "Did not contain at least 2 attachment points."},
        {R"({"track_segments": [{"file": "odd.msh", "attachment_points": [{"left": [0, 0, 0]}, {"right": [1, 0, 0]}]}]})",
         "attachment point"},
        {R"({"track_segments": [{"file": "flip.msh", "can_flip": "yes", "start_left": [0, 0, 0],
            "start_right": [1, 0, 0], "final_left": [0, 0, -1], "final_right": [1, 0, -1]}]})",
         "\"can_flip\""},
        {R"({"track_segments": [{"file": "matte.msh", "material": {"roughness": 1}, "start_left": [0, 0, 0],
            "start_right": [1, 0, 0], "final_left": [0, 0, -1], "final_right": [1, 0, -1]}]})",
         "\"material\""},
        {R"({"track_segments": [{"attachment_points": []}]})", "\"file\""},
    };
    // The good list is written once under its own name, so rewriting segments.json for each case
    // leaves it intact.
    const std::string good = Write("good.json", kSegments);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list);
        RacetrackEntity track(good, Write("objects.json", kObjects));
        errors.messages.clear();
        EXPECT_FALSE(track.LoadSegmentDefinitionsFromFile(Write("segments.json", c.list)));
        ASSERT_EQ(1u, errors.messages.size());
        EXPECT_NE(std::string::npos, errors.messages[0].find(c.message)) << errors.messages[0];
        // The message names the file the bad list came from, and the track keeps the two segments
        // it was built from.
        EXPECT_NE(std::string::npos, errors.messages[0].find("segments.json")) << errors.messages[0];
        EXPECT_EQ(2u, track.GetSegmentDefinitions().size());
    }
}

TEST_F(DefinitionListTest, MissingOrMalformedListsAreRefused)
{
    // Neither file exists; the constructor reports both failures and leaves both lists empty
    // rather than throwing.
    const RacetrackEntity missing(directory.File("nowhere.json"), directory.File("nothing.json"));
    EXPECT_TRUE(missing.GetSegmentDefinitions().empty());
    EXPECT_TRUE(missing.GetObjectDefinitions().empty());
    // True if any recorded message contains the text, because neither the order nor the number of
    // messages is checked here.
    auto reported = [&](std::string const& text)
    {
        for (std::string const& message : errors.messages)
        {
            if (message.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(reported("Failed to load segments from file: \"" + directory.File("nowhere.json") + "\"."));
    EXPECT_TRUE(reported("Failed to load track objects from file: \"" + directory.File("nothing.json") + "\"."));

    errors.messages.clear();
    // Files that parse but lack the expected arrays: the wrong key for segments, and a number
    // where the object array should be.
    const RacetrackEntity wrong(Write("segments.json", R"({"segments": []})"),
                                Write("objects.json", R"({"track_objects": 3})"));
    EXPECT_TRUE(reported("Expected to find an array named \"track_segments\""));
    EXPECT_TRUE(reported("Expected to find an array named \"track_objects\""));
    EXPECT_TRUE(wrong.GetObjectDefinitions().empty());
}

TEST_F(DefinitionListTest, EmptyListsLoadNothingButSegmentsNeedOne)
{
    RacetrackEntity track(Write("segments.json", kSegments), Write("objects.json", kObjects));
    // An empty object list is accepted and adds nothing; only segment lists must hold an entry.
    ASSERT_TRUE(track.LoadObjectDefinitionsFromFile(Write("none.json", R"({"track_objects": []})")));
    EXPECT_EQ(4u, track.GetObjectDefinitions().size());

    // A physics block with no colliders is an object without a body, as one without "physics" is.
    ASSERT_TRUE(track.LoadObjectDefinitionsFromFile(
        ObjectList(R"({"file": "bare.msh", "physics": {"mass": 3, "colliders": []}})")));
    ASSERT_EQ(5u, track.GetObjectDefinitions().size());
    // Its single collider slot has no shape, yet the mass given in the block is kept.
    EXPECT_EQ(kColliderNone, track.GetObjectDefinitions()[4].physics.colliders[0].shape);
    EXPECT_FLOAT_EQ(3.0f, track.GetObjectDefinitions()[4].physics.mass);
    EXPECT_TRUE(errors.messages.empty());

    // But an obstacle that needs a body is still refused.
    EXPECT_FALSE(track.LoadObjectDefinitionsFromFile(
        ObjectList(R"({"file": "barrel.msh", "type": "exploding_barrel", "physics": {"colliders": []}})")));
    // Refused with exactly one message, and that message names the missing body.
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_NE(std::string::npos, errors.messages[0].find("to have a body")) << errors.messages[0];
}
