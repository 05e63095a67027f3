/*
 * Turns an object definition from the track into its obstacle entity. The definition's type is
 * looked up in a table of makers built once on the first call; each maker gives the constructor
 * that obstacle needs. A type not in the table gives a plain PhysicalTrackObjectEntity with the
 * type name "TrackObject". The object comes back without physics, since nothing here calls
 * InitializePhysics.
 */
#include "entities/track_object_factory.hpp"

#include "entities/cannon_entity.hpp"
#include "entities/explodable_entity.hpp"
#include "entities/moving_blocker_entity.hpp"
#include "entities/oil_spill_entity.hpp"
#include "entities/plank_barrier_entity.hpp"
#include "entities/proximity_mine_entity.hpp"
#include "entities/rocket_launcher_entity.hpp"
#include "entities/spike_strip_entity.hpp"
#include "entities/track_object_entity.hpp"

#include <functional>
#include <map>
#include <string>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace
{
using Maker = std::function<std::shared_ptr<BaseTrackObjectEntity>(Matrix4 const&, Vector3 const&)>;

// Serves each obstacle whose constructor takes just the transform and the centre-of-mass offset.
template <typename Obstacle> Maker Make()
{
    return [](Matrix4 const& transform, Vector3 const& offset)
    { return std::make_shared<Obstacle>(transform, offset); };
}

std::map<std::string, Maker> const& Makers()
{
    // Built on the first call as a function-local static and shared by later calls; entries with
    // other constructors get their own lambdas: the oil spill drops the offset, the spike strips
    // fix the timed flag and the plank barriers choose single or double.
    static const std::map<std::string, Maker> makers = {
        {"exploding_barrel", Make<ExplodingBarrel>()},
        {"stick_of_tnt", Make<StickOfTntEntity>()},
        {"nuclear_bomb", Make<NuclearBombEntity>()},
        {"cannon", Make<CannonEntity>()},
        {"rocket_base", Make<RocketLauncherEntity>()},
        {"oil_spill",
         [](Matrix4 const& transform, Vector3 const&) { return std::make_shared<OilSpillEntity>(transform); }},
        {"spike_strip", [](Matrix4 const& transform, Vector3 const& offset)
         { return std::make_shared<SpikeStripEntity>(transform, offset, false); }},
        {"timed_spike_strip", [](Matrix4 const& transform, Vector3 const& offset)
         { return std::make_shared<SpikeStripEntity>(transform, offset, true); }},
        {"plank_barrier_single", [](Matrix4 const& transform, Vector3 const& offset)
         { return std::make_shared<PlankBarrierEntity>(transform, offset, kPlankBarrierSingle); }},
        {"plank_barrier_double", [](Matrix4 const& transform, Vector3 const& offset)
         { return std::make_shared<PlankBarrierEntity>(transform, offset, kPlankBarrierDouble); }},
        {"proximity_mine", Make<ProximityMineEntity>()},
        {"blocker", Make<MovingBlockerEntity>()},
    };
    return makers;
}
} // namespace

std::shared_ptr<BaseTrackObjectEntity> CreateTrackObject(RacetrackEntity::TrackObjectDefinition const& definition,
                                                         Matrix4 const& transform)
{
    // The lookup is an exact match on the whole string.
    const auto maker = Makers().find(definition.type);
    if (maker == Makers().end())
    {
        // The two-argument constructor gives the type name "TrackObject".
        return std::make_shared<PhysicalTrackObjectEntity>(transform, definition.offset_com);
    }
    return maker->second(transform, definition.offset_com);
}
