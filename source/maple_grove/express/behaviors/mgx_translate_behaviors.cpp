/*
 * Moves an entity's position once per fixed simulation step. It can move by a velocity times the
 * step's seconds, toward a target through MoveToward, for a countdown, or along a tween by
 * exposing position through GetValue and SetValue to EntityValueTween. The behaviors that end call
 * PopBehavior on their own entity.
 */
#include "maple_grove/express/behaviors/mgx_translate_behaviors.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/express/behaviors/mgx_move_toward.hpp"

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Math::Vector2;

TranslateBehavior::TranslateBehavior(Entity& entity, Vector2 const& velocity)
    : EntityBehaviorInterface(entity), mVelocity(velocity)
{
}

void TranslateBehavior::OnSimulate()
{
    // Velocity is per second, so it is scaled by the step length; at velocity (100, 0) a step of
    // 0.01 s moves the entity 1 unit right.
    mEntity.SetPosition(mEntity.GetPosition() + mVelocity * GameTimer::GetSecondsPerStep());
}

TranslateToBehavior::TranslateToBehavior(Entity& entity, Vector2 const& target, float movementSpeed)
    : EntityBehaviorInterface(entity), mTarget(target), mMovementSpeed(movementSpeed)
{
    // A speed below 0.1 is only reported; the behavior is still built with it.
    MapleGrove::Core::Error::TriggerErrorIf(movementSpeed < 0.1f, __FILE__, __LINE__,
                                            "mgExternalError: Invalid movement speed for TranslateToBehavior. Must be "
                                            "> 0.1");
}

void TranslateToBehavior::OnRemove()
{
    // Snaps to the target on removal, so an early removal still leaves the entity there.
    mEntity.SetPosition(mTarget);
}

void TranslateToBehavior::OnSimulate()
{
    Vector2 position = mEntity.GetPosition();
    // MoveToward advances the local copy by at most speed times step seconds and reports arrival;
    // the entity is updated before a possible pop.
    const bool reached = MoveToward(position, mTarget, GameTimer::GetSecondsPerStep() * mMovementSpeed);
    mEntity.SetPosition(position);
    if (reached)
    {
        mEntity.PopBehavior();
    }
}

TranslateForBehavior::TranslateForBehavior(Entity& entity, Vector2 const& velocity, GameTimer const& time)
    : EntityBehaviorInterface(entity), mVelocity(velocity), mTime(time)
{
}

void TranslateForBehavior::OnSimulate()
{
    mEntity.SetPosition(mEntity.GetPosition() + mVelocity * GameTimer::GetSecondsPerStep());
    // The move is applied before the countdown, so even a zero time moves the entity once before
    // popping.
    if (mTime.IsZero() || mTime.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}

TranslateTweenBehavior::TranslateTweenBehavior(Entity& entity, Vector2 const& target, GameTimer const& time,
                                               MapleGrove::Math::Interpolation::InterpolationMode const& mode)
    : EntityValueTween<Vector2>(entity, entity.GetPosition(), target, time, mode)
{
}

Vector2 TranslateTweenBehavior::GetValue() const
{
    return mEntity.GetPosition();
}

void TranslateTweenBehavior::SetValue(Vector2 const& value)
{
    mEntity.SetPosition(value);
}
} // namespace MapleGroveExpress::Behaviors
