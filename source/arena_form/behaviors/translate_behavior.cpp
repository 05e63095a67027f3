/*
 * Adds velocity times the fixed step length to the entity's position on each simulate call.
 */
#include "arena_form/behaviors/translate_behavior.hpp"

#include "arena_form/behaviors/entity_position.hpp"
#include "maple_grove/core/mg_game_timer.hpp"

namespace ArenaForm::Behaviors
{
TranslateBehavior::TranslateBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& velocity)
    : EntityBehaviorInterface(entity), mVelocity(velocity)
{
}

void TranslateBehavior::OnSimulate()
{
    // With 0.02 seconds per step, a velocity of (5, 0, 0) moves 0.1 metres per step.
    const float seconds = MapleGrove::Game::GameTimer::GetSecondsPerStep();
    SetEntityPosition(mEntity, GetEntityPosition(mEntity) + mVelocity * seconds);
}
} // namespace ArenaForm::Behaviors
