#pragma once
// Checks of files a player may not read or write, run as a player would: root (as in CI) reads and writes a file
// of any mode, so the check runs in a child process that has given up root for the "nobody" user. The tests run
// as an ordinary account too, where nothing is given up and a file its owner may not read stays unread.

#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <type_traits>
#include <unistd.h>

namespace TestSupport
{
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

// The number of failed expectations the running test has met so far.
inline int FailuresSoFar()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
    {
        return 0;
    }
    int failures = 0;
    for (int part = 0; part < test->result()->total_part_count(); ++part)
    {
        failures += test->result()->GetTestPartResult(part).failed() ? 1 : 0;
    }
    return failures;
}

// True when the check, run in a child process that cannot override file permissions, passes: it returns true, or
// returns nothing, and none of the expectations it makes fails. Only the child's own failures count: a child forked
// after an earlier row of the test failed inherits that failure, which is the parent's to report. A child that
// cannot give up root, or that ends abnormally, fails the test. What the check prints, its failures included,
// reaches the test's output.
template <typename Check>
bool RunWithoutPrivileges(Check const& check)
{
    constexpr int kCouldNotGiveUpRoot = 2;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0)
    {
        if (geteuid() == 0 && (setgid(kUnprivilegedGroup) != 0 || setuid(kUnprivilegedUser) != 0))
        {
            _exit(kCouldNotGiveUpRoot);
        }
        const int inherited = FailuresSoFar();
        bool passed = true;
        if constexpr (std::is_void_v<std::invoke_result_t<Check const&>>)
        {
            check();
        }
        else
        {
            passed = check();
        }
        passed = passed && FailuresSoFar() == inherited;
        // The child ends without flushing anything itself.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
    {
        ADD_FAILURE() << "the check could not be run in a child process";
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status)) << "the check ended abnormally";
    EXPECT_NE(kCouldNotGiveUpRoot, WEXITSTATUS(status)) << "the check could not give up root";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives the folder and everything in it to the user RunWithoutPrivileges runs the check as (nothing to do unless
// running as root), so that the check reaches, writes and owns the files there as a player owns their own.
inline void GiveToTheUnprivilegedUser(std::string const& folder)
{
    if (geteuid() != 0)
    {
        return;
    }
    const auto give = [](std::string const& path)
    {
        // Links are given themselves, never what they lead to.
        EXPECT_EQ(0, lchown(path.c_str(), kUnprivilegedUser, kUnprivilegedGroup)) << path;
    };
    give(folder);
    std::error_code error;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder, error))
    {
        give(entry.path().string());
    }
}

// The content of a file whatever its mode, for a test to check what a player's file holds after the check: root
// reads it as it is; an ordinary account, which may not read its own file of mode 000 or 0200, grants itself read
// for the moment of the read and gives the file its mode back, so that a check of the mode finds it as it was.
inline std::string ReadFileOfAnyMode(std::string const& path)
{
    struct stat status = {};
    if (geteuid() == 0 || stat(path.c_str(), &status) != 0 || (status.st_mode & S_IRUSR) != 0)
    {
        return ReadFile(path);
    }
    const mode_t mode = status.st_mode & 07777;
    EXPECT_EQ(0, chmod(path.c_str(), mode | S_IRUSR)) << "cannot grant read on " << path;
    std::string content = ReadFile(path);
    EXPECT_EQ(0, chmod(path.c_str(), mode)) << "cannot give " << path << " its mode back";
    return content;
}
} // namespace TestSupport
