#pragma once
// The race benchmarks' driver: a steady 0.3 throttle at half steering, so the car circles through the crates as
// the baseline's car does.

#include "lap_craft/racecar_controller_interface.hpp"

namespace PlainVehicleScene
{
class SteadyController : public LapCraft::RacecarControllerInterface
{
protected:
    void OnUpdateControls() override
    {
        SetThrottlePercentage(0.3f);
        SetSteeringPercentage(0.5f);
    }
};
} // namespace PlainVehicleScene
