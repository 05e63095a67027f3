#pragma once
// Turns SDL's keyboard and mouse events into the framework's shared input state. The realtime loop feeds
// every event it reads through here; tests feed made-up events the same way.

#include <SDL2/SDL_events.h>

namespace mgImplementation
{
// Applies one event to the input state; false (and no change) for an event that is not keyboard or mouse input.
// Keys are looked up in the key table, so SetupKeyTable must have run.
bool ProcessInputEvent(SDL_Event const& event);
} // namespace mgImplementation
