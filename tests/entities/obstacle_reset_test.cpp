// Every obstacle back at its start after Reset(): each kind is placed beside the race, knocked about, set off or
// left to run for a few seconds, then reset, and must stand where it started, still and ready to act again.

#include "entities/cannon_entity.hpp"
#include "entities/explodable_entity.hpp"
#include "entities/moving_blocker_entity.hpp"
#include "entities/oil_spill_entity.hpp"
#include "entities/plank_barrier_entity.hpp"
#include "entities/proximity_mine_entity.hpp"
#include "entities/rocket_launcher_entity.hpp"
#include "entities/spike_strip_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"
#include "physics/physical_trigger.hpp"

#include <functional>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using ObstacleFixtures::Collider;

namespace
{
using ObstacleFixtures::ObstacleTest;

Vector3 PlacedAt(BaseTrackObjectEntity const& object)
{
    if (auto const* physical = dynamic_cast<PhysicalTrackObjectEntity const*>(&object))
    {
        return physical->GetBody()->GetObjectToWorldTransform().GetPosition();
    }
    auto const& trigger = dynamic_cast<TriggerTrackObjectEntity const&>(object);
    return trigger.GetTrigger()->GetObjectToWorldTransform().GetPosition();
}

class ObstacleResetTest : public ObstacleTest
{
};
} // namespace

TEST_F(ObstacleResetTest, EveryObstacleIsBackAtItsStartAfterReset)
{
    const PhysicsDefinition box = Collider(kColliderBox, Vector3(1, 1, 1), 20.0f);
    const PhysicsDefinition pad = Collider(kColliderBox, Vector3(2, 0.2f, 2));
    struct Placed
    {
        BaseTrackObjectEntity* object;
        Vector3 start;
    };
    std::vector<Placed> placed;
    auto put = [&](std::unique_ptr<BaseTrackObjectEntity> object, PhysicsDefinition const& physics)
    {
        BaseTrackObjectEntity& added = Place(std::move(object), physics);
        placed.push_back({&added, PlacedAt(added)});
    };
    put(std::make_unique<ExplodingBarrel>(CreateTranslation(6, 0.5f, 6), Vector3()), box);
    put(std::make_unique<StickOfTntEntity>(CreateTranslation(-6, 0.5f, 6), Vector3()), box);
    put(std::make_unique<NuclearBombEntity>(CreateTranslation(0, 0.5f, 12), Vector3()), box);
    put(std::make_unique<CannonEntity>(CreateTranslation(12, 0.5f, 12), Vector3()), box);
    put(std::make_unique<PlankBarrierEntity>(CreateTranslation(-12, 0.5f, 12), Vector3(), kPlankBarrierSingle), box);
    put(std::make_unique<MovingBlockerEntity>(CreateTranslation(20, 0.5f, -20), Vector3()), box);
    // Low enough for its rocket to leave without touching it.
    put(std::make_unique<RocketLauncherEntity>(CreateTranslation(-20, 0.15f, -20), Vector3()),
        Collider(kColliderBox, Vector3(0.5f, 0.3f, 0.5f), 100.0f));
    put(std::make_unique<OilSpillEntity>(CreateTranslation(6, 0, -6)), pad);
    put(std::make_unique<SpikeStripEntity>(CreateTranslation(-6, 0, -6), Vector3(), true), pad);
    put(std::make_unique<ProximityMineEntity>(CreateTranslation(0, 0, -15), Vector3()), pad);

    // Knock the bodies about; the barrel, TNT and barrier go off, the mine arms, the blocker and launcher run.
    for (Placed const& p : placed)
    {
        if (auto* physical = dynamic_cast<PhysicalTrackObjectEntity*>(p.object))
        {
            physical->GetBody()->SetSleeping(false);
            physical->GetBody()->SetLinearVelocity(Vector3(1, 3, 1));
        }
    }
    Hold(250);

    for (Placed const& p : placed)
    {
        p.object->Reset();
    }
    Hold(1);
    for (Placed const& p : placed)
    {
        SCOPED_TRACE(p.object->GetEntityTypes().front());
        const float slide = dynamic_cast<MovingBlockerEntity*>(p.object) ? 5.0f * std::sin(0.01f) : 0.0f;
        EXPECT_NEAR(slide, (PlacedAt(*p.object) - p.start).Magnitude(), 0.001f);
        EXPECT_TRUE(p.object->GetGraphic().IsVisible());
        if (auto* physical = dynamic_cast<PhysicalTrackObjectEntity*>(p.object))
        {
            EXPECT_TRUE(physical->IsCollidable());
            EXPECT_TRUE(physical->GetBody()->IsActive());
        }
    }
    TakeSounds();
}
