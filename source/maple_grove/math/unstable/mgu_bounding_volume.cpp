/*
 * Tests and resolves overlaps between circles and axis-aligned boxes that store only their size,
 * with every call given the centre. Each BoundingVolume member picks the shape pair with IsCircle
 * and IsBox, then passes centres and half sizes (or the radius) to the free functions at the end,
 * which hold the geometry. Resolution only ever moves the caller's centre, against a box that
 * stays put. Bad sizes and unsupported cases are reported through Core::Error, and the stored
 * values are kept.
 */
#include "maple_grove/math/unstable/mgu_bounding_volume.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/math/mg_math.hpp"

#include <cmath>
#include <cstdio>

using MapleGrove::Math::Vector2;

namespace MapleGrove::Math::Unstable
{
// An mHeight of -1 marks a circle, because IsCircle only checks mHeight <= 0; the radius is kept
// in mWidth.
BoundingVolume::BoundingVolume(float radius) : mWidth(radius), mHeight(-1.0f)
{
    Core::Error::TriggerErrorIf(radius <= 0.0f, __FILE__, __LINE__,
                                "mgExternalError: Expected parameter radius(%.3f) to be greater than 0.0",
                                static_cast<double>(radius));
}

// A height of 0 or less is reported but still stored, so IsCircle then holds and the volume acts
// as a circle whose radius is the width.
BoundingVolume::BoundingVolume(float width, float height) : mWidth(width), mHeight(height)
{
    Core::Error::TriggerErrorIf(width <= 0.0f, __FILE__, __LINE__,
                                "mgExternalError: Expected parameter width(%.3f) to be greater than 0.0",
                                static_cast<double>(width));
    Core::Error::TriggerErrorIf(height <= 0.0f, __FILE__, __LINE__,
                                "mgExternalError: Expected parameter height(%.3f) to be greater than 0.0",
                                static_cast<double>(height));
}

// mWidth also holds the radius, so a box reports here and then returns its width.
float BoundingVolume::GetRadius() const
{
    Core::Error::TriggerErrorIf(!IsCircle(), __FILE__, __LINE__,
                                "mgExternalError: This bounding volume is not a circle.");
    return mWidth;
}

float BoundingVolume::GetWidth() const
{
    Core::Error::TriggerErrorIf(!IsBox(), __FILE__, __LINE__, "mgExternalError: This bounding volume is not a box.");
    return mWidth;
}

float BoundingVolume::GetHeight() const
{
    Core::Error::TriggerErrorIf(!IsBox(), __FILE__, __LINE__, "mgExternalError: This bounding volume is not a box.");
    return mHeight;
}

bool BoundingVolume::CheckCollisionWith(const Vector2& center, const Vector2& point) const
{
    if (IsCircle())
    {
        const Vector2 offset = center - point;
        // Squared lengths avoid a square root, and the strict > puts the rim outside. With radius
        // 2 at (0, 0) and the point (2, 0), 4 > 4 is false.
        return mWidth * mWidth > offset.x * offset.x + offset.y * offset.y;
    }
    const float halfWidth = mWidth * 0.5f;
    const float halfHeight = mHeight * 0.5f;
    // Strict comparisons on both sides keep the border outside: a 4 by 2 box at (0, 0) holds (1.9,
    // 0.9) but not (2, 0).
    return center.x - halfWidth < point.x && point.x < center.x + halfWidth && center.y - halfHeight < point.y &&
           point.y < center.y + halfHeight;
}

bool BoundingVolume::CheckCollisionWith(const Vector2& center, float rotation, const Vector2& point) const
{
    if (IsCircle())
    {
        return CheckCollisionWith(center, point);
    }
    // The point is turned into the box's own frame.
    const float angle = (rotation * kPi) / 180.0f;
    // The trigonometry runs in double and is rounded back to float.
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // along and across project the offset onto the turned box's x and y axes. Example: a 4 by 2
    // box turned 90 degrees, with the point at offset (0, 1.5), gives c about 0 and s 1, so along
    // 1.5 < 2 and across about 0 < 1, which is inside.
    const Vector2 offset = point - center;
    const float along = offset.x * c + offset.y * s;
    const float across = offset.y * c - offset.x * s;
    return mWidth * 0.5f > std::fabs(along) && mHeight * 0.5f > std::fabs(across);
}

bool BoundingVolume::CheckCollisionWith(const Vector2& center, const BoundingVolume& other,
                                        const Vector2& otherCenter) const
{
    if (IsCircle() && other.IsCircle())
    {
        // For a circle, mWidth is the radius on both sides.
        return CheckCollisionOf(center, mWidth, otherCenter, other.mWidth);
    }
    if (IsBox() && other.IsBox())
    {
        return CheckCollisionOf(center, mWidth * 0.5f, mHeight * 0.5f, otherCenter, other.mWidth * 0.5f,
                                other.mHeight * 0.5f);
    }
    // The free box-circle test takes the box first, so when this volume is the circle, the last
    // line swaps the roles.
    if (IsBox())
    {
        return CheckCollisionOf(center, mWidth * 0.5f, mHeight * 0.5f, otherCenter, other.mWidth);
    }
    return CheckCollisionOf(otherCenter, other.mWidth * 0.5f, other.mHeight * 0.5f, center, mWidth);
}

bool BoundingVolume::ResolveCollisionWithStatic(Vector2& center, const BoundingVolume& staticVolume,
                                                const Vector2& staticCenter) const
{
    // A static circle is only reported, center is left untouched, and true is still returned.
    if (staticVolume.IsCircle())
    {
        Core::Error::TriggerError(__FILE__, __LINE__, "mgInternalError: This feature is not yet implemented.");
        return true;
    }
    const float staticHalfWidth = staticVolume.mWidth * 0.5f;
    const float staticHalfHeight = staticVolume.mHeight * 0.5f;
    // The moving volume's shape picks the resolver, and the static volume is treated as a box from
    // here on.
    if (IsBox())
    {
        ResolveCollisionWithStaticOf(center, mWidth * 0.5f, mHeight * 0.5f, staticCenter, staticHalfWidth,
                                     staticHalfHeight);
    }
    else
    {
        ResolveCollisionWithStaticOf(center, mWidth, staticCenter, staticHalfWidth, staticHalfHeight);
    }
    return true;
}
} // namespace MapleGrove::Math::Unstable

// Touching circles do not overlap: radii 1 and 2 with centres 3 apart give 9 > 9, which is false.
bool CheckCollisionOf(const Vector2& centerA, float radiusA, const Vector2& centerB, float radiusB)
{
    const float reach = radiusA + radiusB;
    const Vector2 offset = centerB - centerA;
    return reach * reach > offset.x * offset.x + offset.y * offset.y;
}

bool CheckCollisionOf(const Vector2& centerA, float halfWidthA, float halfHeightA, const Vector2& centerB,
                      float halfWidthB, float halfHeightB)
{
    // The boxes count as separated only when one starts strictly past the other's end on some
    // axis, so boxes sharing an edge count as overlapping.
    const bool separated =
        centerB.x - halfWidthB > centerA.x + halfWidthA || centerA.x - halfWidthA > centerB.x + halfWidthB ||
        centerB.y - halfHeightB > centerA.y + halfHeightA || centerA.y - halfHeightA > centerB.y + halfHeightB;
    return !separated;
}

bool CheckCollisionOf(const Vector2& boxCenter, float halfWidth, float halfHeight, const Vector2& circleCenter,
                      float radius)
{
    // Absolute offsets fold the circle into one quadrant around the box, so one corner test serves
    // all four corners.
    const float dx = std::fabs(circleCenter.x - boxCenter.x);
    const float dy = std::fabs(circleCenter.y - boxCenter.y);
    // The circle centre lies outside the box grown by the radius on an axis, so there is no
    // overlap.
    if (dx > halfWidth + radius || dy > halfHeight + radius)
    {
        return false;
    }
    // The centre is within the grown box and within the box's span on one axis, so the circle
    // reaches a side face.
    if (dx <= halfWidth || dy <= halfHeight)
    {
        return true;
    }
    // The circle's centre lies beyond a corner: the corner decides.
    const float cornerX = dx - halfWidth;
    const float cornerY = dy - halfHeight;
    // Equality counts as touching. Example: half sizes 1 and 1 with radius 1 at offset (2, 2) give
    // a corner offset of (1, 1), and 1 >= 2 is false.
    return radius * radius >= cornerX * cornerX + cornerY * cornerY;
}

void ResolveCollisionWithStaticOf(Vector2& center, float halfWidth, float halfHeight, const Vector2& staticCenter,
                                  float staticHalfWidth, float staticHalfHeight)
{
    // How far center may move on each axis before the boxes part: lo moving left/up, hi moving right/down.
    const Vector2 lo =
        (staticCenter - Vector2(staticHalfWidth, staticHalfHeight)) - (center + Vector2(halfWidth, halfHeight));
    const Vector2 hi =
        (staticCenter + Vector2(staticHalfWidth, staticHalfHeight)) - (center - Vector2(halfWidth, halfHeight));
    const bool apart = lo.x > 0.0f || hi.x < 0.0f || lo.y > 0.0f || hi.y < 0.0f;
    if (apart)
    {
        // Moving would drag the box onto the static one; there is nothing to resolve.
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgExternalError: The bounding volumes do not intersect.");
        return;
    }
    // Per axis, lo is kept when its size is smaller than hi. Example: half sizes 1, 1 at (0, 0)
    // against the same at (1.5, 0) give lo (-0.5, -2) and hi (3.5, 2), so shortest is (-0.5, 2),
    // push is (-0.5, 0), and the boxes end up touching at x 0.5.
    const Vector2 shortest(std::fabs(lo.x) < hi.x ? lo.x : hi.x, std::fabs(lo.y) < hi.y ? lo.y : hi.y);
    // Only the axis with the smaller move is used, and on a tie y wins.
    const Vector2 push =
        std::fabs(shortest.x) < std::fabs(shortest.y) ? Vector2(shortest.x, 0.0f) : Vector2(0.0f, shortest.y);
    printf("mtd: %.2f, %.2f\n", static_cast<double>(push.x), static_cast<double>(push.y));
    center += push;
}

void ResolveCollisionWithStaticOf(Vector2& center, float radius, const Vector2& staticCenter, float staticHalfWidth,
                                  float staticHalfHeight)
{
    using MapleGrove::Math::Clamp;
    const Vector2 minimum = staticCenter - Vector2(staticHalfWidth, staticHalfHeight);
    const Vector2 maximum = staticCenter + Vector2(staticHalfWidth, staticHalfHeight);
    // Clamping the centre into the static box gives the box's point nearest to the circle centre.
    const Vector2 nearest(Clamp(center.x, minimum.x, maximum.x), Clamp(center.y, minimum.y, maximum.y));
    const Vector2 offset = center - nearest;
    const float distance = offset.Magnitude();
    if (distance >= radius)
    {
        // Not overlapping (or only touching): nothing to resolve.
        return;
    }
    // A distance at or near zero gives no direction to push along, so that case falls to the side
    // test below.
    if (!MapleGrove::Math::IsZero(distance))
    {
        // The centre moves out along the offset to exactly the radius from the nearest point.
        // Example: radius 1 at (1.5, 0) against a box with half sizes 1 at the origin gives
        // nearest (1, 0) and distance 0.5, so the new centre is (2, 0).
        center = nearest + (offset / distance) * radius;
        return;
    }
    // The centre lies inside the box (or on its border): leave through the nearest side, ties going along y.
    const float toLeft = center.x - minimum.x;
    const float toRight = maximum.x - center.x;
    const float toTop = center.y - minimum.y;
    const float toBottom = maximum.y - center.y;
    const float alongX = MapleGrove::Math::Minimum(toLeft, toRight);
    const float alongY = MapleGrove::Math::Minimum(toTop, toBottom);
    // Example: a centre at (0.5, 0.2) in that box has toRight 0.5 as its least x distance and
    // toBottom 0.8 as its least y distance, so x becomes 1 + radius.
    if (alongX < alongY)
    {
        center.x = (toLeft < toRight) ? minimum.x - radius : maximum.x + radius;
    }
    else
    {
        center.y = (toTop < toBottom) ? minimum.y - radius : maximum.y + radius;
    }
}

bool ResolveCollisionWithStatic(const Vector2& centerA, float halfWidthA, float halfHeightA, const Vector2& centerB,
                                float halfWidthB, float halfHeightB)
{
    return CheckCollisionOf(centerA, halfWidthA, halfHeightA, centerB, halfWidthB, halfHeightB);
}
