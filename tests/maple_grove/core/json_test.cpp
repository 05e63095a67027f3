/*
 * Checks the JSON layer built on DynamicStructure: parsing text into values, writing them in a
 * tabbed pretty layout and a one-line compact layout, escaping, and loading and saving files. Both
 * layouts sort member names and give floats five decimals. ParseJson throws on malformed text,
 * while LoadJsonFile turns each failure shown here into a report and a nil result. SaveJsonFile
 * writes a temporary file beside the target and then replaces the target, reporting and returning
 * false when either step fails. ErrorRecorder collects reports so each test can check that none,
 * or exactly which ones, were made. NestedSample and the two expected strings are shared by the
 * writing and round-trip tests.
 */
#include "maple_grove/core/mg_json.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::GetChildFilepath;
using MapleGrove::Core::GetPathFromFilepath;
using MapleGrove::Core::LoadJsonFile;
using MapleGrove::Core::ParseJson;
using MapleGrove::Core::SaveJsonFile;
using MapleGrove::Core::ToJsonString;
using TestSupport::ErrorRecorder;
using TestSupport::ReadFile;
using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

namespace
{
using Messages = std::vector<std::string>;
namespace fs = std::filesystem;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // rfind from position 0 can only match at the start, so this is a prefix test that never scans
    // the rest of the text.
    return text.rfind(prefix, 0) == 0;
}

// Members added out of order, a nil member, every scalar kind and two levels of containers.
DynamicStructure NestedSample()
{
    // The array holds an integer, a float and a boolean to cover each scalar kind inside a
    // container.
    DynamicStructure scores;
    scores.PushValue(1);
    scores.PushValue(2.5f);
    scores.PushValue(true);
    DynamicStructure nested;
    nested.AddMember("pi", 3.14159f);
    // A nil member is kept and written as "{ }", not dropped.
    nested.AddMember("empty", DynamicStructure());
    DynamicStructure sample;
    // Members go in as scores, name, nested, count; the writers emit them sorted, which is why the
    // expected text starts with count.
    sample.AddMember("scores", scores);
    sample.AddMember("name", "Ned");
    sample.AddMember("nested", nested);
    sample.AddMember("count", 42);
    return sample;
}

// Pretty layout: one tab per nesting level, no space after the colon, 2.5f written as 2.50000 and
// the nil member as "{ }".
const char* const kNestedPretty = "{\n"
                                  "\t\"count\":42,\n"
                                  "\t\"name\":\"Ned\",\n"
                                  "\t\"nested\":{\n"
                                  "\t\t\"empty\":{ },\n"
                                  "\t\t\"pi\":3.14159\n"
                                  "\t},\n"
                                  "\t\"scores\":[\n"
                                  "\t\t1,\n"
                                  "\t\t2.50000,\n"
                                  "\t\ttrue\n"
                                  "\t]\n"
                                  "}";

// Compact layout: the same content on one line, with a space inside each bracket and after each
// comma.
const char* const kNestedCompact =
    "{ \"count\":42, \"name\":\"Ned\", \"nested\":{ \"empty\":{ }, \"pi\":3.14159 }, \"scores\":[ 1, 2.50000, true ] }";

TEST(JsonTest, ParsesEveryKindOfValue)
{
    ErrorRecorder errors;
    EXPECT_TRUE(ParseJson("null").IsNil());
    // An empty object and an empty array both parse to nil, the same as null.
    EXPECT_TRUE(ParseJson("{}").IsNil());
    EXPECT_TRUE(ParseJson("[]").IsNil());
    EXPECT_TRUE(ParseJson("true").AsBoolean(false));
    EXPECT_EQ(ParseJson("1.5").AsFloat(false), 1.5f);
    // An exponent makes a float even when the value is whole.
    EXPECT_TRUE(ParseJson("1e2").IsFloat());
    EXPECT_EQ(ParseJson("-17").AsInteger(false), -17);
    EXPECT_EQ(ParseJson("\"a\\tb\\u00e9\"").AsString(false), "a\tb\xc3\xa9");

    const DynamicStructure person = ParseJson("{ \"Name\" : \"Ned\", \"Age\" : 42}");
    ASSERT_TRUE(person.IsStructure());
    EXPECT_EQ(person["Name"].AsString(false), "Ned");
    EXPECT_EQ(person["Age"].AsInteger(false), 42);

    const DynamicStructure withNull = ParseJson("{ \"gone\" : null }");
    // A member set to null still counts toward the structure's size.
    EXPECT_EQ(withNull.StructureSize(), 1u);
    EXPECT_TRUE(withNull["gone"].IsNil());

    const DynamicStructure list = ParseJson("[ 3, \"x\", [ 1 ], { \"k\" : false } ]");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2][0].AsInteger(), 1);
    EXPECT_FALSE(list[3]["k"].AsBoolean(false));
    EXPECT_TRUE(errors.messages.empty());
}

TEST(JsonTest, IntegersKeepAllTheirBits)
{
    ErrorRecorder errors;
    const struct
    {
        const char* text;
        long long expected;
    } cases[] = {
        {"2147483647", 2147483647LL},
        {"2147483648", 2147483648LL},
        {"4294967296", 4294967296LL},
        {"-2147483649", -2147483649LL},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", -9223372036854775807LL - 1},
    };
    // Each value past the 32-bit range must stay an integer and be written back digit for digit,
    // down to the 64-bit signed limits.
    for (const auto& row : cases)
    {
        const DynamicStructure value = ParseJson(row.text);
        EXPECT_TRUE(value.IsInteger()) << row.text;
        EXPECT_EQ(value.AsInteger(), row.expected) << row.text;
        EXPECT_EQ(ToJsonString(value, true), row.text);
    }
    // One past the signed 64-bit maximum no longer fits an integer, so it is kept as a float
    // instead of failing.
    const DynamicStructure huge = ParseJson("18446744073709551615");
    EXPECT_TRUE(huge.IsFloat());
    EXPECT_FLOAT_EQ(huge.AsFloat(), 18446744073709551615.0f);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(JsonTest, NilElementsOfArraysAreReported)
{
    ErrorRecorder errors;
    // null and {} are both nil and give two reports, yet the array still counts three elements.
    const DynamicStructure list = ParseJson("[ null, 1, {} ]");
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(errors.messages,
              (Messages{"Cannot push a Nil value into an array.\n", "Cannot push a Nil value into an array.\n"}));
}

TEST(JsonTest, MalformedTextThrowsFromParseJson)
{
    // ParseJson signals malformed text by throwing; only the file loader turns it into a report.
    EXPECT_THROW(ParseJson("{ \"a\" : }"), std::exception);
    EXPECT_THROW(ParseJson(""), std::exception);
    EXPECT_THROW(ParseJson("[1, 2"), std::exception);
}

TEST(JsonTest, WritesBothLayoutsByteForByte)
{
    const DynamicStructure sample = NestedSample();
    EXPECT_EQ(ToJsonString(sample, true), kNestedPretty);
    EXPECT_EQ(ToJsonString(sample, false), kNestedCompact);

    // Built in the order b, a but written with a first; the parsed array adds one nesting level in
    // the pretty layout.
    const DynamicStructure example{{"b", ParseJson("[1, 2]")}, {"a", "x"}};
    EXPECT_EQ(ToJsonString(example, true), "{\n\t\"a\":\"x\",\n\t\"b\":[\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(ToJsonString(example, false), "{ \"a\":\"x\", \"b\":[ 1, 2 ] }");
}

TEST(JsonTest, ScalarsAreWrittenInTheirFixedForms)
{
    const struct
    {
        DynamicStructure value;
        const char* text;
    } cases[] = {
        {DynamicStructure(), "{ }"},           {DynamicStructure(0.1f), "0.10000"},
        {DynamicStructure(42.0f), "42.00000"}, {DynamicStructure(1.5f), "1.50000"},
        {DynamicStructure(-3), "-3"},          {DynamicStructure(9000000000LL), "9000000000"},
        {DynamicStructure(false), "false"},    {DynamicStructure("plain/slash"), "\"plain/slash\""},
    };
    // Scalars and nil have no layout of their own, so both modes must give the same text. Floats
    // always carry five decimals (0.1f gives 0.10000), a 64-bit integer keeps all its digits, and
    // a forward slash is not escaped.
    for (const auto& row : cases)
    {
        EXPECT_EQ(ToJsonString(row.value, true), row.text);
        EXPECT_EQ(ToJsonString(row.value, false), row.text);
    }
    // A nil member inside a structure is written as an empty object.
    EXPECT_EQ(ToJsonString(DynamicStructure{{"nothing", DynamicStructure()}}, false), "{ \"nothing\":{ } }");
}

// Written as "inf" or "nan" they would make the whole file unreadable.
TEST(JsonTest, NonFiniteFloatsAreWrittenAsFiniteNumbersThatReadBack)
{
    // +infinity, -infinity and NaN are written as the largest float, the lowest float and 0, so
    // the file loads back without a report.
    const float infinity = std::numeric_limits<float>::infinity();
    const DynamicStructure values{{"high", infinity}, {"low", -infinity}, {"none", std::nanf("")}};
    TemporaryDirectory folder;
    const std::string path = folder.File("values.json");
    ErrorRecorder errors;
    ASSERT_TRUE(SaveJsonFile(path, values, false));
    const DynamicStructure loaded = LoadJsonFile(path);
    EXPECT_TRUE(errors.messages.empty());
    ASSERT_TRUE(loaded.IsStructure());
    EXPECT_EQ(loaded["high"].AsFloat(false), std::numeric_limits<float>::max());
    EXPECT_EQ(loaded["low"].AsFloat(false), std::numeric_limits<float>::lowest());
    EXPECT_EQ(loaded["none"].AsFloat(false), 0.0f);
    // NaN is written as 0.00000 when written on its own, outside a file as well.
    EXPECT_EQ(ToJsonString(DynamicStructure(std::nanf("")), true), "0.00000");
}

TEST(JsonTest, EscapesQuotesBackslashesAndControlBytes)
{
    const struct
    {
        std::string input;
        std::string escaped;
    } cases[] = {
        {"plain", "plain"},
        {"q\"b\\n\nc\x01", "q\\\"b\\\\n\\nc\\u0001"},
        {"\b\t\f\r\x1f", "\\b\\t\\f\\r\\u001f"},
        {"caf\xc3\xa9 \x7f", "caf\xc3\xa9 \x7f"},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(MapleGrove::Core::EscapeJsonString(row.input), row.escaped);
    }
    // Member names go through the same escaping as string values.
    const DynamicStructure oddName{{"a\"b\x02", 1}};
    EXPECT_EQ(ToJsonString(oddName, false), "{ \"a\\\"b\\u0002\":1 }");
    // What is written reads back as it was.
    EXPECT_EQ(ParseJson(ToJsonString(DynamicStructure(cases[1].input), true)).AsString(), cases[1].input);
}

TEST(JsonTest, StreamWritesKeepTheLastLayoutAndLeaveTheStreamFormatted)
{
    const DynamicStructure example{{"a", 1}};
    // operator<< uses the layout chosen by the last ToJsonString call, so this call sets compact
    // for the next stream write.
    ToJsonString(example, false);
    std::ostringstream compact;
    compact << example;
    EXPECT_EQ(compact.str(), "{ \"a\":1 }");

    ToJsonString(example, true);
    std::ostringstream pretty;
    // After a structure is streamed, the stream keeps its formatting: a plain 2.0f prints as
    // 2.00000 and true prints as the word true.
    pretty << DynamicStructure{{"f", 0.5f}, {"t", true}} << " " << 2.0f << " " << true;
    EXPECT_EQ(pretty.str(), "{\n\t\"f\":0.50000,\n\t\"t\":true\n} 2.00000 true");
}

TEST(JsonTest, SavedFilesRoundTripByteForByte)
{
    TemporaryDirectory folder;
    const std::string prettyPath = folder.File("pretty.json");
    const std::string compactPath = folder.File("compact.json");
    ErrorRecorder errors;
    // A saved file is the layout's text followed by one newline.
    ASSERT_TRUE(SaveJsonFile(prettyPath, NestedSample(), true));
    ASSERT_TRUE(SaveJsonFile(compactPath, NestedSample(), false));
    EXPECT_EQ(ReadFile(prettyPath), std::string(kNestedPretty) + "\n");
    EXPECT_EQ(ReadFile(compactPath), std::string(kNestedCompact) + "\n");

    // Loading and saving again must reproduce the same bytes, and the float member must still load
    // as a float.
    const DynamicStructure loaded = LoadJsonFile(prettyPath);
    ASSERT_TRUE(SaveJsonFile(prettyPath, loaded, true));
    ASSERT_TRUE(SaveJsonFile(compactPath, LoadJsonFile(compactPath), false));
    EXPECT_EQ(ReadFile(prettyPath), std::string(kNestedPretty) + "\n");
    EXPECT_EQ(ReadFile(compactPath), std::string(kNestedCompact) + "\n");
    EXPECT_TRUE(loaded["nested"]["pi"].IsFloat());
    EXPECT_TRUE(errors.messages.empty());
    // Exactly two entries in the folder show that the saves left no temporary files behind.
    EXPECT_EQ(fs::directory_iterator(folder.Path()) == fs::directory_iterator(), false);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(JsonTest, LoadingSortsMembers)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("unsorted.json");
    // Members written as z, a, m come back sorted as a, m, z.
    WriteFile(path, "{ \"z\" : 1, \"a\" : 2, \"m\" : 3 }");
    ASSERT_TRUE(SaveJsonFile(path, LoadJsonFile(path), false));
    EXPECT_EQ(ReadFile(path), "{ \"a\":2, \"m\":3, \"z\":1 }\n");
}

TEST(JsonTest, LoadingAMissingFileReportsAndGivesNil)
{
    TemporaryDirectory folder;
    ErrorRecorder errors;
    const std::string path = folder.File("missing.json");
    EXPECT_TRUE(LoadJsonFile(path).IsNil());
    // The report names the full path and ends in a newline.
    EXPECT_EQ(errors.messages, Messages{"Was unable to load json file: " + path + "\n"});
}

TEST(JsonTest, LoadingMalformedContentReportsADataErrorAndGivesNil)
{
    TemporaryDirectory folder;
    // A cut-off object, a trailing comma, empty text, a string holding a raw 0xFF byte, and an
    // exponent too large for any number.
    const std::string cases[] = {"{ \"a\" : ", "[1, 2,]", "", "{ \"bad\" : \"\xff\" }", "1e999"};
    for (const std::string& contents : cases)
    {
        ErrorRecorder errors;
        const std::string path = folder.File("broken.json");
        WriteFile(path, contents);
        // The value starts as the integer 1, so the nil check proves the load replaced it.
        DynamicStructure loaded(1);
        EXPECT_NO_THROW(loaded = LoadJsonFile(path)) << contents;
        EXPECT_TRUE(loaded.IsNil()) << contents;
        ASSERT_EQ(errors.messages.size(), 1u) << contents;
        EXPECT_TRUE(StartsWith(errors.messages[0], "mgDataError: Was unable to parse json file \"" + path + "\": "))
            << errors.messages[0];
        // The parser's own reason follows the file name.
        EXPECT_GT(errors.messages[0].size(), ("mgDataError: Was unable to parse json file \"" + path + "\": ").size());
    }
}

TEST(JsonTest, LoadingStopsAtAZeroByte)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("zero.json");
    // The length 19 must be given: 11 characters of JSON, the zero byte and 7 more bytes, which a
    // plain character pointer would cut off at the zero.
    WriteFile(path, std::string("{ \"a\" : 1 }\0garbage", 19));
    ErrorRecorder errors;
    // Loading stops at the zero byte, so the trailing bytes are neither parsed nor reported.
    EXPECT_EQ(LoadJsonFile(path)["a"].AsInteger(), 1);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(JsonTest, LoadingAFolderReportsAndGivesNil)
{
    TemporaryDirectory folder;
    ErrorRecorder errors;
    // Passing a folder instead of a file gives exactly one report and a nil result.
    EXPECT_TRUE(LoadJsonFile(folder.Path()).IsNil());
    ASSERT_EQ(errors.messages.size(), 1u);
}

TEST(JsonTest, HostileNestingIsRefusedWithoutExhaustingTheStack)
{
    // 100000 opening brackets go far past the 512-level limit, so both entry points must stop
    // early.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    TemporaryDirectory folder;
    const std::string path = folder.File("deep.json");
    WriteFile(path, deep);
    ErrorRecorder errors;
    EXPECT_TRUE(LoadJsonFile(path).IsNil());
    // Unlike other malformed text, nesting that is too deep does not make ParseJson throw; it
    // reports and returns nil.
    EXPECT_TRUE(ParseJson(deep).IsNil());
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_TRUE(StartsWith(errors.messages[0], "mgDataError: Was unable to parse json file \"" + path + "\""));
    EXPECT_EQ(errors.messages[1], "mgDataError: JSON text nests deeper than 512 levels.");

    // Ordinary depths are fine.
    EXPECT_EQ(ParseJson(std::string(100, '[') + "1" + std::string(100, ']')).size(), 1u);
}

TEST(JsonTest, ReportsFromLoadingStillThrowInThrowOnErrorMode)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("broken.json");
    WriteFile(path, "{");
    // In throw-on-error mode, the load's report becomes an exception instead of a nil result.
    TestSupport::ThrowOnErrorScope throwing;
    EXPECT_THROW(LoadJsonFile(path), std::exception);
}

TEST(JsonTest, SavingWhereNoFileCanBeOpenedReportsAndGivesFalse)
{
    TemporaryDirectory folder;
    ErrorRecorder errors;
    // The parent folder does not exist, so the file cannot be opened for writing.
    const std::string path = folder.File("no_such_folder/settings.json");
    EXPECT_FALSE(SaveJsonFile(path, NestedSample(), true));
    EXPECT_EQ(errors.messages, Messages{"mgDataError: Was unable to open file \"" + path + "\" for writing."});
}

TEST(JsonTest, AFailedSaveLeavesTheOldFileWhole)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.json");
    WriteFile(path, "{ \"old\":1 }\n");
    // The temporary file cannot be created when its name is taken by a folder.
    fs::create_directory(path + ".tmp");
    ErrorRecorder errors;
    // The save must fail before it touches the target, so the old contents stay byte for byte.
    EXPECT_FALSE(SaveJsonFile(path, NestedSample(), true));
    EXPECT_EQ(ReadFile(path), "{ \"old\":1 }\n");
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(StartsWith(errors.messages[0], "mgDataError: "));
}

TEST(JsonTest, ASaveWhoseRenameFailsLeavesNoTemporaryFile)
{
    TemporaryDirectory folder;
    const std::string path = folder.File("target");
    // The target name is taken by a non-empty folder, so writing the temporary file works but
    // replacing the target does not.
    fs::create_directory(path);
    WriteFile(path + "/inside.txt", "kept");
    ErrorRecorder errors;
    EXPECT_FALSE(SaveJsonFile(path, NestedSample(), false));
    EXPECT_EQ(errors.messages, Messages{"mgDataError: Was unable to replace file \"" + path +
                                        "\" with its new contents; it was left unchanged."});
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadFile(path + "/inside.txt"), "kept");
    // The temporary file is removed after the failed replace, leaving only the folder.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(JsonTest, SavingKeepsPermissionsAndLinks)
{
    TemporaryDirectory folder;
    const std::string real = folder.File("real.json");
    const std::string link = folder.File("link.json");
    WriteFile(real, "{ }\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The link points at a file that only its owner may read and write.
    fs::create_symlink(real, link);

    // Saving through the link writes the linked file, keeps the link as a link and keeps the
    // file's permissions.
    ASSERT_TRUE(SaveJsonFile(link, DynamicStructure{{"a", 1}}, false));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "{ \"a\":1 }\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(JsonTest, PathFromFilepathKeepsTheLastSeparator)
{
    const struct
    {
        const char* path;
        const char* folder;
    } cases[] = {
        {"data/tracks/a.trk", "data/tracks/"}, {"a.json", ""}, {"dir/sub\\file", "dir/sub\\"},
        {"dir\\sub/file", "dir\\sub/"},        {"/root", "/"}, {"", ""},
    };
    for (const auto& row : cases)
    {
        // The result is everything up to and including the last slash or backslash, whichever
        // comes later; with no separator it is empty.
        EXPECT_EQ(GetPathFromFilepath(row.path), row.folder) << row.path;
    }
}

TEST(JsonTest, ChildFilesAreFoundAsNamedOrBesideTheirParent)
{
    TemporaryDirectory folder;
    fs::create_directory(folder.File("sheets"));
    const std::string parent = folder.File("sheets/a.json");
    const std::string beside = folder.File("sheets/zingo_child_b.png");
    // Neither the name as given nor a file of that name in the parent's folder exists yet, so the
    // result is empty.
    EXPECT_EQ(GetChildFilepath(parent, "zingo_child_b.png"), "");
    WriteFile(beside, "png");
    // Once the file exists beside the parent, its path in the parent's folder is returned.
    EXPECT_EQ(GetChildFilepath(parent, "zingo_child_b.png"), beside);
    const std::string named = folder.File("named.png");
    WriteFile(named, "png");
    // A name that already points at an existing file is returned as given.
    EXPECT_EQ(GetChildFilepath(parent, named), named);
}

TEST(JsonTest, LiteralParsesItsText)
{
    using MapleGrove::Core::operator""_mgjson;
    // The _mgjson suffix runs the raw string through the JSON parser.
    const DynamicStructure value = R"({ "list" : [ 1, 2 ], "on" : true })"_mgjson;
    EXPECT_EQ(value["list"].size(), 2u);
    EXPECT_TRUE(value["on"].AsBoolean(false));
}
} // namespace
