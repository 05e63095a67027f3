#pragma once
// Base of the behaviors that ease a value of type T from a start to a target over a time along an easing curve.
// Its own step only counts the time down and pops the behavior when the time is up; a tween that moves something
// does that counting itself, together with placing the eased value.

#include "arena_form/entity_behavior_interface.hpp"
#include "arena_form/game_entity.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/math/mg_interpolation.hpp"

namespace ArenaForm::Behaviors
{
template <typename T> class TweeningBehavior : public Game::EntityBehaviorInterface
{
public:
    TweeningBehavior(Game::Entity& entity, T const& start, T const& target, MapleGrove::Game::GameTimer const& time,
                     MapleGrove::Math::Interpolation::InterpolationMode const& mode)
        : EntityBehaviorInterface(entity), mTarget(target), mStart(start), mTotalTime(time), mRemainingTime(time),
          mMode(mode)
    {
    }

    void OnSimulate() override
    {
        if (mRemainingTime.DecrementStep())
        {
            mEntity.PopBehavior();
        }
    }

protected:
    // The eased value for the time that remains: the target once it is zero.
    T CurrentValue() const
    {
        if (mRemainingTime.IsZero())
        {
            return mTarget;
        }
        const float progress = 1.0f - mRemainingTime.GetPercentageOf(mTotalTime);
        return mStart + (mTarget - mStart) * MapleGrove::Math::Interpolation::Interpolate(mMode, progress);
    }

    T mTarget;
    T mStart;
    MapleGrove::Game::GameTimer mTotalTime;
    MapleGrove::Game::GameTimer mRemainingTime;
    MapleGrove::Math::Interpolation::InterpolationMode mMode;
};
} // namespace ArenaForm::Behaviors
