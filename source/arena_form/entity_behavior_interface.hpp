#pragma once
// Base of the behaviors that drive a 3D entity from its behavior stack; only the top one of the stack runs.
//
// A behavior drives the entity it was constructed for, and must be pushed on that entity only, once. The entity
// owns it from the push on and deletes it some time after it is popped, never inside the call that popped it, so
// a behavior may pop itself from any of its hooks. Every hook does nothing by default.

#include "maple_grove/core/mg_defines.hpp"

namespace ArenaForm::Game
{
class Entity;

class EntityBehaviorInterface : public MapleGrove::Core::Noncopyable
{
public:
    explicit EntityBehaviorInterface(Entity& entity) : mEntity(entity) {}
    virtual ~EntityBehaviorInterface() = 0;

    // Pushed on top of the stack.
    virtual void OnAdd() {}
    // Popped, while still on top.
    virtual void OnRemove() {}
    // Another behavior was pushed on top of this one.
    virtual void OnPause() {}
    // The behavior above this one was popped.
    virtual void OnResume() {}
    virtual void OnSimulate() {}
    virtual void OnUpdate(float) {}
    virtual void OnRender() const {}
    virtual void OnCollide(Entity const&) {}

protected:
    Entity& mEntity;
};
} // namespace ArenaForm::Game
