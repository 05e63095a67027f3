// The whole game as a player starts it: the real program in a real window, with a temporary user folder, the
// generated data folder and an input script that plays the keys.

#include "game_program.hpp"

#include <cctype>
#include <string>
#include <sys/stat.h>

namespace
{
using GameTestSupport::EndsWith;
using GameTestSupport::GameProgramTest;
using GameTestSupport::kProfileSize;

std::string IdentifierOf(std::string const& profile)
{
    return profile.substr(24, 32);
}

bool IsHexadecimal(std::string const& text)
{
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
        {
            return false;
        }
    }
    return !text.empty();
}

const std::string kStartAndQuit = "wait_log scene 1 open\n"
                                  "wait_frames 5\n"
                                  "key_down Escape\n"
                                  "wait_frames 2\n"
                                  "key_up Escape\n";

TEST_F(GameProgramTest, StartsThroughTheSplashAndQuitsCleanlyFromTheTitle)
{
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    const std::string log = Log();
    EXPECT_EQ(0u, log.find("Started: ZingoDash\n"));
    // The window closes, the graphics and audio objects go, then the entry's last line.
    const size_t close = log.find("mgInfo: GameApplication marked for close, closing application window.\n");
    ASSERT_NE(std::string::npos, close);
    EXPECT_EQ(std::string::npos, log.find("scene ", close)) << "no scene opens after the close";
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n")) << log.substr(log.size() > 400 ? log.size() - 400 : 0);
    // The splash scene opens after the framework's splash, then the title.
    const size_t splash = log.find("scene 0 open\n");
    ASSERT_NE(std::string::npos, splash);
    EXPECT_NE(std::string::npos, log.find("scene 1 open\n", splash));
    EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
    struct stat info;
    EXPECT_NE(0, stat(work.File("crash_report.txt").c_str(), &info)) << "no crash report";

    const std::string profile = TestSupport::ReadFile(UserFolder() + "saves/user.dat");
    ASSERT_EQ(kProfileSize, profile.size());
    const std::string identifier = IdentifierOf(profile);
    EXPECT_TRUE(IsHexadecimal(identifier)) << identifier;
    EXPECT_EQ('\0', profile[24 + 32]);

    // A second run keeps the machine's identifier.
    ASSERT_EQ(0, RunGame(kStartAndQuit));
    EXPECT_EQ(identifier, IdentifierOf(TestSupport::ReadFile(UserFolder() + "saves/user.dat")));
}

TEST_F(GameProgramTest, SkippingTheSplashAndAnUnreadableScriptEndTheRunCleanly)
{
    // Escape skips the splash's logo; the title follows half a second later.
    ASSERT_EQ(0, RunGame("wait_log scene 0 open\n"
                         "wait_frames 5\n"
                         "key_down Space\n"
                         "wait_frames 2\n"
                         "key_up Space\n"
                         "wait_log scene 1 open\n"
                         "key_down Escape\n"
                         "wait_frames 2\n"
                         "key_up Escape\n"));
    std::string log = Log();
    const size_t splash = log.find("scene 0 open\n");
    const size_t title = log.find("scene 1 open\n");
    ASSERT_NE(std::string::npos, splash);
    ASSERT_NE(std::string::npos, title);
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));

    // A script the hooks cannot read ends the game at once, still through the whole shut-down.
    ASSERT_EQ(0, RunGame("jump_around\n"));
    log = Log();
    EXPECT_NE(std::string::npos, log.find("line 1: \"jump_around\""));
    EXPECT_TRUE(EndsWith(log, "Clean shutdown.\n"));
    EXPECT_EQ(kProfileSize, TestSupport::ReadFile(UserFolder() + "saves/user.dat").size());
}
} // namespace
