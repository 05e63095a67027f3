#pragma once
// The car body's dimensions and suspension: one process-wide record that the car entity rescales and installs
// before each rebuild of the car. Lengths in metres, mass in kilograms.

#include "maple_grove/math/mg_vector.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace Physics
{
struct PhysicalRacecarParameters
{
    // Multiplies the fixed placement constants of the nose box and of the bumper wheels.
    float scale = 1.0f;
    float frontWheelRadius = 0.15805f;
    float frontTireFriction = 2.0f;
    float rearWheelRadius = 0.15805f;
    float rearTireFriction = 2.0f;
    float mass = 900.0f;
    float linearDamping = 0.25f;
    float angularDamping = 0.8f;
    // Half extents of the box whose inertia the chassis gets.
    MapleGrove::Math::Vector3 inertiaBox = MapleGrove::Math::Vector3(1.4f, 0.684f, 2.065f);
    // Tuning values the car kit carries with the record; nothing reads them.
    float reserved[14] = {0.233f, 2.293f, 0.504f, 0.239f, -0.102f, 0.285f, 2.552f,
                          0.0f,   0.215f, -0.2f,  0.0f,   0.313f,  0.0f,   0.086f};
    // The chassis boxes relative to the centre of mass.
    MapleGrove::Math::Vector3 chassisOffset = MapleGrove::Math::Vector3(0.0f, 0.11f, 0.0f);
    // Width, height and length of the chassis.
    MapleGrove::Math::Vector3 chassisSize = MapleGrove::Math::Vector3(0.725f, 0.3f, 1.355f);
    // Added to every box and wheel position.
    MapleGrove::Math::Vector3 centerOfMassOffset;
    float frontSuspensionRestLength = 0.2f;
    float rearSuspensionRestLength = 0.2f;
    // Distance between the left and right wheel centres.
    float trackWidth = 0.73246f;
    // Distance between the front and rear axles.
    float wheelbase = 0.9f;
    float wheelConnectionHeight = 0.0f;
    // Must be 0.5.
    float leftRightSplit = 0.5f;
    // Where the centre of mass sits along the wheelbase: split x wheelbase in front of the rear axle, and the
    // remaining (1 - split) x wheelbase behind the front one.
    float frontRearSplit = 0.5f;
    btRaycastVehicle::btVehicleTuning frontTuning = DefaultTuning();
    btRaycastVehicle::btVehicleTuning rearTuning = DefaultTuning();

    static btRaycastVehicle::btVehicleTuning DefaultTuning();
};

// Takes effect at the next build of the car, and at once for its mass.
void SetPhysicalRacecarParameters(PhysicalRacecarParameters const& parameters);
PhysicalRacecarParameters const& GetPhysicalRacecarParameters();
} // namespace Physics
