#pragma once
// The whole game as a player starts it: the real program in a real window, with a temporary user folder, the
// generated data folder and an input script that plays the keys and clicks.

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace GameTestSupport
{
constexpr size_t kProfileSize = 65 + 62 * 1488;
constexpr int kTimeoutSeconds = 240;

// A working folder holding a link to the generated "data/", and a user folder, both temporary.
class GameProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(0, symlink(ZINGO_CONTENT_ROOT "/data", work.File("data").c_str())); }

    std::string UserFolder() const { return home.Path() + "/Quillfen/ZingoDash/"; }
    std::string Log() const { return TestSupport::ReadFile(UserFolder() + "debug_log.txt"); }

    // Runs the game with the script; the exit status, or -1 when it had to be killed or did not exit normally.
    int RunGame(std::string const& script)
    {
        const std::string scriptPath = work.File("script.txt");
        TestSupport::WriteFile(scriptPath, script);
        const pid_t child = fork();
        if (child == 0)
        {
            if (chdir(work.Path().c_str()) != 0)
            {
                _exit(126);
            }
            setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
            setenv("ZINGO_INPUT_SCRIPT", scriptPath.c_str(), 1);
            setenv("ZINGO_SCENE_TRACE", "1", 1);
            setenv("ZINGO_FIXED_STEP", "1", 1);
            for (auto const& [name, value] : environment)
            {
                setenv(name.c_str(), value.c_str(), 1);
            }
            execl(ZINGO_DASH_PROGRAM, ZINGO_DASH_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        const time_t deadline = time(nullptr) + kTimeoutSeconds;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0)
        {
            if (time(nullptr) > deadline)
            {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            usleep(50 * 1000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TestSupport::TemporaryDirectory work;
    TestSupport::TemporaryDirectory home;
    // Set in the game's environment besides the hooks'.
    std::vector<std::pair<std::string, std::string>> environment;
};

inline bool EndsWith(std::string const& text, std::string const& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace GameTestSupport
