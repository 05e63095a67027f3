#pragma once
// A simple computer driver for closed circuits. Each step it aims at the racing line two edges past the car's
// segment, steering only hard left, hard right or not at all, and picks its throttle by how closely the car
// faces the racing-line point another four edges ahead.

#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>

namespace LapCraft
{
class ProgramaticRacecarController;
class RacecarInterface;
class Racetrack;
class RacetrackTransponder;

class RacecarDriver
{
public:
    RacecarDriver();
    virtual ~RacecarDriver();

    // One driving step: writes steering and throttle into the controller. The track must be a closed circuit.
    void Simulate(ProgramaticRacecarController& controller, RacecarInterface const& car, Racetrack const& track,
                  RacetrackTransponder const& transponder);

    // The racing-line point of the edge.
    MapleGrove::Math::Vector3 GetWaypointPosition(size_t index, Racetrack const& track) const;
    size_t GetCurrentWaypointIndex() const { return mCurrentWaypoint; }
    // The next edge, wrapping to 0 after the last; an end-to-end track is reported.
    void GotoNextWaypoint(Racetrack const& track);
    size_t GetNextWaypointIndex(Racetrack const& track) const;

private:
    size_t mCurrentWaypoint = 0;
};
} // namespace LapCraft
