/*
 * Holds the one process-wide car parameter record behind a setter and a getter; DefaultTuning
 * supplies the suspension values both axles start with.
 */
#include "physics/physical_racecar_parameters.hpp"

namespace
{
// A function-local static is built on first use, so callers in other files never see it before
// construction.
Physics::PhysicalRacecarParameters& TheParameters()
{
    static Physics::PhysicalRacecarParameters parameters;
    return parameters;
}
} // namespace

namespace Physics
{
btRaycastVehicle::btVehicleTuning PhysicalRacecarParameters::DefaultTuning()
{
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 15.0f;
    tuning.m_suspensionCompression = 3.0f;
    tuning.m_suspensionDamping = 3.0f;
    // Bullet measures this travel in centimetres, unlike the metres used elsewhere.
    tuning.m_maxSuspensionTravelCm = 31.915f;
    tuning.m_frictionSlip = 2.0f;
    tuning.m_maxSuspensionForce = 9000.0f;
    return tuning;
}

void SetPhysicalRacecarParameters(PhysicalRacecarParameters const& parameters)
{
    // The whole record is replaced; no field is merged with the old values.
    TheParameters() = parameters;
}

PhysicalRacecarParameters const& GetPhysicalRacecarParameters()
{
    return TheParameters();
}
} // namespace Physics
