/*
 * Scales the entity towards a target scale, given as one value for both axes or as a vector. The
 * to form moves at a constant rate by MoveToward and pops on arrival. The tween form reads and
 * writes the entity's scale for EntityValueTween.
 */
#include "maple_grove/express/behaviors/mgx_scale_behaviors.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/express/behaviors/mgx_move_toward.hpp"

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Math::Vector2;

ScaleToBehavior::ScaleToBehavior(Entity& entity, float targetScale, float scaleSpeed)
    : ScaleToBehavior(entity, Vector2(targetScale, targetScale), scaleSpeed)
{
}

ScaleToBehavior::ScaleToBehavior(Entity& entity, Vector2 const& targetScale, float scaleSpeed)
    : EntityBehaviorInterface(entity), mTargetScale(targetScale), mScaleSpeed(scaleSpeed)
{
    // A speed below 0.001, zero or negative included, is reported here.
    MapleGrove::Core::Error::TriggerErrorIf(scaleSpeed < 0.001f, __FILE__, __LINE__,
                                            "mgExternalError: Invalid value for parameter scaleSpeed, expected >= "
                                            "0.001");
}

void ScaleToBehavior::OnSimulate()
{
    Vector2 scale = mEntity.GetScale();
    // With speed 2 and 0.01 s per step, each step moves 0.02, so going from 1 to 1.05 gives 1.02,
    // then 1.04, then snaps to 1.05 and pops.
    const bool reached = MoveToward(scale, mTargetScale, GameTimer::GetSecondsPerStep() * mScaleSpeed);
    // The scale is written before the pop, so the target value lands on the entity.
    mEntity.SetScale(scale);
    if (reached)
    {
        mEntity.PopBehavior();
    }
}

ScaleTweenBehavior::ScaleTweenBehavior(Entity& entity, float targetScale, GameTimer const& time,
                                       MapleGrove::Math::Interpolation::InterpolationMode const& mode)
    : ScaleTweenBehavior(entity, Vector2(targetScale, targetScale), time, mode)
{
}

ScaleTweenBehavior::ScaleTweenBehavior(Entity& entity, Vector2 const& targetScale, GameTimer const& time,
                                       MapleGrove::Math::Interpolation::InterpolationMode const& mode)
    : EntityValueTween<Vector2>(entity, entity.GetScale(), targetScale, time, mode)
{
}

Vector2 ScaleTweenBehavior::GetValue() const
{
    return mEntity.GetScale();
}

void ScaleTweenBehavior::SetValue(Vector2 const& value)
{
    mEntity.SetScale(value);
}
} // namespace MapleGroveExpress::Behaviors
