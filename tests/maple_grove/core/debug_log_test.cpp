#include "maple_grove/core/mg_debug.hpp"

#include "maple_grove/system/mg_system.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace MapleGrove::Core::Debug;
using TestSupport::ReadFile;

namespace
{
class DebugLogTest : public ::testing::Test
{
protected:
    void TearDown() override { CloseLog(); }

    TestSupport::TemporaryDirectory folder;
};

TEST_F(DebugLogTest, MessagesReachStandardOutputAndTheOpenFileOnly)
{
    testing::internal::CaptureStdout();
    Log("before %d\n", 1);
    OpenLog(folder.File("log.txt"));
    Log("during %s\n", "open");
    LogIf(false, "never %s\n", "written");
    LogIf(true, "when %s\n", "true");
    CloseLog();
    Log("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "before 1\nduring open\nwhen true\nafter\n");
    EXPECT_EQ(ReadFile(folder.File("log.txt")), "during open\nwhen true\n");
}

TEST_F(DebugLogTest, SecondOpenKeepsTheFirstFileAndReopeningTruncates)
{
    testing::internal::CaptureStdout();
    OpenLog(folder.File("first.txt"));
    Log("one\n");
    OpenLog(folder.File("second.txt"));
    Log("two\n");
    SaveLog();
    Log("three\n");
    CloseLog();
    EXPECT_EQ(ReadFile(folder.File("first.txt")), "one\ntwo\nthree\n");
    EXPECT_FALSE(MapleGrove::System::DoesFileExist(folder.File("second.txt")));

    OpenLog(folder.File("first.txt"));
    Log("fresh\n");
    CloseLog();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(folder.File("first.txt")), "fresh\n");
}

TEST_F(DebugLogTest, UnopenableLogFileIsSaidOnStandardOutput)
{
    testing::internal::CaptureStdout();
    const std::string path = folder.File("missing/log.txt");
    OpenLog(path);
    Log("still printed\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Failed to open file for log: \"" + path + "\".\nstill printed\n");
}

TEST_F(DebugLogTest, OverlongMessageIsCutNotOverrun)
{
    testing::internal::CaptureStdout();
    OpenLog(folder.File("log.txt"));
    const std::string longText(9000, 'x');
    Log("%s", longText.c_str());
    CloseLog();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, std::string(8191, 'x'));
    EXPECT_EQ(ReadFile(folder.File("log.txt")), std::string(8191, 'x'));
}

TEST_F(DebugLogTest, HexDumpLinesUpPartialLastLine)
{
    struct Case
    {
        size_t length;
        std::string expected;
    };
    const std::string first = "buf 0000   00 01 02 03 04 05 06 07  08 09 0a 0b 0c 0d 0e 0f  ................\n";
    const Case cases[] = {
        {0, "  \n"},
        {16, first},
        {20, first + "buf 0010   10 11 12 13" + std::string(37, ' ') + "  ....\n"},
    };
    unsigned char bytes[20];
    for (int i = 0; i < 20; ++i)
    {
        bytes[i] = static_cast<unsigned char>(i);
    }
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        LogHexDump("buf", bytes, c.length);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << "length " << c.length;
    }
}

TEST_F(DebugLogTest, HexDumpShowsPrintableBytesAsText)
{
    testing::internal::CaptureStdout();
    LogHexDump("t", "Hi!\x7f", 4);
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_EQ(dump.substr(dump.size() - 7), "  Hi!.\n");
}

int ReturnsSeven(int, const char**)
{
    return 7;
}

int ThrowsBoom(int, const char**)
{
    throw std::runtime_error("boom");
}

int ThrowsInteger(int, const char**)
{
    throw 42;
}

TEST_F(DebugLogTest, EntryPointPassesResultThrough)
{
    EXPECT_EQ(ProjectEntryPoint(&ReturnsSeven, 0, nullptr), 7);
}

TEST_F(DebugLogTest, EntryPointTurnsAStandardExceptionIntoACrashReport)
{
    const std::string savedPath = mgImplementation::mgiCrashReportPath;
    mgImplementation::mgiCrashReportPath = folder.File("crash_report.txt");
    testing::internal::CaptureStdout();
    const int result = ProjectEntryPoint(&ThrowsBoom, 0, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    mgImplementation::mgiCrashReportPath = savedPath;

    EXPECT_NE(result, 0);
    EXPECT_EQ(ReadFile(folder.File("crash_report.txt")),
              "---------\nCrash Log\n---------\n\nOn: 20170101 00:00\nReport: boom\n");
    EXPECT_EQ(printed, "Critical Failure: Crash report written to: \"" + folder.File("crash_report.txt") + "\"\n");
}

bool theVoidEntryRan = false;

void RunsQuietly()
{
    theVoidEntryRan = true;
}

void ThrowsBoomWithoutArguments()
{
    throw std::runtime_error("boom");
}

void ThrowsIntegerWithoutArguments()
{
    throw 42;
}

TEST_F(DebugLogTest, EntryPointWithoutArgumentsGuardsTheSameWay)
{
    const std::string savedPath = mgImplementation::mgiCrashReportPath;
    mgImplementation::mgiCrashReportPath = folder.File("crash_report.txt");
    testing::internal::CaptureStdout();
    ProjectEntryPoint(&RunsQuietly);
    ProjectEntryPoint(&ThrowsIntegerWithoutArguments);
    EXPECT_FALSE(MapleGrove::System::DoesFileExist(folder.File("crash_report.txt")));
    ProjectEntryPoint(&ThrowsBoomWithoutArguments);
    const std::string printed = testing::internal::GetCapturedStdout();
    mgImplementation::mgiCrashReportPath = savedPath;

    EXPECT_TRUE(theVoidEntryRan);
    const std::string report = ReadFile(folder.File("crash_report.txt"));
    EXPECT_EQ(report.substr(report.rfind("Report:")), "Report: boom\n");
    EXPECT_EQ(printed, "Critical Failure: Crash report written to: \"" + folder.File("crash_report.txt") + "\"\n");
}

TEST_F(DebugLogTest, EntryPointSwallowsOtherThrowsWithoutReport)
{
    const std::string savedPath = mgImplementation::mgiCrashReportPath;
    mgImplementation::mgiCrashReportPath = folder.File("crash_report.txt");
    testing::internal::CaptureStdout();
    EXPECT_NE(ProjectEntryPoint(&ThrowsInteger, 0, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    mgImplementation::mgiCrashReportPath = savedPath;
    EXPECT_FALSE(MapleGrove::System::DoesFileExist(folder.File("crash_report.txt")));
}

// The whole path as a program runs it: a child whose entry throws leaves the report in its working
// directory and exits non-zero.
TEST_F(DebugLogTest, CrashingChildProcessLeavesReportAndFailureStatus)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        if (chdir(folder.Path().c_str()) != 0)
        {
            _exit(99);
        }
        OpenLog("debug_log.txt");
        const int result = ProjectEntryPoint(&ThrowsBoom, 0, nullptr);
        CloseLog();
        fflush(stdout);
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string report = ReadFile(folder.File("crash_report.txt"));
    EXPECT_EQ(report.substr(report.rfind("Report:")), "Report: boom\n");
    EXPECT_EQ(ReadFile(folder.File("debug_log.txt")),
              "Critical Failure: Crash report written to: \"crash_report.txt\"\n");
}
} // namespace
