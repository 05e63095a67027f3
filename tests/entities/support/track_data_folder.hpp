#pragma once
// A data folder with the car's data and the test tracks' tiles and lists (support/race_data, support/track_data),
// the working directory while it lives, as the game's data folder is.

#include "support/race_data.hpp"
#include "support/track_data.hpp"

#include "support/test_support.hpp"

#include <filesystem>

namespace RaceFixtures
{
class TrackDataFolder
{
public:
    TrackDataFolder() : mPrevious(std::filesystem::current_path())
    {
        WriteCarData(mFolder.Path());
        WriteTrackData(mFolder.Path());
        std::filesystem::current_path(mFolder.Path());
        LoadCarParticles();
    }
    ~TrackDataFolder()
    {
        UnloadCarParticles();
        std::filesystem::current_path(mPrevious);
    }
    TrackDataFolder(TrackDataFolder const&) = delete;
    TrackDataFolder& operator=(TrackDataFolder const&) = delete;

private:
    TestSupport::TemporaryDirectory mFolder;
    std::filesystem::path mPrevious;
};
} // namespace RaceFixtures
