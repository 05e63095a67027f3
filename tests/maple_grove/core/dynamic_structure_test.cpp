/*
 * Specifies by example how a dynamic value that holds nil, an integer, a float, a boolean, a
 * string, an array or a named-member structure converts, grows, compares and reports misuse. Each
 * test creates an ErrorRecorder first and then compares its messages vector with the exact reports
 * that the calls above made, so the order of those reports is part of each expectation. Small
 * table structs drive the conversion and ranged-reader cases row by row. The helper MakeArray
 * builds arrays through the same PushValue path that the array tests check.
 */
#include "maple_grove/core/mg_dynamic_structure.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using MapleGrove::Core::DynamicStructure;
using TestSupport::ErrorRecorder;

namespace
{
using Messages = std::vector<std::string>;

// Starts from a default (nil) value and lets the first PushValue turn it into an array, so an
// empty list returns nil rather than an empty array.
DynamicStructure MakeArray(std::initializer_list<DynamicStructure> elements)
{
    DynamicStructure array;
    for (const DynamicStructure& element : elements)
    {
        array.PushValue(element);
    }
    return array;
}

// Reading nil through any accessor gives the zero value of that type, and no accessor treats nil
// as misuse.
TEST(DynamicStructureTest, NilReadsAsZeroFalseAndEmptyWithoutReports)
{
    ErrorRecorder errors;
    const DynamicStructure nil;
    EXPECT_TRUE(nil.IsNil());
    EXPECT_FALSE(nil.IsInteger() || nil.IsFloat() || nil.IsBoolean() || nil.IsString() || nil.IsArray() ||
                 nil.IsStructure());
    EXPECT_EQ(nil.AsInteger(), 0);
    EXPECT_EQ(nil.AsFloat(), 0.0f);
    EXPECT_FALSE(nil.AsBoolean());
    EXPECT_EQ(nil.AsString(), "");
    // kNullValue is compared rather than a fresh default value, so the shared null constant is
    // also checked to be nil.
    EXPECT_TRUE(nil == DynamicStructure::kNullValue);
    EXPECT_EQ(nil.ArraySize(), 0u);
    EXPECT_EQ(nil.StructureSize(), 0u);
    EXPECT_TRUE(errors.messages.empty());
}

// One row per stored value: what each of the four conversions gives.
struct ConversionCase
{
    // The stored value under test; the other four fields are what AsInteger, AsFloat, AsBoolean
    // and AsString must return for it.
    DynamicStructure value;
    long long integer;
    float real;
    bool truth;
    std::string text;
};

TEST(DynamicStructureTest, ScalarsConvertByTheFixedRules)
{
    // 2147483647 reads as the float 2147483648 because a float keeps 24 significant bits and 2^31
    // is the nearest value it can hold. Floats truncate toward zero (2.9 gives 2, -2.9 gives -2).
    // Floats print with six significant digits, so 42.0f gives "42" and 0.000005f gives "5e-06". A
    // float counts as false when it is near zero: 0.000005 is false but 0.00002 is true. Among
    // these strings only "true" and "1" read as true, and a string yields the number at its start
    // ("12abc" gives 12, "-7.25" gives -7 or -7.25).
    const ConversionCase cases[] = {
        {DynamicStructure(), 0, 0.0f, false, ""},
        {DynamicStructure(-5), -5, -5.0f, true, "-5"},
        {DynamicStructure(0), 0, 0.0f, false, "0"},
        {DynamicStructure(2147483647), 2147483647, 2147483648.0f, true, "2147483647"},
        {DynamicStructure(-2147483647LL - 1), -2147483648LL, -2147483648.0f, true, "-2147483648"},
        {DynamicStructure(9000000000LL), 9000000000LL, 9000000000.0f, true, "9000000000"},
        {DynamicStructure(2.9f), 2, 2.9f, true, "2.9"},
        {DynamicStructure(-2.9f), -2, -2.9f, true, "-2.9"},
        {DynamicStructure(0.5f), 0, 0.5f, true, "0.5"},
        {DynamicStructure(42.0f), 42, 42.0f, true, "42"},
        {DynamicStructure(3.14159f), 3, 3.14159f, true, "3.14159"},
        {DynamicStructure(0.000005f), 0, 0.000005f, false, "5e-06"},
        {DynamicStructure(-0.000005f), 0, -0.000005f, false, "-5e-06"},
        {DynamicStructure(0.00002f), 0, 0.00002f, true, "2e-05"},
        {DynamicStructure(true), 1, 1.0f, true, "true"},
        {DynamicStructure(false), 0, 0.0f, false, "false"},
        {DynamicStructure("true"), 0, 0.0f, true, "true"},
        {DynamicStructure("1"), 1, 1.0f, true, "1"},
        {DynamicStructure("True"), 0, 0.0f, false, "True"},
        {DynamicStructure("yes"), 0, 0.0f, false, "yes"},
        {DynamicStructure("0"), 0, 0.0f, false, "0"},
        {DynamicStructure("12abc"), 12, 12.0f, false, "12abc"},
        {DynamicStructure("-7.25"), -7, -7.25f, false, "-7.25"},
    };
    ErrorRecorder errors;
    for (const ConversionCase& row : cases)
    {
        // Labels any failure with the row's expected text, because one loop covers every row.
        SCOPED_TRACE("value " + row.text);
        EXPECT_EQ(row.value.AsInteger(), row.integer);
        EXPECT_FLOAT_EQ(row.value.AsFloat(), row.real);
        EXPECT_EQ(row.value.AsBoolean(), row.truth);
        EXPECT_EQ(row.value.AsString(), row.text);
        // The Convert* forms must agree with the As* readers on every row.
        EXPECT_EQ(row.value.ConvertToInteger(), row.integer);
        EXPECT_EQ(row.value.ConvertToString(), row.text);
    }
    EXPECT_TRUE(errors.messages.empty());
}

// A float outside the long long range clamps to the nearest limit, and infinity clamps to the
// maximum. NaN reads as 0 but counts as true, since NaN is not near zero.
TEST(DynamicStructureTest, FloatsBeyondTheIntegerRangeSaturateInsteadOfOverflowing)
{
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(DynamicStructure(1e30f).AsInteger(), std::numeric_limits<long long>::max());
    EXPECT_EQ(DynamicStructure(-1e30f).AsInteger(), std::numeric_limits<long long>::min());
    EXPECT_EQ(DynamicStructure(infinity).AsInteger(), std::numeric_limits<long long>::max());
    EXPECT_EQ(DynamicStructure(std::nanf("")).AsInteger(), 0);
    EXPECT_TRUE(DynamicStructure(std::nanf("")).AsBoolean());
}

// An empty string is the one string that reports when read as a number, and the message comes from
// the string-parsing layer, not from DynamicStructure.
TEST(DynamicStructureTest, EmptyStringConversionReportsThroughTheStringReader)
{
    ErrorRecorder errors;
    EXPECT_EQ(DynamicStructure("").AsInteger(), 0);
    EXPECT_EQ(errors.messages, Messages{"Invalid value for parameter: input, expected valid, non-empty, string."});
}

// Passing false asks for a strict read: a type mismatch is reported, yet the converted value is
// still returned. Only the matching read of 7 as an integer stays quiet, so five reads produce
// five messages.
TEST(DynamicStructureTest, TypeSafeReadingReportsAndStillConverts)
{
    ErrorRecorder errors;
    EXPECT_EQ(DynamicStructure(2.9f).AsInteger(false), 2);
    EXPECT_EQ(DynamicStructure(-2.9f).AsInteger(false), -2);
    EXPECT_EQ(DynamicStructure(1).AsFloat(false), 1.0f);
    EXPECT_TRUE(DynamicStructure("true").AsBoolean(false));
    EXPECT_EQ(DynamicStructure(7).AsString(false), "7");
    EXPECT_EQ(DynamicStructure(7).AsInteger(false), 7);
    const std::string tail = ", type-safety required without implicit conversion.\n";
    EXPECT_EQ(errors.messages, (Messages{"This is not an IntegerType" + tail, "This is not an IntegerType" + tail,
                                         "This is not an FloatType" + tail, "This is not an BooleanType" + tail,
                                         "This is not an StringType" + tail}));
}

// Arrays and structures give zero, false or an empty string and report once per read. The array's
// messages carry type(5) and the structure's carry type(6).
TEST(DynamicStructureTest, ContainersCannotConvertToScalars)
{
    ErrorRecorder errors;
    const DynamicStructure array = MakeArray({1, 2});
    const DynamicStructure structure{{"a", 1}};
    EXPECT_EQ(array.AsInteger(), 0);
    EXPECT_EQ(array.AsFloat(), 0.0f);
    EXPECT_FALSE(structure.AsBoolean());
    EXPECT_EQ(structure.AsString(), "");
    EXPECT_EQ(errors.messages,
              (Messages{"Cannot convert this type(5) to an integer.\n", "Cannot convert this type(5) to a float.\n",
                        "Cannot convert this type(6) to a boolean.\n", "Cannot convert this type(6) to a string.\n"}));
}

// With false, a stored value of another type quietly yields the default ("12" gives 7, and 2 read
// as a float gives 1.5). With true it converts ("12" gives 12). Nil always yields the default, and
// the one-argument forms convert like true.
TEST(DynamicStructureTest, ReadersWithDefaults)
{
    ErrorRecorder errors;
    const DynamicStructure text("12");
    const DynamicStructure nil;
    EXPECT_EQ(text.AsIntegerWithDefault(7, false), 7);
    EXPECT_EQ(text.AsIntegerWithDefault(7, true), 12);
    EXPECT_EQ(nil.AsIntegerWithDefault(7, false), 7);
    EXPECT_EQ(nil.AsIntegerWithDefault(7, true), 7);
    EXPECT_EQ(DynamicStructure(3).AsIntegerWithDefault(7, false), 3);
    EXPECT_EQ(nil.AsFloatWithDefault(1.5f), 1.5f);
    EXPECT_EQ(DynamicStructure(2).AsFloatWithDefault(1.5f, false), 1.5f);
    EXPECT_TRUE(nil.AsBooleanWithDefault(true));
    EXPECT_TRUE(DynamicStructure("true").AsBooleanWithDefault(false));
    EXPECT_EQ(nil.AsStringWithDefault("fallback"), "fallback");
    EXPECT_EQ(DynamicStructure(5).AsStringWithDefault("fallback"), "5");
    EXPECT_TRUE(errors.messages.empty());

    // A container converts (and reports) rather than falling back to the default.
    EXPECT_EQ(MakeArray({1}).AsIntegerWithDefault(7, true), 0);
    EXPECT_EQ(errors.messages, Messages{"Cannot convert this type(5) to an integer.\n"});
}

// With the default flag a SetValue may change the stored type silently. Passing false reports a
// type change, but the new value is stored anyway, as the later reads of 6 and "s" show.
TEST(DynamicStructureTest, SetValueChangesTypeAndReportsOnlyWhenAskedTo)
{
    ErrorRecorder errors;
    DynamicStructure value("text");
    value.SetValue(5);
    EXPECT_TRUE(value.IsInteger());
    EXPECT_EQ(value.AsInteger(false), 5);
    EXPECT_TRUE(errors.messages.empty());

    value.SetValue(std::string("again"));
    value.SetValue(6, false);
    EXPECT_EQ(value.AsInteger(), 6);
    value.SetValue(1.5f, false);
    value.SetValue(true, false);
    value.SetValue(std::string("s"), false);
    EXPECT_EQ(value.AsString(), "s");
    // One report for each of the four flagged type changes; the earlier SetValue of a string used
    // the default flag and adds nothing.
    EXPECT_EQ(errors.messages, (Messages{"Expected NilType or IntegerType types in order to set a integer value.\n",
                                         "Expected NilType or FloatType types in order to set a float value.\n",
                                         "Expected NilType or BooleanType types in order to set a booelean value.\n",
                                         "Expected NilType or StringType types in order to set a string value.\n"}));

    // Clearing lets the nil case below be checked alone: nil accepts any type with false, and so
    // does a value of the same type.
    errors.messages.clear();
    DynamicStructure nil;
    nil.SetValue(1.5f, false);
    nil.SetValue(2.5f, false);
    EXPECT_EQ(nil.AsFloat(), 2.5f);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(DynamicStructureTest, IntegersRoundTripThroughEveryForm)
{
    ErrorRecorder errors;
    // Both 32-bit limits are included so that the implicit int conversion is checked at its edges.
    for (const long long number : {0LL, 1LL, -1LL, 2147483647LL, -2147483648LL})
    {
        DynamicStructure set;
        set.SetValue(number);
        const DynamicStructure constructed(number);
        const int implicitInt = constructed;
        EXPECT_EQ(set.AsInteger(false), number);
        EXPECT_EQ(constructed.AsInteger(), number);
        EXPECT_EQ(implicitInt, number);
        EXPECT_TRUE(set == constructed);
    }
    DynamicStructure intForm;
    intForm.SetValue(-1);
    EXPECT_EQ(intForm.AsInteger(), -1);
    EXPECT_TRUE(errors.messages.empty());

    // An int conversion of a value that does not fit is reported.
    const int narrowed = DynamicStructure(1LL << 40);
    (void)narrowed;
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0].rfind("mgCastingError: ", 0), 0u);
}

// The first push turns nil into an array. PushValue returns a reference to the new element, and
// iteration visits elements in push order: 42 + 43 + 44 = 129.
TEST(DynamicStructureTest, ArraysGrowByPushing)
{
    ErrorRecorder errors;
    DynamicStructure array;
    array.PushValue(42);
    EXPECT_TRUE(array.IsArray());
    EXPECT_EQ(array.size(), 1u);
    array.PushValue(43);
    DynamicStructure& last = array.PushValue(44);
    EXPECT_EQ(last.AsInteger(), 44);
    EXPECT_EQ(array.ArraySize(), 3u);
    EXPECT_EQ(array[0].AsFloat(), 42.0f);
    EXPECT_EQ(array.GetValue(2).AsInteger(), 44);
    long long sum = 0;
    for (const DynamicStructure& element : array)
    {
        sum += element.AsInteger();
    }
    EXPECT_EQ(sum, 129);
    EXPECT_TRUE(errors.messages.empty());

    // Pushing the array into itself copies it as it was.
    array.PushValue(array);
    ASSERT_EQ(array.size(), 4u);
    EXPECT_EQ(array[3].size(), 3u);
}

// A nil element is reported and still appended, so the size becomes 1.
TEST(DynamicStructureTest, PushingNilIsReportedButDone)
{
    ErrorRecorder errors;
    DynamicStructure array;
    array.PushValue(DynamicStructure());
    EXPECT_EQ(array.size(), 1u);
    EXPECT_TRUE(array[0].IsNil());
    EXPECT_EQ(errors.messages, Messages{"Cannot push a Nil value into an array.\n"});
}

TEST(DynamicStructureTest, MisusedArrayOperationsReportAndLeaveTheValueAlone)
{
    ErrorRecorder errors;
    DynamicStructure integer(5);
    DynamicStructure& pushed = integer.PushValue(1);
    EXPECT_TRUE(pushed.IsNil());
    EXPECT_EQ(integer.AsInteger(), 5);

    DynamicStructure array = MakeArray({1, 2});
    EXPECT_TRUE(array[2].IsNil());
    EXPECT_TRUE(array[-1].IsNil());
    const DynamicStructure& constArray = array;
    EXPECT_TRUE(constArray.GetValue(7).IsNil());
    EXPECT_TRUE(integer.GetValue(0).IsNil());
    EXPECT_EQ(array.size(), 2u);

    const std::string notArray = "mgExternalError: Expected this DynamicStructure to be an ArrayType.\n";
    const std::string outOfBounds = "mgExternalError: Expected index to be in bounds of array size.\n";
    // Six reports from five calls: GetValue on a non-array reports both that it is not an array
    // and that the index is out of bounds. The push message is the only one without a trailing
    // newline.
    EXPECT_EQ(errors.messages, (Messages{"mgExternalError: Expected this DynamicStructure to be NilType or ArrayType.",
                                         outOfBounds, outOfBounds, outOfBounds, notArray, outOfBounds}));
}

TEST(DynamicStructureTest, TheStandInForAMissingElementIsFreshNilEveryTime)
{
    ErrorRecorder errors;
    DynamicStructure array = MakeArray({1});
    array[5].SetValue(99);
    array[5].PushValue(1);
    EXPECT_TRUE(array[6].IsNil());
    EXPECT_EQ(array.size(), 1u);
}

// AsArray and AsStructure on an integer return containers that can be filled, yet iterating a
// non-container still visits nothing and makes no report.
TEST(DynamicStructureTest, NonContainersIterateNothingEvenAfterTheEmptyContainerWasFilled)
{
    ErrorRecorder errors;
    DynamicStructure integer(3);
    integer.AsArray().push_back(DynamicStructure(1));
    integer.AsStructure()["leak"] = DynamicStructure(1);
    DynamicStructure nil;
    int visits = 0;
    for (DynamicStructure& element : nil)
    {
        (void)element;
        ++visits;
    }
    for (auto member = nil.BeginStructure(); member != nil.EndStructure(); ++member)
    {
        ++visits;
    }
    const DynamicStructure& constInteger = integer;
    for (const DynamicStructure& element : constInteger)
    {
        (void)element;
        ++visits;
    }
    for (const auto& member : constInteger.AsStructure())
    {
        (void)member;
        ++visits;
    }
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(errors.messages.empty());
}

// AddMember and SetMember both create missing members, and SetMember overwrites existing ones.
TEST(DynamicStructureTest, MembersAreAddedSetAndVisitedInNameOrder)
{
    ErrorRecorder errors;
    DynamicStructure structure;
    structure.AddMember("zeta", 1);
    structure.AddMember("alpha", 2);
    structure.SetMember("Mid", 3);
    structure.SetMember("alpha", 20);
    EXPECT_TRUE(errors.messages.empty());

    // AddMember on an existing name keeps the old value, returns it and reports.
    DynamicStructure& kept = structure.AddMember("zeta", 100);
    EXPECT_EQ(kept.AsInteger(), 1);
    EXPECT_EQ(errors.messages,
              Messages{"mgExternalError: Expected not to find a member with name \"zeta\" already existing."});

    // Members are visited sorted by name byte by byte, so "Mid" comes first because 'M' (77) is
    // below 'a' (97).
    std::string order;
    for (auto member = structure.BeginStructure(); member != structure.EndStructure(); ++member)
    {
        order += member->first + "=" + member->second.AsString() + " ";
    }
    EXPECT_EQ(order, "Mid=3 alpha=20 zeta=1 ");
    EXPECT_EQ(structure.StructureSize(), 3u);
}

// Const lookups of missing members return nil quietly, even when chained several levels deep.
TEST(DynamicStructureTest, ReadingLookupsOfMissingMembersAreQuietNil)
{
    ErrorRecorder errors;
    const DynamicStructure structure{{"present", 1}};
    EXPECT_EQ(structure["present"].AsInteger(), 1);
    EXPECT_TRUE(structure["absent"].IsNil());
    EXPECT_TRUE(structure["absent"]["deeper"]["still"].IsNil());
    EXPECT_TRUE(structure.GetMember(std::string("absent")).IsNil());
    EXPECT_TRUE(errors.messages.empty());

    // A const lookup on a value that is neither a structure nor nil is the case that reports.
    const DynamicStructure integer(1);
    EXPECT_TRUE(integer["anything"].IsNil());
    EXPECT_EQ(errors.messages, Messages{"Expected this DynamicStructure to be an StructureType or a NilType.\n"});
}

// Non-const lookups of an existing member return a writable reference, as the SetValue of 2 shows.
TEST(DynamicStructureTest, WritingLookupsReportMissingMembersAndNeverCreateThem)
{
    ErrorRecorder errors;
    DynamicStructure structure{{"present", 1}};
    structure["present"].SetValue(2);
    EXPECT_EQ(structure["present"].AsInteger(), 2);
    EXPECT_TRUE(errors.messages.empty());

    DynamicStructure& missing = structure["absent"];
    EXPECT_TRUE(missing.IsNil());
    missing.SetValue(5);
    EXPECT_TRUE(structure["other"].IsNil());
    EXPECT_EQ(structure.StructureSize(), 1u);

    // Indexing nil reports that a structure was expected and leaves the value nil; it does not
    // turn nil into a structure.
    DynamicStructure nil;
    EXPECT_TRUE(nil["x"].IsNil());
    EXPECT_TRUE(nil.IsNil());
    DynamicStructure integer(1);
    // AddMember and SetMember on an integer report and return nil, and the integer keeps its value
    // 1.
    EXPECT_TRUE(integer.AddMember("a", 1).IsNil());
    EXPECT_TRUE(integer.SetMember("a", 1).IsNil());
    EXPECT_EQ(integer.AsInteger(), 1);

    const std::string notStructure = "mgExternalError: Expected this DynamicStructure to be NilType or StructureType.";
    EXPECT_EQ(errors.messages,
              (Messages{"The member: absent was not found within the DynamicStructure.\n",
                        "The member: other was not found within the DynamicStructure.\n",
                        "Expected this DynamicStructure to be a StructureType.\n", notStructure, notStructure}));
}

// Floats compare within a tolerance: 1.000005 equals 1.0 but 1.00002 does not. Values of different
// types are unequal without a report, so the integer 1 differs from the float 1.0.
TEST(DynamicStructureTest, EqualityComparesScalarsOnly)
{
    ErrorRecorder errors;
    EXPECT_TRUE(DynamicStructure(1.0f) == DynamicStructure(1.000005f));
    EXPECT_FALSE(DynamicStructure(1.0f) == DynamicStructure(1.00002f));
    EXPECT_TRUE(DynamicStructure(1.0f) != DynamicStructure(1.00002f));
    EXPECT_FALSE(DynamicStructure(1) == DynamicStructure(1.0f));
    EXPECT_TRUE(DynamicStructure(1) != DynamicStructure(1.0f));
    EXPECT_TRUE(DynamicStructure("a") == DynamicStructure(std::string("a")));
    EXPECT_TRUE(DynamicStructure(true) != DynamicStructure(false));
    EXPECT_TRUE(DynamicStructure() == DynamicStructure());
    EXPECT_FALSE(MakeArray({1}) == DynamicStructure(1));
    EXPECT_TRUE(errors.messages.empty());

    // Containers cannot be compared. Both == and != return false even for a value against itself,
    // and each test reports.
    const DynamicStructure array = MakeArray({1});
    EXPECT_FALSE(array == array);
    EXPECT_FALSE(array != array);
    const DynamicStructure structure{{"a", 1}};
    EXPECT_FALSE(structure == structure);
    EXPECT_EQ(errors.messages,
              (Messages{"Cannot test equality for this type(5).\n", "Cannot test inequality for this type(5).\n",
                        "Cannot test equality for this type(6).\n"}));
}

// A copy shares nothing with its source, so changing the copy's nested array or member leaves the
// original as it was.
TEST(DynamicStructureTest, CopiesAreDeepAndIndependent)
{
    DynamicStructure original{{"list", MakeArray({1, 2})}, {"name", "a"}};
    DynamicStructure copy = original;
    copy.SetMember("name", "b");
    copy.GetMember("list").PushValue(3);
    EXPECT_EQ(original["name"].AsString(), "a");
    EXPECT_EQ(original["list"].size(), 2u);
    EXPECT_EQ(copy["list"].size(), 3u);

    DynamicStructure assigned(7);
    assigned = original;
    // Setting the source to nil after assignment must not empty the assigned value.
    original.SetToNil();
    EXPECT_EQ(assigned["list"].size(), 2u);
}

// Each assignment reads from the target itself or from one of its children, so the source must
// stay valid while the target is replaced.
TEST(DynamicStructureTest, AssigningFromInsideItselfIsSafe)
{
    DynamicStructure tree{{"child", DynamicStructure{{"leaf", "green"}}}, {"other", 1}};
    tree = tree;
    EXPECT_EQ(tree.StructureSize(), 2u);

    tree = tree["child"];
    EXPECT_EQ(tree.StructureSize(), 1u);
    EXPECT_EQ(tree["leaf"].AsString(), "green");

    DynamicStructure array = MakeArray({MakeArray({1, 2}), 3});
    array = array[0];
    EXPECT_EQ(array.size(), 2u);

    DynamicStructure holder{{"key", 1}};
    // The structure is stored as its own member, and the key read inside it must hold the value
    // from before the insert.
    holder.SetMember("copy", holder);
    EXPECT_EQ(holder["copy"]["key"].AsInteger(), 1);
    // The name passed in is owned by the structure that SetValue replaces with a string.
    holder.SetValue(holder.BeginStructure()->first);
    EXPECT_EQ(holder.AsString(), "copy");
}

TEST(DynamicStructureTest, InitializerListBuildsAStructure)
{
    ErrorRecorder errors;
    const DynamicStructure names = MakeArray({"NedVarley", "brambleton", "kelbor", "quorrin"});
    // The double literal 3.14159 is stored as a float, as IsFloat confirms below.
    const DynamicStructure value{
        {"name", "NedVarley"}, {"fortyTwo", 42}, {"pi", 3.14159}, {"valid", true}, {"array", MakeArray({1, 2, 3, 4})},
        {"names", names}};
    EXPECT_TRUE(value.IsStructure());
    EXPECT_EQ(value.StructureSize(), 6u);
    EXPECT_EQ(value["names"].size(), 4u);
    EXPECT_EQ(value.GetMember("names")[3].AsString(), "quorrin");
    EXPECT_TRUE(value["pi"].IsFloat());
    EXPECT_EQ(value["array"][2].AsInteger(), 3);
    EXPECT_TRUE(errors.messages.empty());

    // Empty braces call the default constructor, giving nil and not an empty structure.
    const DynamicStructure empty{};
    EXPECT_TRUE(empty.IsNil());
    // A repeated name keeps the first value and makes exactly one report, as AddMember does.
    const DynamicStructure duplicated{{"a", 1}, {"a", 2}};
    EXPECT_EQ(duplicated["a"].AsInteger(), 1);
    EXPECT_EQ(errors.messages.size(), 1u);
}

// Range-tested readers: a table of what each gives and how many reports it makes.
struct RangedCase
{
    // What the reader returns for this value, and the exact reports it must make.
    DynamicStructure value;
    unsigned long long expected;
    Messages messages;
};

TEST(DynamicStructureTest, RangedUnsignedReaderReportsAndLimitsToTheRange)
{
    // Range [2, 10] with default 9. Nil gives the default, and out-of-range values clamp to the
    // nearer end. -1 makes two reports, one for being negative and one for the range, and then
    // clamps to 2.
    const RangedCase cases[] = {
        {DynamicStructure(), 9, {}},
        {DynamicStructure(5), 5, {}},
        {DynamicStructure("7"), 7, {}},
        {DynamicStructure(2), 2, {}},
        {DynamicStructure(1), 2, {"speed (Expected: 2 <= _value(1)_ <= 10"}},
        {DynamicStructure(11), 10, {"speed (Expected: 2 <= _value(11)_ <= 10"}},
        {DynamicStructure(-1),
         2,
         {"speed (Expected _value(-1) to be greater than 0 for unsigned ranges.",
          "speed (Expected: 2 <= _value(-1)_ <= 10"}},
    };
    for (const RangedCase& row : cases)
    {
        SCOPED_TRACE(row.value.AsString());
        // Created inside the loop so that each row's messages are compared on their own.
        ErrorRecorder errors;
        const auto result =
            MapleGrove::Core::AsRangedUnsignedWithDefault<MapleGrove::uint16>(row.value, "speed", 9, 2, 10, true);
        EXPECT_EQ(result, row.expected);
        EXPECT_EQ(errors.messages, row.messages);
    }

    ErrorRecorder errors;
    // With false the string "7" is not converted: the default 9 comes back without a report.
    EXPECT_EQ(MapleGrove::Core::AsRangedUnsignedWithDefault<MapleGrove::uint16>(DynamicStructure("7"), "speed", 9, 2,
                                                                                10, false),
              9);
    // Negative limits for an unsigned read are each reported and treated as 0, so 3 clamps to the
    // range [0, 0] and gives 0.
    EXPECT_EQ(MapleGrove::Core::AsRangedUnsignedWithDefault<int>(DynamicStructure(3), "m", 0, -1, -1, true), 0);
    EXPECT_EQ(errors.messages,
              (Messages{"mgExternalError: Expected minimumValue of unsigned type to be greater than equal to 0.",
                        "mgExternalError: Expected maximumValue of unsigned type to be greater than equal to 0.",
                        "m (Expected: 0 <= _value(3)_ <= 0"}));
}

// Covers the whole target range: for uint8, 300 clamps to 255 and -3 to 0, and uint64 holds
// 9000000000 unchanged.
TEST(DynamicStructureTest, UnsignedReaderCoversTheWholeTargetRange)
{
    ErrorRecorder errors;
    using MapleGrove::Core::AsUnsignedWithDefault;
    EXPECT_EQ(AsUnsignedWithDefault<MapleGrove::uint8>(DynamicStructure(), "count", 4, 255), 4);
    EXPECT_EQ(AsUnsignedWithDefault<MapleGrove::uint8>(DynamicStructure("200"), "count", 4, 255), 200);
    EXPECT_EQ(AsUnsignedWithDefault<MapleGrove::uint64>(DynamicStructure(9000000000LL), "big", 0,
                                                        std::numeric_limits<MapleGrove::uint64>::max()),
              9000000000ULL);
    EXPECT_TRUE(errors.messages.empty());

    EXPECT_EQ(AsUnsignedWithDefault<MapleGrove::uint8>(DynamicStructure(300), "count", 4, 255), 255);
    EXPECT_EQ(AsUnsignedWithDefault<MapleGrove::uint8>(DynamicStructure(-3), "count", 4, 255), 0);
    EXPECT_EQ(errors.messages, (Messages{"count (Expected: 0 <= _value(300)_ <= 255",
                                         "count (Expected _value(-3) to be greater than 0 for unsigned ranges.",
                                         "count (Expected: 0 <= _value(-3)_ <= 255"}));
}

// Bounds are compared as signed values, so -10 is inside the range. Nil gives 0 without a report.
TEST(DynamicStructureTest, RangedIntegerReaderComparesSigned)
{
    ErrorRecorder errors;
    using MapleGrove::Core::AsRangedInteger;
    EXPECT_EQ(AsRangedInteger<int>(DynamicStructure(-5), "offset", -10, 10), -5);
    EXPECT_EQ(AsRangedInteger<int>(DynamicStructure("-10"), "offset", -10, 10), -10);
    EXPECT_EQ(AsRangedInteger<MapleGrove::int8>(DynamicStructure(), "offset", -10, 10), 0);
    EXPECT_TRUE(errors.messages.empty());

    EXPECT_EQ(AsRangedInteger<int>(DynamicStructure(-11), "offset", -10, 10), -10);
    // 2^40 = 1099511627776 is checked against the range before narrowing to int16, and it clamps
    // to 10.
    EXPECT_EQ(AsRangedInteger<MapleGrove::int16>(DynamicStructure(1LL << 40), "offset", -10, 10), 10);
    EXPECT_EQ(errors.messages, (Messages{"offset (Expected: -10 <= _value(-11)_ <= 10",
                                         "offset (Expected: -10 <= _value(1099511627776)_ <= 10"}));
}

// In throw-on-error mode every report becomes an exception. The quiet const lookup makes no
// report, so it does not throw.
TEST(DynamicStructureTest, ReportsThrowInThrowOnErrorMode)
{
    TestSupport::ThrowOnErrorScope throwing;
    DynamicStructure structure{{"a", 1}};
    EXPECT_THROW(structure["missing"], std::exception);
    EXPECT_THROW(structure.PushValue(1), std::exception);
    EXPECT_NO_THROW(static_cast<const DynamicStructure&>(structure)["missing"]);
}
} // namespace
