#pragma once
// A 2D circle or axis-aligned box without a position of its own: the caller passes the centre to every test.
// Entities keep lists of them with offsets, and the tile-system collider moves entities out of boxes with them.

#include "maple_grove/math/mg_vector.hpp"

namespace MapleGrove::Math::Unstable
{
class BoundingVolume
{
public:
    // A circle. A radius of 0 or less is reported (the value is kept).
    explicit BoundingVolume(float radius);
    // A box centred on its centre. A width or height of 0 or less is reported (the values are kept).
    BoundingVolume(float width, float height);

    bool IsCircle() const { return mHeight <= 0.0f; }
    bool IsBox() const { return mHeight > 0.0f; }

    // Each reports when asked of the other kind, then returns its stored value.
    float GetRadius() const;
    float GetWidth() const;
    float GetHeight() const;

    // Whether the volume placed at center holds the point; the rim or border itself is outside.
    bool CheckCollisionWith(const Vector2& center, const Vector2& point) const;
    // The same with a box turned by rotation degrees about its centre; a circle ignores the rotation.
    bool CheckCollisionWith(const Vector2& center, float rotation, const Vector2& point) const;
    // Whether the two placed volumes overlap: touching circles do not, touching boxes do, and a circle touching
    // a box (its corner included) does.
    bool CheckCollisionWith(const Vector2& center, const BoundingVolume& other, const Vector2& otherCenter) const;

    // Moves center the shortest way so that this volume stops overlapping the static box; always returns true.
    // A box moves along one axis only. Volumes that do not overlap stay where they are (box against box reports
    // it). A static circle is not supported yet and is reported.
    bool ResolveCollisionWithStatic(Vector2& center, const BoundingVolume& staticVolume,
                                    const Vector2& staticCenter) const;

private:
    float mWidth;  // the radius of a circle
    float mHeight; // -1 for a circle
};
} // namespace MapleGrove::Math::Unstable

// The geometry behind BoundingVolume, on plain centres and half sizes.
bool CheckCollisionOf(const MapleGrove::Math::Vector2& centerA, float radiusA, const MapleGrove::Math::Vector2& centerB,
                      float radiusB);
bool CheckCollisionOf(const MapleGrove::Math::Vector2& centerA, float halfWidthA, float halfHeightA,
                      const MapleGrove::Math::Vector2& centerB, float halfWidthB, float halfHeightB);
bool CheckCollisionOf(const MapleGrove::Math::Vector2& boxCenter, float halfWidth, float halfHeight,
                      const MapleGrove::Math::Vector2& circleCenter, float radius);
// Box out of a static box.
void ResolveCollisionWithStaticOf(MapleGrove::Math::Vector2& center, float halfWidth, float halfHeight,
                                  const MapleGrove::Math::Vector2& staticCenter, float staticHalfWidth,
                                  float staticHalfHeight);
// Circle out of a static box.
void ResolveCollisionWithStaticOf(MapleGrove::Math::Vector2& center, float radius,
                                  const MapleGrove::Math::Vector2& staticCenter, float staticHalfWidth,
                                  float staticHalfHeight);
// Only the box-box overlap test again; moves nothing.
bool ResolveCollisionWithStatic(const MapleGrove::Math::Vector2& centerA, float halfWidthA, float halfHeightA,
                                const MapleGrove::Math::Vector2& centerB, float halfWidthB, float halfHeightB);
