#pragma once
// Plays one sound event and pops itself: on its first step, or as soon as it is resumed when it was pushed under
// others. The sound plays on by itself; its controller is dropped.

#include "arena_form/entity_behavior_interface.hpp"

#include <string>

namespace ArenaForm::Behaviors
{
class PlaySoundBehavior : public Game::EntityBehaviorInterface
{
public:
    PlaySoundBehavior(Game::Entity& entity, std::string const& eventTable, std::string const& eventName);

    void OnSimulate() override;
    void OnResume() override;

private:
    void PlayAndPop();

    std::string mEventTable;
    std::string mEventName;
};
} // namespace ArenaForm::Behaviors
