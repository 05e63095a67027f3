/*
 * Checks the error facility. A report, triggered with or without a source and a condition, is
 * written as a framed block to the open log and passed in order to every registered handler, or is
 * thrown instead while throw-on-error mode is active. Each ErrorRecorder acts as a handler while
 * it lives and collects the message, file and line of each report. Each test gets a fresh
 * TemporaryDirectory to hold its log. The last two tests cover the checked casts, which report
 * values that do not fit and still return a defined result.
 */
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_error.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MapleGrove::Core;
using TestSupport::ErrorRecorder;
using TestSupport::ReadFile;

namespace
{
// Standard output is captured for the whole test so anything the facility prints there does not
// mix with the test's own output.
class ErrorFacilityTest : public ::testing::Test
{
protected:
    void SetUp() override { testing::internal::CaptureStdout(); }
    // The log is closed before the capture ends, so whatever closing writes is swallowed too, and
    // the next test starts with no log open.
    void TearDown() override
    {
        Debug::CloseLog();
        testing::internal::GetCapturedStdout();
    }

    // Per-test scratch folder, so a log file opened inside it never carries over into another
    // test.
    TestSupport::TemporaryDirectory folder;
};

TEST_F(ErrorFacilityTest, ReportWritesTheBlockSavesTheLogAndReturns)
{
    Debug::OpenLog(folder.File("log.txt"));
    // The message is formatted printf-style, so "bad %s" with "thing" becomes "bad thing", and the
    // source is printed as "source/a.cpp[12]".
    Error::TriggerError("source/a.cpp", 12, "mgDataError: bad %s", "thing");
    // Saved before any handler runs: the file is complete while the log stays open.
    EXPECT_EQ(ReadFile(folder.File("log.txt")), "\n\n----- Error Condition Triggered -----\n"
                                                "FILE: source/a.cpp[12]\n"
                                                "MESSAGE: mgDataError: bad thing\n"
                                                "----- Error Condition Triggered -----\n");
    // The log stays usable after a report; "after\n" is six characters, so the last six bytes of
    // the file must be exactly that.
    Debug::Log("after\n");
    EXPECT_EQ(ReadFile(folder.File("log.txt")).substr(ReadFile(folder.File("log.txt")).size() - 6), "after\n");
}

TEST_F(ErrorFacilityTest, ReportsWithoutFileNameTheUnknownSourceTwoWays)
{
    Debug::OpenLog(folder.File("log.txt"));
    Error::TriggerError("one");
    Error::TriggerErrorIf(true, "two");
    const std::string log = ReadFile(folder.File("log.txt"));
    EXPECT_NE(log.find("FILE: unknown file[0]\nMESSAGE: one\n"), std::string::npos);
    EXPECT_NE(log.find("FILE: unknown_file[0]\nMESSAGE: two\n"), std::string::npos);
}

TEST_F(ErrorFacilityTest, FalseConditionChangesNothing)
{
    ErrorRecorder recorder;
    Error::TriggerErrorIf(true, "first.cpp", 10, "first");
    // A false condition must not reach any handler, so the recorder still holds only the first
    // report and its source.
    Error::TriggerErrorIf(false, "second.cpp", 20, "second");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.GetFileName(), "first.cpp");
    EXPECT_EQ(recorder.GetLineNumber(), 10);
}

TEST_F(ErrorFacilityTest, ThrowOnErrorThrowsTheMessageWithoutLogging)
{
    Debug::OpenLog(folder.File("log.txt"));
    ErrorRecorder recorder;
    {
        // While the scope lives, a report becomes a std::exception carrying only the formatted
        // message, and neither the handlers nor the log see it.
        TestSupport::ThrowOnErrorScope throwing;
        try
        {
            Error::TriggerErrorIf(true, __FILE__, 145, "%s", "Error Exception Test Message");
            FAIL() << "expected a throw";
        }
        catch (const std::exception& exception)
        {
            EXPECT_STREQ(exception.what(), "Error Exception Test Message");
        }
    }
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(ReadFile(folder.File("log.txt")), "");
    // Once the scope has ended, the same call goes back to reporting instead of throwing.
    EXPECT_NO_THROW(Error::TriggerErrorIf(true, __FILE__, 145, "%s", "Error Exception Test Message"));
}

TEST_F(ErrorFacilityTest, HandlersSeeMessagesInOrderWithTheirSource)
{
    ErrorRecorder first;
    ErrorRecorder second;
    Error::TriggerErrorIf(true, "x.cpp", 6000, "1");
    Error::TriggerErrorIf(true, "x.cpp", 6001, "2");
    // Removal takes effect from the next report on; reports already delivered stay with the first
    // recorder.
    Error::RemoveErrorHandler(&first);
    Error::TriggerErrorIf(true, "x.cpp", 6002, "3");

    EXPECT_EQ(first.messages, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(second.messages, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(second.lines, (std::vector<int>{6000, 6001, 6002}));
    EXPECT_EQ(second.files[2], "x.cpp");
}

TEST_F(ErrorFacilityTest, OverlongReportIsCutAt4095Characters)
{
    ErrorRecorder recorder;
    const std::string longText(9000, 'e');
    // Passing the text through "%s" keeps it from being read as a format; of 9000 characters only
    // the first 4095 reach the handler.
    Error::TriggerError("long.cpp", 1, "%s", longText.c_str());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], std::string(4095, 'e'));
}

TEST_F(ErrorFacilityTest, RangedCastReportsOnlyValuesThatDoNotFit)
{
    struct Case
    {
        const char* what;
        bool (*cast)();
        bool reports;
    };
    // Each row runs one cast and checks both the result and whether it was reported. Integer casts
    // that do not fit still give the plain wrapped value: 256 to uint8 gives 0, -129 to int8 gives
    // 127 and -1 to unsigned gives 0xFFFFFFFF. Floating-point sources are clamped to the nearest
    // end instead, and NaN gives 0.
    const Case cases[] = {
        {"uint16 64 to uint8", [] { return RangedCast<MapleGrove::uint8>(MapleGrove::uint16(64)) == 64; }, false},
        {"uint16 256 to uint8", [] { return RangedCast<MapleGrove::uint8>(MapleGrove::uint16(256)) == 0; }, true},
        {"int -128 to int8", [] { return RangedCast<MapleGrove::int8>(-128) == -128; }, false},
        {"int -129 to int8", [] { return RangedCast<MapleGrove::int8>(-129) == 127; }, true},
        {"int -1 to unsigned", [] { return RangedCast<unsigned int>(-1) == 0xFFFFFFFFu; }, true},
        {"unsigned max to int", [] { return RangedCast<int>(0xFFFFFFFFu) == -1; }, true},
        {"long long to int in range", [] { return RangedCast<int>(123456789LL) == 123456789; }, false},
        {"float 65535 to uint16", [] { return RangedCast<MapleGrove::uint16>(65535.0f) == 65535; }, false},
        // A floating-point value that does not fit gives the nearest end of the range, never undefined behaviour.
        {"float 1e10 to int", [] { return RangedCast<int>(1e10f) == 2147483647; }, true},
        {"double -1e300 to int", [] { return RangedCast<int>(-1e300) == -2147483647 - 1; }, true},
        {"float 70000 to uint16", [] { return RangedCast<MapleGrove::uint16>(70000.0f) == 65535; }, true},
        {"double 1e300 to float", [] { return RangedCast<float>(1e300) == std::numeric_limits<float>::max(); }, true},
        {"NaN to int", [] { return RangedCast<int>(std::nanf("")) == 0; }, true},
    };
    for (const Case& c : cases)
    {
        // A fresh recorder for each row, so each row's report count is checked on its own.
        ErrorRecorder recorder;
        EXPECT_TRUE(c.cast()) << c.what;
        ASSERT_EQ(recorder.messages.size(), c.reports ? 1u : 0u) << c.what;
        if (c.reports)
        {
            EXPECT_EQ(recorder.messages[0], "mgCastingError: Value is outside the range of the following cast.");
        }
    }
}

TEST_F(ErrorFacilityTest, SignedToUnsignedCastReportsNegativeValues)
{
    ErrorRecorder recorder;
    EXPECT_EQ(SignedToUnsignedCast<unsigned int>(0), 0u);
    // Fractions are cut toward zero, so 2.5f gives 2 without a report.
    EXPECT_EQ(SignedToUnsignedCast<unsigned int>(2.5f), 2u);
    EXPECT_TRUE(recorder.messages.empty());
    SignedToUnsignedCast<unsigned int>(-1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "mgCastingError: Signed value is less than 0 going to unsigned-value.");

    // Floating-point values land inside the target's range rather than on undefined behaviour.
    EXPECT_EQ(SignedToUnsignedCast<unsigned int>(-2.5f), 0u);
    EXPECT_EQ(recorder.messages.size(), 2u);
    // Values above the target's range and NaN are clamped without a report. After 300.0 becomes
    // 255 and NaN becomes 0, the count is still the two reports from -1 and -2.5f.
    EXPECT_EQ(SignedToUnsignedCast<MapleGrove::uint8>(300.0), 255u);
    EXPECT_EQ(SignedToUnsignedCast<unsigned int>(std::nan("")), 0u);
    EXPECT_EQ(recorder.messages.size(), 2u);
}
} // namespace
