/*
 * Removes its entity through the entity's own manager.
 */
#include "arena_form/behaviors/kill_behavior.hpp"

#include "arena_form/game_entity.hpp"
#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/core/mg_error.hpp"

namespace ArenaForm::Behaviors
{
KillBehavior::KillBehavior(Game::Entity& entity) : EntityBehaviorInterface(entity) {}

void KillBehavior::OnSimulate()
{
    Game::EntityManager* manager = mEntity.GetEntityManager();
    mg_error_if(manager == nullptr, "mgExternalError: KillBehavior needs an entity held by an entity manager.");
    // The null check keeps the removal call off a missing manager; nothing pops here, so an
    // unmanaged entity is reported again on each step.
    if (manager != nullptr)
    {
        manager->RemoveEntity(&mEntity);
    }
}
} // namespace ArenaForm::Behaviors
