#pragma once
// Blinks its entity: toggles the visibility once every interval for the duration, then pops itself. However it
// leaves the stack (done, popped from outside, or the entity going), the entity ends with visibleWhenDone.

#include "arena_form/entity_behavior_interface.hpp"
#include "maple_grove/core/mg_game_timer.hpp"

namespace ArenaForm::Behaviors
{
class FlickerForBehavior : public Game::EntityBehaviorInterface
{
public:
    FlickerForBehavior(Game::Entity& entity, MapleGrove::Game::GameTimer const& interval,
                       MapleGrove::Game::GameTimer const& duration, bool visibleWhenDone);

    void OnSimulate() override;
    void OnRemove() override;

private:
    MapleGrove::Game::GameTimer mInterval;
    MapleGrove::Game::GameTimer mDuration;
    MapleGrove::Game::GameTimer mCountdown;
    bool mVisibleWhenDone;
};
} // namespace ArenaForm::Behaviors
