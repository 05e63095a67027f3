#pragma once
// The fades of the menu scenes: over a fixed time the whole scene's colour runs from one white to the other,
// one 10 ms step at a time.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/mg_color.hpp"

namespace ZingoDash::Interface
{
inline const MapleGrove::Graphics::Color kOpaqueWhite{0xFFFFFFFFu};
inline const MapleGrove::Graphics::Color kTransparentWhite{0x00FFFFFFu};

// While the timer runs, sets the colour by the time left (start when the whole length is left) and steps the
// timer down; the step that empties it leaves the colour at end and returns true. A stopped timer does nothing.
inline bool StepFade(MapleGrove::Game::GameTimer& timer, MapleGrove::Game::GameTimer const& length,
                     MapleGrove::Graphics::Color const& start, MapleGrove::Graphics::Color const& end,
                     MapleGrove::Graphics::Color& color)
{
    if (timer.IsZero())
    {
        return false;
    }
    color.SetColor(timer.GetPercentageOf(length), end, start);
    if (timer.DecrementStep())
    {
        color = end;
        return true;
    }
    return false;
}

// The same for the colour of the whole scene.
inline bool StepFade(MapleGrove::Game::GameTimer& timer, MapleGrove::Game::GameTimer const& length,
                     MapleGrove::Graphics::Color const& start, MapleGrove::Graphics::Color const& end,
                     MapleGrove::Game::GameScene& scene)
{
    if (timer.IsZero())
    {
        return false;
    }
    MapleGrove::Graphics::Color color;
    const bool done = StepFade(timer, length, start, end, color);
    scene.SetColor(color);
    return done;
}
} // namespace ZingoDash::Interface
