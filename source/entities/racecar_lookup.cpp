/*
 * Finds the race's car for any entity by asking that entity's manager for entities of type
 * "RacecarEntity". Any count other than one reports notSingle and returns null. A single match
 * that is not a RacecarEntity reports wrongClass, and the null result of the cast is returned.
 * Every report carries the caller's file and line.
 */
#include "entities/racecar_lookup.hpp"

#include "entities/racecar_entity.hpp"

#include "arena_form/game_entity_manager.hpp"
#include "maple_grove/core/mg_error.hpp"

RacecarEntity* FindRacecar(ArenaForm::Game::Entity const& seeker, char const* file, int line,
                           RacecarLookupMessages const& messages)
{
    using MapleGrove::Core::Error::TriggerError;
    ArenaForm::Game::EntityManager const* manager = seeker.GetEntityManager();
    // An entity without a manager is treated like a manager holding no cars.
    const std::list<ArenaForm::Game::Entity*> cars =
        manager != nullptr ? manager->GetEntitiesByType("RacecarEntity") : std::list<ArenaForm::Game::Entity*>();
    if (cars.size() != 1)
    {
        TriggerError(file, line, "%s", messages.notSingle);
        return nullptr;
    }
    auto* racecar = dynamic_cast<RacecarEntity*>(cars.front());
    if (racecar == nullptr)
    {
        TriggerError(file, line, "%s", messages.wrongClass);
    }
    return racecar;
}
