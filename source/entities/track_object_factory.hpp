#pragma once
// The track's object factory: the obstacle class a definition's "type" names (exact, case-sensitive), placed at a
// track record's transform. Any other type, the empty one included, is a plain physical object. The triple tire
// stack is not made here: the track builds it from three single tires.

#include "entities/racetrack_entity.hpp"

#include "maple_grove/math/mg_matrix.hpp"

#include <memory>

class BaseTrackObjectEntity;

std::shared_ptr<BaseTrackObjectEntity> CreateTrackObject(RacetrackEntity::TrackObjectDefinition const& definition,
                                                         MapleGrove::Math::Matrix4 const& transform);
