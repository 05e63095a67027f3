#pragma once
// The keyboard and mouse state shared by the whole process.
//
// The platform layer feeds events into the current state as they arrive; once per tick, after the frame,
// StartNewFrame makes the current state the previous one. "Pressed" and "released" therefore mean "changed
// since the previous frame": a press is seen in exactly one frame, and a key pressed and released between two
// ticks is never seen at all.

#include "maple_grove/application/mg_key.hpp"

#include <map>

namespace MapleGrove::Application::Input
{
// Down now and not down in the previous frame.
bool IsKeyPressed(Key const& key);
// Not down now and down in the previous frame.
bool IsKeyReleased(Key const& key);
bool IsKeyDown(Key const& key);

// Window pixels, origin at the top left, y down.
void GetMousePosition(int* x, int* y);
// The movement since the previous frame; true when there was any.
bool GetMouseMovement(int* dx, int* dy);
// Moves the system pointer; the position read above changes only with the pointer's next motion event.
void SetMousePosition(int x, int y);

// Whole wheel notches gathered since the previous frame; a part notch is carried to the next frame.
int GetMouseWheelDelta();
// The most recent single wheel event of this frame, in notches.
float GetMouseWheelDeltaPrecise();
} // namespace MapleGrove::Application::Input

namespace mgImplementation
{
// The platform's key codes mapped to keys; filled by SetupKeyTable when the window opens, empty before.
extern std::map<int, MapleGrove::Application::Key> mgiVirtualCodesToKey;
void SetupKeyTable();

// State changes, called by the platform layer. Keys outside 0..109 are ignored.
void OnPressKey(MapleGrove::Application::Key const& key);
void OnReleaseKey(MapleGrove::Application::Key const& key);
void UpdateMousePosition(int x, int y);
// In 120ths of a notch.
void UpdateMouseWheelDelta(int delta);
// Makes the current state the previous one; the very first call also clears whatever came before it.
void StartNewFrame();
// Clears both key tables; mouse and wheel stay.
void ResetInputState();
// Sets each either-side modifier (shift, control, alt) while its left or right key is down.
void CheckKeyModifiers();
// Moves the system pointer to window pixels (x, y).
void SetMousePosition(int x, int y);
} // namespace mgImplementation
