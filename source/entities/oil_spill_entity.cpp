/*
 * Builds the oil-spill trigger with a zero centre-of-mass offset.
 */
#include "entities/oil_spill_entity.hpp"

OilSpillEntity::OilSpillEntity(MapleGrove::Math::Matrix4 const& transform)
    : TriggerTrackObjectEntity("OilSpillEntity", transform, MapleGrove::Math::Vector3())
{
}
