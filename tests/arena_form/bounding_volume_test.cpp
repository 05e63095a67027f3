/*
 * Checks BoundingVolume on a table of cases. The kind follows the constructor used: one size makes
 * a sphere, three make a box. Point tests are strict, so a point on the surface counts as outside.
 * Overlaps are checked for each pairing of kinds, and non-positive sizes are reported per
 * parameter in order. Box sizes are full widths, so the half extents are half the given numbers.
 */
#include "arena_form/bounding_volume.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ArenaForm::BoundingVolume;
using MapleGrove::Math::Vector3;

namespace
{
BoundingVolume Sphere(float radius, Vector3 const& center)
{
    // Centres start at the origin; SetCenter moves the volume after construction.
    BoundingVolume sphere(radius);
    sphere.SetCenter(center);
    return sphere;
}

BoundingVolume Box(float width, float height, float depth, Vector3 const& center)
{
    BoundingVolume box(width, height, depth);
    box.SetCenter(center);
    return box;
}

TEST(BoundingVolume, KindsFollowTheSizes)
{
    EXPECT_TRUE(BoundingVolume(1.0f).IsSphere());
    EXPECT_FALSE(BoundingVolume(1.0f).IsBox());
    EXPECT_TRUE(BoundingVolume(1.0f, 2.0f, 3.0f).IsBox());
    EXPECT_FALSE(BoundingVolume(1.0f, 2.0f, 3.0f).IsSphere());
    EXPECT_EQ(BoundingVolume(1.0f).GetCenter(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST(BoundingVolume, PointsOnTheSurfaceAreOutside)
{
    struct Case
    {
        const char* name;
        BoundingVolume volume;
        Vector3 point;
        bool inside;
    };
    // A 4 x 2 x 6 box has half extents 2, 1 and 3. So (1.9, 0, 2.9) is inside, and depth 3.1 is
    // past the half depth of 3.
    const Case cases[] = {
        {"sphere, just inside", Sphere(1.0f, {}), {0.99f, 0.0f, 0.0f}, true},
        {"sphere, on the surface", Sphere(1.0f, {}), {1.0f, 0.0f, 0.0f}, false},
        {"sphere, moved centre", Sphere(1.0f, {5.0f, 0.0f, 0.0f}), {5.5f, 0.5f, 0.5f}, true},
        {"box, just inside", Box(2.0f, 2.0f, 2.0f, {}), {0.99f, 0.0f, 0.0f}, true},
        {"box, on a face", Box(2.0f, 2.0f, 2.0f, {}), {1.0f, 0.0f, 0.0f}, false},
        {"box, on the top face", Box(2.0f, 2.0f, 2.0f, {}), {0.0f, 1.0f, 0.0f}, false},
        {"box, inside a corner a sphere would miss", Box(2.0f, 2.0f, 2.0f, {}), {0.9f, 0.9f, 0.9f}, true},
        {"box, sizes are full widths per axis", Box(4.0f, 2.0f, 6.0f, {}), {1.9f, 0.0f, 2.9f}, true},
        {"box, beyond the depth", Box(4.0f, 2.0f, 6.0f, {}), {0.0f, 0.0f, 3.1f}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.volume.CheckCollisionWith(c.point), c.inside) << c.name;
    }
}

TEST(BoundingVolume, OverlapTable)
{
    struct Case
    {
        const char* name;
        BoundingVolume a;
        BoundingVolume b;
        bool collide;
    };
    // Spheres whose centres lie exactly the sum of their radii apart do not collide, yet boxes
    // that share a face do. For a unit-half box and a 0.5 sphere: (1.6, 0, 0) is 0.6 from the
    // face. (1.4, 1.4, 1.4) is about 0.69 from the corner although each axis alone is within
    // reach. (1.2, 1.2, 1.2) is about 0.35 from the corner. (1.3, 1.4, 1.0) is about 0.5 from the
    // nearest edge.
    const Case cases[] = {
        {"touching spheres", Sphere(1.0f, {}), Sphere(1.0f, {2.0f, 0.0f, 0.0f}), false},
        {"overlapping spheres", Sphere(1.0f, {}), Sphere(1.0f, {1.99f, 0.0f, 0.0f}), true},
        {"spheres apart on a diagonal", Sphere(1.0f, {}), Sphere(1.0f, {1.5f, 1.5f, 0.0f}), false},
        {"touching boxes", Box(2.0f, 2.0f, 2.0f, {}), Box(2.0f, 2.0f, 2.0f, {2.0f, 0.0f, 0.0f}), true},
        {"boxes apart", Box(2.0f, 2.0f, 2.0f, {}), Box(2.0f, 2.0f, 2.0f, {2.01f, 0.0f, 0.0f}), false},
        {"boxes apart in depth only", Box(2.0f, 2.0f, 2.0f, {}), Box(2.0f, 2.0f, 2.0f, {0.0f, 0.0f, 2.5f}), false},
        {"box and sphere within reach on each axis", Box(2.0f, 2.0f, 2.0f, {}), Sphere(0.5f, {1.4f, 0.0f, 1.4f}), true},
        {"sphere and box, either order", Sphere(0.5f, {1.4f, 0.0f, 1.4f}), Box(2.0f, 2.0f, 2.0f, {}), true},
        {"box and sphere beyond reach", Box(2.0f, 2.0f, 2.0f, {}), Sphere(0.5f, {1.6f, 0.0f, 0.0f}), false},
        {"box and sphere beyond a corner", Box(2.0f, 2.0f, 2.0f, {}), Sphere(0.5f, {1.4f, 1.4f, 1.4f}), false},
        {"box and sphere level with a face", Box(2.0f, 2.0f, 2.0f, {}), Sphere(0.5f, {1.3f, 1.4f, 1.0f}), true},
        {"box and sphere reaching a corner", Box(2.0f, 2.0f, 2.0f, {}), Sphere(0.5f, {1.2f, 1.2f, 1.2f}), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.CheckCollisionWith(c.b), c.collide) << c.name;
    }
}

TEST(BoundingVolume, NonPositiveSizesAreReportedInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<float> sizes;
        std::vector<std::string> messages;
    };
    // Sizes are printed with three decimals. For a box, each bad size gets its own message in
    // width, height, depth order, and good ones get none.
    const Case cases[] = {
        {"zero radius", {0.0f}, {"mgExternalError: Expected parameter radius(0.000) to be greater than 0.0"}},
        {"negative radius", {-1.5f}, {"mgExternalError: Expected parameter radius(-1.500) to be greater than 0.0"}},
        {"good box", {1.0f, 1.0f, 1.0f}, {}},
        {"flat box", {1.0f, 1.0f, 0.0f}, {"mgExternalError: Expected parameter depth(0.000) to be greater than 0.0"}},
        {"all bad",
         {0.0f, -2.0f, 0.0f},
         {"mgExternalError: Expected parameter width(0.000) to be greater than 0.0",
          "mgExternalError: Expected parameter height(-2.000) to be greater than 0.0",
          "mgExternalError: Expected parameter depth(0.000) to be greater than 0.0"}},
    };
    for (const Case& c : cases)
    {
        TestSupport::ErrorRecorder errors;
        // The volume is built in its own scope only to trigger the checks during construction.
        if (c.sizes.size() == 1)
        {
            BoundingVolume sphere(c.sizes[0]);
        }
        else
        {
            BoundingVolume box(c.sizes[0], c.sizes[1], c.sizes[2]);
        }
        EXPECT_EQ(errors.messages, c.messages) << c.name;
    }
}

// A box with zero depth is still built. No point lies strictly inside it, but it overlaps a full
// box at the same centre because box overlaps count touching.
TEST(BoundingVolume, ABoxLeftFlatByABadSizeStillTestsSafely)
{
    TestSupport::ErrorRecorder errors;
    const BoundingVolume flat = Box(2.0f, 2.0f, 0.0f, {});
    EXPECT_FALSE(flat.CheckCollisionWith(Vector3(0.0f, 0.0f, 0.0f))) << "nothing lies inside a flat box";
    EXPECT_TRUE(flat.CheckCollisionWith(Box(2.0f, 2.0f, 2.0f, {}))) << "it is tested as the box it is";
}
} // namespace
