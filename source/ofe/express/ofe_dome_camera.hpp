#pragma once
// A development camera that circles a target on a dome: the first stick's x turns it round, the triggers raise
// and lower it, the second stick's y moves it in and out, within the ranges it was built with.
#include "maple_grove/math/mg_angle.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/express/ofe_gamepad_interface.hpp"
#include "ofe/ofe_camera.hpp"

#include <memory>

namespace ofeImplementation
{
struct DomeCameraData;
}

namespace OrchidForge::Express
{
class DomeCamera : public OrchidForge::Camera
{
public:
    // Starts half way up both ranges, at angle 0, circling the origin.
    DomeCamera(float minimumHeight, float maximumHeight, float minimumRadius, float maximumRadius);
    virtual ~DomeCamera();
    DomeCamera(DomeCamera const&) = delete;
    DomeCamera& operator=(DomeCamera const&) = delete;

    void SetTarget(MapleGrove::Math::Vector3 const& target);
    // Without range tests: the next update brings height and radius into their ranges.
    void HackerySetOptions(MapleGrove::Math::AngleType<float> angle, float height, float radius);
    float GetAngle() const;
    float GetHeight() const;
    float GetRadius() const;

    // Reads the pad without dead zone, then looks at the target from the dome and applies the view.
    void Update(float deltaTime, GamepadControllerInterface& controller);

private:
    std::unique_ptr<ofeImplementation::DomeCameraData> mData;
};
} // namespace OrchidForge::Express
