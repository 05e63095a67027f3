#pragma once
// Removes its entity from the entity manager on its first step (the manager deletes an entity it owns at the end
// of the pass). It never pops: the entity goes with it.

#include "arena_form/entity_behavior_interface.hpp"

namespace ArenaForm::Behaviors
{
class KillBehavior : public Game::EntityBehaviorInterface
{
public:
    explicit KillBehavior(Game::Entity& entity);

    // An entity in no manager is reported and stays.
    void OnSimulate() override;
};
} // namespace ArenaForm::Behaviors
