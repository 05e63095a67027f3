/*
 * Implements simple behaviors that each act in OnSimulate and then call PopBehavior on their
 * entity when finished. Waiting and flickering count GameTimer copies down by one step per
 * simulate. InstantBehavior funnels both resume and simulate into one guarded firing, so
 * subclasses supply only Fire.
 */
#include "maple_grove/express/behaviors/mgx_basic_behaviors.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/game/mg_entity_manager.hpp"

namespace MapleGroveExpress::Behaviors
{
DelayBehavior::DelayBehavior(Entity& entity, GameTimer const& time) : EntityBehaviorInterface(entity), mTime(time) {}

void DelayBehavior::OnSimulate()
{
    // The behavior pops on the step at which DecrementStep reports the time used up.
    if (mTime.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}

KillBehavior::KillBehavior(Entity& entity) : EntityBehaviorInterface(entity) {}

void KillBehavior::OnSimulate()
{
    // An entity without a manager only loses this behavior.
    mEntity.PopBehavior();
    if (MapleGrove::Game::EntityManager* manager = mEntity.GetEntityManager())
    {
        manager->RemoveEntity(&mEntity);
    }
}

FlickerForBehavior::FlickerForBehavior(Entity& entity, GameTimer const& flickerInterval, GameTimer const& duration,
                                       bool visibleWhenDone)
    : EntityBehaviorInterface(entity), mFlickerInterval(flickerInterval), mDuration(duration),
      mVisibleWhenDone(visibleWhenDone), mFlickerCountdown(flickerInterval)
{
}

void FlickerForBehavior::OnRemove()
{
    // This runs however the behavior leaves, so the final visibility does not depend on the last
    // toggle.
    mEntity.SetVisible(mVisibleWhenDone);
}

void FlickerForBehavior::OnSimulate()
{
    // A zero interval toggles on every step. Otherwise the countdown refills after each toggle;
    // with 10 ms steps, a 20 ms interval toggles on every second step.
    if (mFlickerCountdown.IsZero() || mFlickerCountdown.DecrementStep())
    {
        mEntity.SetVisible(!mEntity.IsVisible());
        mFlickerCountdown = mFlickerInterval;
    }
    // A zero duration pops after the first step's toggle.
    if (mDuration.IsZero() || mDuration.DecrementStep())
    {
        mEntity.PopBehavior();
    }
}

void InstantBehavior::OnResume()
{
    FireOnce();
}

void InstantBehavior::OnSimulate()
{
    FireOnce();
}

void InstantBehavior::FireOnce()
{
    // The flag makes a resume followed by a simulate in the same step fire once, and makes any
    // later resume do nothing.
    if (mHasFired)
    {
        return;
    }
    mHasFired = true;
    Fire();
    mEntity.PopBehavior();
}

PlayAnimationBehavior::PlayAnimationBehavior(Entity& entity, MapleGrove::Graphics::AnimatedSprite& sprite,
                                             std::string const& sequenceName, bool isLooping, bool isForward)
    : InstantBehavior(entity), mSprite(sprite), mSequenceName(sequenceName), mIsLooping(isLooping),
      mIsForward(isForward)
{
}

void PlayAnimationBehavior::Fire()
{
    mSprite.PlayAnimation(mSequenceName, mIsLooping, mIsForward,
                          MapleGrove::Graphics::AnimatedSprite::kDefaultTimePerFrame);
}

PlaySoundBehavior::PlaySoundBehavior(Entity& entity, std::string const& eventTable, std::string const& eventName)
    : InstantBehavior(entity), mEventTable(eventTable), mEventName(eventName)
{
}

void PlaySoundBehavior::Fire()
{
    MapleGrove::Audio::theAudioManager.PlayEvent(mEventTable, mEventName);
}

ShakeScreenBehavior::ShakeScreenBehavior(Entity& entity, MapleGrove::Graphics::Camera::IntensityLevel const& intensity,
                                         float duration)
    : InstantBehavior(entity), mIntensity(intensity), mDuration(duration)
{
}

void ShakeScreenBehavior::Fire()
{
    MapleGrove::Graphics::GetActiveCamera().ShakeCamera(mIntensity, mDuration);
}
} // namespace MapleGroveExpress::Behaviors
