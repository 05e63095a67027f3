// The example program run as a player would: its own process, its own window, the real loop.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace
{
struct ProgramRun
{
    std::string output;
    int status = -1;
};

// The program's output; the redirection decides which of its streams is kept.
ProgramRun RunProgram(std::string const& arguments, std::string const& environment = "",
                      std::string const& redirection = "2>&1")
{
    ProgramRun run;
    const std::string command =
        environment + " '" + std::string(HELLO_SCENE_PROGRAM) + "' " + arguments + " " + redirection;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return run;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    {
        run.output.append(buffer, read);
    }
    run.status = pclose(pipe);
    return run;
}

// The number logged after the marker, or -1 when the marker is missing.
double NumberAfter(std::string const& output, std::string const& marker)
{
    const size_t at = output.find(marker);
    return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + marker.size());
}

TEST(ExampleProgramTest, SplashThenSceneThenCleanExit)
{
    const ProgramRun run = RunProgram("");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;

    EXPECT_GE(NumberAfter(run.output, "HelloScene: opened after "), 2.5) << run.output;
    // The frame that marks the close still runs its remaining steps (at most five a frame).
    const double steps = NumberAfter(run.output, "HelloScene: closed after ");
    EXPECT_GE(steps, 50) << run.output;
    EXPECT_LE(steps, 54) << run.output;
    const size_t closed = run.output.find("HelloScene: closed after ");
    const size_t marked = run.output.find("mgInfo: GameApplication marked for close, closing application window.\n");
    const size_t shutdown = run.output.find("HelloScene: clean shutdown\n");
    ASSERT_NE(closed, std::string::npos) << run.output;
    ASSERT_NE(marked, std::string::npos) << run.output;
    ASSERT_NE(shutdown, std::string::npos) << run.output;
    EXPECT_LT(closed, marked);
    EXPECT_LT(marked, shutdown);
}

// Without a display able to hold a GL 3.2 core context, the refusal itself is the error: on standard error, with
// a failure status, and not some later complaint about a window that was never there.
TEST(ExampleProgramTest, MissingWindowOrContextIsTheFatalError)
{
    const ProgramRun run = RunProgram("", "SDL_VIDEODRIVER=dummy", "2>&1 1>/dev/null");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_NE(WEXITSTATUS(run.status), 0) << run.output;
    const size_t reason = run.output.find("mgError: Could not create the 640 x 360 windowed window for an OpenGL 3.2 "
                                          "core context: ");
    ASSERT_NE(reason, std::string::npos) << run.output;
    // SDL's own words follow the colon.
    EXPECT_GT(run.output.find('\n', reason), reason + 80) << run.output;
    EXPECT_EQ(run.output.find("cannot be called until after"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("HelloScene: opened"), std::string::npos) << run.output;
}

TEST(ExampleProgramTest, ReportedErrorEndsTheProgramWithoutADialog)
{
    const ProgramRun run = RunProgram("report-error");
    const bool failed = WIFSIGNALED(run.status) || (WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0);
    EXPECT_TRUE(failed) << run.output;
    EXPECT_NE(run.output.find("----- Error Condition Triggered -----\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("MESSAGE: mgExternalError: Hello asked for an error.\n"), std::string::npos);
    // The box's text: the message, a blank line, then where it was reported.
    EXPECT_NE(run.output.find("Error Condition Triggered\nmgExternalError: Hello asked for an error.\n\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("hello_scene_main.cpp  LINE: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("HelloScene: clean shutdown"), std::string::npos) << "the error must end the run";
}
} // namespace
