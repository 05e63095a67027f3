#pragma once
// Behaviors that move their entity (pixels per second): at a constant velocity for ever, towards a target at a
// constant speed (removing it early snaps the entity there), for a time, or along an easing curve.

#include "maple_grove/express/behaviors/mgx_tweening_behavior.hpp"

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Game::Entity;
using MapleGrove::Game::EntityBehaviorInterface;
using MapleGrove::Game::GameTimer;

class TranslateBehavior : public EntityBehaviorInterface
{
public:
    TranslateBehavior(Entity& entity, MapleGrove::Math::Vector2 const& velocity);
    void OnSimulate() override;

private:
    MapleGrove::Math::Vector2 mVelocity;
};

class TranslateToBehavior : public EntityBehaviorInterface
{
public:
    // A speed below 0.1 is reported.
    TranslateToBehavior(Entity& entity, MapleGrove::Math::Vector2 const& target, float movementSpeed);
    void OnRemove() override;
    void OnSimulate() override;

private:
    MapleGrove::Math::Vector2 mTarget;
    float mMovementSpeed;
};

class TranslateForBehavior : public EntityBehaviorInterface
{
public:
    TranslateForBehavior(Entity& entity, MapleGrove::Math::Vector2 const& velocity, GameTimer const& time);
    void OnSimulate() override;

private:
    MapleGrove::Math::Vector2 mVelocity;
    GameTimer mTime;
};

class TranslateTweenBehavior : public EntityValueTween<MapleGrove::Math::Vector2>
{
public:
    TranslateTweenBehavior(Entity& entity, MapleGrove::Math::Vector2 const& target, GameTimer const& time,
                           MapleGrove::Math::Interpolation::InterpolationMode const& mode);

protected:
    MapleGrove::Math::Vector2 GetValue() const override;
    void SetValue(MapleGrove::Math::Vector2 const& value) override;
};
} // namespace MapleGroveExpress::Behaviors
