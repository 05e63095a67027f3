#pragma once
// The moving behaviors' view of an entity's position: the translation of its object-to-world transform, changed
// through the entity's virtual SetObjectToWorldTransform with the rest of the matrix kept, so that an entity that
// mirrors its transform elsewhere (a physics body, a graphic) sees every move.

#include "arena_form/game_entity.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace ArenaForm::Behaviors
{
inline MapleGrove::Math::Vector3 GetEntityPosition(Game::Entity const& entity)
{
    return entity.GetObjectToWorldTransform().GetPosition();
}

inline void SetEntityPosition(Game::Entity& entity, MapleGrove::Math::Vector3 const& position)
{
    MapleGrove::Math::Matrix4 objectToWorld = entity.GetObjectToWorldTransform();
    objectToWorld.SetPosition(position);
    entity.SetObjectToWorldTransform(objectToWorld);
}
} // namespace ArenaForm::Behaviors
