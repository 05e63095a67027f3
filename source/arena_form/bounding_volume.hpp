#pragma once
// The game-object kit's simple collision shape: a sphere or an axis-aligned box around a centre.
//
// An entity may own several, each with its centre stored as an offset from the entity's position; the entity
// manager uses them to test entities against each other and to answer spatial queries. The level importer makes
// them from trigger areas. Volumes are never rotated. Surfaces count as outside for points and for two spheres,
// but touching boxes (and a box touching a sphere) collide.

#include "maple_grove/math/mg_vector.hpp"

namespace ArenaForm
{
class BoundingVolume
{
public:
    // A sphere. A radius of 0 or less is reported (the value is kept).
    explicit BoundingVolume(float radius);
    // A box of full width (x), height (y) and depth (z). A size of 0 or less is reported (the value is kept).
    BoundingVolume(float width, float height, float depth);

    bool IsSphere() const { return mSizes[1] <= 0.0f || mSizes[2] < 0.0f; }
    bool IsBox() const { return mSizes[1] > 0.0f && mSizes[2] > 0.0f; }

    MapleGrove::Math::Vector3 const& GetCenter() const { return mCenter; }
    void SetCenter(MapleGrove::Math::Vector3 const& center) { mCenter = center; }
    // The first size: a sphere's radius or a box's width.
    float GetRadius() const { return mSizes[0]; }
    // Half of width, height and depth; only meaningful for a box.
    MapleGrove::Math::Vector3 GetHalfExtents() const;

    bool CheckCollisionWith(MapleGrove::Math::Vector3 const& point) const;
    bool CheckCollisionWith(BoundingVolume const& other) const;

private:
    float mSizes[3];
    MapleGrove::Math::Vector3 mCenter;
};

// The pair tests behind BoundingVolume on bare centres and sizes: sphere-sphere, box-box and box-sphere.
bool CheckCollisionOf(MapleGrove::Math::Vector3 const& centerA, float radiusA, MapleGrove::Math::Vector3 const& centerB,
                      float radiusB);
bool CheckCollisionOf(MapleGrove::Math::Vector3 const& centerA, MapleGrove::Math::Vector3 const& halfExtentsA,
                      MapleGrove::Math::Vector3 const& centerB, MapleGrove::Math::Vector3 const& halfExtentsB);
// Deliberately coarse: a sphere whose centre lies within the box's extent on any one axis collides as soon as it
// is near enough on every axis, even beyond an edge where the true distance exceeds the radius.
bool CheckCollisionOf(MapleGrove::Math::Vector3 const& boxCenter, MapleGrove::Math::Vector3 const& boxHalfExtents,
                      MapleGrove::Math::Vector3 const& sphereCenter, float radius);
} // namespace ArenaForm
