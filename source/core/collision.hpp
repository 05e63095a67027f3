#pragma once
// The game's small library of geometric tests on the framework's vectors. y is up; the "flat" tests work in the
// ground plane x-z and ignore y. Every length test uses the tolerance 0.00001: a vector at most that long counts
// as zero and gets the zero vector as its direction.
//
// The race uses DistanceToPlane (the finish line) and RayToPlaneIntersect (the water plane); the segment, box,
// triangle and quadrilateral tests are offered to game code.

#include "maple_grove/math/mg_vector.hpp"

#include <vector>

namespace Core
{
namespace Collision
{
// A triangle with its edges and normals precomputed. The face normal is AC x AB, in that order, not normalised.
class Triangle
{
public:
    Triangle(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b,
             MapleGrove::Math::Vector3 const& c);

    // mB for 1, mC for 2, mA for every other index.
    MapleGrove::Math::Vector3 const& Vertex(int index) const;

    MapleGrove::Math::Vector3 mA;
    MapleGrove::Math::Vector3 mB;
    MapleGrove::Math::Vector3 mC;
    MapleGrove::Math::Vector3 mAB;
    MapleGrove::Math::Vector3 mAC;
    MapleGrove::Math::Vector3 mFaceNormal;
    // Zero for a degenerate triangle.
    MapleGrove::Math::Vector3 mUnitNormal;
};

class LineSegment
{
public:
    LineSegment(MapleGrove::Math::Vector3 const& start, MapleGrove::Math::Vector3 const& end);

    MapleGrove::Math::Vector3 mStart;
    MapleGrove::Math::Vector3 mEnd;
    MapleGrove::Math::Vector3 mDelta;
    // Zero for a segment that counts as zero length.
    MapleGrove::Math::Vector3 mDirection;
    float mLength;
};

// Flat test in x-z: true when the two segments cross, end points included. Only the x and z components of the
// outputs are written: the crossing point and the segment's flat left normal (x = -dz / L, z = dx / L with L the
// segment's full 3D length).
bool LineSegmentToLineSegmentCollision(LineSegment const& segment, LineSegment const& other,
                                       MapleGrove::Math::Vector3& intersection, MapleGrove::Math::Vector3& normal);

// One-sided: only a segment running against the triangle's face normal hits.
bool LineSegmentToTriangleIntersect(LineSegment const& segment, Triangle const& triangle,
                                    MapleGrove::Math::Vector3& intersection);
} // namespace Collision

// |(point - planePosition) . planeNormal|: the unsigned distance for a unit normal.
float DistanceToPlane(MapleGrove::Math::Vector3 const& point, MapleGrove::Math::Vector3 const& planePosition,
                      MapleGrove::Math::Vector3 const& planeNormal);
// True when b lies strictly on the normal's side of the plane through a.
bool PointHalfspaceTest(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b,
                        MapleGrove::Math::Vector3 const& normal);
// Where the ray's line meets the plane, possibly behind the ray's start. A ray parallel to the plane or running
// against its normal is reported as an error and gives the ray's start.
MapleGrove::Math::Vector3 RayToPlaneIntersect(MapleGrove::Math::Vector3 const& rayPosition,
                                              MapleGrove::Math::Vector3 const& rayDirection,
                                              MapleGrove::Math::Vector3 const& planePosition,
                                              MapleGrove::Math::Vector3 const& planeNormal);
MapleGrove::Math::Vector3 CenterOfLineSegment(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b);
// The closest point on the unbounded line; a zero-length line divides by zero.
MapleGrove::Math::Vector3 ClosestPointOnLine(MapleGrove::Math::Vector3 const& point,
                                             MapleGrove::Math::Vector3 const& lineStart,
                                             MapleGrove::Math::Vector3 const& lineEnd);

// The segment against the closed polygon's edges, the closing edge (last to first) first; the outputs are those
// of the first edge hit.
bool LineSegmentToLineSegmentCollision(std::vector<MapleGrove::Math::Vector3> const& polygon,
                                       MapleGrove::Math::Vector3 const& start, MapleGrove::Math::Vector3 const& end,
                                       MapleGrove::Math::Vector3& intersection, MapleGrove::Math::Vector3& normal);

// Bounds included.
bool PointToAABBCollision(MapleGrove::Math::Vector3 const& boxMinimum, MapleGrove::Math::Vector3 const& boxMaximum,
                          MapleGrove::Math::Vector3 const& point);
// Separating-axis test against a box given by centre and half extents; outResult is not written.
bool LineSegmentToAABBCollision(MapleGrove::Math::Vector3 const& start, MapleGrove::Math::Vector3 const& end,
                                MapleGrove::Math::Vector3 const& boxCenter,
                                MapleGrove::Math::Vector3 const& boxHalfExtents, MapleGrove::Math::Vector3& outResult);
// Whether the triangle touches the box's footprint: vertical lines through the box's corners (which only find
// triangles facing down), a corner of the triangle inside the box, or an edge crossing the box's x-z rectangle.
bool TriangleToAABBCollision(MapleGrove::Math::Vector3 const& boxMinimum, MapleGrove::Math::Vector3 const& boxMaximum,
                             Collision::Triangle const& triangle);

// Heron's formula.
float AreaOfTriangle(MapleGrove::Math::Vector2 const& a, MapleGrove::Math::Vector2 const& b,
                     MapleGrove::Math::Vector2 const& c);
// PointToQuadilateralCollision on the x and z components.
bool FlattenedPointToQuadilateralCollision(MapleGrove::Math::Vector3 const& a, MapleGrove::Math::Vector3 const& b,
                                           MapleGrove::Math::Vector3 const& c, MapleGrove::Math::Vector3 const& d,
                                           MapleGrove::Math::Vector3 const& point);
} // namespace Core

// True when the four triangles the point makes with the edges do not cover more area than the quadrilateral,
// compared without a tolerance. The corners may run either way round.
bool PointToQuadilateralCollision(MapleGrove::Math::Vector2 const& a, MapleGrove::Math::Vector2 const& b,
                                  MapleGrove::Math::Vector2 const& c, MapleGrove::Math::Vector2 const& d,
                                  MapleGrove::Math::Vector2 const& point);
