#pragma once
// Every progress test runs with a user folder and a working directory of its own and with the track manager's
// and the settings' process-wide state back at the start of a run.

#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "support/test_support.hpp"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = getenv("XDG_DATA_HOME");
        mHadDataHome = previous != nullptr;
        mPreviousDataHome = previous ? previous : "";
        setenv("XDG_DATA_HOME", mHome.Path().c_str(), 1);
        char folder[4096];
        mPreviousWorkingDirectory = getcwd(folder, sizeof(folder)) ? folder : ".";
        ASSERT_EQ(chdir(mWork.Path().c_str()), 0);

        TrackManager::theTrackInformation.clear();
        TrackManager::theGameComplete = false;
        TrackManager::SetUsername("");
        std::memset(TrackManager::theMachineIdentifier, 0, sizeof(TrackManager::theMachineIdentifier));
        GameSettings::theLocalSettings = false;
    }

    void TearDown() override
    {
        EXPECT_EQ(chdir(mPreviousWorkingDirectory.c_str()), 0);
        if (mHadDataHome)
        {
            setenv("XDG_DATA_HOME", mPreviousDataHome.c_str(), 1);
        }
        else
        {
            unsetenv("XDG_DATA_HOME");
        }
    }

    // The save folder as the game names it.
    std::string SaveFolder() const { return mHome.Path() + "/Quillfen/ZingoDash/saves/"; }

    TestSupport::TemporaryDirectory mHome;
    TestSupport::TemporaryDirectory mWork;

private:
    bool mHadDataHome = false;
    std::string mPreviousDataHome;
    std::string mPreviousWorkingDirectory;
};
