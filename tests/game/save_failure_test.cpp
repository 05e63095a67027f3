// A save that fails is told to the player once per run in a message box, whichever file failed first and however
// many saves fail after it; the game goes on with what it has in memory. A file that will be lost is told apart,
// once for each.

#include "progress_fixture.hpp"
#include "support/unprivileged_check.hpp"
#include "zingo_dash.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
const std::string kBox = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot save\n";

using TestSupport::CountOf;

class SaveFailureTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        ZingoDash::ForgetThatSavesFailed();
        TrackManager::LoadTrackInformation();
        GameSettings::LoadSettings();
    }
    void TearDown() override
    {
        ZingoDash::ForgetThatSavesFailed();
        ProgressTest::TearDown();
    }

    // A folder where the file should be: no save can replace it, whoever runs the test.
    void Block(std::string const& file) { std::filesystem::create_directories(SaveFolder() + file); }
};

TEST_F(SaveFailureTest, ThePlayerIsToldOncePerRunWhenTheProfileOrTheSettingsCannotBeSaved)
{
    const std::function<void()> saveProfile = [] { TrackManager::SaveTrackInformation(); };
    const std::function<void()> saveSettings = [] { GameSettings::SaveSettings(); };
    struct Case
    {
        const char* what;
        std::vector<std::string> blocked;
        std::vector<std::function<void()>> saves;
        // The file the box names, or empty when no box is due.
        std::string named;
    };
    const Case cases[] = {
        {"the profile", {"user.dat"}, {saveProfile, saveProfile, saveSettings}, "user.dat"},
        {"the settings", {"user_settings.cfg"}, {saveSettings, saveProfile, saveSettings}, "user_settings.cfg"},
        {"both",
         {"user.dat", "user_settings.cfg"},
         {saveSettings, saveProfile, saveProfile, saveSettings},
         "user_settings.cfg"},
        {"neither", {}, {saveProfile, saveSettings}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZingoDash::ForgetThatSavesFailed();
        std::filesystem::remove_all(SaveFolder());
        for (std::string const& file : c.blocked)
        {
            Block(file);
        }
        testing::internal::CaptureStdout();
        for (auto const& save : c.saves)
        {
            save();
        }
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(CountOf(log, kBox), c.named.empty() ? 0u : 1u) << log;
        if (!c.named.empty())
        {
            EXPECT_NE(
                log.find(kBox + "Your progress or settings could not be saved to:\n" + SaveFolder() + c.named + "\n"),
                std::string::npos)
                << log;
        }
        // The game goes on with the settings it has.
        EXPECT_EQ(GameSettings::GetSettings().window_width, 1280);
    }
}

// Settings and a profile that can neither be read (the player may not) nor kept aside (every name for a kept file
// is taken): the start tells the player of both, each in its own box with its own warning, and the saves that
// follow tell neither again.
TEST_F(SaveFailureTest, SettingsAndAProfileThatCannotBeKeptAsideAreBothTold)
{
    std::filesystem::remove_all(SaveFolder());
    std::filesystem::create_directories(SaveFolder());
    for (int kept = 1; kept <= 100; ++kept)
    {
        TestSupport::WriteFile(SaveFolder() + "user_settings_unreadable_" + std::to_string(kept) + ".cfg", "older");
        TestSupport::WriteFile(SaveFolder() + "user_unreadable_" + std::to_string(kept) + ".dat", "older");
    }
    const std::string settings = SaveFolder() + "user_settings.cfg";
    const std::string profile = SaveFolder() + "user.dat";
    TestSupport::WriteFile(settings, R"({ "field_of_view": 100 })");
    TestSupport::WriteFile(profile, "a profile");
    ASSERT_EQ(0, chmod(settings.c_str(), 0000));
    ASSERT_EQ(0, chmod(profile.c_str(), 0000));
    TestSupport::GiveToTheUnprivilegedUser(mHome.Path());
    ZingoDash::ForgetThatSavesFailed();
    const auto asThePlayer = [&]
    {
        testing::internal::CaptureStdout();
        // As the start does: the settings, then the profile; then a run's saves.
        GameSettings::LoadSettings();
        TrackManager::theTrackInformation.clear();
        TrackManager::LoadTrackInformation();
        GameSettings::SaveSettings();
        TrackManager::SaveTrackInformation();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(CountOf(log, kBox), 2u) << log;
        const std::string saved = kBox + "Your progress or settings could not be saved to:\n";
        EXPECT_EQ(CountOf(log, saved + settings + "\nThe settings file found there cannot be read"), 1u) << log;
        EXPECT_EQ(CountOf(log, saved + profile + "\nThe profile found there cannot be read"), 1u) << log;
    };
    EXPECT_TRUE(TestSupport::RunWithoutPrivileges(asThePlayer));
}
} // namespace
