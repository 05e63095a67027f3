/*
 * Defines the pure virtual destructor out of line, since every derived destructor still calls it.
 */
#include "physics/physical_racecar_interface.hpp"

namespace Physics
{
PhysicalRacecarInterface::~PhysicalRacecarInterface() = default;
} // namespace Physics
