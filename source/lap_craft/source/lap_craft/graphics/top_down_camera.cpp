/*
 * Turns the car's transform and horizontal velocity into a goal eye and look-at point, then either
 * jumps onto that goal or eases towards it. ComputeLookAt is the only place the goal is made.
 * Reset and Simulate both hand its result to LookAt and ApplyView; Simulate first moves the stored
 * look-at point and the camera's present position a share of the way, set by theCameraSettings.
 */
#include "lap_craft/graphics/top_down_camera.hpp"

#include "lap_craft/racecar_interface.hpp"

#include <cmath>

using MapleGrove::Math::AngleType;
using MapleGrove::Math::Vector3;

namespace LapCraft
{
namespace
{
const Vector3 kUp(0.0f, 1.0f, 0.0f);
} // namespace

CameraSettings theCameraSettings;

TopDownCamera::TopDownCamera(AngleType<float> pitch, float distance)
    : mSlowPitch(pitch), mFastPitch(pitch), mSlowDistance(distance), mFastDistance(distance)
{
}

void TopDownCamera::Reset(RacecarInterface const& car)
{
    Vector3 eye;
    ComputeLookAt(mTargetPosition, eye, car);
    LookAt(mTargetPosition, eye, kUp);
    ApplyView();
}

void TopDownCamera::Simulate(float, RacecarInterface const& car)
{
    Vector3 goalTarget;
    Vector3 goalEye;
    ComputeLookAt(goalTarget, goalEye, car);
    const float k = theCameraSettings.smoothingFactor;
    mTargetPosition += (goalTarget - mTargetPosition) * k;
    // The eye eases from the camera's present position. With k = 0.09 and a 10 m gap it closes 0.9
    // m this step.
    const Vector3 eye = mPosition + (goalEye - mPosition) * k;
    LookAt(mTargetPosition, eye, kUp);
    ApplyView();
}

void TopDownCamera::ComputeLookAt(Vector3& target, Vector3& eye, RacecarInterface const& car) const
{
    const MapleGrove::Math::Matrix4& transform = car.GetTransform();
    const Vector3& velocity = car.GetLinearVelocity();
    // The vertical velocity is ignored: a jump does not swing the camera.
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Below 0.001 m/s the velocity has no usable direction, so the negated elements 8, 9 and 10 of
    // the transform are used, vertical part included.
    const Vector3 direction = speed < 0.001f ? Vector3(-transform[8], -transform[9], -transform[10])
                                             : Vector3(velocity.x / speed, 0.0f, velocity.z / speed);

    float pitch = mFastPitch.AsRadians();
    float distance = mFastDistance;
    // With slow 5 and fast 25, a speed of 15 gives t = 0.5, halfway in degrees and metres. Above
    // the fast speed the fast values set above stay.
    if (speed < mSlowSpeed)
    {
        pitch = mSlowPitch.AsRadians();
        distance = mSlowDistance;
    }
    else if (!(speed > mFastSpeed))
    {
        const float t = (speed - mSlowSpeed) / (mFastSpeed - mSlowSpeed);
        const float degrees = mSlowPitch.AsDegrees() + (mFastPitch.AsDegrees() - mSlowPitch.AsDegrees()) * t;
        pitch = AngleType<float>::FromDegrees(degrees).AsRadians();
        distance = mSlowDistance + (mFastDistance - mSlowDistance) * t;
    }

    const Vector3 position = transform.GetPosition();
    // With a pitch of 30 degrees and a distance of 10, the eye sits 5 up and 8.66 behind, and the
    // look-at point 1.5 ahead and 2.6 up.
    const float up = std::sin(pitch);
    const float back = std::cos(pitch);
    eye = position + Vector3(0.0f, distance * up, 0.0f) - direction * (distance * back);
    target = position + direction * (0.3f * distance * up) + Vector3(0.0f, 0.3f * distance * back, 0.0f);
}

float MapValueTo(float value, float inMin, float inMax, float outMin, float outMax)
{
    if (value < inMin)
    {
        return outMin;
    }
    if (value > inMax)
    {
        return outMax;
    }
    return outMin + (outMax - outMin) * (value - inMin) / (inMax - inMin);
}
} // namespace LapCraft
