// The player's own ghosts beside the profile. A new best's ghost is staged before the profile that names the best
// is saved and committed after it (SaveWithTheProfile); a kill between the two renames would leave the profile
// naming the new best beside the old run's ghost. The staged ghost's name carries its time, so the next start can
// tell it from the leftovers of a save that never reached the profile, and put it in place.
#include "game/track_manager.hpp"

#include "core/utilities.hpp"
#include "lap_craft/ghost_file.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "zingo_dash.hpp"

#include <string>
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
    return finished;
}
} // namespace TrackManager
