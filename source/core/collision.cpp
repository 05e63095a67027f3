/*
 * Implements the geometric tests declared in collision.hpp. Triangle and LineSegment compute their
 * derived vectors at construction, and the tests read those cached vectors. The flat segment test
 * solves the crossing of two lines in x-z with 2D cross products. The triangle test is a one-sided
 * scalar-triple-product test that yields barycentric weights. The box tests combine separating
 * axes, point-in-box checks and edge crossings.
 */
#include "core/collision.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>
#include <cmath>

using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;

namespace
{
constexpr float kTolerance = 0.00001f;

Vector3 DirectionOf(Vector3 const& delta, float length)
{
    // Short deltas get the zero vector instead of a division by a near-zero length.
    return length <= kTolerance ? Vector3() : delta / length;
}
} // namespace

namespace Core
{
namespace Collision
{
Triangle::Triangle(Vector3 const& a, Vector3 const& b, Vector3 const& c)
    : mA(a), mB(b), mC(c), mAB(b - a), mAC(c - a), mFaceNormal(mAC ^ mAB),
      mUnitNormal(DirectionOf(mFaceNormal, mFaceNormal.Magnitude()))
{
}

Vector3 const& Triangle::Vertex(int index) const
{
    switch (index)
    {
    case 1:
        return mB;
    case 2:
        return mC;
    default:
        return mA;
    }
}

LineSegment::LineSegment(Vector3 const& start, Vector3 const& end)
    : mStart(start), mEnd(end), mDelta(end - start), mDirection(DirectionOf(mDelta, mDelta.Magnitude())),
      mLength(mDelta.Magnitude())
{
}

bool LineSegmentToLineSegmentCollision(LineSegment const& segment, LineSegment const& other, Vector3& intersection,
                                       Vector3& normal)
{
    const Vector3& p = segment.mStart;
    const Vector3 r = segment.mEnd - p;
    const Vector3& q = other.mStart;
    const Vector3 s = other.mEnd - q;

    // This is the x-z cross product of s and r; a value near zero means the segments are parallel,
    // so overlapping collinear segments report no hit.
    const float denominator = s.z * r.x - s.x * r.z;
    if (std::fabs(denominator) <= kTolerance)
    {
        return false;
    }
    // u is the crossing's parameter along other and t its parameter along segment. For
    // (0,0,0)-(2,0,0) against (1,0,-1)-(1,0,1), the denominator is 4 and u = t = 0.5, which gives
    // the intersection (1, 0) and the normal (-0, 1).
    const float u = (r.x * (p.z - q.z) - (p.x - q.x) * r.z) / denominator;
    if (u < 0.0f || u > 1.0f)
    {
        return false;
    }
    const float t = (s.x * (p.z - q.z) - s.z * (p.x - q.x)) / denominator;
    if (t < 0.0f || t > 1.0f)
    {
        return false;
    }

    // The 3D length is used, so a segment that also climbs in y gets a flat normal shorter than
    // one.
    const float length = r.Magnitude();
    if (length <= kTolerance)
    {
        normal.x = -0.0f;
        normal.z = 0.0f;
    }
    else
    {
        normal.x = -r.z / length;
        normal.z = r.x / length;
    }
    intersection.x = p.x + r.x * t;
    intersection.z = p.z + r.z * t;
    return true;
}

// The corners are taken in the order A, C, B so that the hit side is the one AC x AB points to.
bool LineSegmentToTriangleIntersect(LineSegment const& segment, Triangle const& triangle, Vector3& intersection)
{
    const Vector3& p = segment.mStart;
    const Vector3 qp = p - segment.mEnd;
    const Vector3& normal = triangle.mFaceNormal;

    // d is positive only when the segment runs from the front of the face to its back, so
    // back-facing and parallel segments are rejected here.
    const float d = qp * normal;
    if (d <= 0.0f)
    {
        return false;
    }
    const Vector3 ap = p - triangle.mA;
    // t is the start's height above the plane scaled by the normal; 0 <= t <= d keeps the hit
    // between start and end.
    const float t = ap * normal;
    if (t < 0.0f || t > d)
    {
        return false;
    }
    // e gives v and w, the barycentric weights of B and C scaled by d, without dividing until the
    // hit is confirmed.
    const Vector3 e = ap ^ qp;
    float v = e * triangle.mAC;
    if (v < 0.0f || v > d)
    {
        return false;
    }
    const float negativeW = e * triangle.mAB;
    // v - negativeW is v + w, so this check keeps the weight of A at or above zero.
    if (negativeW > 0.0f || v - negativeW > d)
    {
        return false;
    }

    v /= d;
    const float w = -negativeW / d;
    // The hit point is rebuilt from the barycentric weights, with A taking 1 - v - w.
    intersection = triangle.mA * (1.0f - v - w) + triangle.mB * v + triangle.mC * w;
    return true;
}
} // namespace Collision

float DistanceToPlane(Vector3 const& point, Vector3 const& planePosition, Vector3 const& planeNormal)
{
    return std::fabs((point - planePosition) * planeNormal);
}

bool PointHalfspaceTest(Vector3 const& a, Vector3 const& b, Vector3 const& normal)
{
    return (b - a) * normal > 0.0f;
}

Vector3 RayToPlaneIntersect(Vector3 const& rayPosition, Vector3 const& rayDirection, Vector3 const& planePosition,
                            Vector3 const& planeNormal)
{
    const float dot = planeNormal * rayDirection;
    // The threshold also rejects negative dot products, so a ray running against the normal fails
    // like a parallel one.
    if (dot < kTolerance)
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "This edge case was not planned for, this is a crappy Core/Collision API!");
        return rayPosition;
    }
    // t is not clamped, so a negative t places the point behind the ray's start.
    const float t = (planeNormal * (planePosition - rayPosition)) / dot;
    return rayPosition + rayDirection * t;
}

Vector3 CenterOfLineSegment(Vector3 const& a, Vector3 const& b)
{
    return a + (b - a) * 0.5f;
}

Vector3 ClosestPointOnLine(Vector3 const& point, Vector3 const& lineStart, Vector3 const& lineEnd)
{
    const Vector3 d = lineEnd - lineStart;
    // t is not clamped; for the point (3,5,0) and the line (0,0,0)-(2,0,0), t = 6 / 4 = 1.5, which
    // gives (3,0,0).
    const float t = ((point - lineStart) * d) / (d * d);
    return lineStart + d * t;
}

bool LineSegmentToLineSegmentCollision(std::vector<Vector3> const& polygon, Vector3 const& start, Vector3 const& end,
                                       Vector3& intersection, Vector3& normal)
{
    const Collision::LineSegment segment(start, end);
    for (size_t index = 0; index < polygon.size(); ++index)
    {
        // Index 0 pairs with the last vertex, so the closing edge is tried first; an empty polygon
        // runs no iterations and returns false.
        const Vector3& edgeStart = index == 0 ? polygon.back() : polygon[index - 1];
        if (Collision::LineSegmentToLineSegmentCollision(segment, Collision::LineSegment(edgeStart, polygon[index]),
                                                         intersection, normal))
        {
            return true;
        }
    }
    return false;
}

bool PointToAABBCollision(Vector3 const& boxMinimum, Vector3 const& boxMaximum, Vector3 const& point)
{
    for (size_t axis = 0; axis < 3; ++axis)
    {
        if (point[axis] < boxMinimum[axis] || point[axis] > boxMaximum[axis])
        {
            return false;
        }
    }
    return true;
}

bool LineSegmentToAABBCollision(Vector3 const& start, Vector3 const& end, Vector3 const& boxCenter,
                                Vector3 const& boxHalfExtents, Vector3&)
{
    // The segment is taken as a midpoint plus a half vector h. The test checks the three box axes
    // first, then the three cross products of h with the box axes.
    const Vector3 middle = (start + end) * 0.5f;
    const Vector3 m = middle - boxCenter;
    const Vector3 h = start - middle;
    const Vector3 absoluteH(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z));
    const Vector3& e = boxHalfExtents;

    for (size_t axis = 0; axis < 3; ++axis)
    {
        // For example, a segment centred 5 units from the box on x, with half extent 1 and |h.x| =
        // 2, is separated because 5 > 3.
        if (std::fabs(m[axis]) > e[axis] + absoluteH[axis])
        {
            return false;
        }
    }
    if (std::fabs(m.y * h.z - m.z * h.y) > e.y * absoluteH.z + e.z * absoluteH.y)
    {
        return false;
    }
    if (std::fabs(m.z * h.x - m.x * h.z) > e.x * absoluteH.z + e.z * absoluteH.x)
    {
        return false;
    }
    if (std::fabs(m.x * h.y - m.y * h.x) > e.x * absoluteH.y + e.y * absoluteH.x)
    {
        return false;
    }
    return true;
}

bool TriangleToAABBCollision(Vector3 const& boxMinimum, Vector3 const& boxMaximum, Collision::Triangle const& triangle)
{
    // The box's x-z rectangle, corner by corner round its edge.
    const Vector2 footprint[4] = {Vector2(boxMinimum.x, boxMinimum.z), Vector2(boxMinimum.x, boxMaximum.z),
                                  Vector2(boxMaximum.x, boxMaximum.z), Vector2(boxMaximum.x, boxMinimum.z)};
    // The vertical probes span only this y band, so triangles entirely outside it are never found
    // by the probes.
    constexpr float kFarBelow = -10000.0f;
    constexpr float kFarAbove = 10000.0f;

    Vector3 unused;
    for (const Vector2& corner : footprint)
    {
        const Collision::LineSegment upwards(Vector3(corner.x, kFarBelow, corner.y),
                                             Vector3(corner.x, kFarAbove, corner.y));
        // The probes run upwards, so they only hit triangles whose face normal points down.
        if (Collision::LineSegmentToTriangleIntersect(upwards, triangle, unused))
        {
            return true;
        }
    }
    for (int corner = 0; corner < 3; ++corner)
    {
        if (PointToAABBCollision(boxMinimum, boxMaximum, triangle.Vertex(corner)))
        {
            return true;
        }
    }
    Vector3 unusedNormal;
    for (size_t index = 0; index < 4; ++index)
    {
        const Vector2& from = footprint[index];
        const Vector2& to = footprint[(index + 1) % 4];
        // The box edges are placed at y = 0, but the segment test is flat and ignores y.
        const Collision::LineSegment boxEdge(Vector3(from.x, 0.0f, from.y), Vector3(to.x, 0.0f, to.y));
        for (int corner = 0; corner < 3; ++corner)
        {
            const Collision::LineSegment triangleEdge(triangle.Vertex(corner), triangle.Vertex((corner + 1) % 3));
            // The triangle edges are taken as 0-1, 1-2 and 2-0.
            if (Collision::LineSegmentToLineSegmentCollision(boxEdge, triangleEdge, unused, unusedNormal))
            {
                return true;
            }
        }
    }
    return false;
}

float AreaOfTriangle(Vector2 const& a, Vector2 const& b, Vector2 const& c)
{
    const float ab = (a - b).Magnitude();
    const float bc = (b - c).Magnitude();
    const float ac = (a - c).Magnitude();
    // s is the semi-perimeter; for a 3-4-5 triangle s = 6 and the product 6 x 3 x 2 x 1 = 36 gives
    // an area of 6.
    const float s = (ab + bc + ac) * 0.5f;
    // Rounding can take the product of a flat triangle just below zero; its area is zero, not NaN.
    return std::sqrt(std::max(0.0f, s * (s - ab) * (s - bc) * (s - ac)));
}

bool FlattenedPointToQuadilateralCollision(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& d,
                                           Vector3 const& point)
{
    return PointToQuadilateralCollision(Vector2(a.x, a.z), Vector2(b.x, b.z), Vector2(c.x, c.z), Vector2(d.x, d.z),
                                        Vector2(point.x, point.z));
}
} // namespace Core

bool PointToQuadilateralCollision(Vector2 const& a, Vector2 const& b, Vector2 const& c, Vector2 const& d,
                                  Vector2 const& point)
{
    using Core::AreaOfTriangle;
    // For a point inside, the four triangles tile the quadrilateral exactly; for a point outside
    // they overlap it and add up to more.
    const float pointAreas = AreaOfTriangle(a, b, point) + AreaOfTriangle(b, c, point) + AreaOfTriangle(c, d, point) +
                             AreaOfTriangle(d, a, point);
    // The quadrilateral's area is split along the diagonal a-c. The comparison has no tolerance,
    // so rounding can flip the result for points on an edge.
    return !(pointAreas > AreaOfTriangle(a, b, c) + AreaOfTriangle(a, c, d));
}
