/*
 * Checks ParseInputScript, which turns a script's text into a list of InputCommand entries, one
 * for each command line, and fills in the key, count, point or text each command carries. Lines
 * starting with "#" and blank lines give no command. On a line it cannot read, it returns false
 * and puts that line's number in the error text.
 */
#include "test_hooks.hpp"

#include "maple_grove/application/mg_key.hpp"

#include <gtest/gtest.h>

namespace
{
using ZingoDash::InputCommand;

TEST(InputScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines)
{
    // Eleven lines give nine commands: the comment and the blank line are skipped, and the leading
    // spaces before wait_frames are allowed.
    const std::string script = "# start and quit\n"
                               "wait_log scene 1 open\n"
                               "\n"
                               "  wait_frames 20\n"
                               "key_down Escape\n"
                               "key_up UpArrow\n"
                               "click 960.5 540\n"
                               "quick_click 10 20\n"
                               "wait_log Saved Ghost to \"x\"\n"
                               "screenshot shots/the title.png\n"
                               "wait_file /tmp/go on\n";
    std::vector<InputCommand> commands;
    std::string error;
    ASSERT_TRUE(ZingoDash::ParseInputScript(script, commands, error)) << error;
    ASSERT_EQ(9u, commands.size());
    EXPECT_EQ(InputCommand::kWaitLog, commands[0].type);
    EXPECT_EQ("scene 1 open", commands[0].text);
    EXPECT_EQ(InputCommand::kWaitFrames, commands[1].type);
    EXPECT_EQ(20, commands[1].count);
    EXPECT_EQ(InputCommand::kKeyDown, commands[2].type);
    EXPECT_EQ(MapleGrove::Application::kEscape, commands[2].key);
    EXPECT_EQ(InputCommand::kKeyUp, commands[3].type);
    EXPECT_EQ(MapleGrove::Application::kUpArrow, commands[3].key);
    EXPECT_EQ(InputCommand::kClick, commands[4].type);
    // Points are read as floats, so a half pixel such as 960.5 is kept.
    EXPECT_EQ(960.5f, commands[4].x);
    EXPECT_EQ(540.0f, commands[4].y);
    EXPECT_EQ(InputCommand::kQuickClick, commands[5].type);
    EXPECT_EQ(20.0f, commands[5].y);
    EXPECT_EQ("Saved Ghost to \"x\"", commands[6].text) << "the rest of the line, spaces and quotes included";
    EXPECT_EQ(InputCommand::kScreenshot, commands[7].type);
    // A screenshot path and a wait_file path each run to the end of the line, so they may hold
    // spaces.
    EXPECT_EQ("shots/the title.png", commands[7].text);
    EXPECT_EQ(InputCommand::kWaitFile, commands[8].type);
    EXPECT_EQ("/tmp/go on", commands[8].text);
}

TEST(InputScriptTest, ATapIsAClickWhosePointerArrivesWithThePress)
{
    std::vector<InputCommand> commands;
    std::string error;
    ASSERT_TRUE(ZingoDash::ParseInputScript("tap 1500.5 842\n", commands, error)) << error;
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(InputCommand::kTap, commands[0].type);
    EXPECT_EQ(1500.5f, commands[0].x);
    EXPECT_EQ(842.0f, commands[0].y);
}

TEST(InputScriptTest, ALineItCannotReadIsNamed)
{
    const struct
    {
        char const* script;
        char const* error;
    } cases[] = {
        {"wait_frames 2\njump 3\n", "line 2: \"jump 3\""},
        {"wait_frames -1\n", "line 1"},
        {"wait_frames many\n", "line 1"},
        {"wait_log\n", "line 1"},
        {"key_down NoSuchKey\n", "line 1"},
        {"key_up\n", "line 1"},
        {"\n\nclick 10\n", "line 3"},
        {"quick_click 10 y\n", "line 1"},
        {"wait_frames 1\ntap 10\n", "line 2"},
        {"screenshot\n", "line 1"},
        {"wait_file  \n", "line 1"},
    };
    for (auto const& entry : cases)
    {
        std::vector<InputCommand> commands;
        std::string error;
        // Only the result and the error text are checked here; what is left in commands after a
        // failure is not.
        EXPECT_FALSE(ZingoDash::ParseInputScript(entry.script, commands, error)) << entry.script;
        EXPECT_NE(std::string::npos, error.find(entry.error)) << error;
    }
}
} // namespace
