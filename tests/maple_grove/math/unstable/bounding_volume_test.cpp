// Bounding volumes: containment, overlaps of every pairing, and pushing a volume out of a static box.

#include "maple_grove/math/unstable/mgu_bounding_volume.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

using MapleGrove::Math::Vector2;
using MapleGrove::Math::Unstable::BoundingVolume;

TEST(BoundingVolumeTest, PointsOnTheRimOrBorderAreOutside)
{
    // The first argument of CheckCollisionWith is the volume's centre and the last is the point.
    // (1, 1) lies at distance 1.414, inside radius 2. (2, 0) lies on the rim, and the rim counts
    // as outside.
    const BoundingVolume circle(2.0f);
    EXPECT_TRUE(circle.CheckCollisionWith(Vector2(), Vector2(1, 1)));
    EXPECT_FALSE(circle.CheckCollisionWith(Vector2(), Vector2(2, 0)));

    // The point checks show a 4 x 2 box has half extents 2 and 1. A point at x = 2 is on the
    // border and so outside.
    const BoundingVolume box(4.0f, 2.0f);
    EXPECT_TRUE(box.CheckCollisionWith(Vector2(), Vector2(1.9f, 0.9f)));
    EXPECT_FALSE(box.CheckCollisionWith(Vector2(), Vector2(2, 0)));
    // Only the offset from the centre matters: (1.9, -0.9) from (10, 10) is inside.
    EXPECT_TRUE(box.CheckCollisionWith(Vector2(10, 10), Vector2(11.9f, 9.1f)));

    // Turned by 90 degrees, the long side lies along y, so (0, 1.9) is inside and (1.9, 0) is not.
    // A circle is unaffected by the angle.
    EXPECT_TRUE(box.CheckCollisionWith(Vector2(), 90.0f, Vector2(0, 1.9f)));
    EXPECT_FALSE(box.CheckCollisionWith(Vector2(), 90.0f, Vector2(1.9f, 0)));
    EXPECT_TRUE(circle.CheckCollisionWith(Vector2(), 45.0f, Vector2(1, 1)));
}

TEST(BoundingVolumeTest, OverlapsOfEveryPairing)
{
    struct OverlapCase
    {
        const char* name;
        BoundingVolume a;
        Vector2 aCenter;
        BoundingVolume b;
        Vector2 bCenter;
        bool overlap;
    };
    // The cases show touching circles (distance 2 = 1 + 1) do not overlap, while touching boxes
    // do. A 2 x 2 box has its corner at (1, 1). A unit circle at (2, 2) is 1.414 from that corner,
    // so it misses. At (1.7, 1.7) it is 0.99 away, so it overlaps.
    const OverlapCase cases[] = {
        {"circles at distance 2", BoundingVolume(1), Vector2(0, 0), BoundingVolume(1), Vector2(2, 0), false},
        {"circles at distance 1.999", BoundingVolume(1), Vector2(0, 0), BoundingVolume(1), Vector2(1.999f, 0), true},
        {"touching boxes", BoundingVolume(2, 2), Vector2(0, 0), BoundingVolume(2, 2), Vector2(2, 0), true},
        {"boxes apart on y", BoundingVolume(2, 2), Vector2(0, 0), BoundingVolume(2, 2), Vector2(0, -2.1f), false},
        {"circle past the corner", BoundingVolume(2, 2), Vector2(0, 0), BoundingVolume(1), Vector2(2, 2), false},
        {"circle over the corner", BoundingVolume(2, 2), Vector2(0, 0), BoundingVolume(1), Vector2(1.7f, 1.7f), true},
        {"circle beside the box", BoundingVolume(1), Vector2(0, 1.5f), BoundingVolume(4, 2), Vector2(0, 0), true},
        {"circle above the box", BoundingVolume(1), Vector2(0, 2.1f), BoundingVolume(4, 2), Vector2(0, 0), false},
        {"circle inside the box", BoundingVolume(0.5f), Vector2(0, 0), BoundingVolume(4, 2), Vector2(0, 0), true},
    };
    for (const OverlapCase& test : cases)
    {
        // The same case is checked in both orders, so each result must not depend on which volume
        // is asked.
        EXPECT_EQ(test.a.CheckCollisionWith(test.aCenter, test.b, test.bCenter), test.overlap) << test.name;
        EXPECT_EQ(test.b.CheckCollisionWith(test.bCenter, test.a, test.aCenter), test.overlap) << test.name;
    }
}

TEST(BoundingVolumeTest, BoxIsPushedOutAlongTheShorterAxis)
{
    const BoundingVolume box(2, 2);
    const BoundingVolume wall(2, 2);
    // The x overlap is 2 - 0.5 = 1.5 and the y overlap is 2 - 0.1 = 1.9. The shorter axis is x, so
    // the box moves 1.5 along x to x = 2, and the call prints that vector.
    Vector2 center(0.5f, 0.1f);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(box.ResolveCollisionWithStatic(center, wall, Vector2()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mtd: 1.50, 0.00\n");
    EXPECT_EQ(center, Vector2(2, 0.1f));
    // After the push the boxes touch, which still counts as a collision; 0.001 further they are
    // apart.
    EXPECT_TRUE(box.CheckCollisionWith(center, wall, Vector2()));
    EXPECT_FALSE(box.CheckCollisionWith(center + Vector2(0.001f, 0), wall, Vector2()));

    // Deeper on x than on y: it leaves upwards.
    center = Vector2(-0.2f, -1.5f);
    // Here the x overlap is 2 - 0.2 = 1.8 and the y overlap is 2 - 1.5 = 0.5. The box moves 0.5
    // along -y to y = -2, and the capture discards the printed vector.
    testing::internal::CaptureStdout();
    box.ResolveCollisionWithStatic(center, wall, Vector2());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(center, Vector2(-0.2f, -2.0f));
}

TEST(BoundingVolumeTest, BoxesThatDoNotTouchAreReportedAndStay)
{
    TestSupport::ErrorRecorder errors;
    const BoundingVolume box(2, 2);
    Vector2 center(5, 0);
    // Boxes 5 apart do not touch. The call still returns true, reports the error and leaves the
    // centre where it was.
    EXPECT_TRUE(box.ResolveCollisionWithStatic(center, BoundingVolume(2, 2), Vector2()));
    EXPECT_EQ(center, Vector2(5, 0));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: The bounding volumes do not intersect.");
}

TEST(BoundingVolumeTest, CircleIsPushedOutOfAStaticBox)
{
    struct PushCase
    {
        const char* name;
        Vector2 start;
        Vector2 expected;
    };
    // The circle has radius 1 and the wall extends 1 from the origin. A centre at x = 1.5 moves to
    // 1 + 1 = 2. At the corner it moves along the diagonal from (1, 1) to distance 1: 1 + 0.7071 =
    // 1.7071. A centre inside leaves by the nearest side and ends one radius beyond it. On a tie,
    // y wins.
    const PushCase cases[] = {
        {"overlapping a side", Vector2(1.5f, 0), Vector2(2, 0)},
        {"overlapping a corner", Vector2(1.5f, 1.5f), Vector2(1.7071068f, 1.7071068f)},
        {"apart stays", Vector2(3, 0), Vector2(3, 0)},
        {"centre inside leaves by the nearest side", Vector2(0.8f, 0.3f), Vector2(2, 0.3f)},
        {"centre inside, tie leaves along y", Vector2(0.5f, 0.5f), Vector2(0.5f, 2)},
        {"centre inside towards -y", Vector2(0.1f, -0.9f), Vector2(0.1f, -2)},
    };
    const BoundingVolume circle(1.0f);
    const BoundingVolume wall(2, 2);
    for (const PushCase& test : cases)
    {
        Vector2 center = test.start;
        // The return is true in every case, including the one where the volumes are apart.
        EXPECT_TRUE(circle.ResolveCollisionWithStatic(center, wall, Vector2())) << test.name;
        EXPECT_EQ(center, test.expected) << test.name;
    }
}

TEST(BoundingVolumeTest, StaticCirclesAreNotSupportedYet)
{
    TestSupport::ErrorRecorder errors;
    Vector2 center(0.5f, 0);
    // Pushing either a circle or a box out of a static circle is reported as unimplemented, and
    // the centre is left unmoved.
    BoundingVolume(1.0f).ResolveCollisionWithStatic(center, BoundingVolume(1.0f), Vector2());
    BoundingVolume(2, 2).ResolveCollisionWithStatic(center, BoundingVolume(1.0f), Vector2());
    EXPECT_EQ(center, Vector2(0.5f, 0));
    const std::vector<std::string> expected(2, "mgInternalError: This feature is not yet implemented.");
    EXPECT_EQ(errors.messages, expected);
}

TEST(BoundingVolumeTest, InvalidSizesAndWrongAccessorsAreReported)
{
    TestSupport::ErrorRecorder errors;
    // Invalid sizes are reported, yet the volumes are still built. A box with a non-positive
    // height is built as a circle.
    const BoundingVolume zero(0.0f);
    const BoundingVolume flat(2.0f, -1.0f);
    EXPECT_TRUE(zero.IsCircle());
    EXPECT_TRUE(flat.IsCircle());
    EXPECT_FLOAT_EQ(BoundingVolume(3, 4).GetHeight(), 4.0f);
    // Asking for the wrong kind of size is reported but still returns a value. GetWidth of a
    // circle gives its radius, and GetRadius of a box gives its width; these two calls raise the
    // last two messages.
    EXPECT_FLOAT_EQ(BoundingVolume(3.0f).GetWidth(), 3.0f);
    EXPECT_FLOAT_EQ(BoundingVolume(3, 4).GetRadius(), 3.0f);
    const std::vector<std::string> expected = {
        "mgExternalError: Expected parameter radius(0.000) to be greater than 0.0",
        "mgExternalError: Expected parameter height(-1.000) to be greater than 0.0",
        "mgExternalError: This bounding volume is not a box.",
        "mgExternalError: This bounding volume is not a circle.",
    };
    EXPECT_EQ(errors.messages, expected);
}
