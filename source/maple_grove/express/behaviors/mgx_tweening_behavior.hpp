#pragma once
// Tweens: behaviors that carry one value of their entity from where it was to a target over a time, along an
// easing curve, popping themselves on the step that applies the target.
//
// TweeningBehavior only keeps the timing: it counts down and pops. EntityValueTween applies the value each
// step, snaps to the target whenever it is removed (also early, by another party), and after a behavior pushed
// above it has gone, continues from wherever the entity now is over what is left of its time.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/math/mg_interpolation.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace MapleGroveExpress::Behaviors
{
template <typename T> class TweeningBehavior : public MapleGrove::Game::EntityBehaviorInterface
{
public:
    TweeningBehavior(MapleGrove::Game::Entity& entity, T const& start, T const& target,
                     MapleGrove::Game::GameTimer const& time,
                     MapleGrove::Math::Interpolation::InterpolationMode const& mode)
        : EntityBehaviorInterface(entity), mTarget(target), mStart(start), mTotalTime(time), mRemainingTime(time),
          mMode(mode)
    {
    }

    void OnRemove() override { mRemainingTime = MapleGrove::Game::GameTimer(0); }
    void OnSimulate() override
    {
        if (mRemainingTime.DecrementStep())
        {
            mEntity.PopBehavior();
        }
    }

protected:
    // The target once the time is up, otherwise the eased point between start and target.
    T CurrentValue() const
    {
        if (mRemainingTime.IsZero())
        {
            return mTarget;
        }
        const float progress = 1.0f - static_cast<float>(mRemainingTime.GetElapsedTime()) /
                                          static_cast<float>(mTotalTime.GetElapsedTime());
        const float k = MapleGrove::Math::Interpolation::Interpolate(mMode, progress);
        return mStart + (mTarget - mStart) * k;
    }

    T mTarget;
    T mStart;
    MapleGrove::Game::GameTimer mTotalTime;
    MapleGrove::Game::GameTimer mRemainingTime;
    MapleGrove::Math::Interpolation::InterpolationMode mMode;
};

template <typename T> class EntityValueTween : public TweeningBehavior<T>
{
public:
    using TweeningBehavior<T>::TweeningBehavior;

    void OnRemove() override
    {
        TweeningBehavior<T>::OnRemove();
        SetValue(this->mTarget);
    }
    void OnResume() override { this->mStart = GetValue(); }
    void OnSimulate() override
    {
        TweeningBehavior<T>::OnSimulate();
        SetValue(this->CurrentValue());
    }

protected:
    virtual T GetValue() const = 0;
    virtual void SetValue(T const& value) = 0;
};
} // namespace MapleGroveExpress::Behaviors
