/*
 * Collects hook calls from entities and their behaviors into one process-wide list of strings.
 * Each entry is the object's name joined to the hook name, so a test can compare the list with an
 * expected order. Both classes append in every override, including their destructors. They expose
 * std::function members that, when set, run in the middle of a hook, so a test can run its own
 * code from inside it. Nothing here clears the list; callers clear it between checks.
 */
#pragma once
// A shared log of hook calls, a behavior and an entity that write to it, for the kit's ordering tests.

#include "arena_form/game_entity.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace HookLog
{
// Function-local static, built on first call and shared by every LoggingBehavior and
// LoggingEntity, so entries from both interleave in the order the hooks ran.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Writes every hook it receives, with its name; an optional action runs inside OnSimulate.
class LoggingBehavior : public ArenaForm::Game::EntityBehaviorInterface
{
public:
    LoggingBehavior(ArenaForm::Game::Entity& entity, std::string name)
        : EntityBehaviorInterface(entity), mName(std::move(name))
    {
    }
    ~LoggingBehavior() override { Log().push_back(mName + ".delete"); }

    void OnAdd() override { Log().push_back(mName + ".add"); }
    void OnRemove() override { Log().push_back(mName + ".remove"); }
    void OnPause() override { Log().push_back(mName + ".pause"); }
    void OnResume() override { Log().push_back(mName + ".resume"); }
    void OnSimulate() override
    {
        Log().push_back(mName + ".simulate");
        if (onSimulate)
        {
            onSimulate();
            // Written only after the action returns, so any entries between name.simulate and
            // name.returned were logged from inside the action.
            Log().push_back(mName + ".returned");
        }
    }
    void OnUpdate(float) override { Log().push_back(mName + ".update"); }
    void OnRender() const override { Log().push_back(mName + ".render"); }
    void OnCollide(ArenaForm::Game::Entity const&) override
    {
        Log().push_back(mName + ".collide");
        if (onCollide)
        {
            onCollide();
            Log().push_back(mName + ".returned");
        }
    }

    std::function<void()> onSimulate;
    std::function<void()> onCollide;

private:
    std::string mName;
};

// Writes its own hooks as "<name>.<hook>"; actions can run inside its simulate and remove hooks.
class LoggingEntity : public ArenaForm::Game::Entity
{
public:
    explicit LoggingEntity(std::string name, std::string const& type = "LoggingEntity")
        : Entity(type), mName(std::move(name))
    {
    }
    ~LoggingEntity() override { Log().push_back(mName + ".delete"); }

    void OnSimulate() override
    {
        Log().push_back(mName + ".simulate");
        if (onSimulate)
        {
            // Unlike LoggingBehavior, no .returned entry follows the action here.
            onSimulate();
        }
    }
    void OnUpdate(float) override { Log().push_back(mName + ".update"); }
    void OnRender() const override { Log().push_back(mName + ".render"); }
    void OnCollide(ArenaForm::Game::Entity const& other) override
    {
        // The other entity is cast to LoggingEntity to read its name, giving entries such as
        // a.collide-b. The base handling runs only after this entry is written.
        Log().push_back(mName + ".collide-" + static_cast<LoggingEntity const&>(other).mName);
        Entity::OnCollide(other);
    }
    void OnAdd() override { Log().push_back(mName + ".add"); }
    void OnRemove() override
    {
        Log().push_back(mName + ".remove");
        if (onRemove)
        {
            onRemove();
        }
    }
    void OnSleep() override { Log().push_back(mName + ".sleep"); }
    void OnAwake() override { Log().push_back(mName + ".awake"); }

    std::string const& Name() const { return mName; }

    std::function<void()> onSimulate;
    std::function<void()> onRemove;

private:
    std::string mName;
};
} // namespace HookLog
