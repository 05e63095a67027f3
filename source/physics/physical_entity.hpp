#pragma once
// The game object to which the physics world reports contacts. Bodies and triggers point at their entity through
// Bullet's user pointer; after each step the world calls CollideWith on both entities of every recorded contact,
// when both are collidable.

#include "arena_form/game_entity.hpp"

#include <string>

namespace Physics
{
class PhysicalEntity : public ArenaForm::Game::Entity
{
public:
    explicit PhysicalEntity(std::string const& entityType) : Entity(entityType) {}

    // The contact's normal, force and impulse are readable from the world during the call.
    void CollideWith(PhysicalEntity const& other) { OnCollide(other); }
};
} // namespace Physics
