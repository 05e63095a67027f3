#pragma once
// A folder of a race benchmark's own: the car's data written into it, the working directory moved there and the
// car's particles loaded, all undone when it goes; and a race opened as it is made, so that a track can be laid
// into its world at once.

#include "entities/race_simulation.hpp"
#include "support/race_data.hpp"

#include <filesystem>
#include <string>

class RaceFolder
{
public:
    explicit RaceFolder(std::string const& name) : mFolder(std::filesystem::temp_directory_path() / name)
    {
        RaceFixtures::WriteCarData(mFolder.string());
        std::filesystem::current_path(mFolder);
        RaceFixtures::LoadCarParticles();
    }
    ~RaceFolder()
    {
        RaceFixtures::UnloadCarParticles();
        std::filesystem::current_path(mPreviousFolder);
        std::filesystem::remove_all(mFolder);
    }
    RaceFolder(RaceFolder const&) = delete;
    RaceFolder& operator=(RaceFolder const&) = delete;

    std::string Path() const { return mFolder.string(); }

private:
    std::filesystem::path mPreviousFolder = std::filesystem::current_path();
    std::filesystem::path mFolder;
};

struct OpenedRace : RaceSimulation
{
    OpenedRace() { Open(); }
};
