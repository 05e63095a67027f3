#pragma once
// The keyboard and mouse state shared by the whole process.
//
// The platform layer feeds events into the current state as they arrive; once per tick, after the frame,
// StartNewFrame begins the next frame. "Pressed" and "released" mean "went down" and "went up" at some moment
// since the previous frame: a press is seen in exactly one frame, and a key pressed and released between two
// ticks is seen as both pressed and released in the next frame, though never as down.

#include "maple_grove/application/mg_key.hpp"

#include <map>
#include <vector>

namespace MapleGrove::Application::Input
{
// Went down since the previous frame, whether or not it is still down.
bool IsKeyPressed(Key const& key);
// Went up since the previous frame, whether or not it is down again.
bool IsKeyReleased(Key const& key);
bool IsKeyDown(Key const& key);

// One key going down, with the case modifiers as they stood at that moment.
struct KeyPress
{
    Key key;
    bool shift;
    bool capsLock;
};
// Every key that went down since the previous frame, in the order the presses arrived, a key pressed twice listed
// twice: what text entry reads, where the per-key flags above would lose the order and the repeats. At most
// kMaxKeyPressesPerFrame are kept; later ones in the same frame are dropped.
std::vector<KeyPress> const& GetKeyPresses();
constexpr std::size_t kMaxKeyPressesPerFrame = 256;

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
// How many times the key has gone down since the process started (wrapping); 0 for keys outside 0..109.
MapleGrove::uint32 KeyPressCount(MapleGrove::Application::Key const& key);
void UpdateMousePosition(int x, int y);
// In 120ths of a notch.
void UpdateMouseWheelDelta(int delta);
// Begins the next frame: forgets which keys went down or up, the mouse movement and the whole wheel notches; the
// very first call also clears whatever came before it.
void StartNewFrame();
// Clears every key flag; mouse and wheel stay.
void ResetInputState();
// Sets each either-side modifier (shift, control, alt) while its left or right key is down.
void CheckKeyModifiers();
// Moves the system pointer to window pixels (x, y).
void SetMousePosition(int x, int y);
} // namespace mgImplementation
