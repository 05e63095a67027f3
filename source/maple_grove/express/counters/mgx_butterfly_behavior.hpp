#pragma once
// Moves its entity on an ellipse (300 pixels across x, 100 along y) around the place the entity had when the
// behavior was added, one fixed step at a time; a full turn takes 2 pi seconds.
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/math/mg_vector.hpp"

namespace MapleGroveExpress::Counters::Unstable
{
class ButterflyBehavior : public MapleGrove::Game::EntityBehaviorInterface
{
public:
    explicit ButterflyBehavior(MapleGrove::Game::Entity& entity);
    ~ButterflyBehavior() override = default;

    // Takes the entity's position as the new centre; the timer runs on.
    void OnAdd() override;
    void OnSimulate() override;

    MapleGrove::Math::Vector2 const& GetCenter() const { return mCenter; }

private:
    MapleGrove::Math::Vector2 mCenter;
    float mRadiusX = 300.0f;
    float mRadiusY = 100.0f;
    MapleGrove::Game::GameTimer mTimer;
};
} // namespace MapleGroveExpress::Counters::Unstable
