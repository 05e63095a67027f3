#pragma once
// What a racecar controller's state should be, worked out apart from the controller: the ramp of a key held
// or let go, and the fixed-scale values the state keeps, truncated as the state truncates them.

#include "lap_craft/racecar_controller_interface.hpp"

#include <algorithm>
#include <cmath>

namespace GameTestSupport
{
// A key's ramp after the seconds of one pass: twice the time up while held, down when let go, within 0..1.
inline float Ramp(float level, bool isDown, float seconds)
{
    return isDown ? std::min(level + 2.0f * seconds, 1.0f) : std::max(level - 2.0f * seconds, 0.0f);
}

inline int FixedPedal(float level)
{
    return static_cast<int>(std::min(std::max(level, 0.0f), 1.0f) * 255.0f);
}

// The steering from the two halves' levels, 0 full left .. 65535 full right.
inline int FixedSteering(float left, float right)
{
    const float position = ((1.0f - left) + right - 1.0f) * 0.5f + 0.5f;
    return static_cast<int>(std::min(std::max(position, 0.0f), 1.0f) * 65535.0f);
}

// The controller's state read back in the same scales.
inline int SteeringValue(LapCraft::RacecarControllerInterface const& controller)
{
    return static_cast<int>(std::lround((controller.GetSteeringPercentage() + 1.0f) * 0.5f * 65535.0f));
}

inline int PedalValue(float percentage)
{
    return static_cast<int>(std::lround(percentage * 255.0f));
}
} // namespace GameTestSupport
