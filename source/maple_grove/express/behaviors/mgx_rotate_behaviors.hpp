#pragma once
// Behaviors that turn their entity (degrees, clockwise on screen): at a constant rate for ever, towards a target
// rotation (without wrapping angles: 350 to 10 turns back through 180), for a time, or along an easing curve.

#include "maple_grove/express/behaviors/mgx_tweening_behavior.hpp"

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Game::Entity;
using MapleGrove::Game::EntityBehaviorInterface;
using MapleGrove::Game::GameTimer;

class RotateBehavior : public EntityBehaviorInterface
{
public:
    // Degrees per second.
    RotateBehavior(Entity& entity, float rotationSpeed);
    void OnSimulate() override;

private:
    float mRotationSpeed;
};

class RotateToBehavior : public EntityBehaviorInterface
{
public:
    RotateToBehavior(Entity& entity, float targetRotation, float rotationSpeed);
    void OnSimulate() override;

private:
    float mTargetRotation;
    float mRotationSpeed;
};

class RotateForBehavior : public EntityBehaviorInterface
{
public:
    RotateForBehavior(Entity& entity, float rotationSpeed, GameTimer const& time);
    void OnSimulate() override;

private:
    float mRotationSpeed;
    GameTimer mTime;
};

class RotateTweenBehavior : public EntityValueTween<float>
{
public:
    RotateTweenBehavior(Entity& entity, float targetRotation, GameTimer const& time,
                        MapleGrove::Math::Interpolation::InterpolationMode const& mode);

protected:
    float GetValue() const override;
    void SetValue(float const& value) override;
};
} // namespace MapleGroveExpress::Behaviors
