#pragma once
// The chase camera of a race. Its goal is an eye up and behind the car aimed at a point a little in front of it;
// pitch and distance blend between a slow and a fast setting with the car's ground speed (the race makes the
// fast view lower and farther back). Each step it closes a fixed share of the gap to that goal, so it never
// jerks. While the car moves, "behind" is against its direction of travel over the ground, not its heading.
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
    // How much of the gap to its goal the eye and the look-at point each close per step (0.09 closes 9%).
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
