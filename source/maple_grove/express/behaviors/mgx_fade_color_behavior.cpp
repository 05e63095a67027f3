/*
 * Blends a graphic's colour from a start towards the target in proportion to the time used,
 * writing the exact target on the last step. Each resume restarts the blend from the current
 * colour, but the remaining time is kept.
 */
#include "maple_grove/express/behaviors/mgx_fade_color_behavior.hpp"

namespace MapleGroveExpress::Behaviors
{
using MapleGrove::Graphics::Color;

FadeColorBehavior::FadeColorBehavior(MapleGrove::Game::Entity& entity, MapleGrove::Graphics::Graphic& graphic,
                                     Color const& target, MapleGrove::Game::GameTimer const& time)
    : EntityBehaviorInterface(entity), mGraphic(graphic), mTarget(target), mStart(graphic.GetColor()), mTotalTime(time),
      mRemainingTime(time)
{
}

void FadeColorBehavior::OnResume()
{
    mStart = mGraphic.GetColor();
}

void FadeColorBehavior::OnSimulate()
{
    if (mRemainingTime.DecrementStep())
    {
        mGraphic.SetColor(mTarget);
        mEntity.PopBehavior();
        return;
    }
    // t is the share of the total time already used: with 100 total and 90 remaining, t is 0.1.
    const float t =
        1.0f - static_cast<float>(mRemainingTime.GetElapsedTime()) / static_cast<float>(mTotalTime.GetElapsedTime());
    Color blend;
    blend.SetColor(t, mStart, mTarget);
    mGraphic.SetColor(blend);
}
} // namespace MapleGroveExpress::Behaviors
