/*
 * Tests for the process-wide debug log and for ProjectEntryPoint. Log output always goes to
 * standard output and, between OpenLog and CloseLog, also to the open file. Anything at the log's
 * or crash report's path that is not a plain file is refused without blocking, and a watchdog
 * turns a blocking open of a named pipe into a failed check instead of a hang. The log and
 * mgiCrashReportPath are global, so each test closes the log in TearDown and restores the crash
 * report path it changed.
 */
#include "maple_grove/core/mg_debug.hpp"

#include "maple_grove/system/mg_system.hpp"
#include "support/test_support.hpp"
#include "support/unprivileged_check.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace MapleGrove::Core::Debug;
using TestSupport::ReadFile;

namespace
{
class DebugLogTest : public ::testing::Test
{
protected:
    // The log is global state. Closing it here, before the member folder is removed, keeps a test
    // that stops early from leaving the next test logging into a deleted folder.
    void TearDown() override { CloseLog(); }

    TestSupport::TemporaryDirectory folder;
};

TEST_F(DebugLogTest, MessagesReachStandardOutputAndTheOpenFileOnly)
{
    // Messages logged before OpenLog and after CloseLog still appear on standard output but not in
    // the file, and LogIf(false, ...) appears in neither.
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
    // A second OpenLog while a log is open leaves the first file in use: "two" and "three" land in
    // first.txt, and second.txt is never created.
    OpenLog(folder.File("second.txt"));
    Log("two\n");
    SaveLog();
    // SaveLog does not close the log: "three" still reaches first.txt.
    Log("three\n");
    CloseLog();
    EXPECT_EQ(ReadFile(folder.File("first.txt")), "one\ntwo\nthree\n");
    EXPECT_FALSE(MapleGrove::System::DoesFileExist(folder.File("second.txt")));

    // Opening the same file again starts it empty, so only "fresh" remains.
    OpenLog(folder.File("first.txt"));
    Log("fresh\n");
    CloseLog();
    // This ends the capture started above; its text is not checked here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(folder.File("first.txt")), "fresh\n");
}

TEST_F(DebugLogTest, UnopenableLogFileIsSaidOnStandardOutput)
{
    testing::internal::CaptureStdout();
    // The folder "missing" does not exist, so the open fails. The failure is printed, and logging
    // continues on standard output.
    const std::string path = folder.File("missing/log.txt");
    OpenLog(path);
    Log("still printed\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Failed to open file for log: \"" + path + "\".\nstill printed\n");
}

// Runs the call with a watchdog: a call that still waits on the named pipe after a minute is released by opening
// the pipe's other end, so that a log that waits fails its test rather than hangs it. True when the call ended
// by itself.
template <typename Call> bool WithAWatchdogOn(std::string const& pipe, Call call)
{
    // The mutex guards finished and released between this thread and the watchdog. released is
    // read only after join, so that read needs no lock.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool released = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            // This returns true as soon as the call has finished within the minute. A timeout
            // means the call is still blocked, most likely in opening the pipe for writing.
            if (done.wait_for(lock, std::chrono::seconds(60), [&] { return finished; }))
            {
                return;
            }
            released = true;
            // Opening the read end without blocking always succeeds at once on a FIFO. That lets a
            // writer blocked in open go on.
            const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            // The reader stays open until the call ends. If it closed early, a write made by the
            // released call would find no reader and raise SIGPIPE.
            done.wait(lock, [&] { return finished; });
            if (reader >= 0)
            {
                close(reader);
            }
        });
    call();
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
    return !released;
}

// Whatever stands where the log belongs that is no plain file: the log neither waits on it nor writes into it, even
// when something reads the pipe, leaves it as it was, says once on standard error why there is no log file, and
// goes on to standard output.
TEST_F(DebugLogTest, NoPlainFileWhereTheLogBelongsIsNeitherWaitedOnNorWrittenTo)
{
    // The kinds of non-plain file that can stand at the log's path.
    enum Kind
    {
        kPipe,
        kPipeWithAReader,
        kLinkToAPipe,
        kFolder,
        kSocket,
    };
    struct Case
    {
        const char* what;
        Kind kind;
        const char* reason;
        // type is what symlink_status must still report afterwards. A link must stay a link, and
        // the others must keep their kind.
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"a named pipe nothing reads", kPipe, "it is a named pipe", std::filesystem::file_type::fifo},
        {"a named pipe something reads", kPipeWithAReader, "it is a named pipe", std::filesystem::file_type::fifo},
        {"a link to a named pipe", kLinkToAPipe, "it is a named pipe", std::filesystem::file_type::symlink},
        {"a folder", kFolder, "it is a folder", std::filesystem::file_type::directory},
        {"a socket", kSocket, "it is a socket", std::filesystem::file_type::socket},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TemporaryDirectory place;
        const std::string path = place.File("debug_log.txt");
        // For the link case the FIFO lives at "pipe" and the log's path is a symlink to it. The
        // watchdog must open the FIFO itself.
        const std::string pipe = c.kind == kLinkToAPipe ? place.File("pipe") : path;
        int reader = -1;
        int server = -1;
        switch (c.kind)
        {
        case kPipe:
        case kPipeWithAReader:
        case kLinkToAPipe:
            ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
            if (c.kind == kLinkToAPipe)
            {
                std::filesystem::create_symlink(pipe, path);
            }
            if (c.kind == kPipeWithAReader)
            {
                // With a reader already waiting, a write-side open would not block. This case
                // checks that the log refuses the pipe anyway, not merely that it avoids waiting.
                reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
                ASSERT_GE(reader, 0);
            }
            break;
        case kFolder:
            std::filesystem::create_directory(path);
            break;
        case kSocket:
        {
            server = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            // sun_path has a fixed size. A longer temporary path would overrun it in strcpy, so
            // the test stops first.
            ASSERT_LT(path.size(), sizeof(address.sun_path));
            std::strcpy(address.sun_path, path.c_str());
            // bind creates the socket file at the log's path.
            ASSERT_EQ(0, bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
            break;
        }
        }

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(WithAWatchdogOn(pipe, [&] { OpenLog(path); })) << "the log waited on the pipe";
        Log("after\n");
        // SaveLog with no log open must neither write to the path nor report again; stderr is
        // expected to hold exactly one line.
        SaveLog();
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(mgImplementation::IsLogOpen());
        EXPECT_EQ(printed, "Failed to open file for log: \"" + path + "\".\nafter\n");
        EXPECT_EQ(said,
                  "No log file is kept at \"" + path + "\": " + c.reason + ". The log goes to standard output only.\n");
        // symlink_status does not follow links, so the link case checks that the symlink itself is
        // left in place.
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), c.type);
        if (reader >= 0)
        {
            char byte = 0;
            // On the non-blocking read end, read returns 0 (no writer left) or -1 (no data). Any
            // positive count would mean the log wrote into the pipe.
            EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reaches the pipe's reader";
            close(reader);
        }
        if (server >= 0)
        {
            close(server);
        }
    }
}

// A link to a plain file is followed and stays a link; a file the player may not write is no log file either.
TEST_F(DebugLogTest, ALinkToAFileIsFollowedAndAFileThatCannotBeWrittenIsSaid)
{
    TestSupport::TemporaryDirectory place;
    TestSupport::WriteFile(place.File("elsewhere.txt"), "an older log");
    std::filesystem::create_symlink(place.File("elsewhere.txt"), place.File("debug_log.txt"));
    testing::internal::CaptureStdout();
    // The link is followed: the target's old text is replaced by the new log, and the path stays a
    // symlink.
    OpenLog(place.File("debug_log.txt"));
    Log("through the link\n");
    CloseLog();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::is_symlink(place.File("debug_log.txt")));
    EXPECT_EQ(ReadFile(place.File("elsewhere.txt")), "through the link\n");

    const std::string readOnly = place.File("read_only.txt");
    TestSupport::WriteFile(readOnly, "kept");
    // A privileged process could still write a 0444 file, so the open is tried without privileges.
    ASSERT_EQ(0, chmod(readOnly.c_str(), 0444));
    TestSupport::GiveToTheUnprivilegedUser(place.Path());
    EXPECT_TRUE(TestSupport::RunWithoutPrivileges(
        [&]
        {
            testing::internal::CaptureStderr();
            testing::internal::CaptureStdout();
            OpenLog(readOnly);
            Log("printed\n");
            testing::internal::GetCapturedStdout();
            const std::string said = testing::internal::GetCapturedStderr();
            // For a plain file that cannot be opened, the reason is the system's error text for
            // EACCES.
            EXPECT_EQ(said, "No log file is kept at \"" + readOnly + "\": " + std::strerror(EACCES) +
                                ". The log goes to standard output only.\n");
            EXPECT_FALSE(mgImplementation::IsLogOpen());
        }));
    // The refused file keeps its content.
    EXPECT_EQ(ReadFile(readOnly), "kept");
}

// The log's file replaced by a named pipe during the run: the save that reopens it neither waits nor writes there.
TEST_F(DebugLogTest, SavingALogWhoseFileBecameAPipeClosesTheLog)
{
    const std::string path = folder.File("debug_log.txt");
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OpenLog(path);
    Log("before\n");
    // The log's file is replaced after it was opened. The next save reopens the path by name and
    // meets the FIFO there.
    ASSERT_EQ(0, rename(pipe.c_str(), path.c_str()));
    EXPECT_TRUE(WithAWatchdogOn(path, [] { SaveLog(); })) << "the log waited on the pipe";
    Log("after\n");
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mgImplementation::IsLogOpen());
    // This failure has its own wording on standard output, naming the save.
    EXPECT_EQ(printed, "before\nFailed to open Log: \"" + path + "\" after saving.\nafter\n");
    EXPECT_EQ(said, "No log file is kept at \"" + path +
                        "\": it is a named pipe. The log goes to standard output "
                        "only.\n");
    EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}

TEST_F(DebugLogTest, OverlongMessageIsCutNotOverrun)
{
    testing::internal::CaptureStdout();
    OpenLog(folder.File("log.txt"));
    // A 9000-character message comes out as 8191 characters on both outputs, with nothing added
    // after it.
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
    // A row holds the label, a four-digit hex offset, 16 bytes in two groups of eight, and a text
    // column where non-printable bytes show as dots.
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
    // 0x7f is not printable and shows as '.'. The last 7 characters are two spaces, the four text
    // columns and the newline.
    LogHexDump("t", "Hi!\x7f", 4);
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_EQ(dump.substr(dump.size() - 7), "  Hi!.\n");
}

// Entry functions for the three outcomes: a plain result, a standard exception, and a throw of a
// non-exception type.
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
    // The report path is global. It is moved into this test's folder and restored before any
    // check, so a failed check cannot leave it changed.
    const std::string savedPath = mgImplementation::mgiCrashReportPath;
    mgImplementation::mgiCrashReportPath = folder.File("crash_report.txt");
    testing::internal::CaptureStdout();
    const int result = ProjectEntryPoint(&ThrowsBoom, 0, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    mgImplementation::mgiCrashReportPath = savedPath;

    EXPECT_NE(result, 0);
    // The report has a fixed heading, a time line, and a "Report:" line holding what() of the
    // exception.
    EXPECT_EQ(ReadFile(folder.File("crash_report.txt")),
              "---------\nCrash Log\n---------\n\nOn: 20170101 00:00\nReport: boom\n");
    // Standard output names where the report went.
    EXPECT_EQ(printed, "Critical Failure: Crash report written to: \"" + folder.File("crash_report.txt") + "\"\n");
}

// A crash report has nowhere to go but a plain file: at a named pipe nothing reads, the crash would never end; at
// anything else that is no plain file it would be lost. The report goes to standard error with why, and the crash
// ends as it does with a file.
TEST_F(DebugLogTest, ACrashReportWithNoPlainFileAtItsNameGoesToStandardErrorWithoutWaiting)
{
    const struct
    {
        const char* what;
        bool pipe;
        const char* reason;
    } cases[] = {
        {"a named pipe nothing reads", true, "it is a named pipe"},
        {"a folder", false, "it is a folder"},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TemporaryDirectory place;
        const std::string path = place.File("crash_report.txt");
        if (c.pipe)
        {
            ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
        }
        else
        {
            std::filesystem::create_directory(path);
        }
        const std::string savedPath = mgImplementation::mgiCrashReportPath;
        mgImplementation::mgiCrashReportPath = path;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int result = 0;
        // The watchdog path is the report path itself, because writing the report is what could
        // block on the pipe.
        EXPECT_TRUE(WithAWatchdogOn(path, [&] { result = ProjectEntryPoint(&ThrowsBoom, 0, nullptr); }))
            << "the crash waited on the pipe";
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        mgImplementation::mgiCrashReportPath = savedPath;

        EXPECT_NE(result, 0);
        // Unlike the case with a file, nothing goes to standard output. The whole report, after
        // the reason, goes to standard error.
        EXPECT_EQ(printed, "");
        EXPECT_EQ(said, "No crash report is kept at \"" + path + "\": " + c.reason +
                            ". The report goes to standard error only.\n"
                            "---------\nCrash Log\n---------\n\nOn: 20170101 00:00\nReport: boom\n");
        EXPECT_EQ(std::filesystem::status(path).type(),
                  c.pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
    }
}

// Set by RunsQuietly, so the test can see that the entry function with no arguments was run.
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
    // Throwing an int writes no report, as with the entry function that takes arguments.
    EXPECT_FALSE(MapleGrove::System::DoesFileExist(folder.File("crash_report.txt")));
    ProjectEntryPoint(&ThrowsBoomWithoutArguments);
    const std::string printed = testing::internal::GetCapturedStdout();
    mgImplementation::mgiCrashReportPath = savedPath;

    EXPECT_TRUE(theVoidEntryRan);
    const std::string report = ReadFile(folder.File("crash_report.txt"));
    // rfind finds the last "Report:", so the check does not depend on the lines before it.
    EXPECT_EQ(report.substr(report.rfind("Report:")), "Report: boom\n");
    EXPECT_EQ(printed, "Critical Failure: Crash report written to: \"" + folder.File("crash_report.txt") + "\"\n");
}

TEST_F(DebugLogTest, EntryPointSwallowsOtherThrowsWithoutReport)
{
    const std::string savedPath = mgImplementation::mgiCrashReportPath;
    mgImplementation::mgiCrashReportPath = folder.File("crash_report.txt");
    testing::internal::CaptureStdout();
    // A throw of a non-exception type still gives a non-zero result, but prints nothing and writes
    // no report.
    EXPECT_NE(ProjectEntryPoint(&ThrowsInteger, 0, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    mgImplementation::mgiCrashReportPath = savedPath;
    EXPECT_FALSE(MapleGrove::System::DoesFileExist(folder.File("crash_report.txt")));
}

// The whole path as a program runs it: a child whose entry throws leaves the report in its working
// directory and exits non-zero.
TEST_F(DebugLogTest, CrashingChildProcessLeavesReportAndFailureStatus)
{
    // The crash runs in a child process, so the whole path from log to exit status is exercised
    // without ending the test process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // Relative names then resolve inside the test folder. Code 99 marks a failed chdir, which
        // the parent's non-zero check also catches.
        if (chdir(folder.Path().c_str()) != 0)
        {
            _exit(99);
        }
        OpenLog("debug_log.txt");
        const int result = ProjectEntryPoint(&ThrowsBoom, 0, nullptr);
        CloseLog();
        // _exit skips stdio flushing, so standard output is flushed by hand first.
        fflush(stdout);
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string report = ReadFile(folder.File("crash_report.txt"));
    EXPECT_EQ(report.substr(report.rfind("Report:")), "Report: boom\n");
    // The failure line goes through the open log into debug_log.txt, naming the report by the
    // relative path it was written under.
    EXPECT_EQ(ReadFile(folder.File("debug_log.txt")),
              "Critical Failure: Crash report written to: \"crash_report.txt\"\n");
}
} // namespace
