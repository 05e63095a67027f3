/*
 * Checks the static screen helpers of the rocket indicator on a given window size: whether a point
 * is on screen, where its marker is clamped at the edge, and how much the marker shrinks with
 * distance.
 */
#include "entities_2d/rocket_indicator_entity.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using MapleGrove::Math::Vector2;

TEST(RocketIndicatorEntityTest, OnlyRocketsOutsideTheWindowGetAMarker)
{
    const struct
    {
        Vector2 point;
        bool onScreen;
    } cases[] = {{Vector2(1, 1), true},       {Vector2(0, 0), false},         {Vector2(1920, 1080), true},
                 {Vector2(1921, 500), false}, {Vector2(960, 1080.5f), false}, {Vector2(0.99f, 540), false}};
    // On screen means 1 to width and 1 to height, inclusive. (1, 1) and (1920, 1080) pass; 0.99,
    // 0, 1921 and 1080.5 fail.
    for (auto const& entry : cases)
    {
        EXPECT_EQ(entry.onScreen, RocketIndicatorEntity::IsOnScreen(entry.point, 1920, 1080))
            << entry.point.x << ", " << entry.point.y;
    }
}

TEST(RocketIndicatorEntityTest, MarkersSitAtTheEdgeTowardsTheRocket)
{
    const struct
    {
        Vector2 point;
        Vector2 marker;
    } cases[] = {
        {Vector2(5000, 540), Vector2(1850, 540)}, {Vector2(-5000, 540), Vector2(70, 540)},
        {Vector2(960, -4000), Vector2(960, 70)},  {Vector2(960, 9000), Vector2(960, 1010)},
        {Vector2(-10, -10), Vector2(70, 70)},     {Vector2(2000, 1200), Vector2(1850, 1010)},
    };
    // Markers keep 70 px from each edge: 1920 − 70 = 1850 and 1080 − 70 = 1010.
    for (auto const& entry : cases)
    {
        const Vector2 marker = RocketIndicatorEntity::ClampToScreenEdge(entry.point, 1920, 1080);
        EXPECT_NEAR(entry.marker.x, marker.x, 0.01f) << entry.point.x << ", " << entry.point.y;
        EXPECT_NEAR(entry.marker.y, marker.y, 0.01f) << entry.point.x << ", " << entry.point.y;
    }
    // Never closer than the margin to any edge, on any window.
    for (float angle = 0.0f; angle < 6.3f; angle += 0.1f)
    {
        // Points 3000 px from the centre of a 1280 × 720 window, all the way round, must stay
        // within 70 to 1210 and 70 to 650.
        const Vector2 far(640 + 3000 * std::cos(angle), 360 + 3000 * std::sin(angle));
        const Vector2 marker = RocketIndicatorEntity::ClampToScreenEdge(far, 1280, 720);
        EXPECT_GE(marker.x, 70.0f);
        EXPECT_LE(marker.x, 1210.0f);
        EXPECT_GE(marker.y, 70.0f);
        EXPECT_LE(marker.y, 650.0f);
    }
}

TEST(RocketIndicatorEntityTest, MarkersShrinkWithDistance)
{
    const struct
    {
        Vector2 point;
        float scale;
    } cases[] = {{Vector2(960 + 300, 540), 1.0f},
                 {Vector2(960 + 100, 540), 1.0f},
                 {Vector2(960 + 1000, 540), 1.0f - 910000.0f / 3910000.0f},
                 {Vector2(960 + 1794, 540), 0.2f},
                 {Vector2(960 + 9000, 540), 0.2f}};
    // The expected scales fit 1 − (d² − 300²) / 3910000, for a distance d beyond 300 px from the
    // centre, floored at 0.2. 1794 px gives 0.1999, and 1000 px gives 0.767.
    for (auto const& entry : cases)
    {
        EXPECT_NEAR(entry.scale, RocketIndicatorEntity::MarkerScale(entry.point, 1920, 1080), 0.001f) << entry.point.x;
    }
}
} // namespace
