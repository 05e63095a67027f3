#pragma once
// Behaviors that scale their entity: towards a target scale at a constant speed (along the straight line in
// scale space), or along an easing curve over a time. A float target means the same scale on both axes.

#include "maple_grove/express/behaviors/mgx_tweening_behavior.hpp"

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Game::Entity;
using MapleGrove::Game::EntityBehaviorInterface;
using MapleGrove::Game::GameTimer;

class ScaleToBehavior : public EntityBehaviorInterface
{
public:
    // Scale units per second, at least 0.001 (reported otherwise).
    ScaleToBehavior(Entity& entity, float targetScale, float scaleSpeed);
    ScaleToBehavior(Entity& entity, MapleGrove::Math::Vector2 const& targetScale, float scaleSpeed);
    void OnSimulate() override;

private:
    MapleGrove::Math::Vector2 mTargetScale;
    float mScaleSpeed;
};

class ScaleTweenBehavior : public EntityValueTween<MapleGrove::Math::Vector2>
{
public:
    ScaleTweenBehavior(Entity& entity, float targetScale, GameTimer const& time,
                       MapleGrove::Math::Interpolation::InterpolationMode const& mode);
    ScaleTweenBehavior(Entity& entity, MapleGrove::Math::Vector2 const& targetScale, GameTimer const& time,
                       MapleGrove::Math::Interpolation::InterpolationMode const& mode);

protected:
    MapleGrove::Math::Vector2 GetValue() const override;
    void SetValue(MapleGrove::Math::Vector2 const& value) override;
};
} // namespace MapleGroveExpress::Behaviors
