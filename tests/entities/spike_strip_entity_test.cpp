// Spike strips and oil spills as the car meets them: a timed strip's spikes rise 150 steps after a reset and
// switch every 150 steps with a sound, do no harm while down, and harm a car still on the strip when they rise.

#include "entities/oil_spill_entity.hpp"
#include "entities/spike_strip_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_trigger.hpp"

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
class SpikeStripTest : public ObstacleFixtures::ObstacleTest
{
protected:
    SpikeStripEntity& Put(Vector3 const& position, bool timed)
    {
        return Place(std::make_unique<SpikeStripEntity>(CreateTranslation(position), Vector3(), timed),
                     Collider(kColliderBox, Vector3(4, 1, 1)));
    }
};
} // namespace

TEST_F(SpikeStripTest, ATimedStripRisesAtStepOneHundredFiftyAndHarmsOnlyWhenUp)
{
    // Under the car from the start.
    SpikeStripEntity& strip = Put(Vector3(0, 0, 0), true);
    EXPECT_FALSE(strip.AreSpikesOut());
    EXPECT_FALSE(strip.GetSpikes().IsVisible());
    Hold(149);
    EXPECT_FALSE(strip.AreSpikesOut());
    EXPECT_EQ(3, Car().GetLives());
    EXPECT_TRUE(TakeSounds().empty());
    // The first contact reported after the rise, in the same step, costs a life.
    Hold(1);
    EXPECT_TRUE(strip.AreSpikesOut());
    EXPECT_TRUE(strip.GetSpikes().IsVisible());
    EXPECT_EQ((std::vector<std::string>{"spike_activate", "racecar_eject_shell"}), TakeSounds());
    EXPECT_EQ(2, Car().GetLives());
    Hold(150);
    EXPECT_FALSE(strip.AreSpikesOut());
    std::vector<std::string> sounds = TakeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ("spike_deactivate", sounds.back());

    strip.Reset();
    EXPECT_FALSE(strip.AreSpikesOut());
    EXPECT_EQ(1500u, strip.GetSwitchTimer().GetRemainingTime());
}

TEST_F(SpikeStripTest, APlainStripIsAlwaysOutAndSilent)
{
    SpikeStripEntity& strip = Put(Vector3(10, 0, 0), false);
    EXPECT_TRUE(strip.AreSpikesOut());
    EXPECT_FALSE(strip.GetSpikes().IsVisible());
    Hold(400);
    EXPECT_TRUE(strip.AreSpikesOut());
    EXPECT_TRUE(TakeSounds().empty());
    MoveCar(Vector3(10, 0.5f, 0));
    Hold(2);
    EXPECT_EQ(2, Car().GetLives());
}

TEST_F(SpikeStripTest, AnOilSpillSitsExactlyAtItsPlacement)
{
    auto& oil =
        Place(std::make_unique<OilSpillEntity>(CreateTranslation(0, 0, -6)), Collider(kColliderBox, Vector3(3, 1, 3)));
    ASSERT_NE(nullptr, oil.GetTrigger());
    EXPECT_EQ(Vector3(0, 0, -6), oil.GetTrigger()->GetObjectToWorldTransform().GetPosition());
    EXPECT_TRUE(oil.IsEntityOfType("OilSpillEntity"));
    MoveCar(Vector3(0, 0.5f, -6));
    Hold(2);
    EXPECT_FALSE(Car().GetOilTimer().IsZero());
    oil.Reset();
    EXPECT_EQ(Vector3(0, 0, -6), oil.GetTrigger()->GetObjectToWorldTransform().GetPosition());
}
