#pragma once
// Moves its entity straight towards a target at a speed (metres per second); the step that would reach or pass
// the target lands exactly on it and pops the behavior.

#include "arena_form/entity_behavior_interface.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace ArenaForm::Behaviors
{
class TranslateToBehavior : public Game::EntityBehaviorInterface
{
public:
    // A speed below 0.1 is reported.
    TranslateToBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& target, float speed);

    void OnSimulate() override;

private:
    MapleGrove::Math::Vector3 mTarget;
    float mSpeed;
};
} // namespace ArenaForm::Behaviors
