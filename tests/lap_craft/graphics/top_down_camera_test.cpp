// The chase camera's goal for the car's state, its reset onto that goal and its smoothed steps towards it.

#include "lap_craft/graphics/top_down_camera.hpp"

#include "lap_craft/racecar_interface.hpp"

#include <gtest/gtest.h>

#include <cmath>

using LapCraft::TopDownCamera;
using MapleGrove::Math::Degrees;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
class TestCar : public LapCraft::RacecarInterface
{
public:
    TestCar() : RacecarInterface(Vector3()) {}

protected:
    void OnSimulate() override {}
};

// The race's settings: 65 degrees and 10 m when slow, 55 degrees and 15 m from 20 miles per hour.
TopDownCamera RaceCamera()
{
    TopDownCamera camera(Degrees(60), 13);
    camera.mSlowPitch = Degrees(65);
    camera.mFastPitch = Degrees(55);
    camera.mSlowDistance = 10;
    camera.mFastDistance = 15;
    camera.mSlowSpeed = 0;
    camera.mFastSpeed = 8.9408f;
    return camera;
}

void ExpectNearVector(Vector3 const& expected, Vector3 const& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Where the goal eye sits relative to the car: its height and its horizontal distance behind.
void ExpectPitchAndDistance(Vector3 const& eye, Vector3 const& car, Vector3 const& direction, float pitchDegrees,
                            float distance)
{
    const Vector3 offset = eye - car;
    const float behind = -(offset * direction);
    EXPECT_NEAR(pitchDegrees, std::atan2(offset.y, behind) * 180.0f / 3.14159265f, 0.01f);
    EXPECT_NEAR(distance, std::sqrt(offset.y * offset.y + behind * behind), 0.001f);
}
} // namespace

TEST(TopDownCamera, ComputeLookAtTable)
{
    struct Case
    {
        const char* name;
        bool raceSettings;
        Matrix4 transform;
        Vector3 velocity;
        Vector3 eye;
        Vector3 target;
    };
    const float c60 = 6.5f, s60 = 11.2583302f;
    const Case cases[] = {
        // Construction defaults: every speed is fast, so the constructor's 60 degrees and 13 m apply.
        {"at rest, facing -z", false, Matrix4(), Vector3(), Vector3(0, s60, c60), Vector3(0, 0.3f * c60, -0.3f * s60)},
        {"at rest, moved and turned to face +x", false,
         MapleGrove::Math::CreateRotationY(1.5707964f) * MapleGrove::Math::CreateTranslation(5, 1, 2), Vector3(),
         Vector3(5 - c60, 1 + s60, 2), Vector3(5 + 0.3f * s60, 1 + 0.3f * c60, 2)},
        // Moving, the camera follows the motion over the ground, whatever way the car points.
        {"moving sideways", false, Matrix4(), Vector3(2, 0, 0), Vector3(-c60, s60, 0),
         Vector3(0.3f * s60, 0.3f * c60, 0)},
        {"rising only: the vertical velocity is ignored", false, Matrix4(), Vector3(0, 5, 0), Vector3(0, s60, c60),
         Vector3(0, 0.3f * c60, -0.3f * s60)},
        {"race settings at rest: the slow values", true, Matrix4(), Vector3(), Vector3(0, 9.0630779f, 4.2261826f),
         Vector3(0, 0.3f * 4.2261826f, -0.3f * 9.0630779f)},
        {"race settings above 20 mph: the fast values", true, Matrix4(), Vector3(0, 0, -20),
         Vector3(0, 12.2872569f, 8.6036465f), Vector3(0, 0.3f * 8.6036465f, -0.3f * 12.2872569f)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        TopDownCamera camera = c.raceSettings ? RaceCamera() : TopDownCamera(Degrees(60), 13);
        TestCar car;
        car.SetTransform(c.transform);
        car.SetLinearVelocity(c.velocity);
        Vector3 target;
        Vector3 eye;
        camera.ComputeLookAt(target, eye, car);
        ExpectNearVector(c.eye, eye, 0.001f);
        ExpectNearVector(c.target, target, 0.001f);
    }
}

TEST(TopDownCamera, BetweenTheSpeedsPitchAndDistanceBlend)
{
    TopDownCamera camera = RaceCamera();
    TestCar car;
    car.SetLinearVelocity(Vector3(3, 5, 4));
    Vector3 target;
    Vector3 eye;
    camera.ComputeLookAt(target, eye, car);
    const float t = 5 / 8.9408f;
    ExpectPitchAndDistance(eye, Vector3(), Vector3(0.6f, 0, 0.8f), 65 - 10 * t, 10 + 5 * t);
    EXPECT_NEAR(59.4, 65 - 10 * t, 0.05);
    EXPECT_NEAR(12.8, 10 + 5 * t, 0.05);
}

TEST(TopDownCamera, ResetIsOnTheGoalAndStepsEaseTowardsIt)
{
    TopDownCamera camera(Degrees(60), 13);
    TestCar car;
    camera.Reset(car);
    Vector3 goalTarget;
    Vector3 goalEye;
    camera.ComputeLookAt(goalTarget, goalEye, car);
    EXPECT_EQ(goalEye, camera.mPosition);
    EXPECT_EQ(goalTarget, camera.mTargetPosition);
    ExpectNearVector((goalTarget - goalEye) / (goalTarget - goalEye).Magnitude(), camera.mForward, 1e-6f);

    // Unchanged car: one step leaves everything where it is.
    camera.Simulate(0.01f, car);
    ExpectNearVector(goalEye, camera.mPosition, 1e-5f);
    ExpectNearVector(goalTarget, camera.mTargetPosition, 1e-5f);

    // The car jumps 10 m ahead: each step closes 9% of the remaining way, to half in a little over 7 steps.
    car.SetPosition(Vector3(0, 0, -10));
    camera.ComputeLookAt(goalTarget, goalEye, car);
    const Vector3 startEye = camera.mPosition;
    camera.Simulate(0.01f, car);
    ExpectNearVector(startEye + (goalEye - startEye) * 0.09f, camera.mPosition, 1e-4f);
    for (int step = 1; step < 8; ++step)
    {
        camera.Simulate(0.01f, car);
    }
    const float remaining = (goalEye - camera.mPosition).Magnitude() / (goalEye - startEye).Magnitude();
    EXPECT_NEAR(std::pow(0.91f, 8.0f), remaining, 1e-4f);
    EXPECT_LT(remaining, 0.5f);
}

TEST(TopDownCamera, MapValueToClampsAndBlends)
{
    struct Case
    {
        float value;
        float expected;
    };
    for (Case const& c : {Case{-1, 10}, Case{0, 10}, Case{1, 15}, Case{2, 20}, Case{3, 20}})
    {
        EXPECT_FLOAT_EQ(c.expected, LapCraft::MapValueTo(c.value, 0, 2, 10, 20)) << c.value;
    }
}
