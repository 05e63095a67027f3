// Track JSON files of the racing kit as its self-tests load them, both as an end-to-end track and as a closed
// circuit: bad content must be reported and leave an empty track, never crash; whatever loads must map
// positions to track space, follow a transponder, reset it and derive a start grid.
#include "fuzz_support.hpp"
#include "lap_craft/racetrack.hpp"
#include "lap_craft/racetrack_grid.hpp"
#include "lap_craft/racetrack_transponder.hpp"

#include <cstdint>
#include <cstdlib>

namespace
{
void Exercise(LapCraft::Racetrack const& track)
{
    using MapleGrove::Math::Vector3;
    LapCraft::RacetrackTransponder transponder;
    const size_t edges = track.GetEdgeCount();
    for (size_t edge = 0; edge < edges && edge < 64; ++edge)
    {
        const Vector3 center = track.GetPointOnEdge(edge, LapCraft::Racetrack::kCenter);
        float boundary = 0.0f;
        track.ComputeTrackSpace(center, boundary);
        track.RestartTransponder(transponder, center + Vector3(0.5f, 1.0f, -0.5f));
        track.MoveTransponder(transponder, track.GetPointOnEdge(edge, LapCraft::Racetrack::kRacingLine));
        transponder.GetSegmentIndex();
        track.ResetTransponder(transponder);
    }
    const LapCraft::RacetrackGrid grid(track, 2, 3.0f, 5.0f);
    grid.GetTransformOfSlot(7);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteFile("track.json", data, size);
    for (const bool closedCircuit : {false, true})
    {
        LapCraft::Racetrack track;
        if (!track.LoadRacetrack(path, closedCircuit))
        {
            if (track.GetEdgeCount() != 0 || track.IsLocked())
            {
                std::abort();
            }
            continue;
        }
        if (!track.IsValidTrackData())
        {
            std::abort();
        }
        Exercise(track);
    }
    return 0;
}
