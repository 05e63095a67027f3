#pragma once
// Moves its entity at a constant velocity (metres per second) for as long as it is on top; it never pops.

#include "arena_form/entity_behavior_interface.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace ArenaForm::Behaviors
{
class TranslateBehavior : public Game::EntityBehaviorInterface
{
public:
    TranslateBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& velocity);

    void OnSimulate() override;

private:
    MapleGrove::Math::Vector3 mVelocity;
};
} // namespace ArenaForm::Behaviors
