#pragma once
// Creates entities from named data for a manager (the map loader's way of placing objects).

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"

#include <string>

namespace MapleGrove::Game
{
class Entity;
class EntityManager;
} // namespace MapleGrove::Game

namespace MapleGrove::Game::Unstable
{
class EntityFactoryInterface : public MapleGrove::Core::Noncopyable
{
public:
    explicit EntityFactoryInterface(EntityManager& manager) : mEntityManager(manager) {}
    virtual ~EntityFactoryInterface() = 0;

    // A new entity for the name and its data, or null when the factory makes nothing of them.
    virtual Entity* CreateEntity(std::string const& name, MapleGrove::Core::DynamicStructure const& data) = 0;

    // Creates the entity and hands it to the manager, which then owns it; null when nothing was created.
    Entity* AddEntity(std::string const& name, MapleGrove::Core::DynamicStructure const& data);

protected:
    EntityManager& mEntityManager;
};
} // namespace MapleGrove::Game::Unstable
