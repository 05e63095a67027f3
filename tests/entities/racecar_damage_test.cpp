// Lives, hits, debris and resets, on a slab with a wall across it.

#include "support/race_fixtures.hpp"

#include "entities/flying_debris_entity.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using RaceFixtures::RaceTest;

namespace
{
constexpr float kPi = 3.14159265f;

class WalledRaceTest : public RaceTest
{
protected:
    void SetUp() override
    {
        RaceFixtures::SlabShape shape;
        shape.walled = true;
        Start(shape);
    }

    // The car at rest, the given distance from the wall's face to its origin, facing the wall.
    void PlaceBeforeWall(float distance)
    {
        Car().ResetCar(MapleGrove::Math::CreateTranslation(0, 0, RaceFixtures::SlabShape().wallZ + distance));
        Run(100);
    }
};
} // namespace

TEST_F(WalledRaceTest, AHardWallHitCostsOneLifeALightOneNone)
{
    struct Case
    {
        const char* name;
        float distance;
        float throttle;
        float push;
        int lives;
    };
    const Case cases[] = {
        // Full throttle over 12 m reaches about 30 mph.
        {"hard", 12.0f, 1.0f, 0.0f, 2},
        // Rolling in at about 3 mph with the pedals released.
        {"light", 1.2f, 0.0f, 1.5f, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlaceBeforeWall(c.distance);
        controller->throttle = c.throttle;
        SetCarVelocity(Vector3(0, 0, -c.push));
        for (int step = 0; step < 300; ++step)
        {
            Run(1);
            // Off the pedal once hit, so the car does not ram the wall again.
            if (Car().GetLives() < 3)
            {
                controller->throttle = 0.0f;
            }
        }
        controller->throttle = 0.0f;
        EXPECT_TRUE(Car().IsRacing());
        EXPECT_EQ(c.lives, Car().GetLives());
        // It did reach the wall.
        EXPECT_LT(Body().GetPosition().z - RaceFixtures::SlabShape().wallZ, 1.0f);
    }
}

TEST_F(RaceTest, TwoHitsWithinHalfASecondCostOneLife)
{
    const Vector3 here = Body().GetPosition();
    Car().ExplosionAt(here, 5.0f, false);
    EXPECT_EQ(2, Car().GetLives());
    EXPECT_FLOAT_EQ(0.8f, Car().GetShellScale());
    Run(49);
    Car().CannonBallCollision();
    EXPECT_EQ(2, Car().GetLives());
    Run(1);
    Car().ExplosionAt(Body().GetPosition(), 5.0f, false);
    EXPECT_EQ(1, Car().GetLives());
    EXPECT_FLOAT_EQ(0.64f, Car().GetShellScale());
    // Out of reach.
    Run(50);
    Car().ExplosionAt(Body().GetPosition() + Vector3(0, 0, 5.0f), 5.0f, false);
    EXPECT_EQ(1, Car().GetLives());
    // The last life leaves the scale as it was, and a wrecked car takes no more hits.
    Car().CannonBallCollision();
    EXPECT_EQ(0, Car().GetLives());
    EXPECT_FLOAT_EQ(0.64f, Car().GetShellScale());
    Run(50);
    Car().CannonBallCollision();
    EXPECT_EQ(0, Car().GetLives());
}

TEST_F(RaceTest, AnExplosionThatTakesAllLives)
{
    struct Case
    {
        const char* name;
        int hitsBefore;
        int stepsBetween;
        int lives;
    };
    const Case cases[] = {
        {"from three lives", 0, 0, 0},
        // During the invulnerability after a loss the car keeps exactly one life.
        {"right after a loss", 1, 10, 1},
        // A wrecked car gets no life back to lose.
        {"wrecked", 3, 60, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Car().ResetCar(Matrix4());
        Run(10);
        for (int hit = 0; hit < c.hitsBefore; ++hit)
        {
            Car().CannonBallCollision();
            Run(c.stepsBetween);
        }
        const int debris = CountEntities("FlyingDebrisEntity");
        Car().ExplosionAt(Body().GetPosition(), 3.0f, true);
        EXPECT_EQ(c.lives, Car().GetLives());
        if (c.lives == 0 && c.hitsBefore == 3)
        {
            EXPECT_EQ(debris, CountEntities("FlyingDebrisEntity"));
        }
    }
}

TEST_F(RaceTest, UpsideDownForFiveSecondsLosesALifeAndStandsTheCarUp)
{
    // On its roof, nose still towards -z.
    Matrix4 roof = MapleGrove::Math::CreateRotationZ(kPi);
    roof.SetPosition(0, 1.0f, 0);
    Body().SetTransform(roof);
    Car().MakeTransformMatchPhysics();

    // The wheels report the ground they touched in the step before: the count starts one step late.
    Run(1);
    ASSERT_EQ(0u, Car().GetUpsideDownTimer().GetElapsedTime());
    int steps = 0;
    while (Car().GetLives() == 3 && steps < 600)
    {
        Run(1);
        ++steps;
        if (steps == 499)
        {
            EXPECT_EQ(4990u, Car().GetUpsideDownTimer().GetElapsedTime());
        }
    }
    EXPECT_EQ(500, steps);
    EXPECT_EQ(2, Car().GetLives());
    EXPECT_EQ(0u, Car().GetUpsideDownTimer().GetElapsedTime());
    const Matrix4& stood = Body().GetTransform();
    EXPECT_GT(stood.GetBasis(1).y, 0.99f);
    Run(100);
    EXPECT_EQ(4, Body().CountWheelsOnGround());
}

TEST_F(RaceTest, StoodUprightFacingItsDirectionOfTravelWithUnitAxes)
{
    struct Case
    {
        const char* name;
        Vector3 velocity;
        // The forward direction it should face, horizontal.
        Vector3 facing;
    };
    const Case cases[] = {
        {"driving along +x", Vector3(6, 0, 0), Vector3(1, 0, 0)},
        // Falling almost straight down: the slow horizontal part still gives the heading.
        {"falling", Vector3(0, -8, 0.2f), Vector3(0, 0, 1)},
        {"at rest", Vector3(), Vector3(0, 0, -1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Car().ResetCar(Matrix4());
        Run(20);
        Matrix4 tilted = MapleGrove::Math::CreateRotationZ(2.0f);
        tilted.SetPosition(Body().GetPosition());
        Body().SetTransform(tilted);
        SetCarVelocity(c.velocity);
        Car().LoseLifeAndExplodeShell(true);
        const Matrix4& stood = Body().GetTransform();
        for (size_t axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(1.0f, stood.GetBasis(axis).Magnitude(), 0.0001f);
        }
        const Vector3 forward = -stood.GetBasis(2);
        EXPECT_NEAR(c.facing.x, forward.x, 0.0001f);
        EXPECT_NEAR(c.facing.z, forward.z, 0.0001f);
        EXPECT_NEAR(1.0f, stood.GetBasis(1).y, 0.0001f);
    }
}

TEST_F(RaceTest, ALostLifeThrowsEighteenPartsThatTheResetRemoves)
{
    // Turned a quarter to the left: the parts still fly along their offsets' world directions. They leave
    // before the shell shrinks, at full size.
    Matrix4 turned = MapleGrove::Math::CreateRotationY(kPi / 2);
    turned.SetPosition(Body().GetPosition());
    Body().SetTransform(turned);
    SetCarVelocity(Vector3(1, 0, 0));
    Car().LoseLifeAndExplodeShell(false);
    ASSERT_EQ(18, CountEntities("FlyingDebrisEntity"));

    const auto* hood =
        static_cast<FlyingDebrisEntity const*>(race.GetEntityManager().GetEntitiesByType("FlyingDebrisEntity").front());
    const Vector3 offset = Car().GetCarParts().front().offset;
    const Vector3 expected = offset.GetNormalized() * 4.0f + Vector3(0, 2, 0) + Vector3(1, 0, 0);
    EXPECT_NEAR(expected.x, hood->GetBody().GetVelocity().x, 0.0001f);
    EXPECT_NEAR(expected.y, hood->GetBody().GetVelocity().y, 0.0001f);
    EXPECT_NEAR(expected.z, hood->GetBody().GetVelocity().z, 0.0001f);

    Run(100);
    Car().ResetCar(Matrix4());
    EXPECT_EQ(0, CountEntities("FlyingDebrisEntity"));
    EXPECT_EQ(3, Car().GetLives());
    EXPECT_FLOAT_EQ(1.0f, Car().GetShellScale());
    EXPECT_FLOAT_EQ(0.15805f, RacecarEntity::theRacecarParameters.frontWheelRadius);
}

TEST_F(RaceTest, DebrisIsPlacedUnscaledButKeepsItsScale)
{
    Car().CannonBallCollision();
    Run(50);
    Car().CannonBallCollision();
    ASSERT_FLOAT_EQ(0.64f, Car().GetShellScale());
    const auto all = race.GetEntityManager().GetEntitiesByType("FlyingDebrisEntity");
    const auto* last = static_cast<FlyingDebrisEntity const*>(all.back());
    EXPECT_FLOAT_EQ(0.8f, last->GetScale());
    const Matrix4 placement = last->GetBody().GetObjectToWorldTransform();
    EXPECT_NEAR(1.0f, placement.GetBasis(0).Magnitude(), 0.0001f);
}

TEST_F(RaceTest, AResetAfterTwoLostLivesLiftsByTheSmallWheelsThenRebuildsAtFullSize)
{
    Car().CannonBallCollision();
    Run(50);
    Car().CannonBallCollision();
    ASSERT_EQ(1, Car().GetLives());
    ASSERT_FLOAT_EQ(0.15805f * 0.64f, RacecarEntity::theRacecarParameters.frontWheelRadius);

    Matrix4 start;
    start.SetPosition(3, 0.5f, -4);
    Car().ResetCar(start);
    EXPECT_NEAR(0.5f + 0.15805f * 0.64f + 0.2f, Body().GetPosition().y, 0.00001f);
    EXPECT_EQ(Vector3(3, 0.5f, -4), Car().GetStartPosition());
    EXPECT_FLOAT_EQ(0.15805f, RacecarEntity::theRacecarParameters.frontWheelRadius);
    EXPECT_FLOAT_EQ(31.915f, RacecarEntity::theRacecarParameters.frontTuning.m_maxSuspensionTravelCm);
    EXPECT_FLOAT_EQ(0.1f, Car().GetWheel(0).skidMarks.GetWidth());
    EXPECT_FALSE(Car().IsRacing());
}

TEST_F(RaceTest, ContactsWithTheRoadAndHarmlessObstaclesChangeNothing)
{
    RaceFixtures::Obstacle barrel("ExplodingBarrel");
    RaceFixtures::Obstacle retracted("SpikeStripEntity");
    retracted.SetCollidable(false);
    RaceFixtures::Obstacle spikes("SpikeStripEntity");
    Car().OnCollide(barrel);
    Car().OnCollide(retracted);
    EXPECT_EQ(3, Car().GetLives());
    Car().OnCollide(spikes);
    EXPECT_EQ(2, Car().GetLives());
    // The slab under the wheels reports contacts every step; lying on it costs nothing.
    Run(200);
    EXPECT_EQ(2, Car().GetLives());
}
