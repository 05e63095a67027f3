// Barrels, sticks of TNT and nuclear bombs next to the car: what sets them off, whom they hurt, the barrels'
// chain reaction in half-second links, their explosions, and the reset that makes them whole again.

#include "entities/cannon_ball_entity.hpp"
#include "entities/explodable_entity.hpp"
#include "entities/explosion_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"
#include "renderer/camera_shaker.hpp"

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class ExplodableTest : public ObstacleFixtures::ObstacleTest
{
protected:
    template <typename Kind> Kind& Put(Vector3 const& position)
    {
        return Place(std::make_unique<Kind>(CreateTranslation(position), Vector3()),
                     Collider(kColliderCylinder, Vector3(0.4f, 1.0f, 0), 20.0f));
    }
};
} // namespace

TEST_F(ExplodableTest, TouchingTheCarExplodesAndCostsALifeWithinFourMetres)
{
    ExplodingBarrel& near = Put<ExplodingBarrel>(Vector3(3.5f, 0.5f, 0));
    near.OnCollide(Car());
    EXPECT_TRUE(near.HasExploded());
    EXPECT_FALSE(near.IsCollidable());
    EXPECT_FALSE(near.GetGraphic().IsVisible());
    EXPECT_FALSE(near.GetBody()->IsActive());
    EXPECT_EQ(2, Car().GetLives());
    EXPECT_EQ(1, CountEntities("ExplosionEntity"));
    EXPECT_TRUE(theCameraShaker.IsShaking());

    // Past the car's grace time a second object out of reach leaves it alone.
    Hold(60);
    StickOfTntEntity& far = Put<StickOfTntEntity>(Vector3(0, 0.5f, 4.6f));
    far.Explode();
    EXPECT_TRUE(far.HasExploded());
    EXPECT_EQ(2, Car().GetLives());
}

TEST_F(ExplodableTest, TheNuclearBombTakesEveryLife)
{
    NuclearBombEntity& bomb = Put<NuclearBombEntity>(Vector3(2, 0.5f, 0));
    bomb.OnCollide(Car());
    EXPECT_EQ(0, Car().GetLives());
}

TEST_F(ExplodableTest, WhatSetsThemOff)
{
    ExplodingBarrel& barrel = Put<ExplodingBarrel>(Vector3(10, 0.5f, 0));
    StickOfTntEntity& tnt = Put<StickOfTntEntity>(Vector3(-10, 0.5f, 0));
    RaceFixtures::Obstacle track("RacetrackEntity");
    tnt.OnCollide(track);
    tnt.OnCollide(barrel);
    barrel.OnCollide(barrel);
    EXPECT_FALSE(tnt.HasExploded());
    EXPECT_FALSE(barrel.HasExploded());

    // Another obstacle body hits at 0.5 m/s or more, not below.
    PhysicalTrackObjectEntity& rock =
        Place(std::make_unique<PhysicalTrackObjectEntity>(CreateTranslation(0, 3, 15), Vector3()),
              Collider(kColliderBox, Vector3(0.5f, 0.5f, 0.5f)));
    rock.GetBody()->SetSleeping(false);
    rock.GetBody()->SetLinearVelocity(Vector3(0.49f, 0, 0));
    tnt.OnCollide(rock);
    EXPECT_FALSE(tnt.HasExploded());
    rock.GetBody()->SetLinearVelocity(Vector3(0.5f, 0, 0));
    tnt.OnCollide(rock);
    EXPECT_TRUE(tnt.HasExploded());

    // Set moving faster than 0.5 m/s, the barrel goes off in the next step.
    barrel.GetBody()->SetSleeping(false);
    barrel.GetBody()->SetLinearVelocity(Vector3(0, 0, 2));
    Hold(1);
    EXPECT_TRUE(barrel.HasExploded());
}

TEST_F(ExplodableTest, ABarrelChainReachesOnlyWithinThreeAndAHalfMetresAfterHalfASecond)
{
    ExplodingBarrel& first = Put<ExplodingBarrel>(Vector3(20, 0.5f, 0));
    ExplodingBarrel& second = Put<ExplodingBarrel>(Vector3(23.4f, 0.5f, 0));
    StickOfTntEntity& third = Put<StickOfTntEntity>(Vector3(26.8f, 0.5f, 0));
    StickOfTntEntity& outside = Put<StickOfTntEntity>(Vector3(20, 0.5f, 3.5f));
    // An explodable without a body is skipped by the chain.
    ExplodingBarrel& hollow =
        Place(std::make_unique<ExplodingBarrel>(CreateTranslation(21, 0.5f, 0), Vector3()), PhysicsDefinition());
    first.Explode();
    Hold(49);
    EXPECT_FALSE(second.HasExploded());
    Hold(1);
    EXPECT_TRUE(second.HasExploded());
    EXPECT_FALSE(third.HasExploded());
    EXPECT_FALSE(outside.HasExploded());
    EXPECT_FALSE(hollow.HasExploded());
    // The next link follows half a second later (a step less when the barrel simulates after the one that set
    // it off, as it then counts in that same step).
    Hold(48);
    EXPECT_FALSE(third.HasExploded());
    Hold(2);
    EXPECT_TRUE(third.HasExploded());
    EXPECT_FALSE(outside.HasExploded());
    EXPECT_EQ(3, Car().GetLives());
}

TEST_F(ExplodableTest, ExplosionsSoundOnceAndRemoveThemselves)
{
    race.GetEntityManager().AddEntity(new ExplosionEntity(Vector3(5, 0, 0), kExplosionBarrel));
    race.GetEntityManager().AddEntity(new ExplosionEntity(Vector3(-5, 0, 0), kExplosionProximityMine));
    EXPECT_EQ((std::vector<std::string>{"contact_explosive_barrel", "contact_proximity_mine"}), TakeSounds());
    Hold(99);
    EXPECT_EQ(2, CountEntities("ExplosionEntity"));
    Hold(1);
    EXPECT_EQ(0, CountEntities("ExplosionEntity"));
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(ExplodableTest, ResetMakesThemWholeAgain)
{
    ExplodingBarrel& barrel = Put<ExplodingBarrel>(Vector3(12, 0.5f, 0));
    barrel.GetBody()->SetSleeping(false);
    barrel.GetBody()->SetLinearVelocity(Vector3(3, 2, 0));
    Hold(20);
    ASSERT_TRUE(barrel.HasExploded());
    barrel.Reset();
    Hold(1);
    EXPECT_FALSE(barrel.HasExploded());
    EXPECT_TRUE(barrel.IsCollidable());
    EXPECT_TRUE(barrel.GetGraphic().IsVisible());
    EXPECT_TRUE(barrel.GetBody()->IsActive());
    EXPECT_TRUE(barrel.GetChainTimer().IsZero());
    EXPECT_LT((barrel.GetObjectToWorldTransform().GetPosition() - Vector3(12, 0.5f, 0)).Magnitude(), 0.001f);
    barrel.OnCollide(Car());
    EXPECT_TRUE(barrel.HasExploded());
}
