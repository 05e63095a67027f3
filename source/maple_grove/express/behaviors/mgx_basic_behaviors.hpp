#pragma once
// Ready-made behaviors that wait, remove their entity, make it flicker, or fire one action (an animation, a
// sound, a camera shake) and step aside. Each runs once per fixed step while it is the entity's top behavior and
// pops itself when it is done, so the behavior below it resumes.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_animated_sprite.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

#include <string>

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Game::Entity;
using MapleGrove::Game::EntityBehaviorInterface;
using MapleGrove::Game::GameTimer;

// Counts its time down by one step per simulate and pops when none is left, so any time up to one step (0
// included) is over after the first step, and with 10 ms steps 15 ms lasts two.
class DelayBehavior : public EntityBehaviorInterface
{
public:
    DelayBehavior(Entity& entity, GameTimer const& time);
    void OnSimulate() override;

private:
    GameTimer mTime;
};

// Pops itself and asks the entity's manager to remove the entity (at the end of the running pass).
class KillBehavior : public EntityBehaviorInterface
{
public:
    explicit KillBehavior(Entity& entity);
    void OnSimulate() override;
};

// Toggles the entity's visibility every interval for the duration; however it ends, the entity is left visible
// or hidden as visibleWhenDone says.
class FlickerForBehavior : public EntityBehaviorInterface
{
public:
    FlickerForBehavior(Entity& entity, GameTimer const& flickerInterval, GameTimer const& duration,
                       bool visibleWhenDone);
    void OnRemove() override;
    void OnSimulate() override;

private:
    GameTimer mFlickerInterval;
    GameTimer mDuration;
    bool mVisibleWhenDone;
    GameTimer mFlickerCountdown;
};

// Fires its action on its first step, or when it is resumed before that, then pops.
class InstantBehavior : public EntityBehaviorInterface
{
public:
    explicit InstantBehavior(Entity& entity) : EntityBehaviorInterface(entity) {}
    void OnResume() override;
    void OnSimulate() override;

protected:
    virtual void Fire() = 0;

private:
    void FireOnce();

    bool mHasFired = false;
};

// Starts a sequence of an animated sprite at the default time per frame. The sprite must outlive the behavior.
class PlayAnimationBehavior : public InstantBehavior
{
public:
    PlayAnimationBehavior(Entity& entity, MapleGrove::Graphics::AnimatedSprite& sprite, std::string const& sequenceName,
                          bool isLooping, bool isForward);

protected:
    void Fire() override;

private:
    MapleGrove::Graphics::AnimatedSprite& mSprite;
    std::string mSequenceName;
    bool mIsLooping;
    bool mIsForward;
};

// Plays one event of a loaded audio event table; the sound is not followed.
class PlaySoundBehavior : public InstantBehavior
{
public:
    PlaySoundBehavior(Entity& entity, std::string const& eventTable, std::string const& eventName);

protected:
    void Fire() override;

private:
    std::string mEventTable;
    std::string mEventName;
};

// Shakes the active camera.
class ShakeScreenBehavior : public InstantBehavior
{
public:
    ShakeScreenBehavior(Entity& entity, MapleGrove::Graphics::Camera::IntensityLevel const& intensity, float duration);

protected:
    void Fire() override;

private:
    MapleGrove::Graphics::Camera::IntensityLevel mIntensity;
    float mDuration;
};
} // namespace MapleGroveExpress::Behaviors
