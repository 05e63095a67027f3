#pragma once
// One step of a constant-speed approach shared by the scale-to and translate-to behaviors.

#include "maple_grove/math/mg_vector.hpp"

namespace MapleGroveExpress::Behaviors
{
// Moves the value along the straight line to the target by step; true (and the value on the target) when the
// target was no farther than the step.
inline bool MoveToward(MapleGrove::Math::Vector2& value, MapleGrove::Math::Vector2 const& target, float step)
{
    const MapleGrove::Math::Vector2 difference = target - value;
    const float length = difference.Magnitude();
    if (length > step)
    {
        // A near-zero difference is not normalised: dividing by its length would blow it up.
        const MapleGrove::Math::Vector2 direction = length > 0.00001f ? difference / length : difference;
        value += direction * step;
        return false;
    }
    value = target;
    return true;
}
} // namespace MapleGroveExpress::Behaviors
