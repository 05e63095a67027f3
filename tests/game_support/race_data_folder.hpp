#pragma once
// A data folder the whole game can race in before the real tracks exist: every file of the generated data folder
// (linked, or copied where the tests write over them), with the test tiles, object list and a track file of their own in place of the
// generated track folders.

#include "support/track_data.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace GameTestSupport
{
// Links the generated "data/" entries into folder + "/data/" except the folders the track tiles write into: of
// those the segment and object folders are left out, and the meshes (but "cube.msh"), the materials and the
// tracks are copied one by one into folders of their own. Then writes the tiles and lists (see
// RaceFixtures::WriteTrackData).
inline void MakeRaceDataFolder(std::string const& folder, std::string const& generatedData)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(folder) / "data";
    for (fs::directory_entry const& entry : fs::directory_iterator(generatedData))
    {
        const std::string name = entry.path().filename().string();
        if (name == "track_segments" || name == "track_objects")
        {
            continue;
        }
        if (name != "meshes" && name != "materials" && name != "tracks")
        {
            fs::create_directories(data);
            fs::create_symlink(entry.path(), data / name);
            continue;
        }
        fs::create_directories(data / name);
        for (fs::directory_entry const& inner : fs::directory_iterator(entry.path()))
        {
            if (inner.path().filename() == "cube.msh")
            {
                continue;
            }
            // Tests write their own tracks and meshes over these names: a link would let them overwrite the
            // generated file itself, so the files are copied.
            if (inner.is_regular_file())
            {
                fs::copy_file(inner.path(), data / name / inner.path().filename());
            }
            else
            {
                fs::create_symlink(inner.path(), data / name / inner.path().filename());
            }
        }
    }
    RaceFixtures::WriteTrackData(folder);
}

// A straight track from the start tile to the final tile with that many plain tiles between them; the car crosses
// the finish line on the throttle alone.
inline void WriteStraightTrack(std::string const& path, int straights)
{
    std::vector<RaceFixtures::Tile> tiles{RaceFixtures::kStartTile};
    tiles.insert(tiles.end(), straights, RaceFixtures::kStraightTile);
    tiles.push_back(RaceFixtures::kFinalTile);
    std::vector<CentreLinePoint> line;
    // In place of the generated track linked there, which must not be written through.
    std::filesystem::remove(path);
    RaceFixtures::WriteTrack(path, tiles, {}, line);
}
} // namespace GameTestSupport
