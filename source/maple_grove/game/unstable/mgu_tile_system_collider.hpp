#pragma once
// A flat list of static boxes (the solid tiles of a tile system) against which a moving bounding volume is pushed
// out and a point is tested. Moves are resolved at their end point only, with no sweep.
#include "maple_grove/math/mg_vector.hpp"
#include "maple_grove/math/unstable/mgu_bounding_volume.hpp"

#include <vector>

namespace MapleGrove::Game::Unstable
{
class TileSystemCollider
{
public:
    struct Object
    {
        Object(MapleGrove::Math::Unstable::BoundingVolume const& volume, MapleGrove::Math::Vector2 const& center)
            : mVolume(volume), mCenter(center)
        {
        }
        MapleGrove::Math::Unstable::BoundingVolume mVolume;
        MapleGrove::Math::Vector2 mCenter;
    };

    void ClearStaticObjects() { mObjects.clear(); }
    void AddStaticObject(MapleGrove::Math::Unstable::BoundingVolume const& volume,
                         MapleGrove::Math::Vector2 const& center);
    // Pushes the new position out of every box it overlaps, each box visited once in order; true when no box
    // was touched. The current position is not used.
    bool MoveEntity(MapleGrove::Math::Vector2 const& currentPosition, MapleGrove::Math::Vector2& newPosition,
                    MapleGrove::Math::Unstable::BoundingVolume const& volume) const;
    // Strictly inside any box.
    bool IsPointInSolid(MapleGrove::Math::Vector2 const& point) const;

    std::vector<Object> const& GetStaticObjects() const { return mObjects; }

private:
    std::vector<Object> mObjects;
};
} // namespace MapleGrove::Game::Unstable
