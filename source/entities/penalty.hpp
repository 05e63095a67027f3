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

    // On every step of contact: the first contact of a run with a penalty or a throttle cut plays
    // "apply_penalty"; a throttle cut then (re)starts the car's cut, so it lasts throttle_cut after the last touch.
    // The penalty value has no effect of its own.
    void ApplyPenalty();
};
