#pragma once
// Shakes the race camera after explosions: a small random rotation, drawn anew every frame, whose largest angle
// dies away linearly over the shake's duration. Obstacles start shakes; the race scene updates the one shaker
// every frame and hands its transform to the 3D scene as the camera shake.

#include "maple_grove/math/mg_matrix.hpp"

class CameraShaker
{
public:
    // The amount is the largest angle factor: the first frame's angles reach amount x 1.5 degrees.
    enum Intensity : int
    {
        kLight = 1,
        kMedium = 2,
        kHeavy = 3,
    };

    // At rest.
    CameraShaker();

    // A negative duration takes 0.2 x amount + 0.2 seconds. Any other intensity than the three puts the shaker
    // at rest. A new shake replaces a running one.
    void ShakeCamera(Intensity const& intensity, float duration);
    // An amount of 0.001 or less puts the shaker at rest.
    void ShakeCamera(float amount, float duration);
    // Once per frame; the frame in which the time runs out leaves the identity.
    void UpdateShake(float deltaTime);

    MapleGrove::Math::Matrix4 GetShakeTransform() const { return mShakeTransform; }
    float GetDuration() const { return mDuration; }
    float GetTimeLeft() const { return mTimeLeft; }
    float GetAmount() const { return mAmount; }
    bool IsShaking() const { return mTimeLeft > 0.0f; }

private:
    void Rest();

    MapleGrove::Math::Matrix4 mShakeTransform;
    float mDuration;
    float mTimeLeft;
    float mAmount;
};

extern CameraShaker theCameraShaker;
