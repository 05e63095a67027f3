#pragma once
// A data folder the whole game can race in before the real tracks exist: every file of the generated data folder
// (linked, never written through), with the test tiles, object list and a track file of their own in place of the
// generated track folders.

#include "support/track_data.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace GameTestSupport
{
// Links the generated "data/" entries into folder + "/data/" except the track folders (but for the tracks'
// pictures) and the meshes the track tiles write, then writes the tiles and lists (see
// RaceFixtures::WriteTrackData).
inline void MakeRaceDataFolder(std::string const& folder, std::string const& generatedData)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(folder) / "data";
    fs::create_directories(data / "meshes");
    for (fs::directory_entry const& entry : fs::directory_iterator(generatedData))
    {
        const std::string name = entry.path().filename().string();
        if (name == "track_segments" || name == "track_objects" || name == "tracks" || name == "meshes")
        {
            continue;
        }
        fs::create_symlink(entry.path(), data / name);
    }
    for (fs::directory_entry const& entry : fs::directory_iterator(fs::path(generatedData) / "meshes"))
    {
        if (entry.path().filename() != "cube.msh")
        {
            fs::create_symlink(entry.path(), data / "meshes" / entry.path().filename());
        }
    }
    RaceFixtures::WriteTrackData(folder);
    // The menus show the generated tracks' pictures.
    fs::create_directories(data / "tracks");
    fs::create_symlink(fs::path(generatedData) / "tracks" / "images", data / "tracks" / "images");
}

// A straight track from the start tile to the final tile with that many plain tiles between them; the car crosses
// the finish line on the throttle alone.
inline void WriteStraightTrack(std::string const& path, int straights)
{
    std::vector<RaceFixtures::Tile> tiles{RaceFixtures::kStartTile};
    tiles.insert(tiles.end(), straights, RaceFixtures::kStraightTile);
    tiles.push_back(RaceFixtures::kFinalTile);
    std::vector<RaceFixtures::LinePoint> line;
    RaceFixtures::WriteTrack(path, tiles, {}, line);
}
} // namespace GameTestSupport
