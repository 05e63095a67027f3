/*
 * Keeps the static boxes added through AddStaticObject in insertion order and tests moving volumes
 * and points against them.
 */
#include "maple_grove/game/unstable/mgu_tile_system_collider.hpp"

namespace MapleGrove::Game::Unstable
{
void TileSystemCollider::AddStaticObject(MapleGrove::Math::Unstable::BoundingVolume const& volume,
                                         MapleGrove::Math::Vector2 const& center)
{
    mObjects.emplace_back(volume, center);
}

bool TileSystemCollider::MoveEntity(MapleGrove::Math::Vector2 const&, MapleGrove::Math::Vector2& newPosition,
                                    MapleGrove::Math::Unstable::BoundingVolume const& volume) const
{
    bool untouched = true;
    for (Object const& object : mObjects)
    {
        // Each test uses newPosition as already pushed out by earlier boxes, so the order in which
        // boxes were added can change where the volume ends up.
        if (volume.CheckCollisionWith(newPosition, object.mVolume, object.mCenter))
        {
            volume.ResolveCollisionWithStatic(newPosition, object.mVolume, object.mCenter);
            untouched = false;
        }
    }
    return untouched;
}

bool TileSystemCollider::IsPointInSolid(MapleGrove::Math::Vector2 const& point) const
{
    for (Object const& object : mObjects)
    {
        if (object.mVolume.CheckCollisionWith(object.mCenter, point))
        {
            // Returns at the first box that holds the point.
            return true;
        }
    }
    return false;
}
} // namespace MapleGrove::Game::Unstable
