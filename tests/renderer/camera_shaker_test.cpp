/*
 * Checks CameraShaker per intensity. The test seeds the shared random generator, starts a shake
 * and steps it in 10 ms frames. It bounds each frame's rotation angle by a limit that falls
 * linearly with the time left. Other tests cover unknown intensities, amounts too small to shake,
 * a restart, and a frame longer than the time left ending the shake at the identity.
 */
#include "renderer/camera_shaker.hpp"

#include "maple_grove/math/mg_random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using MapleGrove::Math::Matrix4;

namespace
{
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

// The angle of the rotation the transform holds.
float RotationAngle(Matrix4 const& rotation)
{
    // For a pure rotation the trace of the upper 3x3 block is 1 + 2 cos θ, and elements 0, 5 and
    // 10 are its diagonal; the clamp keeps acos in its domain when rounding pushes past ±1.
    const float trace = rotation[0] + rotation[5] + rotation[10];
    return std::acos(std::clamp((trace - 1.0f) / 2.0f, -1.0f, 1.0f));
}
} // namespace

TEST(CameraShaker, DurationsAndLargestAnglesByIntensity)
{
    struct Case
    {
        CameraShaker::Intensity intensity;
        float duration;
        // Degrees about each axis in the first frame, at most.
        float largestDegrees;
    };
    const Case cases[] = {
        {CameraShaker::kLight, 0.2666f, 0.4995f},
        {CameraShaker::kMedium, 0.3332f, 0.999f},
        {CameraShaker::kHeavy, 0.4f, 1.5f},
    };
    // The generator is seeded once before all the cases, so the random angles, and with them the
    // largestSeen check, repeat on every run.
    MapleGrove::Math::SeedRandomGenerator(8u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.intensity);
        CameraShaker shaker;
        shaker.ShakeCamera(c.intensity, -1.0f);
        EXPECT_FLOAT_EQ(c.duration, shaker.GetDuration());
        EXPECT_FLOAT_EQ(c.duration, shaker.GetTimeLeft());

        // Frames of 10 ms: the bound shrinks linearly with the time left.
        float largestSeen = 0.0f;
        int frames = 0;
        while (shaker.IsShaking())
        {
            // This is the time left after this frame's update, so the bound matches the transform
            // that the update produces.
            const float timeLeft = shaker.GetTimeLeft() - 0.01f;
            shaker.UpdateShake(0.01f);
            ++frames;
            if (!shaker.IsShaking())
            {
                break;
            }
            // For example, heavy after its first frame: 0.39 / 0.4 * 1.5 = 1.4625 degrees, taken
            // in radians.
            const float bound = timeLeft / c.duration * c.largestDegrees * kRadiansPerDegree;
            const float angle = RotationAngle(shaker.GetShakeTransform());
            // Two turns of at most the bound each.
            EXPECT_LE(angle, 2.0f * bound + 0.00001f);
            largestSeen = std::max(largestSeen, angle / (c.largestDegrees * kRadiansPerDegree));
            // Rotation only.
            EXPECT_EQ(0.0f, shaker.GetShakeTransform()[12]);
        }
        // For example, heavy runs 0.4 / 0.01 = 40 frames, give or take one.
        EXPECT_NEAR(c.duration / 0.01f, frames, 1.0f);
        // At least one frame must reach 30% of the per-axis limit, so a shake that barely moves
        // fails.
        EXPECT_GT(largestSeen, 0.3f);
        EXPECT_EQ(Matrix4(), shaker.GetShakeTransform());
    }
}

TEST(CameraShaker, UnknownIntensitiesAndTinyAmountsRest)
{
    for (int intensity : {0, 4})
    {
        CameraShaker shaker;
        shaker.ShakeCamera(CameraShaker::kHeavy, -1.0f);
        // An intensity outside the known ones, given after a heavy shake, leaves the shaker at
        // rest with amount -1.
        shaker.ShakeCamera(static_cast<CameraShaker::Intensity>(intensity), -1.0f);
        EXPECT_FALSE(shaker.IsShaking());
        shaker.UpdateShake(0.01f);
        EXPECT_EQ(Matrix4(), shaker.GetShakeTransform());
        EXPECT_EQ(-1.0f, shaker.GetAmount());
    }
    CameraShaker shaker;
    // An amount this small does not start a shake; the valid amount on the next call takes its
    // duration of 2.
    shaker.ShakeCamera(0.001f, 1.0f);
    EXPECT_FALSE(shaker.IsShaking());
    shaker.ShakeCamera(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(2.0f, shaker.GetDuration());
}

TEST(CameraShaker, AFrameLongerThanTheTimeLeftEndsTheShake)
{
    CameraShaker shaker;
    shaker.ShakeCamera(CameraShaker::kHeavy, -1.0f);
    shaker.UpdateShake(0.1f);
    EXPECT_NE(Matrix4(), shaker.GetShakeTransform());
    // A new shake starts over.
    shaker.ShakeCamera(CameraShaker::kMedium, -1.0f);
    EXPECT_FLOAT_EQ(0.3332f, shaker.GetTimeLeft());
    // 0.5 is longer than the 0.3332 left, so this single frame ends the shake.
    shaker.UpdateShake(0.5f);
    EXPECT_FALSE(shaker.IsShaking());
    EXPECT_EQ(Matrix4(), shaker.GetShakeTransform());
}
