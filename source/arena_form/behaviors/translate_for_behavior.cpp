/*
 * Moves by velocity times the fixed step length on every step, and counts its duration timer down
 * after the move.
 */
#include "arena_form/behaviors/translate_for_behavior.hpp"

#include "arena_form/behaviors/entity_position.hpp"

namespace ArenaForm::Behaviors
{
using MapleGrove::Game::GameTimer;

TranslateForBehavior::TranslateForBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& velocity,
                                           GameTimer const& duration)
    : EntityBehaviorInterface(entity), mVelocity(velocity), mDuration(duration)
{
}

void TranslateForBehavior::OnSimulate()
{
    SetEntityPosition(mEntity, GetEntityPosition(mEntity) + mVelocity * GameTimer::GetSecondsPerStep());
    // A zero duration pops after a single move; otherwise the behavior pops on the step where
    // DecrementStep reports the end.
    if (mDuration.IsZero() || mDuration.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}
} // namespace ArenaForm::Behaviors
