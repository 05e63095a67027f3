#pragma once
// How obstacles find the car: the single entity of type "RacecarEntity" in their own entity manager. Each
// obstacle reports a missing, second or foreign car with its own messages and source file.

namespace ArenaForm::Game
{
class Entity;
} // namespace ArenaForm::Game

class RacecarEntity;

struct RacecarLookupMessages
{
    char const* notSingle = "Expected exactly 1 racecar entity.";
    char const* wrongClass = "Expected RacecarEntity to be a RacecarEntity.";
};

// The car, or null (reported with the caller's file and line) when the seeker has no manager or the manager does
// not hold exactly one car of the right class.
RacecarEntity* FindRacecar(ArenaForm::Game::Entity const& seeker, char const* file, int line,
                           RacecarLookupMessages const& messages = RacecarLookupMessages());
