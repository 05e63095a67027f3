#pragma once
// A controller whose state is set by code, as a computer driver sets it: updating it changes nothing.

#include "lap_craft/racecar_controller_interface.hpp"

namespace LapCraft
{
class ProgramaticRacecarController : public RacecarControllerInterface
{
public:
    using RacecarControllerInterface::SetActionButton;

protected:
    void OnUpdateControls() override {}
};
} // namespace LapCraft
