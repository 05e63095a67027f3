#pragma once
// The car body as the game drives it: the racing kit's car, whose transform and velocities a physical car keeps
// current after every physics step, extended with the controls of a simulated vehicle (putting it in or out of
// its world, pushing and twisting it, steering, engine and brake power, tire grip, damping) and with questions
// about its axles, its wheels and the ground under them. Wheels 0 and 1 are the front wheels, 2 and 3 the rear
// ones (+x, the car's right-hand side, first); the car looks along its local -z axis.

#include "lap_craft/racecar_interface.hpp"
#include "maple_grove/math/mg_angle.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <cstddef>

namespace Physics
{
class PhysicalEntity;

struct Axle
{
    MapleGrove::Math::Vector3 center;
    // From the left wheel to the right one, normalised; zero when the wheels coincide.
    MapleGrove::Math::Vector3 direction;
};

class PhysicalRacecarInterface : public LapCraft::RacecarInterface
{
public:
    explicit PhysicalRacecarInterface(MapleGrove::Math::Vector3 const& position) : RacecarInterface(position) {}
    ~PhysicalRacecarInterface() override = 0;

    // Puts the car into its world or takes it out.
    virtual void SetActive(bool active) = 0;
    virtual float GetMass() const = 0;
    // The wheel's world transform as the last vehicle update computed it.
    virtual MapleGrove::Math::Matrix4 GetTireToWorldTransform(std::size_t const& wheel) const = 0;
    // In chassis space.
    virtual MapleGrove::Math::Vector3 GetCenterOfMass() const = 0;
    virtual void ApplyForce(MapleGrove::Math::Vector3 const& force) = 0;
    virtual void ApplyForce(MapleGrove::Math::Vector3 const& force, MapleGrove::Math::Vector3 const& position) = 0;
    // A torque built from pairs of opposite forces about the chassis's own axes.
    virtual void ApplyStrangeTorque(MapleGrove::Math::Vector3 const& torque) = 0;
    virtual void ApplyTorqueWS(MapleGrove::Math::Vector3 const& torque) = 0;
    // Steers the vehicle's front wheels; it hides the kit's drawing angles of the same name.
    virtual void SetSteeringAngle(MapleGrove::Math::AngleType<float> const& angle) = 0;
    virtual void SetEnginePower(float power) = 0;
    virtual void SetBrakingPower(float power) = 0;
    virtual void SetTireFriction(float front, float rear) = 0;
    virtual void SetDamping(float linear, float angular) = 0;
    virtual Axle GetFrontAxle() const = 0;
    virtual Axle GetRearAxle() const = 0;
    // Whether any of the four wheels touched the ground in the last step.
    virtual bool IsOnGround() const = 0;
    virtual bool IsWheelOnGround(std::size_t const& wheel) const = 0;
    virtual int CountWheelsOnGround() const = 0;
    virtual MapleGrove::Math::Vector3 GroundNormal() const = 0;
    virtual void ReservedHook() {}
    // Links the chassis to the entity the world reports its contacts to.
    virtual void SetPhysicalEntity(PhysicalEntity*) {}

protected:
    // The kit's own step of the wheels.
    void OnSimulate() override { RacecarInterface::OnSimulate(); }
};
} // namespace Physics
