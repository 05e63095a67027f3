// A save that fails is told to the player once per run in a message box, whichever file failed first and however
// many saves fail after it; the game goes on with what it has in memory.

#include "progress_fixture.hpp"
#include "zingo_dash.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
const std::string kBox = "mgInfo: Message box not shown (dialogs are off):\nZingo Dash cannot save\n";

size_t CountOf(std::string const& text, std::string const& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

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
} // namespace
