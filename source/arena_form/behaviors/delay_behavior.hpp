#pragma once
// Waits: counts its delay down once per fixed step, then pops itself so that the behavior below runs.

#include "arena_form/entity_behavior_interface.hpp"
#include "maple_grove/core/mg_game_timer.hpp"

namespace ArenaForm::Behaviors
{
class DelayBehavior : public Game::EntityBehaviorInterface
{
public:
    // A delay of 30 ms pops on the third step, one of 0 ms on the first.
    DelayBehavior(Game::Entity& entity, MapleGrove::Game::GameTimer const& delay);

    void OnSimulate() override;

private:
    MapleGrove::Game::GameTimer mDelay;
};
} // namespace ArenaForm::Behaviors
