/*
 * Implements the sphere and box tests. A volume's own methods work out which pair of shapes meets
 * and hand bare centres and sizes to the free CheckCollisionOf functions. Those functions compare
 * squared distances and per-axis intervals without any square root. A sphere and a box differ only
 * in the sizes they store, so every test first asks IsSphere.
 */
#include "arena_form/bounding_volume.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <cmath>

using MapleGrove::Math::Vector3;

namespace ArenaForm
{
// The unused second and third sizes are set to -1 so that IsSphere reads the volume as a sphere.
BoundingVolume::BoundingVolume(float radius) : mSizes{radius, -1.0f, -1.0f}
{
    mg_error_if(radius <= 0.0f, "mgExternalError: Expected parameter radius(%.3f) to be greater than 0.0",
                static_cast<double>(radius));
}

BoundingVolume::BoundingVolume(float width, float height, float depth) : mSizes{width, height, depth}
{
    mg_error_if(width <= 0.0f, "mgExternalError: Expected parameter width(%.3f) to be greater than 0.0",
                static_cast<double>(width));
    mg_error_if(height <= 0.0f, "mgExternalError: Expected parameter height(%.3f) to be greater than 0.0",
                static_cast<double>(height));
    mg_error_if(depth <= 0.0f, "mgExternalError: Expected parameter depth(%.3f) to be greater than 0.0",
                static_cast<double>(depth));
}

Vector3 BoundingVolume::GetHalfExtents() const
{
    return Vector3(mSizes[0], mSizes[1], mSizes[2]) * 0.5f;
}

bool BoundingVolume::CheckCollisionWith(Vector3 const& point) const
{
    if (IsSphere())
    {
        // Squared radius is compared with squared distance: with radius 2, a point exactly 2 away
        // gives 4 > 4, which is false.
        return mSizes[0] * mSizes[0] > (point - mCenter).MagnitudeSquared();
    }
    const Vector3 half = GetHalfExtents();
    for (int axis = 0; axis < 3; ++axis)
    {
        // Strict on both sides: a box of width 2 at x 0 leaves a point at x 1 outside.
        if (!(mCenter[axis] - half[axis] < point[axis] && point[axis] < mCenter[axis] + half[axis]))
        {
            return false;
        }
    }
    return true;
}

bool BoundingVolume::CheckCollisionWith(BoundingVolume const& other) const
{
    // A box whose report returned (a size of 0) is neither kind; it is tested as the degenerate box it is.
    if (IsSphere() && other.IsSphere())
    {
        return CheckCollisionOf(mCenter, mSizes[0], other.mCenter, other.mSizes[0]);
    }
    if (!IsSphere() && !other.IsSphere())
    {
        return CheckCollisionOf(mCenter, GetHalfExtents(), other.mCenter, other.GetHalfExtents());
    }
    if (!IsSphere())
    {
        return CheckCollisionOf(mCenter, GetHalfExtents(), other.mCenter, other.mSizes[0]);
    }
    // The box-sphere test takes the box first, so the arguments are swapped when this volume is
    // the sphere.
    return CheckCollisionOf(other.mCenter, other.GetHalfExtents(), mCenter, mSizes[0]);
}

bool CheckCollisionOf(Vector3 const& centerA, float radiusA, Vector3 const& centerB, float radiusB)
{
    const float reach = radiusA + radiusB;
    return reach * reach > (centerB - centerA).MagnitudeSquared();
}

bool CheckCollisionOf(Vector3 const& centerA, Vector3 const& halfExtentsA, Vector3 const& centerB,
                      Vector3 const& halfExtentsB)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // Separating-axis rule on each axis: with half extents of 1 and centres 2 apart, 1 > 1 is
        // false, so touching boxes collide.
        if (centerB[axis] - halfExtentsB[axis] > centerA[axis] + halfExtentsA[axis] ||
            centerA[axis] - halfExtentsA[axis] > centerB[axis] + halfExtentsB[axis])
        {
            return false;
        }
    }
    return true;
}

bool CheckCollisionOf(Vector3 const& boxCenter, Vector3 const& boxHalfExtents, Vector3 const& sphereCenter,
                      float radius)
{
    const Vector3 distance(std::fabs(sphereCenter.x - boxCenter.x), std::fabs(sphereCenter.y - boxCenter.y),
                           std::fabs(sphereCenter.z - boxCenter.z));
    for (int axis = 0; axis < 3; ++axis)
    {
        // Rejects when the sphere lies beyond half extent plus radius on some axis: with half 1
        // and radius 1, a distance of 2.5 fails.
        if (distance[axis] > boxHalfExtents[axis] + radius)
        {
            return false;
        }
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        if (distance[axis] <= boxHalfExtents[axis])
        {
            return true;
        }
    }
    // Reached only when the centre lies outside the extent on all three axes: half (1,1,1), radius
    // 1 and distance (1.5,1.5,1.5) leave (0.5,0.5,0.5), whose squared length 0.75 collides.
    const Vector3 beyond = distance - boxHalfExtents;
    return radius * radius >= beyond.MagnitudeSquared();
}
} // namespace ArenaForm
