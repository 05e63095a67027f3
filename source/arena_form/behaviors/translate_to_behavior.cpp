/*
 * Each step moves the entity at most speed times the step length along the line to the target, and
 * snaps it onto the target when it is that close.
 */
#include "arena_form/behaviors/translate_to_behavior.hpp"

#include "arena_form/behaviors/entity_position.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_game_timer.hpp"

namespace ArenaForm::Behaviors
{
using MapleGrove::Math::Vector3;

TranslateToBehavior::TranslateToBehavior(Game::Entity& entity, Vector3 const& target, float speed)
    : EntityBehaviorInterface(entity), mTarget(target), mSpeed(speed)
{
    mg_error_if(speed < 0.1f, "mgExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1");
}

void TranslateToBehavior::OnSimulate()
{
    const float step = mSpeed * MapleGrove::Game::GameTimer::GetSecondsPerStep();
    const Vector3 position = GetEntityPosition(mEntity);
    const Vector3 toTarget = mTarget - position;
    const float distance = toTarget.Magnitude();
    // For example, speed 2 and 0.5 seconds per step give a step of 1; at distance 4 the entity
    // moves a quarter of the way, leaving distance 3.
    if (distance > step)
    {
        SetEntityPosition(mEntity, position + toTarget * (step / distance));
        return;
    }
    SetEntityPosition(mEntity, mTarget);
    mEntity.PopBehavior();
}
} // namespace ArenaForm::Behaviors
