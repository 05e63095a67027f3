// The cannon beside a headless race: the strict range, cone and height tests, one shot per attempt, and its
// ball's weightless flight and first-contact hit.

#include "entities/cannon_ball_entity.hpp"
#include "entities/cannon_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"

#include <cmath>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class CannonTest : public ObstacleFixtures::ObstacleTest
{
protected:
    // A cannon at the position whose z axis points at -z, towards the car's side of the slab.
    CannonEntity& PutCannon(Vector3 const& position)
    {
        MapleGrove::Math::Matrix4 placement = MapleGrove::Math::CreateRotationY(static_cast<float>(M_PI));
        placement.SetPosition(position);
        return Place(std::make_unique<CannonEntity>(placement, Vector3()),
                     Collider(kColliderBox, Vector3(1, 1, 1), 200.0f));
    }

    CannonBallEntity* Ball()
    {
        const auto balls = race.GetEntityManager().GetEntitiesByType("CannonBall");
        return balls.empty() ? nullptr : dynamic_cast<CannonBallEntity*>(balls.front());
    }
};
} // namespace

TEST_F(CannonTest, FiresOnlyWithTheCarStrictlyInRangeConeAndHeight)
{
    struct Case
    {
        const char* what;
        Vector3 car;
        bool fires;
    };
    const float cone = std::tan(35.0f * static_cast<float>(M_PI) / 180.0f);
    // The cannon stands at (0, y, 30) and looks down -z; the car's body rides at its own height y.
    const Case cases[] = {
        {"ahead within range", Vector3(0, 0, 10), true},
        {"just inside 25 m", Vector3(0, 0, 5.01f), true},
        {"exactly 25 m", Vector3(0, 0, 5), false},
        {"inside the cone", Vector3(0.95f * cone * 20, 0, 10), true},
        {"on the cone's edge", Vector3(1.001f * cone * 20, 0, 10), false},
        {"behind", Vector3(0, 0, 32), false},
        {"beside", Vector3(5, 0, 30), false},
        {"at the cannon", Vector3(0, 0, 30), false},
        {"1.99 m higher", Vector3(0, 1.99f, 10), true},
        {"2 m higher", Vector3(0, 2, 10), false},
        {"2 m lower", Vector3(0, -2, 10), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MoveCar(Vector3(0, 0.5f, 0));
        const float y = Car().GetObjectToWorldTransform().GetPosition().y;
        CannonEntity& cannon = PutCannon(Vector3(0, y, 30));
        MoveCar(c.car + Vector3(0, y, 0));
        // The car's own step moves it a little: only the cannon's test of this step counts.
        cannon.Simulate();
        EXPECT_EQ(c.fires, cannon.HasFired());
        EXPECT_EQ(c.fires ? 1 : 0, CountEntities("CannonBall"));
        race.GetEntityManager().RemoveEntities("CannonBall");
        race.GetEntityManager().RemoveEntity(&cannon);
    }
    TakeSounds();
}

TEST_F(CannonTest, OneBallPerAttemptAndItsFirstContactWithTheCarHits)
{
    CannonEntity& cannon = PutCannon(Vector3(0, 0.5f, 15));
    Hold(1);
    ASSERT_TRUE(cannon.HasFired());
    EXPECT_EQ((std::vector<std::string>{"contact_explosive_barrel"}), TakeSounds());
    CannonBallEntity* ball = Ball();
    ASSERT_NE(nullptr, ball);
    // 1 m ahead of the muzzle, flying at 5 m/s along the cannon's z axis.
    EXPECT_NEAR(14.0f, ball->GetInitialTransform().GetPosition().z, 0.001f);
    EXPECT_NEAR(-5.0f, ball->GetVelocity().z, 0.01f);
    Hold(100);
    EXPECT_EQ(1, CountEntities("CannonBall"));

    RaceFixtures::Obstacle oil("OilSpillEntity");
    ball->OnCollide(oil);
    EXPECT_FALSE(ball->HasTouched());
    ball->OnCollide(Car());
    EXPECT_EQ(2, Car().GetLives());
    EXPECT_TRUE(ball->HasTouched());

    // A ball that has touched something hurts only with a hard impulse (none is being dispatched here).
    Hold(60);
    ball->OnCollide(Car());
    EXPECT_EQ(2, Car().GetLives());

    cannon.Reset();
    race.GetEntityManager().RemoveEntities("CannonBall");
    EXPECT_FALSE(cannon.HasFired());
    Hold(1);
    EXPECT_TRUE(cannon.HasFired());
}

TEST_F(CannonTest, TheBallFallsFiveSecondsAfterFiring)
{
    struct Case
    {
        unsigned int flight;
        bool touched;
        float scale;
    };
    const Case cases[] = {{0, false, 0.0f},    {5000, false, 0.0f}, {5010, false, 0.01f}, {5500, false, 0.5f},
                          {6000, false, 1.0f}, {9000, false, 1.0f}, {10, true, 1.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.scale, CannonBallEntity::ComputeGravityScale(c.flight, c.touched), 0.0001f) << c.flight;
    }

    // Weightless, a ball fired across the slab keeps its height.
    CannonEntity& cannon = PutCannon(Vector3(30, 2, 15));
    cannon.FireCannon();
    CannonBallEntity* ball = Ball();
    ASSERT_NE(nullptr, ball);
    Hold(300);
    EXPECT_NEAR(2.0f, ball->GetObjectToWorldTransform().GetPosition().y, 0.01f);
    EXPECT_EQ(3000u, ball->GetFlightTimer().GetElapsedTime());
    TakeSounds();
}
