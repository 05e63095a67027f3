#pragma once
// What touching a track object costs the car: a penalty value and a throttle cut, copied from the object's
// definition by the track builder.

#include "maple_grove/core/mg_defines.hpp"

struct Penalty
{
    MapleGrove::uint32 penalty = 0;
    // Milliseconds.
    MapleGrove::uint32 throttle_cut = 0;
    bool applied = false;

    // Called on every step the car touches the object. The first touch since the object's last reset plays
    // "apply_penalty" when a penalty or a throttle cut is set. A throttle cut restarts the car's cut timer on each
    // touch, so the cut ends throttle_cut ms after the car lets go. Nothing reads the penalty value itself.
    void ApplyPenalty();
};
