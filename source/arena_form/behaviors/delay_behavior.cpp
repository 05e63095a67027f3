/*
 * Steps a private copy of the delay timer once per OnSimulate, leaving the caller's timer
 * untouched, and pops the behavior when DecrementStep returns true.
 */
#include "arena_form/behaviors/delay_behavior.hpp"

#include "arena_form/game_entity.hpp"

namespace ArenaForm::Behaviors
{
DelayBehavior::DelayBehavior(Game::Entity& entity, MapleGrove::Game::GameTimer const& delay)
    : EntityBehaviorInterface(entity), mDelay(delay)
{
}

void DelayBehavior::OnSimulate()
{
    if (mDelay.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}
} // namespace ArenaForm::Behaviors
