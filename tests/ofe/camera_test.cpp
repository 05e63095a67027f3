// The camera's look-at view: where points land in view space for the cases that matter, degenerate aims
// included, and that ApplyView hands the matrix to the renderer.

#include "ofe/ofe_camera.hpp"
#include "ofe/ofe_matrix_functions.hpp"

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using MapleGrove::Math::Vector4;
using OrchidForge::Camera;

namespace
{
Vector4 ToView(Camera const& camera, Vector3 const& point)
{
    return Vector4(point.x, point.y, point.z, 1.0f) * camera.ComputeView();
}

struct ViewCase
{
    char const* name;
    Vector3 target;
    Vector3 position;
    Vector3 up;
    Vector3 point;
    Vector3 expected;
};

const ViewCase kViewCases[] = {
    {"corner camera sees the origin straight ahead",
     {0, 0, 0},
     {10, 10, 10},
     {0, 1, 0},
     {0, 0, 0},
     {0, 0, -std::sqrt(300.0f)}},
    {"looking down -z from z 5", {0, 0, 0}, {0, 0, 5}, {0, 1, 0}, {1, 2, 0}, {1, 2, -5}},
    {"looking along +x, +z is to the right", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {2, 0, 3}, {3, 0, -2}},
    // Up parallel to forward: no sideways basis, only the depth along the forward direction survives.
    {"up parallel to forward", {0, 5, 0}, {0, 0, 0}, {0, 1, 0}, {3, 4, 7}, {0, 0, -4}},
    // No forward at all: the rotation is zero, the point keeps nothing.
    {"target on the position", {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {4, 5, 6}, {0, 0, 0}},
};
} // namespace

TEST(CameraTest, LookAtPutsPointsWhereAViewerExpects)
{
    for (ViewCase const& c : kViewCases)
    {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.LookAt(c.target, c.position, c.up);
        const Vector4 view = ToView(camera, c.point);
        EXPECT_NEAR(view.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(view.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(view.z, c.expected.z, 1e-4f);
    }
}

TEST(CameraTest, ANewCameraAppliesTheIdentityAndApplyViewReachesTheRenderer)
{
    Camera camera;
    camera.ApplyView();
    EXPECT_EQ(camera.GetWorldToView(), Matrix4());

    camera.LookAt(Vector3(0, 0, 0), Vector3(10, 10, 10), Vector3(0, 1, 0));
    // Aiming does not touch the matrix; applying does, and the renderer gets the same one.
    EXPECT_EQ(camera.GetWorldToView(), Matrix4());
    camera.ApplyView();
    EXPECT_EQ(camera.GetWorldToView(), camera.ComputeView());
    EXPECT_EQ(OrchidForge::GetWorldToView(), camera.GetWorldToView());
    OrchidForge::SetWorldToView(Matrix4());
}

TEST(CameraTest, ATargetOnThePositionLeavesOnlyTheLastElement)
{
    Camera camera;
    camera.LookAt(Vector3(2, 3, 4), Vector3(2, 3, 4), Vector3(0, 1, 0));
    EXPECT_EQ(camera.mForward.MagnitudeSquared(), 0.0f);
    const Matrix4 view = camera.ComputeView();
    for (size_t index = 0; index < 15; ++index)
    {
        EXPECT_EQ(view[index], 0.0f) << index;
    }
    EXPECT_EQ(view[15], 1.0f);
}

TEST(CameraTest, TheMirrorFlagMirrorsTheWorldsZ)
{
    Camera camera;
    camera.LookAt(Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(0, 1, 0));
    camera.mMirror = true;
    const Vector4 view = ToView(camera, Vector3(1, 2, 3));
    // The world point (1, 2, -3) as the plain camera sees it.
    camera.mMirror = false;
    const Vector4 plain = ToView(camera, Vector3(1, 2, -3));
    EXPECT_NEAR(view.x, plain.x, 1e-5f);
    EXPECT_NEAR(view.y, plain.y, 1e-5f);
    EXPECT_NEAR(view.z, -plain.z, 1e-5f);
}
