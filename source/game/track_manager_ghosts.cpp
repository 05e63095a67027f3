// The player's own ghosts beside the profile. A new best's ghost is staged before the profile that names the best
// is saved and committed after it (SaveWithTheProfile); a kill between the two renames would leave the profile
// naming the new best beside the old run's ghost. The staged ghost's name carries its time, so the next start can
// tell it from the leftovers of a save that never reached the profile, and put it in place. A profile kept aside
// takes its ghosts with it.
#include "game/track_manager.hpp"

#include "core/utilities.hpp"
#include "lap_craft/ghost_file.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "zingo_dash.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace TrackManager
{
std::string GetTrackGhostFilepath(int trackNumber)
{
    return ZingoDash::GetGhostDirectory() + GetTrackFileNameOnly(trackNumber) + ".rec";
}

std::string StagedGhostNote(unsigned int timeMs)
{
    return std::to_string(timeMs) + "ms";
}

int FinishInterruptedGhostSaves()
{
    int finished = 0;
    for (int track = 1; track <= GetNumberOfTracks(); ++track)
    {
        const unsigned int best = GetTrackBestTime(track);
        if (best == 0)
        {
            continue;
        }
        // A staged ghost is synced before the profile is written: one that the profile names is whole, unless the
        // disk lost it since, and then the old ghost stays. Its name alone does not make it the best's run: its
        // key frames must be as many as the race records in that time, which also bounds what is read of it.
        const auto isTheBestsRun = [best](std::string const& temporaryPath)
        {
            std::vector<LapCraft::GhostKeyFrame> keyFrames;
            std::string reason;
            if (LapCraft::LoadGhostFileOfRun(temporaryPath, best, keyFrames, reason))
            {
                return true;
            }
            MapleGrove::Core::Debug::Log("The staged ghost \"%s\" is not taken because: \"%s\"\n",
                                         temporaryPath.c_str(), reason.c_str());
            return false;
        };
        const std::string path = GetTrackGhostFilepath(track);
        if (Core::Utilities::FinishUnfinishedSave(path, StagedGhostNote(best), isTheBestsRun))
        {
            MapleGrove::Core::Debug::Log("The ghost of the best time on track %d (%u ms), which an interrupted save "
                                         "left beside it, is put in place: \"%s\"\n",
                                         track, best, path.c_str());
            ++finished;
        }
    }
    // A ghost saved through a link was staged beside the file the link leads to, maybe in a folder of the player's
    // that the start-up's tidy never looks into.
    for (int track = 1; track <= GetNumberOfTracks(); ++track)
    {
        const std::string path = GetTrackGhostFilepath(track);
        std::error_code error;
        if (std::filesystem::is_symlink(path, error))
        {
            Core::Utilities::RemoveUnfinishedSavesOf(path);
        }
    }
    return finished;
}

std::string GetKeptProfileGhostFolder(std::string const& kept)
{
    const size_t slash = kept.rfind('/');
    const size_t dot = kept.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? kept.substr(0, dot) : kept) + "_ghosts/";
}

int KeepGhostsWithKeptProfile(std::string const& kept)
{
    const std::string folder = GetKeptProfileGhostFolder(kept);
    int moved = 0;
    for (int track = 1; track <= GetNumberOfTracks(); ++track)
    {
        const std::string path = GetTrackGhostFilepath(track);
        // What is neither a file nor a link is no ghost of the profile's, and the new profile could not save over it.
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
        {
            continue;
        }
        std::string reason;
        if (Core::Utilities::MoveIntoFolder(path, folder, reason))
        {
            ++moved;
        }
        else
        {
            MapleGrove::Core::Debug::Log("The ghost \"%s\" could not be kept with the profile in \"%s\": %s.\n",
                                         path.c_str(), folder.c_str(), reason.c_str());
        }
    }
    MapleGrove::Core::Debug::LogIf(moved > 0, "%d ghost(s) of the kept profile are kept with it in \"%s\".\n", moved,
                                   folder.c_str());
    return moved;
}
} // namespace TrackManager
