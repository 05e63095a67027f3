#pragma once
// A development camera that flies like a drone: the first stick moves it flat along its view, the triggers lift
// and sink it, the second stick turns and tilts it; velocity and turn rates are damped every update and the
// speed is capped. Button 3 toggles a boost of the cap, button 2 a lock that keeps the view on a target.
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/express/ofe_gamepad_interface.hpp"
#include "ofe/ofe_camera.hpp"

#include <memory>

namespace ofeImplementation
{
struct DroneCameraData;
}

namespace OrchidForge::Express
{
class DroneCamera : public OrchidForge::Camera
{
public:
    // At (10, 15, 10) looking at the origin, boost on, lock off.
    DroneCamera();
    virtual ~DroneCamera();
    DroneCamera(DroneCamera const&) = delete;
    DroneCamera& operator=(DroneCamera const&) = delete;

    void SetTarget(MapleGrove::Math::Vector3 const& target);
    // Top speed (units a second), turn rate (radians a second), damping (share removed per update) and boost.
    void HackerySetOptions(float topSpeed, float turnRate, float damping, float boostFactor);
    MapleGrove::Math::Vector3 const& GetVelocity() const;
    float GetYawRate() const;
    bool IsBoosting() const;
    bool IsTargetLocked() const;

    // Reads the pad with a dead zone of 0.25, flies one frame and applies the view.
    void Update(float deltaTime, GamepadControllerInterface& controller);

private:
    std::unique_ptr<ofeImplementation::DroneCameraData> mData;
};
} // namespace OrchidForge::Express
