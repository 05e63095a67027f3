/*
 * Orbits its entity on an ellipse around a stored centre, with elapsed simulation time used as the
 * angle in radians.
 */
#include "maple_grove/express/counters/mgx_butterfly_behavior.hpp"

#include <cmath>

namespace MapleGroveExpress::Counters::Unstable
{
ButterflyBehavior::ButterflyBehavior(MapleGrove::Game::Entity& entity)
    : EntityBehaviorInterface(entity), mCenter(entity.GetPosition())
{
}

void ButterflyBehavior::OnAdd()
{
    mCenter = mEntity.GetPosition();
}

void ButterflyBehavior::OnSimulate()
{
    mTimer.IncrementStep(MapleGrove::Game::GameTimer::Infinity());
    const double seconds = MapleGrove::Game::GameTimer::ToSeconds(mTimer.GetElapsedTime());
    // Sine drives x and cosine drives y, so at time 0 the entity sits at the centre plus (0, 100).
    mEntity.SetPosition(static_cast<float>(mCenter.x + mRadiusX * std::sin(seconds)),
                        static_cast<float>(mCenter.y + mRadiusY * std::cos(seconds)));
}
} // namespace MapleGroveExpress::Counters::Unstable
