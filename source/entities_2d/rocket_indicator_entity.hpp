#pragma once
// Shows where off-screen rockets are: for each one a white disc is drawn just inside the border of the window, on
// the side the rocket lies as seen from the centre, and the farther away the rocket, the smaller the disc. The
// race scene owns one and keeps its visibility with the heads-up display.

#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/math/mg_vector.hpp"

class RocketIndicatorEntity : public MapleGrove::Game::Entity
{
public:
    // Markers keep this far from every window edge.
    static constexpr float kEdgeMargin = 70.0f;

    RocketIndicatorEntity();
    ~RocketIndicatorEntity() override;

    // One marker for every rocket of the open race whose screen position lies outside the window.
    void OnRender() const override;

    // Where the marker of an off-screen point goes on a window of that size.
    static MapleGrove::Math::Vector2 ClampToScreenEdge(MapleGrove::Math::Vector2 const& screenPosition, float width,
                                                       float height);
    // The marker's scale: 1 up to 300 pixels from the window's centre, shrinking to 0.2 far away.
    static float MarkerScale(MapleGrove::Math::Vector2 const& screenPosition, float width, float height);
    // A point with 1 <= x <= width and 1 <= y <= height is on screen and gets no marker.
    static bool IsOnScreen(MapleGrove::Math::Vector2 const& screenPosition, float width, float height);
};
