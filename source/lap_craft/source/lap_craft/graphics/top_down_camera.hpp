#pragma once
// The race camera: it hangs behind and above the car, looks slightly ahead of it, lowers and pulls back as the
// car gets faster, and eases towards that goal a fixed fraction per step so that it never jerks. It follows where
// the car is going over the ground, not where it points, whenever the car moves.
//
// The owner sets the six chase settings directly. With the construction defaults (both speeds -1) every speed
// counts as fast, so the constructor's pitch and distance always apply. When the owner sets the speeds, the fast
// one must lie above the slow one.

#include "ofe/ofe_camera.hpp"

#include "maple_grove/math/mg_angle.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace LapCraft
{
class RacecarInterface;

// Process-wide camera tuning.
struct CameraSettings
{
    // The fraction of the remaining way that eye and look-at point move towards their goals in one step.
    float smoothingFactor = 0.09f;
};
extern CameraSettings theCameraSettings;

class TopDownCamera : public OrchidForge::Camera
{
public:
    TopDownCamera(MapleGrove::Math::AngleType<float> pitch, float distance);

    // Straight onto the goal for the car, without smoothing.
    void Reset(RacecarInterface const& car);
    // One smoothed fixed step; the time is not used.
    void Simulate(float deltaTime, RacecarInterface const& car);
    // The goal look-at point and eye for the car's present transform and velocity.
    void ComputeLookAt(MapleGrove::Math::Vector3& target, MapleGrove::Math::Vector3& eye,
                       RacecarInterface const& car) const;

    // The smoothed point the camera looks at; the eye is the camera's position.
    MapleGrove::Math::Vector3 mTargetPosition;
    // Elevation above the car at or below the slow speed, and at or above the fast speed.
    MapleGrove::Math::AngleType<float> mSlowPitch;
    MapleGrove::Math::AngleType<float> mFastPitch;
    // Metres from the car at or below the slow speed, and at or above the fast speed.
    float mSlowDistance;
    float mFastDistance;
    // Horizontal speeds in metres per second.
    float mSlowSpeed = -1.0f;
    float mFastSpeed = -1.0f;
};

// outMin below inMin, outMax above inMax, the straight line between them otherwise.
float MapValueTo(float value, float inMin, float inMax, float outMin, float outMax);
} // namespace LapCraft
