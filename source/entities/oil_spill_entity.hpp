#pragma once
// A patch of oil the car drives through: a trigger from the definition, placed exactly at the placement (its
// centre-of-mass offset is ignored). The car makes itself slide in its own contact handling.

#include "entities/track_object_entity.hpp"

class OilSpillEntity : public TriggerTrackObjectEntity
{
public:
    explicit OilSpillEntity(MapleGrove::Math::Matrix4 const& transform);
};
