#pragma once
// Moves its entity at a constant velocity (metres per second) for a duration, then pops itself. The step that
// ends the duration still moves.

#include "arena_form/entity_behavior_interface.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace ArenaForm::Behaviors
{
class TranslateForBehavior : public Game::EntityBehaviorInterface
{
public:
    TranslateForBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& velocity,
                         MapleGrove::Game::GameTimer const& duration);

    void OnSimulate() override;

private:
    MapleGrove::Math::Vector3 mVelocity;
    MapleGrove::Game::GameTimer mDuration;
};
} // namespace ArenaForm::Behaviors
