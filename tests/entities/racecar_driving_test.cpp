// The driving model on a flat slab with a scripted controller: start rule, launch, turning, throttle, brake and
// reverse, grip and drift, oil and the finish.

#include "support/race_fixtures.hpp"

#include "physics/physical_racecar_interface.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using RaceFixtures::RaceTest;

namespace
{
constexpr float kMilesPerHour = 1.0f / 2.2369363f;
constexpr float kHalfPi = 1.5707964f;
} // namespace

TEST_F(RaceTest, TheRaceStartsOnlyAboveAQuarterThrottle)
{
    struct Case
    {
        float throttle;
        bool starts;
    };
    for (const Case& c : {Case{0.25f, false}, Case{0.26f, true}})
    {
        SCOPED_TRACE(c.throttle);
        Car().ResetCar(MapleGrove::Math::Matrix4());
        Run(50);
        controller->throttle = c.throttle;
        Run(30);
        EXPECT_EQ(c.starts, Car().IsRacing());
        // A car that has not started stands: its inputs count as released.
        if (!c.starts)
        {
            EXPECT_LT((Body().GetPosition() - Car().GetStartPosition()).Magnitude(), 0.5f);
            EXPECT_EQ(0u, Car().GetRaceTimer().GetElapsedTime());
        }
        controller->throttle = 0.0f;
    }
}

// Four wheels at 2.5 m/s^2 each give 10 m/s^2, against the body's linear damping of 0.25, which Bullet applies as
// v x 0.75^t: dv/dt = 10 - 0.288 v, so after 4 s v = 34.8 (1 - e^-1.15) = 23.7 m/s (53 mph) and the car has
// covered 34.8 (4 - 2.37) = 56.5 m. The race only starts in the first step, and the suspension bobs a little.
TEST_F(RaceTest, FourSecondsOfFullThrottle)
{
    // From one end of the slab, so that the run stays on it.
    Car().ResetCar(MapleGrove::Math::CreateTranslation(0, 0, 35));
    Run(100);
    controller->throttle = 1.0f;
    const Vector3 start = Body().GetPosition();
    Run(400);
    const Vector3 travelled = Body().GetPosition() - start;
    EXPECT_NEAR(23.7f, Body().GetLinearVelocity().Magnitude(), 0.5f);
    EXPECT_NEAR(56.5f, -travelled.z, 1.5f);
    // Straight ahead, along -z.
    EXPECT_LT(std::fabs(travelled.x), 0.5f);
    EXPECT_EQ(4000u, Car().GetRaceTimer().GetElapsedTime());
}

TEST_F(RaceTest, YawPerStepAtFullSteering)
{
    struct Case
    {
        float milesPerHour;
        float steering;
        float yaw;
    };
    // A positive angle turns the nose towards the car's right (+x).
    const Case cases[] = {
        {3.0f, 1.0f, 0.6f * kHalfPi * 0.01f},
        {20.0f, 1.0f, kHalfPi * 0.01f},
        {20.0f, -1.0f, -kHalfPi * 0.01f},
        {20.0f, 0.005f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.milesPerHour);
        SCOPED_TRACE(c.steering);
        // Any movement starts the race; then the step is measured from a level car at the exact speed.
        SetCarVelocity(Vector3(0, 0, -2));
        Run(1);
        ASSERT_TRUE(Car().IsRacing());
        controller->steering = c.steering;
        Straighten();
        SetCarVelocity(Vector3(0, 0, -c.milesPerHour * kMilesPerHour));
        race.GetEntityManager().Simulate();
        const Vector3 forward = -Body().GetTransform().GetBasis(2);
        EXPECT_NEAR(c.yaw, std::atan2(forward.x, -forward.z), 0.00002f);
        controller->steering = 0.0f;
        race.GetBulletWorld().Simulate();
        Car().MakeTransformMatchPhysics();
    }
}

// The longitudinal change the driving model makes in one step, from the body's velocity to the one it sets.
TEST_F(RaceTest, BrakeSlowsThenReversesAtEighteenPercent)
{
    struct Case
    {
        const char* name;
        float forwardSpeed;
        float change;
    };
    // 3.25 m/s^2 per wheel on the ground, four wheels, one 10 ms step; 18 % once the car moves backwards.
    const Case cases[] = {
        {"moving forwards", 8.0f, -0.13f},
        {"standing", 0.0f, -0.13f},
        {"moving backwards", -2.0f, -0.13f * 0.18f},
    };
    SetCarVelocity(Vector3(0, 0, -2));
    Run(1);
    controller->brake = 1.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Straighten();
        SetCarVelocity(Vector3(0, 0, -c.forwardSpeed));
        race.Step();
        EXPECT_NEAR(c.change, ForwardSpeed(Car().GetVelocity()) - c.forwardSpeed, 0.0005f);
        Run(20);
    }
    // Held long enough, the brake drives the car backwards.
    Run(200);
    EXPECT_LT(ForwardSpeed(Body().GetLinearVelocity()), -1.0f);
}

TEST_F(RaceTest, DriftingHasHysteresisAroundFifteenCentimetresPerSecond)
{
    struct Case
    {
        float sideways;
        bool drifting;
        // Sideways speed the step removes: 0.3 m/s gripping, 0.05 m/s drifting, never more than there is.
        float removed;
    };
    // In order: each row starts from the state the one before left.
    const Case cases[] = {
        {0.2f, true, 0.2f},    {0.15f, true, 0.05f}, {0.1f, false, 0.05f},
        {0.15f, false, 0.15f}, {1.0f, true, 0.3f},   {1.0f, true, 0.05f},
    };
    controller->throttle = 0.5f;
    Run(1);
    ASSERT_TRUE(Car().IsRacing());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sideways);
        Straighten();
        SetCarVelocity(Vector3(c.sideways, 0, -4));
        race.Step();
        EXPECT_EQ(c.drifting, Car().IsDrifting());
        EXPECT_NEAR(c.sideways - c.removed, Car().GetVelocity().x, 0.00001f);
    }
    // Letting go of the throttle ends a drift: the tyres grip again before the slide is judged anew.
    controller->throttle = 0.0f;
    Straighten();
    SetCarVelocity(Vector3(1.0f, 0, -4));
    race.Step();
    EXPECT_NEAR(0.7f, Car().GetVelocity().x, 0.00001f);
}

TEST_F(RaceTest, OilAboveFiveMilesPerHourQuartersGripAndKeepsTheSlide)
{
    struct Case
    {
        const char* name;
        bool oiled;
        float forwardSpeed;
        float acceleration;
        float sidewaysKept;
        float linearDamping;
    };
    // Full throttle on four wheels adds 0.1 m/s per step, on oil a quarter of it.
    const Case cases[] = {
        {"dry", false, 6.0f, 0.1f, 0.7f, 0.25f},
        {"oiled and fast", true, 6.0f, 0.025f, 1.0f, 0.0625f},
        // 1.8 m/s (4 mph) with the slide.
        {"oiled but slow", true, 1.5f, 0.1f, 0.7f, 0.25f},
    };
    RaceFixtures::Obstacle oil("OilSpillEntity");
    controller->throttle = 1.0f;
    Run(150);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.oiled)
        {
            Car().OnCollide(oil);
            EXPECT_EQ(500u, Car().GetOilTimer().GetElapsedTime());
        }
        Straighten();
        SetCarVelocity(Vector3(1.0f, 0, -c.forwardSpeed));
        race.Step();
        EXPECT_NEAR(c.acceleration, ForwardSpeed(Car().GetVelocity()) - c.forwardSpeed, 0.0005f);
        EXPECT_NEAR(c.sidewaysKept, Car().GetVelocity().x, 0.00001f);
        EXPECT_FLOAT_EQ(c.linearDamping, race.GetBulletWorld().GetBulletRacecar().GetChassis()->getLinearDamping());
        // Off the oil and gripping again before the next case.
        controller->throttle = 0.0f;
        Run(150);
        controller->throttle = 1.0f;
    }
}

TEST_F(RaceTest, AfterTheFinishTheCarSlowsByAFixedShareWhateverTheInputs)
{
    controller->throttle = 1.0f;
    Run(150);
    Car().OnFinish();
    const unsigned raceTime = Car().GetRaceTimer().GetElapsedTime();
    Straighten();
    SetCarVelocity(Vector3(0, 0, -10));
    race.Step();
    EXPECT_NEAR(-10.0f * (1.0f - 0.06995f), Car().GetVelocity().z, 0.0005f);
    Run(300);
    EXPECT_LT(std::hypot(Body().GetLinearVelocity().x, Body().GetLinearVelocity().z), 0.1f);
    EXPECT_EQ(raceTime, Car().GetRaceTimer().GetElapsedTime());
}

TEST_F(RaceTest, DriftingRearWheelsLeaveSkidMarksAndTheResetClearsThem)
{
    DriveIntoADrift();
    ASSERT_TRUE(Car().IsDrifting());
    for (int wheel = 0; wheel < RacecarEntity::kWheelCount; ++wheel)
    {
        SCOPED_TRACE(wheel);
        EXPECT_EQ(wheel >= 2, Car().GetWheel(wheel).skidMarks.GetPoints().size() >= 2);
        EXPECT_TRUE(Car().GetWheel(wheel).oilMarks.GetPoints().empty());
    }
    EXPECT_GT(Car().CalculateSkiddingAmount(), 0.0f);
    Car().ResetCar(MapleGrove::Math::Matrix4());
    for (int wheel = 0; wheel < RacecarEntity::kWheelCount; ++wheel)
    {
        EXPECT_TRUE(Car().GetWheel(wheel).skidMarks.GetPoints().empty());
        EXPECT_FALSE(Car().GetWheel(wheel).isLeavingSkidMarks);
    }
    EXPECT_EQ(0.0f, Car().CalculateSkiddingAmount());
}

TEST_F(RaceTest, TheResetButtonIsLatchedAlsoWhilePaused)
{
    controller->resetButton = true;
    Car().SimulateWhilePaused();
    EXPECT_TRUE(Car().IsResetRequested());
    // Held, it is no new press after the reset.
    Car().ResetCar(MapleGrove::Math::Matrix4());
    Run(5);
    EXPECT_FALSE(Car().IsResetRequested());
}

TEST_F(RaceTest, DuringTheLaunchSecondAFifthOfThrottleIsFullThrottleUntilReleased)
{
    struct Case
    {
        float throttle;
        // Forward speed added in the step: 2.5 m/s^2 per wheel, four wheels, 10 ms.
        float change;
    };
    // In order: the first release below 0.2 ends the window for good.
    const Case cases[] = {{0.2f, 0.1f}, {0.5f, 0.1f}, {0.19f, 0.019f}, {0.2f, 0.02f}};
    controller->throttle = 0.3f;
    Run(1);
    ASSERT_TRUE(Car().IsRacing());
    ASSERT_EQ(1000u, Car().GetLaunchTimer().GetElapsedTime());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.throttle);
        controller->throttle = c.throttle;
        Straighten();
        SetCarVelocity(Vector3(0, 0, -3));
        race.Step();
        EXPECT_NEAR(c.change, ForwardSpeed(Car().GetVelocity()) - 3.0f, 0.0002f);
    }
    EXPECT_EQ(0u, Car().GetLaunchTimer().GetElapsedTime());
}

TEST_F(RaceTest, NoWheelOnTheGroundNoDriveAndNoSpin)
{
    controller->throttle = 1.0f;
    controller->brake = 0.0f;
    Run(50);
    // Well above the slab: the wheels find nothing in the next step.
    Matrix4 high;
    high.SetPosition(0, 6, 0);
    Body().SetTransform(high);
    Run(2);
    ASSERT_EQ(0, Body().CountWheelsOnGround());
    const Vector3 before = Body().GetLinearVelocity();
    race.Step();
    EXPECT_NEAR(0.0f, (Car().GetVelocity() - before).Magnitude(), 0.0001f);
    // The model asks for 5.75; Bullet holds damping to at most 1, which stops any spin in the air.
    EXPECT_FLOAT_EQ(1.0f, race.GetBulletWorld().GetBulletRacecar().GetChassis()->getAngularDamping());
}
