#include "arena_form/behaviors/translate_tween_behavior.hpp"

#include "arena_form/behaviors/entity_position.hpp"

namespace ArenaForm::Behaviors
{
TranslateTweenBehavior::TranslateTweenBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& target,
                                               MapleGrove::Game::GameTimer const& time,
                                               MapleGrove::Math::Interpolation::InterpolationMode const& mode)
    : TweeningBehavior(entity, GetEntityPosition(entity), target, time, mode)
{
}

void TranslateTweenBehavior::OnSimulate()
{
    // The behavior outlives its own pop, so the last step still lands on the target.
    TweeningBehavior::OnSimulate();
    SetEntityPosition(mEntity, CurrentValue());
}

void TranslateTweenBehavior::OnResume()
{
    mStart = GetEntityPosition(mEntity);
}
} // namespace ArenaForm::Behaviors
