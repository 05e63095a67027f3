/*
 * Tests product helpers with the progress fixture's home folder. The directory getters build the
 * user, saves, ghosts and online chain, and they create missing folders on request while leaving
 * existing content alone. The file also checks name rules, the development-mode flag, the version
 * string and score keeping in the game results.
 */
#include "game_results.hpp"
#include "progress_fixture.hpp"
#include "zingo_dash.hpp"
#include "zingo_dash_version.hpp"

#include <filesystem>

namespace
{
using ProductHelpersTest = ProgressTest;

TEST_F(ProductHelpersTest, DirectoryChainIsBuiltAndCreatedOnDemand)
{
    const std::string user = mHome.Path() + "/Quillfen/ZingoDash/";
    EXPECT_FALSE(std::filesystem::exists(user));

    // Asking only for the deepest folder creates every folder above it.
    EXPECT_EQ(ZingoDash::GetOnlineGhostDirectory(), user + "saves/ghosts/online/");
    for (const char* folder : {"", "saves/", "saves/ghosts/", "saves/ghosts/online/"})
    {
        EXPECT_TRUE(std::filesystem::is_directory(user + folder)) << folder;
    }
    EXPECT_EQ(ZingoDash::GetUserDirectory(), user);
    EXPECT_EQ(ZingoDash::GetSaveDirectory(), user + "saves/");
    EXPECT_EQ(ZingoDash::GetGhostDirectory(), user + "saves/ghosts/");
}

TEST_F(ProductHelpersTest, AskingForAnExistingFolderLeavesItsContent)
{
    const std::string kept = ZingoDash::GetSaveDirectory() + "kept.txt";
    TestSupport::WriteFile(kept, "progress");
    EXPECT_EQ(ZingoDash::GetSaveDirectory(), SaveFolder());
    EXPECT_EQ(TestSupport::ReadFile(kept), "progress");
}

TEST(ProductHelpers, NamesVersionAndScores)
{
    EXPECT_FALSE(ZingoDash::IsNameAllowed(""));
    EXPECT_TRUE(ZingoDash::IsNameAllowed(" "));
    EXPECT_FALSE(ZingoDash::IsDevelopmentModeActive());
    ZingoDash::SetDevelopmentModeActive(true);
    // Setting development mode still reads false here.
    EXPECT_FALSE(ZingoDash::IsDevelopmentModeActive());
    EXPECT_EQ(ZingoDash::Version::VersionString(), "0.0.0");

    GameResults::ResetGameResults(true);
    GameResults::IncrementCurrentScore(5);
    GameResults::IncrementCurrentScore(5);
    EXPECT_EQ(GameResults::GetCurrentScore(), 10u);
    EXPECT_EQ(GameResults::GetBestScore(), 10u);
    // The false reset clears only the current score; the best score survives until
    // ResetBestResults.
    GameResults::ResetGameResults(false);
    EXPECT_EQ(GameResults::GetCurrentScore(), 0u);
    EXPECT_EQ(GameResults::GetBestScore(), 10u);
    GameResults::ResetBestResults();
    EXPECT_EQ(GameResults::GetBestScore(), 0u);
}
} // namespace
