/*
 * Keeps a camera on a circle around a target, with angle, height and radius stored in private
 * data. Update turns the three gamepad axes into changes of those values, clamps height and radius
 * into the ranges given at construction, and places the eye. It then looks at the target and
 * applies the view.
 */
#include "ofe/express/ofe_dome_camera.hpp"

#include "maple_grove/math/mg_math.hpp"

#include <cmath>

namespace ofeImplementation
{
// The four limits have no defaults; the constructor always sets them.
struct DomeCameraData
{
    MapleGrove::Math::Vector3 target{0.0f, 0.0f, 0.0f};
    float minimumHeight;
    float maximumHeight;
    float minimumRadius;
    float maximumRadius;
    float angle = 0.0f;
    float height;
    float radius;
};
} // namespace ofeImplementation

namespace OrchidForge::Express
{
using MapleGrove::Math::kPi;
using MapleGrove::Math::kTwoPi;
using MapleGrove::Math::Vector3;

DomeCamera::DomeCamera(float minimumHeight, float maximumHeight, float minimumRadius, float maximumRadius)
    : mData(std::make_unique<ofeImplementation::DomeCameraData>())
{
    mData->minimumHeight = minimumHeight;
    mData->maximumHeight = maximumHeight;
    mData->minimumRadius = minimumRadius;
    mData->maximumRadius = maximumRadius;
    // Midpoints of the ranges: heights 2..10 start at 6.
    mData->height = minimumHeight + (maximumHeight - minimumHeight) * 0.5f;
    mData->radius = minimumRadius + (maximumRadius - minimumRadius) * 0.5f;
}

DomeCamera::~DomeCamera() = default;

void DomeCamera::SetTarget(Vector3 const& target)
{
    mData->target = target;
}

void DomeCamera::HackerySetOptions(MapleGrove::Math::AngleType<float> angle, float height, float radius)
{
    mData->angle = angle.AsRadians();
    mData->height = height;
    mData->radius = radius;
}

float DomeCamera::GetAngle() const
{
    return mData->angle;
}

float DomeCamera::GetHeight() const
{
    return mData->height;
}

float DomeCamera::GetRadius() const
{
    return mData->radius;
}

void DomeCamera::Update(float deltaTime, GamepadControllerInterface& controller)
{
    ofeImplementation::DomeCameraData& data = *mData;
    // Full deflection of axis 0 turns pi/2 radians a second; every read here passes -1.0f as the
    // second argument.
    data.angle += controller.GetAxisValue(0, -1.0f) * (kPi / 2.0f) * deltaTime;
    // One wrap per update keeps the angle within about plus or minus 2 pi while each step stays
    // under 2 pi.
    if (data.angle > kTwoPi)
    {
        data.angle -= kTwoPi;
    }
    else if (data.angle < -kTwoPi)
    {
        data.angle += kTwoPi;
    }
    // Axis 5 raises and axis 4 lowers, at 10 units a second at full travel.
    data.height += (controller.GetAxisValue(5, -1.0f) - controller.GetAxisValue(4, -1.0f)) * 10.0f * deltaTime;
    // The clamp also pulls values from HackerySetOptions back into range.
    data.height = MapleGrove::Math::Clamp(data.height, data.minimumHeight, data.maximumHeight);
    data.radius += controller.GetAxisValue(3, -1.0f) * 10.0f * deltaTime;
    data.radius = MapleGrove::Math::Clamp(data.radius, data.minimumRadius, data.maximumRadius);

    const Vector3 eye =
        data.target + Vector3(std::sin(data.angle) * data.radius, data.height, std::cos(data.angle) * data.radius);
    LookAt(data.target, eye, Vector3(0.0f, 1.0f, 0.0f));
    ApplyView();
}
} // namespace OrchidForge::Express
