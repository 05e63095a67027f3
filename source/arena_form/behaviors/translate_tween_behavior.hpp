#pragma once
// Eases its entity's position from where it stands to a target over a time, then pops itself. Paused under
// another behavior, it keeps its remaining time and eases on from wherever the entity stands when resumed.

#include "arena_form/behaviors/tweening_behavior.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace ArenaForm::Behaviors
{
class TranslateTweenBehavior : public TweeningBehavior<MapleGrove::Math::Vector3>
{
public:
    TranslateTweenBehavior(Game::Entity& entity, MapleGrove::Math::Vector3 const& target,
                           MapleGrove::Game::GameTimer const& time,
                           MapleGrove::Math::Interpolation::InterpolationMode const& mode);

    void OnSimulate() override;
    void OnResume() override;
};
} // namespace ArenaForm::Behaviors
