// Every obstacle back at its start after Reset(): each kind is built from an object list the test writes, placed
// beside the race, knocked about, set off or left to run for a few seconds, then reset, and must stand where it
// started, still and ready to act again.

#include "entities/cannon_entity.hpp"
#include "entities/explodable_entity.hpp"
#include "entities/moving_blocker_entity.hpp"
#include "entities/oil_spill_entity.hpp"
#include "entities/plank_barrier_entity.hpp"
#include "entities/proximity_mine_entity.hpp"
#include "entities/racetrack_entity.hpp"
#include "entities/rocket_launcher_entity.hpp"
#include "entities/spike_strip_entity.hpp"

#include "support/obstacle_fixtures.hpp"

#include "physics/physical_object.hpp"
#include "physics/physical_trigger.hpp"

#include <functional>
#include <map>

using MapleGrove::Math::CreateTranslation;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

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

// One definition of every obstacle type, as a content list gives them.
constexpr char kObjectList[] = R"({"track_objects": [
    {"file": "barrel.msh", "type": "exploding_barrel",
     "physics": {"mass": 20, "colliders": [{"shape": "cylinder", "size": [0.8, 1, 0]}]}},
    {"file": "tnt.msh", "type": "stick_of_tnt", "physics": {"colliders": [{"shape": "box", "size": [1, 1, 1]}]}},
    {"file": "bomb.msh", "type": "nuclear_bomb",
     "physics": {"mass": 40, "colliders": [{"shape": "sphere", "size": [0.6, 0, 0]}]}},
    {"file": "cannon.msh", "type": "cannon", "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [1, 1, 1]}]}},
    {"file": "barrier.msh", "type": "plank_barrier_single",
     "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [2, 1, 0.3]}]}},
    {"file": "blocker.msh", "type": "blocker", "offset_com": [0, 0.25, 0],
     "physics": {"mass": 20, "colliders": [{"shape": "box", "size": [1, 1, 1]}]}},
    {"file": "launcher.msh", "type": "rocket_base",
     "physics": {"mass": 100, "colliders": [{"shape": "box", "size": [0.5, 0.3, 0.5]}]}},
    {"file": "oil.msh", "type": "oil_spill", "physics": {"colliders": [{"shape": "box", "size": [2, 0.2, 2]}]}},
    {"file": "spikes.msh", "type": "timed_spike_strip",
     "physics": {"colliders": [{"shape": "box", "size": [2, 0.2, 2]}]}},
    {"file": "mine.msh", "type": "proximity_mine", "physics": {"colliders": [{"shape": "cylinder", "size": [2, 0.2, 0]}]}}
]})";

// Whether the obstacle has done its thing since its last reset: gone off, broken, fired, armed, raised its spikes
// or slid; false for an oil spill, which has nothing to do.
bool HasActed(BaseTrackObjectEntity const& object)
{
    if (auto const* explodable = dynamic_cast<ExplodableEntity const*>(&object))
    {
        return explodable->HasExploded();
    }
    if (auto const* barrier = dynamic_cast<PlankBarrierEntity const*>(&object))
    {
        return barrier->IsBroken();
    }
    if (auto const* cannon = dynamic_cast<CannonEntity const*>(&object))
    {
        return cannon->HasFired();
    }
    if (auto const* launcher = dynamic_cast<RocketLauncherEntity const*>(&object))
    {
        return launcher->HasFired() || !launcher->GetLoadedRocket().IsVisible();
    }
    if (auto const* blocker = dynamic_cast<MovingBlockerEntity const*>(&object))
    {
        return blocker->GetPhase() != 0.0f;
    }
    if (auto const* strip = dynamic_cast<SpikeStripEntity const*>(&object))
    {
        return strip->AreSpikesOut() || strip->GetSpikes().IsVisible();
    }
    if (auto const* mine = dynamic_cast<ProximityMineEntity const*>(&object))
    {
        return mine->IsArmed() || mine->HasExploded();
    }
    return false;
}

class ObstacleResetTest : public ObstacleTest
{
protected:
    // The physics block of each type, read from the list.
    std::map<std::string, PhysicsDefinition> LoadDefinitions()
    {
        const std::string segments = directory.File("segments.json");
        const std::string objects = directory.File("objects.json");
        TestSupport::WriteFile(segments, R"({"track_segments": [{"file": "flat.msh", "start_left": [-4, 0, 0],
            "start_right": [4, 0, 0], "final_left": [-4, 0, -10], "final_right": [4, 0, -10]}]})");
        TestSupport::WriteFile(objects, kObjectList);
        const RacetrackEntity lists(segments, objects);
        std::map<std::string, PhysicsDefinition> definitions;
        for (RacetrackEntity::TrackObjectDefinition const& definition : lists.GetObjectDefinitions())
        {
            definitions[definition.type] = definition.physics;
        }
        return definitions;
    }

    TestSupport::TemporaryDirectory directory;
};
} // namespace

TEST_F(ObstacleResetTest, EveryObstacleIsBackAtItsStartAfterReset)
{
    std::map<std::string, PhysicsDefinition> definitions = LoadDefinitions();
    ASSERT_EQ(10u, definitions.size());
    struct Placed
    {
        BaseTrackObjectEntity* object;
        Vector3 start;
    };
    std::vector<Placed> placed;
    auto put = [&](std::unique_ptr<BaseTrackObjectEntity> object, std::string const& type)
    {
        BaseTrackObjectEntity& added = Place(std::move(object), definitions.at(type));
        placed.push_back({&added, PlacedAt(added)});
    };
    put(std::make_unique<ExplodingBarrel>(CreateTranslation(6, 0.5f, 6), Vector3()), "exploding_barrel");
    put(std::make_unique<StickOfTntEntity>(CreateTranslation(-6, 0.5f, 6), Vector3()), "stick_of_tnt");
    put(std::make_unique<NuclearBombEntity>(CreateTranslation(0, 0.5f, 12), Vector3()), "nuclear_bomb");
    put(std::make_unique<CannonEntity>(CreateTranslation(12, 0.5f, 12), Vector3()), "cannon");
    put(std::make_unique<PlankBarrierEntity>(CreateTranslation(-12, 0.5f, 12), Vector3(), kPlankBarrierSingle),
        "plank_barrier_single");
    put(std::make_unique<MovingBlockerEntity>(CreateTranslation(20, 0.5f, -20), Vector3(0, 0.25f, 0)), "blocker");
    // Low enough for its rocket to leave without touching it.
    put(std::make_unique<RocketLauncherEntity>(CreateTranslation(-20, 0.15f, -20), Vector3()), "rocket_base");
    put(std::make_unique<OilSpillEntity>(CreateTranslation(6, 0, -6)), "oil_spill");
    put(std::make_unique<SpikeStripEntity>(CreateTranslation(-6, 0, -6), Vector3(), true), "timed_spike_strip");
    // Within arming distance of the car, beyond its blast.
    put(std::make_unique<ProximityMineEntity>(CreateTranslation(0, 0, -7.5f), Vector3()), "proximity_mine");

    // Knock the bodies about; the barrel, TNT, bomb and barrier go off, the mine arms and explodes, the spikes
    // rise, the blocker and launcher run, and the cannon is made to fire (the car is behind it).
    dynamic_cast<CannonEntity&>(*placed[3].object).FireCannon();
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
        SCOPED_TRACE(p.object->GetEntityTypes().front());
        EXPECT_EQ(!p.object->IsEntityOfType("OilSpillEntity"), HasActed(*p.object));
        p.object->Reset();
        EXPECT_FALSE(HasActed(*p.object));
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
