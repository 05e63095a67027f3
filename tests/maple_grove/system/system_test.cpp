#include "maple_grove/system/mg_system.hpp"
#include "maple_grove/system/mg_timer.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace MapleGrove::System;

namespace
{
TEST(SystemPathsTest, BackslashesBecomeSlashes)
{
    EXPECT_EQ(PathToSystemSlashes(std::string("a\\b\\c")), "a/b/c");
    EXPECT_EQ(PathToSystemSlashes(std::string("")), "");
    EXPECT_EQ(PathToNormalSlashes(std::string("x//y/")), "x//y/");
    EXPECT_EQ(PathToNormalSlashes(std::string("x\\y\\")), "x/y/");
    std::string normalInPlace = "f\\g";
    EXPECT_EQ(&PathToNormalSlashes(normalInPlace), &normalInPlace);
    EXPECT_EQ(normalInPlace, "f/g");
    std::string inPlace = "d\\e";
    EXPECT_EQ(&PathToSystemSlashes(inPlace), &inPlace);
    EXPECT_EQ(inPlace, "d/e");
}

// Restores one environment variable at the end of the scope.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : mName(name)
    {
        const char* old = getenv(name);
        mHad = old != nullptr;
        mOld = mHad ? old : "";
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { mHad ? setenv(mName, mOld.c_str(), 1) : unsetenv(mName); }

private:
    const char* mName;
    bool mHad;
    std::string mOld;
};

// Always an absolute path, so that the folder stays one when the working folder changes: a relative value in either
// variable is passed over and said.
TEST(SystemPathsTest, UserDirectoryFollowsTheDataHomeWhenItIsAbsolute)
{
    struct Case
    {
        const char* dataHome;
        const char* home;
        std::string path;
        // What the line for the log says; empty when nothing was passed over.
        std::string passedOver;
    };
    std::vector<Case> cases = {
        {"/tmp/zd-data", "/home/sam", "/tmp/zd-data/", ""},
        {nullptr, "/home/sam", "/home/sam/.local/share/", ""},
        {"", "/home/sam", "/home/sam/.local/share/", ""},
        {"rel", "/home/sam", "/home/sam/.local/share/",
         "XDG_DATA_HOME (\"rel\") is a relative path and is passed over. Per-user data go to "
         "\"/home/sam/.local/share/\"."},
        {"./data", "/home/sam", "/home/sam/.local/share/",
         "XDG_DATA_HOME (\"./data\") is a relative path and is passed over. Per-user data go to "
         "\"/home/sam/.local/share/\"."},
    };
    // Only a relative HOME sends the path to the account's home folder in the user database, where an account with a
    // bare user id (a container started as one, say) has no entry.
    if (const passwd* user = getpwuid(getuid()))
    {
        const std::string accountHome = user->pw_dir;
        cases.push_back({nullptr, "sam", accountHome + "/.local/share/",
                         "HOME (\"sam\") is a relative path and is passed over. Per-user data go to \"" + accountHome +
                             "/.local/share/\"."});
    }
    for (Case const& test : cases)
    {
        SCOPED_TRACE(std::string(test.dataHome ? test.dataHome : "(unset)") + ", " + test.home);
        ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        ScopedEnvironment home("HOME", test.home);
        std::string passedOver = "left over";
        EXPECT_EQ(test.path, UserDirectoryPath(passedOver));
        EXPECT_EQ(test.passedOver, passedOver);
        EXPECT_EQ(test.path, UserDirectoryPath());
    }
}

TEST(SystemPathsTest, CreateDirectoryPathMakesEveryMissingLevel)
{
    TestSupport::TemporaryDirectory folder;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CreateDirectoryPath(folder.File("a/b/c/")));
    EXPECT_TRUE(CreateDirectoryPath(folder.File("a/b")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(DoesDirectoryExist(folder.File("a/b/c")));
    EXPECT_FALSE(DoesFileExist(folder.File("a/missing")));
}

TEST(SystemPathsTest, CreateDirectoryPathRefusesARegularFile)
{
    TestSupport::TemporaryDirectory folder;
    TestSupport::WriteFile(folder.File("plain"), "x");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CreateDirectoryPath(folder.File("plain")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "mgInternalError: Could not CreateDirectory at \"" + folder.File("plain") +
                  "\".\n\tError Code: EEXIST however DoesDirectoryExist() returned false.\n\t[The path exists "
                  "already but is not a directory].");
    EXPECT_TRUE(DoesFileExist(folder.File("plain")));
    EXPECT_FALSE(DoesDirectoryExist(folder.File("plain")));
}

TEST(SystemPathsTest, EmptyPathFailsWithTheShortMessage)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CreateDirectoryPath(""));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mgInternalError: Could not CreateDirectory at \"\".");
    EXPECT_FALSE(DoesFileExist(""));
    EXPECT_FALSE(DoesDirectoryExist(""));
}

TEST(SystemPathsTest, UnreadableFileDoesNotExistForReading)
{
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "root reads every file";
    }
    TestSupport::TemporaryDirectory folder;
    TestSupport::WriteFile(folder.File("secret"), "x");
    chmod(folder.File("secret").c_str(), 0);
    EXPECT_FALSE(DoesFileExist(folder.File("secret")));
}

// The timers read the steady clock; the test brackets their readings with its own, so that each bound holds
// however long the process waits for the processor between two lines.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(TimerTest, ProcessClockMeasuresSleeps)
{
    const auto beforeReset = std::chrono::steady_clock::now();
    Timer::Reset();
    EXPECT_LE(Timer::GetTotalTime(), SecondsSince(beforeReset));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Timer::Update();
    const double sinceReset = SecondsSince(beforeReset);
    EXPECT_GE(Timer::GetDeltaTime(), 0.05);
    EXPECT_LE(Timer::GetDeltaTime(), sinceReset);
}

TEST(TimerTest, TimerObjectMeasuresFromTheLastProcessSample)
{
    Timer::Reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Timer::Timer timer;
    timer.Reset();
    // Reset takes start and last from the process-wide total sampled 40 ms earlier, then samples again.
    EXPECT_GE(timer.GetDeltaTime(), 0.04);
    EXPECT_GE(timer.GetTotalTime(), 0.04);

    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto beforeSample = std::chrono::steady_clock::now();
    timer.GetTotalTime();
    timer.Update();
    // The update measures only from the GetTotalTime call just before it, none of the sleep before that.
    EXPECT_LE(timer.GetDeltaTime(), SecondsSince(beforeSample));
}
} // namespace
