/*
 * Keeps one shake state made of amount, duration and time left. ShakeCamera sets it; UpdateShake
 * counts the time down each frame and draws two small random rotations whose bound shrinks with
 * the time left. Rest returns the transform to identity and sets all three values to -1, so
 * IsShaking reads false.
 */
#include "renderer/camera_shaker.hpp"

#include "maple_grove/math/mg_random.hpp"

#include <cmath>

using MapleGrove::Math::Matrix4;

namespace
{
constexpr float kMinimumAmount = 0.001f;
// Degrees of the largest angle per unit of amount at the start of a shake.
constexpr float kDegreesPerAmount = 1.5f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
} // namespace

CameraShaker theCameraShaker;

CameraShaker::CameraShaker()
{
    Rest();
}

void CameraShaker::Rest()
{
    mShakeTransform = Matrix4();
    mDuration = -1.0f;
    mTimeLeft = -1.0f;
    mAmount = -1.0f;
}

void CameraShaker::ShakeCamera(Intensity const& intensity, float duration)
{
    switch (intensity)
    {
    case kLight:
        ShakeCamera(0.333f, duration);
        break;
    case kMedium:
        ShakeCamera(0.666f, duration);
        break;
    case kHeavy:
        ShakeCamera(1.0f, duration);
        break;
    default:
        Rest();
        break;
    }
}

void CameraShaker::ShakeCamera(float amount, float duration)
{
    if (amount <= kMinimumAmount)
    {
        Rest();
        return;
    }
    mAmount = amount;
    // Example: a medium shake with a negative duration lasts 0.2 x 0.666 + 0.2 = 0.333 s.
    mDuration = duration < 0.0f ? 0.2f * amount + 0.2f : duration;
    mTimeLeft = mDuration;
}

void CameraShaker::UpdateShake(float deltaTime)
{
    mTimeLeft -= deltaTime;
    if (mTimeLeft <= 0.0f)
    {
        Rest();
        return;
    }
    // Example: a heavy shake halfway through its time allows up to 0.5 x 1 x 1.5 = 0.75 degrees on
    // each axis.
    const float largest = mTimeLeft / mDuration * mAmount * kDegreesPerAmount;
    const float a = MapleGrove::Math::RandomFloat(-largest, largest) * kRadiansPerDegree;
    const float b = MapleGrove::Math::RandomFloat(-largest, largest) * kRadiansPerDegree;

    // About x by a, then about y by b.
    const Matrix4 aboutX(1, 0, 0, 0, 0, std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0, 0, 0, 0, 1);
    const Matrix4 aboutY(std::cos(b), 0, std::sin(b), 0, 0, 1, 0, 0, -std::sin(b), 0, std::cos(b), 0, 0, 0, 0, 1);
    mShakeTransform = aboutX * aboutY;
}
