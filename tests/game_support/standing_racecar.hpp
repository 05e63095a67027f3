#pragma once
// A racing-kit car that stays as the test sets it: no physics moves it, so its transform, velocity and wheels
// are exactly what the test gave.

#include "lap_craft/racecar_interface.hpp"

namespace GameTestSupport
{
class StandingRacecar : public LapCraft::RacecarInterface
{
public:
    explicit StandingRacecar(MapleGrove::Math::Vector3 const& position = MapleGrove::Math::Vector3())
        : RacecarInterface(position)
    {
    }

protected:
    void OnSimulate() override {}
};
} // namespace GameTestSupport
