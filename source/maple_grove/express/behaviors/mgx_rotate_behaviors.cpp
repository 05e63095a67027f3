/*
 * Turns the entity by speed times seconds per step on each simulate. The to and for forms pop when
 * their target or time is reached, and the tween form hands start, target and mode to
 * EntityValueTween through its value accessors.
 */
#include "maple_grove/express/behaviors/mgx_rotate_behaviors.hpp"

#include <cmath>

namespace MapleGroveExpress::Behaviors
{
RotateBehavior::RotateBehavior(Entity& entity, float rotationSpeed)
    : EntityBehaviorInterface(entity), mRotationSpeed(rotationSpeed)
{
}

void RotateBehavior::OnSimulate()
{
    mEntity.SetRotation(mEntity.GetRotation() + mRotationSpeed * GameTimer::GetSecondsPerStep());
}

RotateToBehavior::RotateToBehavior(Entity& entity, float targetRotation, float rotationSpeed)
    : EntityBehaviorInterface(entity), mTargetRotation(targetRotation), mRotationSpeed(rotationSpeed)
{
}

void RotateToBehavior::OnSimulate()
{
    // fabs makes the sign of the speed irrelevant here; the direction comes from the sign of the
    // difference instead.
    const float step = std::fabs(mRotationSpeed * GameTimer::GetSecondsPerStep());
    const float difference = mTargetRotation - mEntity.GetRotation();
    if (std::fabs(difference) > step)
    {
        mEntity.SetRotation(mEntity.GetRotation() + (difference < 0.0f ? -step : step));
        return;
    }
    // The last step snaps exactly onto the target rather than overshooting it.
    mEntity.SetRotation(mTargetRotation);
    mEntity.PopBehavior();
}

RotateForBehavior::RotateForBehavior(Entity& entity, float rotationSpeed, GameTimer const& time)
    : EntityBehaviorInterface(entity), mRotationSpeed(rotationSpeed), mTime(time)
{
}

void RotateForBehavior::OnSimulate()
{
    // The turn is applied before the time check, so a zero time still turns for one step.
    mEntity.SetRotation(mEntity.GetRotation() + mRotationSpeed * GameTimer::GetSecondsPerStep());
    if (mTime.IsZero() || mTime.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}

RotateTweenBehavior::RotateTweenBehavior(Entity& entity, float targetRotation, GameTimer const& time,
                                         MapleGrove::Math::Interpolation::InterpolationMode const& mode)
    : EntityValueTween<float>(entity, entity.GetRotation(), targetRotation, time, mode)
{
}

float RotateTweenBehavior::GetValue() const
{
    return mEntity.GetRotation();
}

void RotateTweenBehavior::SetValue(float const& value)
{
    mEntity.SetRotation(value);
}
} // namespace MapleGroveExpress::Behaviors
