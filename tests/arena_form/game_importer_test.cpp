/*
 * Exercises the level importer. Level::LoadFromFile reads a JSON file of objects, paths and
 * trigger areas, honours a flag for the matrix layout, offers lookups by name and reports bad
 * content. The tests also cover Bezier sampling in Path::CurveToLineSegments, trigger areas turned
 * into bounding volumes, and the LoadVector3 and LoadMatrix4 helpers. The fixture writes text into
 * a temporary directory and loads it from there, so every level goes through the file path.
 * ErrorRecorder collects reports, which are compared as exact messages, and each reported failure
 * leaves the whole level empty, even if earlier entries read well.
 */
#include "arena_form/game_importer.hpp"

#include "maple_grove/core/mg_json.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ArenaForm::GameImporter;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using MapleGrove::Core::operator""_mgjson;
using Strings = std::vector<std::string>;

namespace
{
// Read row by row this holds translation (5,6,7) in its last column; kept as read, without
// transposing, those values land at indices 3, 7 and 11 instead.
constexpr const char* kRowMajorTranslation = "[1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1]";

// A level exported the way the editor writes one; the column-major flag is spliced in.
std::string LevelText(std::string const& columnMajorMember = "")
{
    // The spliced member goes right after the opening brace, so it must end with a comma. Two
    // objects share the name "crate" for the first-match lookups, the second object has no name or
    // properties, one path keeps a plain number as its properties, and the gate reuses the
    // row-major translation as its unscaled transform.
    return "{" + columnMajorMember + R"(
  "objects": [
    { "name": "crate", "type": "Crate", "position": [5, 6, 7], "transform": )" +
           kRowMajorTranslation + R"(, "properties": { "mass": 3, "tags": ["wood", "loose"] } },
    { "type": "Barrel", "position": [0.5, 0, -1], "transform": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] },
    { "name": "crate", "type": "Second", "position": [0, 0, 0], "transform": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] }
  ],
  "paths": [
    { "name": "loop", "type": "BEZIER", "properties": 4, "points": [
      { "handle_left": [-1, 0, 0], "handle_right": [1, 0, 0], "position": [0, 0, 0] },
      { "handle_left": [9, 0, 0], "handle_right": [11, 0, 0], "position": [10, 0, 0] } ] },
    { "name": "fence", "type": "LINES", "points": [ { "position": [1, 1, 1] } ] }
  ],
  "trigger_areas": [
    { "name": "ball", "type": "SPHERE", "position": [1, 2, 3], "radius": 2 },
    { "name": "room", "type": "AABB", "position": [-4, 0, 4], "width": 2, "height": 4, "depth": 6.5 },
    { "name": "gate", "type": "OOBB", "position": [0, 1, 0], "width": 3, "height": 1, "depth": 1,
      "transform_without_scale": )" +
           kRowMajorTranslation + R"(, "properties": { "opens": true } }
  ]
})";
}

class GameImporterTest : public ::testing::Test
{
protected:
    Level Load(std::string const& text)
    {
        // Every call writes the same file name, so each load replaces the previous file's text.
        const std::string path = mDirectory.File("level.json");
        TestSupport::WriteFile(path, text);
        return Level::LoadFromFile(path);
    }

    TestSupport::TemporaryDirectory mDirectory;
};

void ExpectTranslation(Matrix4 const& matrix, Vector3 const& translation, const char* name)
{
    EXPECT_EQ(matrix.GetPosition(), translation) << name;
    // Indices 3, 7 and 11 must be zero, which shows a matrix built from a position was not
    // transposed along with the file's matrices.
    EXPECT_EQ(Vector3(matrix[3], matrix[7], matrix[11]), Vector3()) << name << ": nothing in the projective column";
}

TEST_F(GameImporterTest, ReadsObjectsPathsAndTriggerAreasInFileOrder)
{
    TestSupport::ErrorRecorder errors;
    const Level level = Load(LevelText());
    EXPECT_TRUE(errors.messages.empty());
    ASSERT_EQ(level.GetObjects().size(), 3u);
    const Object& crate = level.GetObjects()[0];
    EXPECT_EQ(crate.name, "crate");
    EXPECT_EQ(crate.type, "Crate");
    EXPECT_EQ(crate.position, Vector3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(crate.properties["mass"].AsInteger(), 3);
    EXPECT_EQ(crate.properties["tags"][1].AsString(), "loose");
    // Missing names become empty strings and missing properties stay nil rather than causing an
    // error.
    EXPECT_EQ(level.GetObjects()[1].name, "") << "a missing name is empty";
    EXPECT_EQ(level.GetObjects()[1].position, Vector3(0.5f, 0.0f, -1.0f));
    EXPECT_TRUE(level.GetObjects()[1].properties.IsNil());

    ASSERT_EQ(level.GetPaths().size(), 2u);
    EXPECT_EQ(level.GetPaths()[0].type, Path::kBezier);
    // Properties keep whatever JSON value the file holds, here a plain number.
    EXPECT_EQ(level.GetPaths()[0].properties.AsInteger(), 4);
    ASSERT_EQ(level.GetPaths()[0].bezierPoints.size(), 2u);
    EXPECT_EQ(level.GetPaths()[0].bezierPoints[1].handleLeft, Vector3(9.0f, 0.0f, 0.0f));
    EXPECT_EQ(level.GetPaths()[0].bezierPoints[1].handleRight, Vector3(11.0f, 0.0f, 0.0f));
    EXPECT_EQ(level.GetPaths()[1].type, Path::kLines);
    // Points of a LINES path are read into neither list.
    EXPECT_TRUE(level.GetPaths()[1].bezierPoints.empty()) << "a line list reads no points";
    EXPECT_TRUE(level.GetPaths()[1].linePoints.empty());

    ASSERT_EQ(level.GetTriggers().size(), 3u);
    const TriggerArea& ball = level.GetTriggers()[0];
    EXPECT_EQ(ball.type, TriggerArea::kSphere);
    // A sphere's radius fills all three sizes.
    EXPECT_EQ(std::vector<float>(ball.sizes, ball.sizes + 3), std::vector<float>(3, 2.0f));
    EXPECT_EQ(level.GetTriggers()[1].type, TriggerArea::kAxisAlignedBox);
    EXPECT_EQ(level.GetTriggers()[2].type, TriggerArea::kOrientedBox);
    EXPECT_TRUE(level.GetTriggers()[2].properties["opens"].AsBoolean());
}

TEST_F(GameImporterTest, RowMajorMatricesFromTheFileAreTransposed)
{
    struct Case
    {
        const char* name;
        std::string flag;
        Vector3 crateTranslation;
    };
    const Case cases[] = {
        {"flag missing: row-major", "", {5.0f, 6.0f, 7.0f}},
        {"flag false: row-major", "\"matrices_as_column_major\": false,", {5.0f, 6.0f, 7.0f}},
        {"flag true: as read", "\"matrices_as_column_major\": true,", {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const Level level = Load(LevelText(c.flag));
        ASSERT_EQ(level.GetObjects().size(), 3u) << c.name;
        // Missing or false means the file is row-major and gets transposed, giving position
        // (5,6,7). True keeps the values as read, so the position is zero and 5, 6, 7 sit at
        // indices 3, 7 and 11.
        const Matrix4& crate = level.ObjectByName("crate")->transform;
        EXPECT_EQ(crate.GetPosition(), c.crateTranslation) << c.name;
        // The gate's unscaled transform goes through the same layout handling as object
        // transforms.
        EXPECT_EQ(level.TriggerByName("gate")->transform, crate) << c.name << ": the oriented box's own transform";
        if (c.crateTranslation == Vector3())
        {
            EXPECT_EQ(Vector3(crate[3], crate[7], crate[11]), Vector3(5.0f, 6.0f, 7.0f)) << c.name;
        }
        // Transforms built from a position are in our layout already, whatever the file's.
        ExpectTranslation(level.TriggerByName("ball")->transform, Vector3(1.0f, 2.0f, 3.0f), c.name);
        ExpectTranslation(level.TriggerByName("room")->transform, Vector3(-4.0f, 0.0f, 4.0f), c.name);
    }
}

TEST_F(GameImporterTest, LookupsByNameFindTheFirstMatch)
{
    const Level level = Load(LevelText());
    ASSERT_NE(level.ObjectByName("crate"), nullptr);
    // Both objects are named "crate", and the first in file order, typed "Crate", is returned
    // rather than the later "Second".
    EXPECT_EQ(level.ObjectByName("crate")->type, "Crate");
    EXPECT_EQ(level.ObjectByName("Crate"), nullptr) << "names match exactly";
    EXPECT_EQ(level.PathByName("fence"), &level.GetPaths()[1]);
    EXPECT_EQ(level.PathByName("nowhere"), nullptr);
    EXPECT_EQ(level.TriggerByName("room"), &level.GetTriggers()[1]);
    EXPECT_EQ(level.TriggerByName(""), nullptr);
}

// Lists the file leaves out come back empty.
TEST_F(GameImporterTest, ObjectsAloneLeaveTheOtherListsEmpty)
{
    const Level level =
        Load(R"({ "objects": [ { "position": [1, 2, 3], "transform": )" + std::string(kRowMajorTranslation) + " } ] }");
    EXPECT_EQ(level.GetObjects().size(), 1u);
    EXPECT_TRUE(level.GetPaths().empty());
    EXPECT_TRUE(level.GetTriggers().empty());
}

TEST_F(GameImporterTest, AMissingFileOrEmptyObjectGivesAnEmptyLevelSilently)
{
    TestSupport::ErrorRecorder errors;
    const Level missing = Level::LoadFromFile(mDirectory.File("no_such_level.json"));
    const Level empty = Load("{}");
    for (const Level* level : {&missing, &empty})
    {
        EXPECT_TRUE(level->GetObjects().empty());
        EXPECT_TRUE(level->GetPaths().empty());
        EXPECT_TRUE(level->GetTriggers().empty());
    }
    // Neither a missing file nor an empty object is treated as an error.
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(GameImporterTest, BadContentIsReportedAndGivesNoLevel)
{
    const std::string transform = ", \"transform\": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]";
    const std::string point = R"({ "handle_left": [0, 0, 0], "handle_right": [1, 0, 0], "position": [0, 0, 0] })";
    struct Case
    {
        const char* name;
        std::string text;
        std::string message;
    };
    // Vector and matrix shape errors carry no "DataError:" prefix, while the others do. Text or an
    // object inside a numeric array counts as the wrong shape, and only the oriented box requires
    // a transform.
    const Case cases[] = {
        {"position missing", R"({ "objects": [ { "name": "a")" + transform + " } ] }",
         "Expected vector3 data to be an array with 3 elements."},
        {"position too short", R"({ "objects": [ { "position": [1, 2])" + transform + " } ] }",
         "Expected vector3 data to be an array with 3 elements."},
        {"position holds text", R"({ "objects": [ { "position": [1, "2", 3])" + transform + " } ] }",
         "Expected vector3 data to be an array with 3 elements."},
        {"transform missing", R"({ "objects": [ { "position": [1, 2, 3] } ] })",
         "Expected matrix4 data to be an array with 16 float elements."},
        {"transform too short",
         R"({ "objects": [ { "position": [1, 2, 3], "transform": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0] } ] })",
         "Expected matrix4 data to be an array with 16 float elements."},
        {"transform holds an object",
         R"({ "objects": [ { "position": [1, 2, 3], "transform": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, {"a": 1}, 1] } ] })",
         "Expected matrix4 data to be an array with 16 float elements."},
        {"name is a list", R"({ "objects": [ { "name": [1], "position": [1, 2, 3])" + transform + " } ] }",
         "DataError: Expected \"name\" to be a string."},
        {"objects is not a list", R"({ "objects": { "a": 1 } })", "DataError: Expected \"objects\" to be an array."},
        {"an object that is a number", R"({ "objects": [ 7 ] })",
         "DataError: Expected every entry of \"objects\" to be an object."},
        {"unknown path type", R"({ "paths": [ { "type": "SPLINE" } ] })", "DataError: Unexpected type found for path."},
        {"path type missing", R"({ "paths": [ { "name": "p" } ] })", "DataError: Unexpected type found for path."},
        {"Bezier point without its left handle",
         R"({ "paths": [ { "type": "BEZIER", "points": [ )" + point +
             R"(, { "handle_right": [1, 0, 0], "position": [0, 0, 0] } ] } ] })",
         "Expected vector3 data to be an array with 3 elements."},
        {"Bezier points not a list", R"({ "paths": [ { "type": "BEZIER", "points": 3 } ] })",
         "DataError: Expected \"points\" to be an array."},
        {"unknown trigger type", R"({ "trigger_areas": [ { "type": "CONE", "position": [0, 0, 0] } ] })",
         "DataError: Unexpected type found for trigger area."},
        {"sphere without radius", R"({ "trigger_areas": [ { "type": "SPHERE", "position": [0, 0, 0] } ] })",
         "DataError: Expected \"radius\" to be a number."},
        {"box width as text",
         R"({ "trigger_areas": [ { "type": "AABB", "position": [0, 0, 0], "width": "2", "height": 1, "depth": 1 } ] })",
         "DataError: Expected \"width\" to be a number."},
        {"oriented box without its transform",
         R"({ "trigger_areas": [ { "type": "OOBB", "position": [0, 0, 0], "width": 2, "height": 1, "depth": 1 } ] })",
         "Expected matrix4 data to be an array with 16 float elements."},
        {"flag is text", R"({ "matrices_as_column_major": "yes" })",
         "DataError: Expected \"matrices_as_column_major\" to be a boolean."},
        {"not an object", "[1, 2, 3]", "DataError: Expected the level to be a JSON object."},
    };
    for (const Case& c : cases)
    {
        // A fresh recorder per case means each case must produce exactly one message.
        TestSupport::ErrorRecorder errors;
        const Level level = Load(c.text);
        EXPECT_EQ(errors.messages, Strings{c.message}) << c.name;
        EXPECT_TRUE(level.GetObjects().empty() && level.GetPaths().empty() && level.GetTriggers().empty()) << c.name;
    }
}

TEST_F(GameImporterTest, ABadEntryAfterGoodOnesLeavesNothingBehind)
{
    TestSupport::ErrorRecorder errors;
    std::string text = LevelText();
    // Replaces the room's quoted "AABB", six characters with quotes, with "CONE". The objects and
    // paths read before it are dropped along with the triggers.
    text.replace(text.find("\"AABB\""), 6, "\"CONE\"");
    const Level level = Load(text);
    EXPECT_EQ(errors.messages, Strings{"DataError: Unexpected type found for trigger area."});
    EXPECT_TRUE(level.GetObjects().empty());
    EXPECT_TRUE(level.GetPaths().empty());
    EXPECT_TRUE(level.GetTriggers().empty());
}

TEST_F(GameImporterTest, MalformedJsonIsReportedAndGivesNoLevel)
{
    TestSupport::ErrorRecorder errors;
    const Level level = Load("{ \"objects\": [ { \"position\": [1, 2, ");
    // Only the presence of a report is checked, since its text comes from the JSON parser.
    EXPECT_FALSE(errors.messages.empty());
    EXPECT_TRUE(level.GetObjects().empty());
}

Path BezierPath(std::vector<BezierPoint> const& points)
{
    Path path;
    path.type = Path::kBezier;
    path.bezierPoints = points;
    return path;
}

// The cubic Bezier from one point to the next, written out in Bernstein form.
Vector3 Cubic(BezierPoint const& from, BezierPoint const& to, float u)
{
    // At u = 0 only the first term remains, giving from.position, and at u = 1 only the last,
    // giving to.position.
    const float v = 1.0f - u;
    return from.position * (v * v * v) + from.handleRight * (3.0f * v * v * u) + to.handleLeft * (3.0f * v * u * u) +
           to.position * (u * u * u);
}

void ExpectNear(Vector3 const& actual, Vector3 const& expected, std::string const& name)
{
    // 1e-4 allows for float rounding between the importer's sampling and this direct formula.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

// The path is treated as closed. The first curve runs from the last point back to the first, then
// each point runs to the next, and every curve is sampled at u = j/n for j = 0..n, both ends
// included. So three points with n = 2 give 3 × 3 = 9 samples, and shared endpoints appear twice.
TEST(GameImporterPath, ClosedCurveSamplesStartWithTheWayBack)
{
    const BezierPoint a{{-1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const BezierPoint b{{9.0f, -2.0f, 1.0f}, {11.0f, 0.0f, 3.0f}, {10.0f, 0.0f, 2.0f}};
    const BezierPoint c{{5.0f, 5.0f, 5.0f}, {6.0f, 6.0f, 6.0f}, {5.5f, 7.0f, 5.5f}};
    struct Case
    {
        const char* name;
        std::vector<BezierPoint> points;
        int n;
        std::vector<std::pair<int, int>> curves; // from, to, in output order
    };
    const Case cases[] = {
        {"two points, n = 4", {a, b}, 4, {{1, 0}, {0, 1}}},
        {"three points, n = 2", {a, b, c}, 2, {{2, 0}, {0, 1}, {1, 2}}},
        {"two points, n = 1", {a, b}, 1, {{1, 0}, {0, 1}}},
    };
    for (const Case& c2 : cases)
    {
        const std::vector<Vector3> samples = BezierPath(c2.points).CurveToLineSegments(c2.n);
        // One curve per point, each with n + 1 samples.
        ASSERT_EQ(samples.size(), c2.points.size() * static_cast<size_t>(c2.n + 1)) << c2.name;
        size_t index = 0;
        for (const auto& [from, to] : c2.curves)
        {
            for (int j = 0; j <= c2.n; ++j, ++index)
            {
                const float u = static_cast<float>(j) / static_cast<float>(c2.n);
                ExpectNear(samples[index], Cubic(c2.points[from], c2.points[to], u),
                           std::string(c2.name) + " sample " + std::to_string(index));
            }
        }
    }
}

TEST(GameImporterPath, TooFewPointsOrSegmentsGiveNothing)
{
    const BezierPoint a{{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    // Zero or negative segment counts, a single point, and a default Path, which is a line list,
    // all give no samples.
    EXPECT_TRUE(BezierPath({a, a}).CurveToLineSegments(0).empty());
    EXPECT_TRUE(BezierPath({a, a}).CurveToLineSegments(-3).empty());
    EXPECT_TRUE(BezierPath({a}).CurveToLineSegments(8).empty());
    EXPECT_TRUE(Path().CurveToLineSegments(8).empty()) << "a line list";
}

TEST_F(GameImporterTest, TriggerAreasBecomeAxisAlignedVolumesAtTheirPosition)
{
    const Level level = Load(LevelText());
    struct Case
    {
        const char* name;
        bool sphere;
        Vector3 inside;
        Vector3 outside;
    };
    // Sizes are full extents centred on the position. The room's half extents are 1, 2 and 3.25,
    // so offsets 0.9, 1.9 and 3.2 are inside and a y offset of 2.1 is outside. The gate's box
    // ignores its transform: offsets 1.4, 0.4 and 0.4 are within 1.5, 0.5 and 0.5, while z 0.6 is
    // not. The ball point exactly 2 from its centre lies outside.
    const Case cases[] = {
        {"ball", true, {2.9f, 2.0f, 3.0f}, {3.0f, 2.0f, 3.0f}},
        {"room", false, {-3.1f, 1.9f, 7.2f}, {-4.0f, 2.1f, 4.0f}},
        {"gate", false, {1.4f, 1.4f, 0.4f}, {0.0f, 1.0f, 0.6f}},
    };
    for (const Case& c : cases)
    {
        const ArenaForm::BoundingVolume volume = level.TriggerByName(c.name)->ToBoundingVolume();
        EXPECT_EQ(volume.IsSphere(), c.sphere) << c.name;
        EXPECT_EQ(volume.GetCenter(), level.TriggerByName(c.name)->position) << c.name;
        EXPECT_TRUE(volume.CheckCollisionWith(c.inside)) << c.name;
        EXPECT_FALSE(volume.CheckCollisionWith(c.outside)) << c.name;
    }
}

TEST(GameImporterValues, VectorsFromStructuresOrArrays)
{
    TestSupport::ErrorRecorder errors;
    // With true the data must be a structure with x, y and z. With false it must be an array, and
    // a fourth element is ignored.
    EXPECT_EQ(LoadVector3(R"({ "x": 1, "y": 2.5, "z": -3 })"_mgjson, true), Vector3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(LoadVector3(R"([4, 5, 6, 7])"_mgjson, false), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(errors.messages.empty());
    // Each failure reports and returns the zero vector. An array or a partial structure where a
    // structure is wanted both give the structure message, and nil where an array is wanted gives
    // the array message.
    EXPECT_EQ(LoadVector3(R"([4, 5, 6])"_mgjson, true), Vector3());
    EXPECT_EQ(LoadVector3(R"({ "x": 1 })"_mgjson, true), Vector3());
    EXPECT_EQ(LoadVector3(DynamicStructure(), false), Vector3());
    EXPECT_EQ(errors.messages,
              (Strings{"Expected vector3 data to be a structure.", "Expected vector3 data to be a structure.",
                       "Expected vector3 data to be an array with 3 elements."}));
    errors.messages.clear();
    // Too few elements reports and returns the identity. Seventeen elements load without a report,
    // taking the first sixteen, so index 15 holds 15.
    EXPECT_EQ(LoadMatrix4(R"([1, 2, 3])"_mgjson), Matrix4()) << "the identity after the report";
    EXPECT_EQ(LoadMatrix4(R"([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16])"_mgjson)[15], 15.0f);
    EXPECT_EQ(errors.messages, Strings{"Expected matrix4 data to be an array with 16 float elements."});
}
} // namespace
