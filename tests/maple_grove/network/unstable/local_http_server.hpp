#pragma once
// Starts http_test_server.py (beside this file), or another script that follows the same rules, on a free port
// of 127.0.0.1 for the lifetime of the object: the script prints its port on one line and stops by itself when
// this process ends (its standard input closes) or after the time limit it is given, an hour, which no test
// program's run comes near. A busy machine may take long to start python: it is waited for minutes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace TestSupport
{
// A file of the tests' source folder, by its path below tests/. ctest names that folder in ZINGO_TEST_SOURCES;
// run by hand, the folder of `thisFile` (a __FILE__) stands in, which works while the compiler wrote it whole.
inline std::string TestSourceFile(std::string const& below, char const* thisFile)
{
    if (char const* sources = std::getenv("ZINGO_TEST_SOURCES"); sources != nullptr && *sources != '\0')
    {
        return std::string(sources) + "/" + below;
    }
    const std::string file = thisFile;
    return file.substr(0, file.find_last_of('/') + 1) + below.substr(below.find_last_of('/') + 1);
}

class LocalHttpServer
{
public:
    static constexpr std::chrono::seconds kStartPatience{300};

    // The script's path; empty for http_test_server.py.
    explicit LocalHttpServer(std::string script = std::string())
    {
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        {
            throw std::runtime_error("cannot create pipes for the test server");
        }

        if (script.empty())
        {
            script = TestSourceFile("maple_grove/network/unstable/http_test_server.py", __FILE__);
        }
        const char* arguments[] = {"python3", script.c_str(), "--time-limit", "3600", nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        const int spawned =
            posix_spawnp(&mProcess, "python3", &actions, nullptr, const_cast<char* const*>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        mInput = input[1];
        if (spawned != 0)
        {
            close(output[0]);
            close(mInput);
            throw std::runtime_error("cannot start python3 for the test server");
        }

        bool hasEnded = false;
        mPort = ReadPort(output[0], hasEnded);
        close(output[0]);
        if (mPort.empty())
        {
            Stop();
            throw std::runtime_error(
                "the test server (python3 " + script + ") " +
                (hasEnded ? std::string("ended before it reported its port")
                          : "did not report its port within " + std::to_string(kStartPatience.count()) + " s"));
        }
    }

    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + mPort + path; }

private:
    // The first line the script writes; hasEnded tells whether its output closed before a whole line.
    static std::string ReadPort(int descriptor, bool& hasEnded)
    {
        std::string line;
        const auto giveUp = std::chrono::steady_clock::now() + kStartPatience;
        while (line.find('\n') == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            pollfd readable = {descriptor, POLLIN, 0};
            const int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
            if (ready < 0 && errno == EINTR)
            {
                continue;
            }
            if (ready <= 0)
            {
                break;
            }
            char buffer[64];
            const ssize_t count = read(descriptor, buffer, sizeof(buffer));
            if (count <= 0)
            {
                hasEnded = true;
                break;
            }
            line.append(buffer, static_cast<size_t>(count));
        }
        const size_t end = line.find('\n');
        return end == std::string::npos ? std::string() : line.substr(0, end);
    }

    void Stop()
    {
        if (mProcess <= 0)
        {
            return;
        }
        close(mInput);
        // Closing its input stops the server; wait a bounded while before forcing it.
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            if (waitpid(mProcess, nullptr, WNOHANG) == mProcess)
            {
                mProcess = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(mProcess, SIGKILL);
        waitpid(mProcess, nullptr, 0);
        mProcess = 0;
    }

    pid_t mProcess = 0;
    int mInput = -1;
    std::string mPort;
};
} // namespace TestSupport
