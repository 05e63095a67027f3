#pragma once
// The car's wheel rays. They start inside the car's own chassis, which Bullet's default raycaster tests every ray
// against and never reports (a ray starting inside a convex shape finds no surface). This one leaves the chassis
// out of the test and is otherwise the default: the closest body that responds to contacts is the ground. Wheels
// find the same ground for a third of the cost, which matters with six wheels updated twice per step.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btDynamicsWorld;

namespace Physics
{
class VehicleRaycaster : public btVehicleRaycaster
{
public:
    VehicleRaycaster(btDynamicsWorld& world, btCollisionObject const& chassis);

    void* castRay(btVector3 const& from, btVector3 const& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& mWorld;
    btCollisionObject const& mChassis;
};
} // namespace Physics
