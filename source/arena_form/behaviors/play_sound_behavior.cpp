/*
 * Both entry points, a first step or a resume, share PlayAndPop, so the event plays once and the
 * behavior leaves.
 */
#include "arena_form/behaviors/play_sound_behavior.hpp"

#include "arena_form/game_entity.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"

namespace ArenaForm::Behaviors
{
PlaySoundBehavior::PlaySoundBehavior(Game::Entity& entity, std::string const& eventTable, std::string const& eventName)
    : EntityBehaviorInterface(entity), mEventTable(eventTable), mEventName(eventName)
{
}

void PlaySoundBehavior::OnSimulate()
{
    PlayAndPop();
}

void PlaySoundBehavior::OnResume()
{
    PlayAndPop();
}

void PlaySoundBehavior::PlayAndPop()
{
    MapleGrove::Audio::theAudioManager.PlayEvent(mEventTable, mEventName);
    // Popping right after the play keeps the event from repeating on the next step.
    mEntity.PopBehavior();
}
} // namespace ArenaForm::Behaviors
