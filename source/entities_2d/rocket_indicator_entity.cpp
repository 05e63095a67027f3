/*
 * Each frame, OnRender projects every rocket of the open race to the screen and skips those inside
 * the window. For each of the others it reuses one white disc, scaled by MarkerScale and placed by
 * ClampToScreenEdge. The three static helpers depend only on their arguments and the window size,
 * so they can be called without a race.
 */
#include "entities_2d/rocket_indicator_entity.hpp"

#include "arena_form/game_entity.hpp"
#include "arena_form/game_entity_manager.hpp"
#include "entities/race_scene_access.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "ofe/game/ofe_game_scene.hpp"
#include "scenes/scene_manager.hpp"

#include <algorithm>
#include <cmath>

namespace Graphics = MapleGrove::Graphics;
using MapleGrove::Math::Vector2;

RocketIndicatorEntity::RocketIndicatorEntity() : Entity("RocketIndicatorEntity") {}

RocketIndicatorEntity::~RocketIndicatorEntity() = default;

bool RocketIndicatorEntity::IsOnScreen(Vector2 const& p, float width, float height)
{
    // The bounds are inclusive, so a point at x = 0 or y = 0 already counts as off screen.
    return p.x >= 1.0f && p.x <= width && p.y >= 1.0f && p.y <= height;
}

float RocketIndicatorEntity::MarkerScale(Vector2 const& p, float width, float height)
{
    const float dx = p.x - width * 0.5f;
    const float dy = p.y - height * 0.5f;
    const float squaredDistance = dx * dx + dy * dy;
    // The scale falls linearly with the squared distance from the centre, where 90000 is 300
    // squared. For a point 1000 pixels out: (1000000 - 90000) / -3910000 + 1 ≈ 0.77. The scale
    // reaches the 0.2 floor at about 1794 pixels.
    return std::clamp((squaredDistance - 90000.0f) / -3910000.0f + 1.0f, 0.2f, 1.0f);
}

Vector2 RocketIndicatorEntity::ClampToScreenEdge(Vector2 const& p, float width, float height)
{
    const Vector2 center(width * 0.5f, height * 0.5f);
    Vector2 direction(p.x - center.x, p.y - center.y);
    const float distance = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A point at the centre keeps its near-zero offset rather than being divided by zero.
    if (distance > 0.00001f)
    {
        direction = Vector2(direction.x / distance, direction.y / distance);
    }
    // The reach is the longer side less the margin, which is 1850 on a 1920 x 1080 window. Farther
    // points are first pulled onto that circle around the centre.
    const float reach = (width < height ? height : width) - kEdgeMargin;
    Vector2 marker = p;
    if (distance > reach)
    {
        marker = Vector2(center.x + reach * direction.x, center.y + reach * direction.y);
    }
    // The final clamp does most of the work. With 1920 x 1080, (3000, 540) becomes (2810, 540) on
    // the circle and then (1850, 540). The std::max keeps the upper bound no lower than the margin
    // on windows narrower than 140 pixels.
    marker.x = std::clamp(marker.x, kEdgeMargin, std::max(kEdgeMargin, width - kEdgeMargin));
    marker.y = std::clamp(marker.y, kEdgeMargin, std::max(kEdgeMargin, height - kEdgeMargin));
    return marker;
}

void RocketIndicatorEntity::OnRender() const
{
    Entity::OnRender();
    RaceSceneInterface* race = GetRaceScene();
    if (race == nullptr)
    {
        return;
    }
    auto const& view = SceneManager::GetSceneAs<OrchidForge::Game::GameScene>(kGameplayScene);
    const float width = float(Graphics::ScreenWidth());
    const float height = float(Graphics::ScreenHeight());
    // One disc is built per render and reused for every marker, with only scale and position
    // changed.
    Graphics::CircleShape disc(16.0f, Graphics::Color(0xFFFFFFFFu), Vector2(0.0f, 0.0f), 30);
    for (ArenaForm::Game::Entity const* rocket : race->GetEntityManager().GetEntitiesByType("RocketEntity"))
    {
        const MapleGrove::Math::Vector3 projected =
            view.WorldPositionToScreenPosition(rocket->GetObjectToWorldTransform().GetPosition());
        // The projected depth is dropped; only the window coordinates decide whether a marker is
        // drawn and where.
        const Vector2 screen(projected.x, projected.y);
        if (IsOnScreen(screen, width, height))
        {
            continue;
        }
        disc.SetScale(MarkerScale(screen, width, height));
        disc.SetOrigin(Graphics::kAnchorCenter, Vector2(0.0f, 0.0f));
        disc.SetPosition(ClampToScreenEdge(screen, width, height));
        disc.SetDepth(1.0f);
        disc.Render();
    }
}
