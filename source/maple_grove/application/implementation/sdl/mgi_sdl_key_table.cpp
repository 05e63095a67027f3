// The SDL scancode of every key the framework knows. Keys missing here (the either-side modifiers and the lock
// states) are derived from other keys or from the modifier state.

#include "maple_grove/application/mg_input.hpp"

#include <SDL2/SDL_scancode.h>

namespace mgImplementation
{
namespace
{
using namespace MapleGrove::Application;

// Pairs one SDL scancode with the framework key that SetupKeyTable files under it.
struct ScancodeKey
{
    SDL_Scancode scancode;
    Key key;
};

// A lookup table read only by SetupKeyTable, which copies it entry by entry into the map. A
// scancode listed twice keeps its later key, since each entry overwrites the one before it.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_0, kKey0},
    {SDL_SCANCODE_1, kKey1},
    {SDL_SCANCODE_2, kKey2},
    {SDL_SCANCODE_3, kKey3},
    {SDL_SCANCODE_4, kKey4},
    {SDL_SCANCODE_5, kKey5},
    {SDL_SCANCODE_6, kKey6},
    {SDL_SCANCODE_7, kKey7},
    {SDL_SCANCODE_8, kKey8},
    {SDL_SCANCODE_9, kKey9},
    {SDL_SCANCODE_KP_0, kNumpad0},
    {SDL_SCANCODE_KP_1, kNumpad1},
    {SDL_SCANCODE_KP_2, kNumpad2},
    {SDL_SCANCODE_KP_3, kNumpad3},
    {SDL_SCANCODE_KP_4, kNumpad4},
    {SDL_SCANCODE_KP_5, kNumpad5},
    {SDL_SCANCODE_KP_6, kNumpad6},
    {SDL_SCANCODE_KP_7, kNumpad7},
    {SDL_SCANCODE_KP_8, kNumpad8},
    {SDL_SCANCODE_KP_9, kNumpad9},
    {SDL_SCANCODE_KP_DIVIDE, kNumpadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, kNumpadMultiply},
    {SDL_SCANCODE_KP_MINUS, kNumpadSubtract},
    {SDL_SCANCODE_KP_PLUS, kNumpadAdd},
    {SDL_SCANCODE_KP_ENTER, kNumpadEnter},
    {SDL_SCANCODE_KP_PERIOD, kNumpadPeriod},
    {SDL_SCANCODE_UP, kUpArrow},
    {SDL_SCANCODE_DOWN, kDownArrow},
    {SDL_SCANCODE_LEFT, kLeftArrow},
    {SDL_SCANCODE_RIGHT, kRightArrow},
    {SDL_SCANCODE_SPACE, kSpace},
    {SDL_SCANCODE_BACKSPACE, kBackspace},
    {SDL_SCANCODE_ESCAPE, kEscape},
    {SDL_SCANCODE_RETURN, kEnter},
    {SDL_SCANCODE_TAB, kTab},
    {SDL_SCANCODE_INSERT, kInsert},
    {SDL_SCANCODE_DELETE, kDelete},
    {SDL_SCANCODE_PAGEUP, kPageUp},
    {SDL_SCANCODE_PAGEDOWN, kPageDown},
    {SDL_SCANCODE_HOME, kHome},
    {SDL_SCANCODE_END, kEnd},
    {SDL_SCANCODE_LSHIFT, kLeftShift},
    {SDL_SCANCODE_RSHIFT, kRightShift},
    {SDL_SCANCODE_LCTRL, kLeftControl},
    {SDL_SCANCODE_RCTRL, kRightControl},
    {SDL_SCANCODE_LALT, kLeftAlt},
    {SDL_SCANCODE_RALT, kRightAlt},
    {SDL_SCANCODE_CAPSLOCK, kCapsLock},
    {SDL_SCANCODE_NUMLOCKCLEAR, kNumberLock},
    {SDL_SCANCODE_SCROLLLOCK, kScrollLock},
    {SDL_SCANCODE_PRINTSCREEN, kPrintScreen},
    {SDL_SCANCODE_PAUSE, kPause},
    {SDL_SCANCODE_F1, kF1},
    {SDL_SCANCODE_F2, kF2},
    {SDL_SCANCODE_F3, kF3},
    {SDL_SCANCODE_F4, kF4},
    {SDL_SCANCODE_F5, kF5},
    {SDL_SCANCODE_F6, kF6},
    {SDL_SCANCODE_F7, kF7},
    {SDL_SCANCODE_F8, kF8},
    {SDL_SCANCODE_F9, kF9},
    {SDL_SCANCODE_F10, kF10},
    {SDL_SCANCODE_F11, kF11},
    {SDL_SCANCODE_F12, kF12},
    {SDL_SCANCODE_GRAVE, kTilde},
    {SDL_SCANCODE_COMMA, kComma},
    {SDL_SCANCODE_PERIOD, kPeriod},
    {SDL_SCANCODE_SLASH, kSlash},
    {SDL_SCANCODE_BACKSLASH, kBackslash},
    {SDL_SCANCODE_MINUS, kMinus},
    // The key right of minus carries "=" and "+"; the one right of L carries ";" and ":".
    {SDL_SCANCODE_EQUALS, kPlus},
    {SDL_SCANCODE_SEMICOLON, kColon},
    {SDL_SCANCODE_LEFTBRACKET, kLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, kRightBracket},
    {SDL_SCANCODE_APOSTROPHE, kQuote},
};
} // namespace

// Fills mgiVirtualCodesToKey, keyed by the scancode as an int, which is how SetKeyFromScancode
// looks keys up for each key event. A scancode missing from the map makes key events with it do
// nothing. OpenApplication runs this before the first event reaches ProcessInputEvent.
void SetupKeyTable()
{
    // Each opened window runs this again; clearing first makes every run produce the same map,
    // whatever an earlier run or other code left in it.
    mgiVirtualCodesToKey.clear();
    for (const ScancodeKey& entry : kScancodeKeys)
    {
        // The map's subscript operator inserts a missing scancode or replaces the key already
        // stored under it.
        mgiVirtualCodesToKey[static_cast<int>(entry.scancode)] = entry.key;
    }
    // Letters are contiguous in both tables.
    for (int letter = 0; letter < 26; ++letter)
    {
        // Runs after the table is copied, so a letter's key here wins over any table entry with
        // the same scancode. For example, letter 2 maps SDL_SCANCODE_A + 2 (SDL_SCANCODE_C) to kA
        // + 2.
        mgiVirtualCodesToKey[SDL_SCANCODE_A + letter] = static_cast<Key>(kA + letter);
    }
}
} // namespace mgImplementation
