/*
 * Keeps two timers: mCountdown restarts from mInterval after each toggle, while mDuration runs
 * only once and pops the behavior.
 */
#include "arena_form/behaviors/flicker_for_behavior.hpp"

#include "arena_form/game_entity.hpp"

namespace ArenaForm::Behaviors
{
using MapleGrove::Game::GameTimer;

FlickerForBehavior::FlickerForBehavior(Game::Entity& entity, GameTimer const& interval, GameTimer const& duration,
                                       bool visibleWhenDone)
    : EntityBehaviorInterface(entity), mInterval(interval), mDuration(duration), mCountdown(interval),
      mVisibleWhenDone(visibleWhenDone)
{
}

void FlickerForBehavior::OnSimulate()
{
    // A zero interval toggles on every step, since the countdown is reset to zero again.
    if (mCountdown.IsZero() || mCountdown.DecrementStep())
    {
        mEntity.SetVisible(!mEntity.IsVisible());
        mCountdown = mInterval;
    }
    // Checked after the toggle, so the final step still blinks.
    if (mDuration.IsZero() || mDuration.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}

void FlickerForBehavior::OnRemove()
{
    mEntity.SetVisible(mVisibleWhenDone);
}
} // namespace ArenaForm::Behaviors
