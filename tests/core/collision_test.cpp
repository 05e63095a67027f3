/*
 * Checks the geometry helpers of the core collision module against hand-worked cases: plane
 * distance and ray hits, closest points on lines, triangle and segment members, flat segment
 * crossings, polygon edges, one-sided segment-triangle hits, box tests and point-in-quadrilateral.
 * Most tests are tables run in a loop under SCOPED_TRACE, so a failure names its case. Output
 * parameters start at marker values such as 7 or 9, which shows which components a helper writes.
 * An ErrorRecorder catches the messages the module reports, so a test can require none for a valid
 * call and exactly one for a refused one.
 */
#include "core/collision.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Core::Collision::LineSegment;
using Core::Collision::Triangle;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Vector3;

namespace
{
// Compares component by component within 1e-5, so a NaN in any component fails.
void ExpectNear(Vector3 const& actual, Vector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(CollisionGeometry, PlaneDistanceIsUnsigned)
{
    const Vector3 up(0, 1, 0);
    EXPECT_FLOAT_EQ(Core::DistanceToPlane(Vector3(0, 5, 0), Vector3(), up), 5.0f);
    EXPECT_FLOAT_EQ(Core::DistanceToPlane(Vector3(0, -5, 0), Vector3(), up), 5.0f);
    // The distance runs along the normal only: the point (3, 7, -2) is 7 - 2 = 5 above a plane
    // through height 2, whatever its x and z.
    EXPECT_FLOAT_EQ(Core::DistanceToPlane(Vector3(3, 7, -2), Vector3(0, 2, 0), up), 5.0f);

    EXPECT_TRUE(Core::PointHalfspaceTest(Vector3(), Vector3(0, 0.1f, 0), up));
    // The half-space is open: a point 0.1 above the plane is inside, one lying on the plane is
    // not.
    EXPECT_FALSE(Core::PointHalfspaceTest(Vector3(), Vector3(4, 0, 4), up)) << "on the plane is not inside";
}

TEST(CollisionGeometry, RayMeetsPlaneInFrontOrBehindItsStart)
{
    struct Case
    {
        Vector3 position;
        Vector3 direction;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3(0, -1, 0), Vector3(0, 1, 0), Vector3(0, 0, 0)},
        {Vector3(0, 1, 0), Vector3(0, 1, 0), Vector3(0, 0, 0)}, // the plane lies behind: t = -1
        {Vector3(1, -2, 3), Vector3(1, 1, 0), Vector3(3, 0, 3)},
    };
    // The recorder must stay empty for all three cases, so a plane behind the start is still met,
    // at t = -1, without complaint; the third ray goes 2 along (1, 1, 0) from height -2 and lands
    // on (3, 0, 3).
    TestSupport::ErrorRecorder errors;
    for (const Case& c : cases)
    {
        ExpectNear(Core::RayToPlaneIntersect(c.position, c.direction, Vector3(), Vector3(0, 1, 0)), c.expected);
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST(CollisionGeometry, RayParallelToOrAgainstThePlaneIsReportedAndGivesItsStart)
{
    // One direction runs against the normal (0, 1, 0) and the other has no part along it; the
    // plane behind the start in the previous test was accepted because there the direction ran
    // along the normal.
    const Vector3 refused[] = {Vector3(0, -1, 0), Vector3(1, 0, 0)};
    for (const Vector3& direction : refused)
    {
        TestSupport::ErrorRecorder errors;
        ExpectNear(Core::RayToPlaneIntersect(Vector3(0, -1, 0), direction, Vector3(), Vector3(0, 1, 0)),
                   Vector3(0, -1, 0));
        // Each refused ray reports exactly one message and hands back its own start, (0, -1, 0),
        // instead of a point on the plane.
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(errors.messages[0], "This edge case was not planned for, this is a crappy Core/Collision API!");
    }
}

TEST(CollisionGeometry, LineHelpers)
{
    ExpectNear(Core::CenterOfLineSegment(Vector3(1, 2, 3), Vector3(3, 6, -3)), Vector3(2, 4, 0));
    // The closest point is not clamped to the segment.
    ExpectNear(Core::ClosestPointOnLine(Vector3(5, 3, 0), Vector3(0, 0, 0), Vector3(2, 0, 0)), Vector3(5, 0, 0));
    // The point is dropped square onto the line's direction: (1, 3, 1) onto the diagonal from (0,
    // 0, 0) to (2, 0, 2) lands halfway, at (1, 0, 1).
    ExpectNear(Core::ClosestPointOnLine(Vector3(1, 3, 1), Vector3(0, 0, 0), Vector3(2, 0, 2)), Vector3(1, 0, 1));
}

TEST(CollisionGeometry, TriangleAndSegmentMembers)
{
    const Triangle triangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
    // With edges of length 1 the face normal already has unit length, so both members equal (0, 1,
    // 0) for this winding.
    ExpectNear(triangle.mFaceNormal, Vector3(0, 1, 0));
    ExpectNear(triangle.mUnitNormal, Vector3(0, 1, 0));
    ExpectNear(triangle.Vertex(1), triangle.mB);
    ExpectNear(triangle.Vertex(2), triangle.mC);
    // An index other than 1 or 2, here 7, gives the first corner rather than failing.
    ExpectNear(triangle.Vertex(7), triangle.mA);

    const Triangle point(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1));
    // A triangle with no area gets a zero unit normal rather than a division by zero; a
    // zero-length segment below likewise gets a zero direction.
    ExpectNear(point.mUnitNormal, Vector3());

    const LineSegment segment(Vector3(1, 0, 0), Vector3(1, 0, 4));
    EXPECT_FLOAT_EQ(segment.mLength, 4.0f);
    ExpectNear(segment.mDirection, Vector3(0, 0, 1));
    ExpectNear(LineSegment(Vector3(2, 2, 2), Vector3(2, 2, 2)).mDirection, Vector3());
}

TEST(CollisionGeometry, FlatSegmentsTable)
{
    struct Case
    {
        const char* name;
        Vector3 start, end, otherStart, otherEnd;
        bool hit;
        Vector3 intersection; // y is never written: the outputs start at y = 7
        Vector3 normal;
    };
    // The expected normal is the first segment turned a quarter turn in x and z, (-dz, dx),
    // divided by its full length: (2, 0, 2) has length sqrt(8), hence k, while (2, 100, 2) has
    // length sqrt(10008), so in the heights case the flat normal comes out well short of unit
    // length.
    const float k = 1.0f / std::sqrt(8.0f);
    const Case cases[] = {
        {"crossing", Vector3(0, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 2), Vector3(2, 0, 0), true, Vector3(1, 7, 1),
         Vector3(-2 * k, 7, 2 * k)},
        {"touching at the end", Vector3(0, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 2), Vector3(2, 0, 0), true,
         Vector3(1, 7, 1), Vector3(-1 / std::sqrt(2.0f), 7, 1 / std::sqrt(2.0f))},
        {"heights ignored", Vector3(0, -50, 0), Vector3(2, 50, 2), Vector3(0, 9, 2), Vector3(2, 9, 0), true,
         Vector3(1, 7, 1), Vector3(-2 / std::sqrt(10008.0f), 7, 2 / std::sqrt(10008.0f))},
        {"parallel", Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 1), Vector3(2, 0, 1), false, Vector3(),
         Vector3()},
        {"short of the other", Vector3(0, 0, 0), Vector3(0.9f, 0, 0.9f), Vector3(0, 0, 2), Vector3(2, 0, 0), false,
         Vector3(), Vector3()},
        {"other too short", Vector3(0, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 2), Vector3(0.9f, 0, 1.1f), false,
         Vector3(), Vector3()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3 intersection(0, 7, 0);
        Vector3 normal(0, 7, 0);
        // Both outputs start at y = 7, so finding 7 there after a hit shows the helper writes only
        // x and z; after a miss the outputs are not checked.
        ASSERT_EQ(Core::Collision::LineSegmentToLineSegmentCollision(
                      LineSegment(c.start, c.end), LineSegment(c.otherStart, c.otherEnd), intersection, normal),
                  c.hit);
        if (c.hit)
        {
            ExpectNear(intersection, c.intersection);
            ExpectNear(normal, c.normal);
        }
    }
}

TEST(CollisionGeometry, PolygonEdgesStartWithTheClosingEdge)
{
    // A unit square; the segment crosses both the closing edge (last to first, x = 0) and the edge x = 1.
    const std::vector<Vector3> square = {Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, 0)};
    Vector3 intersection, normal;
    ASSERT_TRUE(Core::LineSegmentToLineSegmentCollision(square, Vector3(-1, 0, 0.5f), Vector3(2, 0, 0.5f), intersection,
                                                        normal));
    // The crossing at x = 0 is the one reported, because the closing edge from the last corner
    // back to the first is tried before the edge at x = 1.
    ExpectNear(intersection, Vector3(0, 0, 0.5f));

    // A segment wholly inside the square crosses no edge, and an empty polygon has no edges, so
    // both miss.
    EXPECT_FALSE(Core::LineSegmentToLineSegmentCollision(square, Vector3(0.2f, 0, 0.2f), Vector3(0.8f, 0, 0.8f),
                                                         intersection, normal));
    EXPECT_FALSE(
        Core::LineSegmentToLineSegmentCollision({}, Vector3(-1, 0, 0), Vector3(1, 0, 0), intersection, normal));
}

TEST(CollisionGeometry, SegmentAgainstTriangleIsOneSided)
{
    // Face normal (0, 1, 0): only a segment running downwards hits.
    const Triangle triangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
    struct Case
    {
        const char* name;
        Vector3 start, end;
        bool hit;
        Vector3 intersection;
    };
    const Case cases[] = {
        {"downwards through", Vector3(0.2f, 1, 0.2f), Vector3(0.2f, -1, 0.2f), true, Vector3(0.2f, 0, 0.2f)},
        {"upwards through", Vector3(0.2f, -1, 0.2f), Vector3(0.2f, 1, 0.2f), false, Vector3()},
        {"ends above", Vector3(0.2f, 1, 0.2f), Vector3(0.2f, 0.5f, 0.2f), false, Vector3()},
        {"outside the edge", Vector3(0.8f, 1, 0.8f), Vector3(0.8f, -1, 0.8f), false, Vector3()},
        {"slanted", Vector3(0, 1, 0), Vector3(0.5f, -1, 0.5f), true, Vector3(0.25f, 0, 0.25f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3 intersection;
        // Only a segment running against the face normal counts: the same segment reversed misses,
        // and one that stops at y = 0.5 never reaches the face. The slanted case crosses y = 0
        // halfway, at (0.25, 0, 0.25).
        ASSERT_EQ(Core::Collision::LineSegmentToTriangleIntersect(LineSegment(c.start, c.end), triangle, intersection),
                  c.hit);
        if (c.hit)
        {
            ExpectNear(intersection, c.intersection);
        }
    }
}

TEST(CollisionGeometry, PointAndSegmentAgainstBox)
{
    // A point on the face x = 1 counts as inside, and one 0.01 beyond it does not.
    EXPECT_TRUE(Core::PointToAABBCollision(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(1, 0.5f, 0)));
    EXPECT_FALSE(Core::PointToAABBCollision(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(1.01f, 0.5f, 0.5f)));

    struct Case
    {
        const char* name;
        Vector3 start, end;
        bool hit;
    };
    // Box centred at (0, 0, 0) with half extents (1, 1, 1).
    const Case cases[] = {
        {"through the middle", Vector3(-3, 0, 0), Vector3(3, 0, 0), true},
        {"inside", Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), true},
        {"short of the box", Vector3(-3, 0, 0), Vector3(-1.5f, 0, 0), false},
        {"above the box", Vector3(-3, 1.5f, 0), Vector3(3, 1.5f, 0), false},
        // Passes beside a corner: only the cross-product axes separate it.
        {"past the corner", Vector3(0.5f, 3, 0), Vector3(3, 0.5f, 0), false},
        {"across the corner", Vector3(-0.5f, 2, 0), Vector3(2, -0.5f, 0), true},
    };
    // In "past the corner" the segment lies on x + y = 3.5 and the nearest box corner on x + y =
    // 2, yet their spans overlap on every face axis.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3 untouched(9, 9, 9);
        // The last argument keeps its (9, 9, 9) in every case, hit or not.
        EXPECT_EQ(Core::LineSegmentToAABBCollision(c.start, c.end, Vector3(), Vector3(1, 1, 1), untouched), c.hit);
        ExpectNear(untouched, Vector3(9, 9, 9));
    }
}

TEST(CollisionGeometry, TriangleFootprintTable)
{
    const Vector3 boxMinimum(0, 0, 0);
    const Vector3 boxMaximum(1, 1, 1);
    struct Case
    {
        const char* name;
        Triangle triangle;
        bool hit;
    };
    // A large triangle at mid height covering the footprint, with no corner inside the box and no edge over it.
    const Vector3 p(-10, 0.5f, -10), q(30, 0.5f, -10), r(-10, 0.5f, 30);
    const Case cases[] = {
        {"covering, facing down", Triangle(p, r, q), true},
        {"covering, facing up", Triangle(p, q, r), false},
        {"corner inside", Triangle(Vector3(0.5f, 0.5f, 0.5f), Vector3(5, 5, 5), Vector3(5, 5, 6)), true},
        {"edge crossing far above", Triangle(Vector3(-1, 100, 0.5f), Vector3(2, 100, 0.5f), Vector3(2, 100, 5)), true},
        {"beside the box", Triangle(Vector3(3, 0.5f, 3), Vector3(4, 0.5f, 3), Vector3(3, 0.5f, 4)), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The edge at y = 100 still hits because it crosses the box's x-z square, while the
        // covering triangle at mid height hits only when wound to face down.
        EXPECT_EQ(Core::TriangleToAABBCollision(boxMinimum, boxMaximum, c.triangle), c.hit);
    }
}

TEST(CollisionGeometry, PointInQuadrilateral)
{
    const Vector2 a(0, 0), b(1, 0), c(1, 1), d(0, 1);
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {Vector2(0.5f, 0.5f), true},
        {Vector2(0.1f, 0.9f), true},
        {Vector2(2, 2), false},
        {Vector2(-0.5f, 0.5f), false},
        // In line with an edge: a flat triangle has no area, not an undefined one (these round below zero).
        {Vector2(-0.791f, 0), false},
        {Vector2(1, -2.825f), false},
        {Vector2(2, 0), false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.point.x << ", " << test.point.y);
        // Both windings must give the same answer, so the result does not depend on corner order.
        EXPECT_EQ(PointToQuadilateralCollision(a, b, c, d, test.point), test.inside);
        EXPECT_EQ(PointToQuadilateralCollision(d, c, b, a, test.point), test.inside) << "the other way round";
        // The flattened form drops y: the corners sit at heights 5, -5 and 0 and the point at 9,
        // yet the answer matches the flat square, with the point's second coordinate taken as z.
        EXPECT_EQ(Core::FlattenedPointToQuadilateralCollision(Vector3(0, 5, 0), Vector3(1, -5, 0), Vector3(1, 0, 1),
                                                              Vector3(0, 0, 1), Vector3(test.point.x, 9, test.point.y)),
                  test.inside);
    }
    // A right triangle with legs 4 and 3 has area 6; three points on one line give exactly 0,
    // which the in-line cases above rely on.
    EXPECT_FLOAT_EQ(Core::AreaOfTriangle(Vector2(0, 0), Vector2(4, 0), Vector2(0, 3)), 6.0f);
    EXPECT_FLOAT_EQ(Core::AreaOfTriangle(Vector2(0, 0), Vector2(1, 0), Vector2(2, 0)), 0.0f);
}
} // namespace
