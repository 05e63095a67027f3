#pragma once
// A development camera that flies freely: W, S, A and D or the first stick move it along and across its view,
// I, K, J and L or the second stick turn it at up to half a turn a second, and the mouse turns it while the
// third mouse button or Space is held (or always, with free look). Alt+R or button 7 faces it along +z.
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/express/ofe_gamepad_interface.hpp"
#include "ofe/ofe_camera.hpp"

#include <memory>

namespace ofeImplementation
{
struct FlyingCameraData;
}

namespace OrchidForge::Express
{
class FlyingCamera : public OrchidForge::Camera
{
public:
    // At the origin facing -z, 50 units a second, jump mouse on, free look off.
    FlyingCamera();
    virtual ~FlyingCamera();
    FlyingCamera(FlyingCamera const&) = delete;
    FlyingCamera& operator=(FlyingCamera const&) = delete;

    // Units a second at full input.
    void SetMovementSpeed(float speed);
    void SetFreeLook(bool freeLook);
    // Whether mouse look moves the pointer back to the window centre after each turn.
    void SetJumpMouse(bool jumpMouse);
    // The window point mouse movement is measured from.
    void JumpMouseTo(MapleGrove::Math::Vector2 const& point);

    void Update(float deltaTime, GamepadControllerInterface& controller);

private:
    std::unique_ptr<ofeImplementation::FlyingCameraData> mData;
};
} // namespace OrchidForge::Express
