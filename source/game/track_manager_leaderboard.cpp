// The leaderboard side of the track manager.
#include "game/track_manager.hpp"

#include "maple_grove/core/mg_debug.hpp"

namespace TrackManager
{
void PostTrackScore(int trackNumber, unsigned int timeMs, std::string const& ghostFilepath)
{
    // The web client that sends scores is not part of this build yet; the new best stays in the profile.
    MapleGrove::Core::Debug::Log("Score post of track %d (%u ms, ghost \"%s\") skipped: no leaderboard client.\n",
                                 trackNumber, timeMs, ghostFilepath.c_str());
}
} // namespace TrackManager
