// The proximity mine: it arms strictly within 8 m, beeps on the 101st step after arming, explodes on the 200th
// with its own sound, hurts only within 2 m, goes off at once when driven onto, and is idle again after a reset.

#include "entities/proximity_mine_entity.hpp"

#include "support/obstacle_fixtures.hpp"

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class ProximityMineTest : public ObstacleFixtures::ObstacleTest
{
protected:
    // At the car's height, along x from it, so that the distance is exact.
    ProximityMineEntity& Put(float distance)
    {
        const Vector3 car = Car().GetObjectToWorldTransform().GetPosition();
        return Place(std::make_unique<ProximityMineEntity>(CreateTranslation(car + Vector3(distance, 0, 0)), Vector3()),
                     Collider(kColliderCylinder, Vector3(0.3f, 0.1f, 0)));
    }
};
} // namespace

TEST_F(ProximityMineTest, ArmsWithinEightMetresOnly)
{
    struct Case
    {
        float distance;
        bool arms;
    };
    const Case cases[] = {{7.99f, true}, {8.0f, false}, {12.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        ProximityMineEntity& mine = Put(c.distance);
        mine.Simulate();
        EXPECT_EQ(c.arms, mine.IsArmed());
        EXPECT_EQ(c.arms ? std::vector<std::string>{"proximity_mine_activate"} : std::vector<std::string>(),
                  TakeSounds());
        race.GetEntityManager().RemoveEntity(&mine);
    }
}

TEST_F(ProximityMineTest, BeepsAtStepOneHundredOneAndExplodesAtTwoHundred)
{
    ProximityMineEntity& mine = Put(5.0f);
    mine.Simulate();
    ASSERT_TRUE(mine.IsArmed());
    TakeSounds();
    // The car drives away: an armed mine goes off anyway.
    MoveCar(Vector3(0, 0.5f, 30));
    for (int step = 1; step <= 200; ++step)
    {
        mine.Simulate();
        const std::vector<std::string> sounds = TakeSounds();
        if (step == 101)
        {
            EXPECT_EQ(std::vector<std::string>{"proximity_mine_beep"}, sounds);
        }
        else if (step == 200)
        {
            EXPECT_EQ(std::vector<std::string>{"contact_proximity_mine"}, sounds);
        }
        else
        {
            EXPECT_TRUE(sounds.empty()) << step;
        }
        EXPECT_EQ(step == 200, mine.HasExploded()) << step;
    }
    EXPECT_FALSE(mine.IsCollidable());
    EXPECT_FALSE(mine.GetGraphic().IsVisible());
    EXPECT_EQ(1, CountEntities("ExplosionEntity"));
    EXPECT_EQ(3, Car().GetLives());

    mine.Reset();
    EXPECT_FALSE(mine.HasExploded());
    EXPECT_FALSE(mine.IsArmed());
    EXPECT_TRUE(mine.IsCollidable());
    EXPECT_TRUE(mine.GetGraphic().IsVisible());
    MoveCar(Vector3(0, 0.5f, 0));
    mine.Simulate();
    EXPECT_TRUE(mine.IsArmed());
    TakeSounds();
}

TEST_F(ProximityMineTest, DrivingOntoItExplodesAtOnceAndHurtsWithinTwoMetres)
{
    ProximityMineEntity& mine = Put(1.5f);
    mine.OnCollide(Car());
    EXPECT_TRUE(mine.HasExploded());
    EXPECT_EQ(2, Car().GetLives());
    // The mine's own sound, then the car's as it sheds its shell.
    EXPECT_EQ((std::vector<std::string>{"contact_proximity_mine", "racecar_eject_shell"}), TakeSounds());

    Hold(60);
    ProximityMineEntity& far = Put(2.0f);
    far.Explode();
    EXPECT_EQ(2, Car().GetLives());
    TakeSounds();
}
