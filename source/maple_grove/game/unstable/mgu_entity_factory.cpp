/*
 * Builds entities through a derived factory's CreateEntity and passes each non-null result to the
 * entity manager given at construction.
 */
#include "maple_grove/game/unstable/mgu_entity_factory.hpp"

#include "maple_grove/game/mg_entity_manager.hpp"

namespace MapleGrove::Game::Unstable
{
// The pure virtual destructor still needs this body, because every derived destructor calls it.
EntityFactoryInterface::~EntityFactoryInterface() {}

Entity* EntityFactoryInterface::AddEntity(std::string const& name, MapleGrove::Core::DynamicStructure const& data)
{
    Entity* entity = CreateEntity(name, data);
    if (entity != nullptr)
    {
        mEntityManager.AddEntity(entity);
    }
    return entity;
}
} // namespace MapleGrove::Game::Unstable
