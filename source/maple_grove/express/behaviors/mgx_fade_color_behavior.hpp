#pragma once
// Fades a graphic's colour to a target over a time, then pops. The fade starts from the graphic's colour when the
// behavior is made, and again from its colour of the moment whenever the behavior resumes.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

namespace MapleGroveExpress::Behaviors
{
class FadeColorBehavior : public MapleGrove::Game::EntityBehaviorInterface
{
public:
    // The graphic must outlive the behavior.
    FadeColorBehavior(MapleGrove::Game::Entity& entity, MapleGrove::Graphics::Graphic& graphic,
                      MapleGrove::Graphics::Color const& target, MapleGrove::Game::GameTimer const& time);
    void OnResume() override;
    void OnSimulate() override;

private:
    MapleGrove::Graphics::Graphic& mGraphic;
    MapleGrove::Graphics::Color mTarget;
    MapleGrove::Graphics::Color mStart;
    MapleGrove::Game::GameTimer mTotalTime;
    MapleGrove::Game::GameTimer mRemainingTime;
};
} // namespace MapleGroveExpress::Behaviors
