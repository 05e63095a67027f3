// The shadow cascades' arithmetic, which needs no window: where the splits fall, how the light looks at the
// scene (a sun straight overhead included), and that snapped cascades move only by whole texels.

#include "ofe/game/ofe_game_scene.hpp"
#include "ofe/ofe_camera.hpp"
#include "ofe/ofe_cascaded_shadow_maps.hpp"

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using MapleGrove::Math::Vector4;
using namespace OrchidForge;

TEST(CascadedShadowMapsTest, TheDefaultSplitsAndTheirOverlaps)
{
    const ShadowSettings settings;
    const auto splits = ComputeSplitDistances(settings);
    // The three splits divide the default depth range into four cascades.
    EXPECT_NEAR(splits[0], 17.0559f, 1e-3f);
    EXPECT_NEAR(splits[1], 34.156f, 1e-3f);
    EXPECT_NEAR(splits[2], 53.5266f, 1e-3f);

    const auto ranges = ComputeCascadeRanges(settings);
    // Each cascade starts at the previous split, but its far end reaches a little past the next
    // split. For example, cascade 0 ends at 17.1412, past 17.0559, so neighbouring cascades
    // overlap. The first starts at 1 and the last ends at 500.
    const float expected[4][2] = {{1.0f, 17.1412f}, {17.0559f, 34.3268f}, {34.156f, 53.7942f}, {53.5266f, 500.0f}};
    for (int cascade = 0; cascade < 4; ++cascade)
    {
        EXPECT_NEAR(ranges[cascade][0], expected[cascade][0], 1e-3f) << cascade;
        EXPECT_NEAR(ranges[cascade][1], expected[cascade][1], 1e-3f) << cascade;
    }
}

TEST(CascadedShadowMapsTest, TheLightViewIsARotationForEverySun)
{
    // The suns include one straight overhead, one straight below with length 3, and one in a
    // general direction.
    const Vector3 suns[] = {{0.0f, 0.55f, 0.45f}, {0.0f, 1.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, {1.0f, 0.2f, -0.3f}};
    for (Vector3 const& sun : suns)
    {
        const Matrix4 view = ComputeLightView(sun);
        // A rotation (determinant 1 in size) that takes the direction towards the sun onto view -z.
        const Vector3 sunUnit = NormalizedOrZero(sun);
        // With w = 0 the vector is a direction, so any translation in the view is ignored.
        const Vector4 mapped = Vector4(sunUnit.x, sunUnit.y, sunUnit.z, 0.0f) * view;
        EXPECT_NEAR(mapped.x, 0.0f, 1e-5f);
        EXPECT_NEAR(mapped.y, 0.0f, 1e-5f);
        EXPECT_NEAR(mapped.z, -1.0f, 1e-5f);
        // The absolute value admits a determinant of -1 as well as 1.
        EXPECT_NEAR(std::fabs(MapleGrove::Math::MatrixDeterminant(&view)), 1.0f, 1e-5f);
    }
}

TEST(CascadedShadowMapsTest, SnappedCascadesScaleBySixtyFourthsAndMoveByWholeTexels)
{
    ShadowSettings settings;
    settings.mapSize = 1024;
    CascadedShadowMaps maps(settings);
    // The atlas is a 2 by 2 grid of 1024-texel maps, one per cascade.
    EXPECT_EQ(maps.GetAtlas().GetWidth(), 2048);
    EXPECT_EQ(maps.GetAtlas().GetHeight(), 2048);

    Camera camera;
    camera.LookAt(Vector3(3.0f, 0.0f, -7.0f), Vector3(12.3f, 4.5f, 6.7f), Vector3(0.0f, 1.0f, 0.0f));
    Light sun;
    const Matrix4 projection = Game::ComputeSceneProjection(1.5708f, 16.0f / 9.0f, 0.5f, 500.0f);
    maps.InitializeCascadedShadowMaps(settings, projection, camera.ComputeView(), sun);
    // A new object has drawn nothing yet: one viewport.
    EXPECT_EQ(maps.GetViewportCount(), 1);

    const Matrix4 lightProjection = ComputeLightProjection(settings.distance);
    Matrix4 inverse;
    // Taking the light projection back out leaves each cascade's own scale and offset.
    MapleGrove::Math::MatrixComputeInverse(&inverse, &lightProjection);
    for (int cascade = 0; cascade < 4; ++cascade)
    {
        SCOPED_TRACE(cascade);
        const Matrix4 crop = inverse * maps.GetCascadeMatrix(cascade);
        for (const size_t scale : {0u, 5u})
        {
            // Elements 0 and 5 are the x and y scales. 64 divided by each scale must be whole; for
            // example, a scale of 0.5 gives 128.
            const float divisor = 64.0f / crop[scale];
            EXPECT_NEAR(divisor, std::round(divisor), 1e-3f);
        }
        for (const size_t offset : {12u, 13u})
        {
            // Elements 12 and 13 are the offsets. Clip space runs from -1 to 1 across mapSize
            // texels, so one texel is 2 / 1024. The offset divided by that must be a whole number
            // of texels.
            const float texels = crop[offset] / (2.0f / settings.mapSize);
            EXPECT_NEAR(texels, std::round(texels), 1e-2f);
        }
    }
}

TEST(CascadedShadowMapsTest, EveryCascadeHoldsItsSliceOfTheView)
{
    // Without snapping, each cascade's corners land inside its square, touching its edges.
    ShadowSettings settings;
    // Without snapping, each cascade's square fits its slice tightly enough to test the edges.
    settings.texelSnapping = false;
    CascadedShadowMaps maps(settings);
    Camera camera;
    camera.LookAt(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f));
    Light sun;
    const Matrix4 projection = Game::ComputeSceneProjection(1.5708f, 16.0f / 9.0f, 0.5f, 500.0f);
    maps.InitializeCascadedShadowMaps(settings, projection, camera.ComputeView(), sun);
    Matrix4 inverseView;
    const Matrix4 view = camera.ComputeView();
    MapleGrove::Math::MatrixComputeInverse(&inverseView, &view);
    const auto ranges = ComputeCascadeRanges(settings);
    for (int cascade = 0; cascade < 4; ++cascade)
    {
        // The light view followed by the cascade matrix takes world points into that cascade's
        // clip square.
        const Matrix4 toCascade = maps.GetLightView() * maps.GetCascadeMatrix(cascade);
        // The eight corners of the cascade's slice of the camera frustum, between its overlapping
        // near and far distances.
        for (Vector3 const& corner : FrustumCorners(projection, inverseView, ranges[cascade][0], ranges[cascade][1]))
        {
            const Vector3 clip = PerspectiveMultiply(corner, toCascade);
            // Every corner must lie inside the square from -1 to 1, allowing for rounding.
            EXPECT_LE(std::fabs(clip.x), 1.0f + 1e-4f) << cascade;
            EXPECT_LE(std::fabs(clip.y), 1.0f + 1e-4f) << cascade;
        }
    }
}
