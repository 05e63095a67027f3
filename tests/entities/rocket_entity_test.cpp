// Rocket launchers and their rockets: a launch every 500 steps whatever the car does, the launch curve with its
// level flight and sink, the explosion on contact or after 50 s, and the removal two steps later.

#include "entities/rocket_entity.hpp"
#include "entities/rocket_launcher_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"

#include <cmath>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class RocketTest : public ObstacleFixtures::ObstacleTest
{
protected:
    RocketLauncherEntity& Put(Matrix4 const& placement)
    {
        return Place(std::make_unique<RocketLauncherEntity>(placement, Vector3()),
                     Collider(kColliderBox, Vector3(0.5f, 0.3f, 0.5f), 100.0f));
    }

    RocketEntity* Rocket()
    {
        const auto rockets = race.GetEntityManager().GetEntitiesByType("RocketEntity");
        return rockets.empty() ? nullptr : dynamic_cast<RocketEntity*>(rockets.back());
    }
};
} // namespace

TEST_F(RocketTest, TheLaunchCurve)
{
    struct Case
    {
        float progress;
        float speed;
    };
    const Case cases[] = {{0.01f, 0.25f}, {0.1f, 1.52f}, {0.5f, 6.0f}, {0.99f, 7.9992f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.speed, RocketEntity::ComputeLaunchSpeed(c.progress), 0.0001f) << c.progress;
    }
    EXPECT_NEAR(3.0f, ClampMagnitude(Vector3(0, 0, 1), 3, 5).Magnitude(), 0.0001f);
    EXPECT_NEAR(5.0f, ClampMagnitude(Vector3(0, 9, 0), 3, 5).Magnitude(), 0.0001f);
    EXPECT_NEAR(4.0f, ClampMagnitude(Vector3(4, 0, 0), 3, 5).x, 0.0001f);
}

TEST_F(RocketTest, AFarLauncherFiresEveryFiveHundredStepsAndRocketsFlyLevel)
{
    // Far behind the car, tilted up by 20 degrees about x: the launch loses its climb in the first step.
    Matrix4 placement = MapleGrove::Math::CreateRotationX(0.35f);
    placement.SetPosition(Vector3(30, 3, 30));
    RocketLauncherEntity& launcher = Put(placement);
    EXPECT_TRUE(launcher.GetLoadedRocket().IsVisible());
    Hold(1);
    EXPECT_TRUE(launcher.HasFired());
    EXPECT_FALSE(launcher.GetLoadedRocket().IsVisible());
    EXPECT_EQ(1, CountEntities("RocketEntity"));
    RocketEntity* rocket = Rocket();
    ASSERT_NE(nullptr, rocket);
    const float launchHeight = launcher.GetRocketTransform().GetPosition().y;

    // The rocket's first step is the launch step (a new entity simulates in the pass that added it): it
    // replaces the launch speed with 0.25 m/s, level.
    EXPECT_EQ(10u, rocket->GetFlightTimer().GetElapsedTime());
    EXPECT_NEAR(0.25f, rocket->GetVelocity().Magnitude(), 0.001f);
    EXPECT_NEAR(0.0f, rocket->GetVelocity().y, 0.001f);
    Hold(49);
    EXPECT_EQ(500u, rocket->GetFlightTimer().GetElapsedTime());
    EXPECT_NEAR(6.0f, rocket->GetVelocity().Magnitude(), 0.001f);
    EXPECT_NEAR(launchHeight - 0.35f * 0.5f, rocket->GetObjectToWorldTransform().GetPosition().y, 0.01f);
    // Its y axis points along its flight.
    const Vector3 along = rocket->GetObjectToWorldTransform().GetBasis(1);
    EXPECT_NEAR(1.0f, along * (rocket->GetVelocity() / rocket->GetVelocity().Magnitude()), 0.001f);
    Hold(100);
    const Vector3 cruising = rocket->GetVelocity();
    EXPECT_NEAR(7.9992f, cruising.Magnitude(), 0.001f);
    Hold(50);
    EXPECT_NEAR(cruising.Magnitude(), rocket->GetVelocity().Magnitude(), 0.001f);

    // 500 steps after the first launch, the second.
    Hold(300);
    EXPECT_EQ(1, CountEntities("RocketEntity"));
    Hold(1);
    EXPECT_EQ(2, CountEntities("RocketEntity"));
    TakeSounds();
}

TEST_F(RocketTest, ARocketExplodesOnContactAndIsGoneTwoStepsLater)
{
    RocketLauncherEntity& launcher = Put(CreateTranslation(0, 0.5f, 20));
    Hold(1);
    RocketEntity* rocket = Rocket();
    ASSERT_NE(nullptr, rocket);
    RaceFixtures::Obstacle oil("OilSpillEntity");
    rocket->OnCollide(oil);
    rocket->OnCollide(launcher);
    EXPECT_FALSE(rocket->HasExploded());
    RaceFixtures::Obstacle wall("RacetrackEntity");
    rocket->OnCollide(wall);
    EXPECT_TRUE(rocket->HasExploded());
    EXPECT_EQ(1, CountEntities("ExplosionEntity"));
    // Out of reach, the car is unharmed.
    EXPECT_EQ(3, Car().GetLives());
    Hold(1);
    EXPECT_EQ(1, CountEntities("RocketEntity"));
    Hold(1);
    EXPECT_EQ(0, CountEntities("RocketEntity"));

    // After a reset the launcher fires again in the first step.
    launcher.Reset();
    EXPECT_FALSE(launcher.HasFired());
    EXPECT_TRUE(launcher.GetLoadedRocket().IsVisible());
    Hold(1);
    EXPECT_EQ(1, CountEntities("RocketEntity"));
    TakeSounds();
}

TEST_F(RocketTest, ARocketThatTouchesNothingExplodesAfterFiftySeconds)
{
    // High above the slab and pointing up its x axis so that nothing is in the way.
    RocketLauncherEntity& launcher = Put(CreateTranslation(-35, 20, -35));
    Hold(1);
    RocketEntity* rocket = Rocket();
    ASSERT_NE(nullptr, rocket);
    race.GetEntityManager().RemoveEntity(&launcher);
    // Its launch step counted the first 10 ms.
    for (int step = 2; step < 5000; ++step)
    {
        rocket->Simulate();
    }
    EXPECT_FALSE(rocket->HasExploded());
    rocket->Simulate();
    EXPECT_TRUE(rocket->HasExploded());
    TakeSounds();
}
