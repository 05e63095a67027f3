// Start-up's removal of what interrupted saves left, in a user folder and a working folder of the test's own.

#include "core/utilities.hpp"
#include "game/progress_fixture.hpp"
#include "game_main.hpp"
#include "zingo_dash.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using StartUpTest = ProgressTest;

bool Exists(std::string const& path)
{
    return std::filesystem::exists(std::filesystem::symlink_status(path));
}

std::string RemoveUnfinishedSavesLog()
{
    testing::internal::CaptureStdout();
    ZingoDash::RemoveUnfinishedSaves();
    return testing::internal::GetCapturedStdout();
}

TEST_F(StartUpTest, RemovesTheTemporaryFilesOfEveryFolderTheGameSavesTo)
{
    const std::string inSaves = ZingoDash::GetSaveDirectory() + "user.dat.saving-q3ZxA9";
    const std::string inGhosts = ZingoDash::GetGhostDirectory() + "easy_does_it.rec.saving-Ab12Cd";
    const std::string inOnline = ZingoDash::GetOnlineGhostDirectory() + "ghost_42.rec.saving-000000";
    const std::string inWork = mWork.File("user_settings.cfg.saving-zzzzzz");
    const std::string inUser = ZingoDash::GetUserDirectory() + "user.dat.saving-q3ZxA9";
    for (std::string const& path : {inSaves, inGhosts, inOnline, inWork, inUser})
    {
        TestSupport::WriteFile(path, "progress");
    }

    // The game saves into the working folder only when the settings file found there is the one in use; it
    // never saves directly into the user folder.
    EXPECT_EQ("Removed 3 temporary file(s) left by interrupted saves.\n", RemoveUnfinishedSavesLog());
    EXPECT_FALSE(Exists(inSaves));
    EXPECT_FALSE(Exists(inGhosts));
    EXPECT_FALSE(Exists(inOnline));
    EXPECT_TRUE(Exists(inWork));
    EXPECT_TRUE(Exists(inUser));

    GameSettings::theLocalSettings = true;
    EXPECT_EQ("Removed 1 temporary file(s) left by interrupted saves.\n", RemoveUnfinishedSavesLog());
    EXPECT_FALSE(Exists(inWork));
    EXPECT_TRUE(Exists(inUser));

    EXPECT_EQ("", RemoveUnfinishedSavesLog()) << "nothing left, nothing said";
}
// A profile or settings file that is a link was saved beside the file it leads to, in a folder of the player's: a
// save killed there before its rename is removed at the next start, and nothing else of that folder.
TEST_F(StartUpTest, RemovesWhatSavesThroughALinkLeftBesideTheFileItLeadsTo)
{
    TestSupport::TemporaryDirectory elsewhere;
    const std::string profile = ZingoDash::GetSaveDirectory() + "user.dat";
    const std::string settings = ZingoDash::GetSaveDirectory() + "user_settings.cfg";
    TestSupport::WriteFile(elsewhere.File("profile.dat"), "progress");
    TestSupport::WriteFile(elsewhere.File("settings.cfg"), "{}");
    TestSupport::WriteFile(elsewhere.File("other.dat.saving-q3ZxA9"), "not the game's");
    std::filesystem::create_symlink(elsewhere.File("profile.dat"), profile);
    std::filesystem::create_symlink(elsewhere.File("settings.cfg"), settings);
    for (std::string const& path : {profile, settings})
    {
        EXPECT_EXIT(
            {
                setenv("ZINGO_TEST_KILL_BEFORE_RENAME", "1", 1);
                Core::Utilities::SaveStringContentToFile(path, "new content");
            },
            testing::KilledBySignal(SIGKILL), "");
    }
    ASSERT_EQ(5u, TestSupport::NamesIn(elsewhere.Path()).size());

    EXPECT_EQ("Removed 2 temporary file(s) left by interrupted saves.\n", RemoveUnfinishedSavesLog());
    EXPECT_EQ((std::vector<std::string>{"other.dat.saving-q3ZxA9", "profile.dat", "settings.cfg"}),
              TestSupport::NamesIn(elsewhere.Path()));
    EXPECT_EQ("progress", TestSupport::ReadFile(profile));
    EXPECT_TRUE(std::filesystem::is_symlink(profile));
    EXPECT_TRUE(std::filesystem::is_symlink(settings));
}
} // namespace
