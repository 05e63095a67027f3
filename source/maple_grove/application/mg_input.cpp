#include "maple_grove/application/mg_input.hpp"

#include <array>

namespace mgImplementation
{
std::map<int, MapleGrove::Application::Key> mgiVirtualCodesToKey;

namespace
{
using MapleGrove::Application::Key;
using MapleGrove::Application::kKeyCount;

constexpr int kWheelUnitsPerNotch = 120;

struct InputStateData
{
    std::array<bool, kKeyCount> keys{};
    // Whether the key went down, or up, at any moment since the previous frame. Comparing the keys now with
    // those of the previous frame would lose a press and release that both arrive between two ticks, which at a
    // low frame rate is every quick click.
    std::array<bool, kKeyCount> wentDown{};
    std::array<bool, kKeyCount> wentUp{};
    // How often each key went down, ever: a reader that polls on its own schedule tells from it whether a press
    // came and went since its last look.
    std::array<MapleGrove::uint32, kKeyCount> pressCounts{};
    std::vector<MapleGrove::Application::Input::KeyPress> presses;
    bool started = false;
    int mouseX = 0;
    int mouseY = 0;
    int previousMouseX = 0;
    int previousMouseY = 0;
    int wheelAccumulator = 0;
    int lastWheelDelta = 0;
};

InputStateData mgiInputState;

bool IsValidKey(Key const& key)
{
    return key >= 0 && key < kKeyCount;
}

// The case modifiers are read at the press, not when the frame's presses are read: "aB" typed within one frame,
// shift held for the second letter only, keeps its case.
void RecordPress(Key const& key)
{
    using namespace MapleGrove::Application;
    auto& presses = mgiInputState.presses;
    if (presses.size() >= Input::kMaxKeyPressesPerFrame)
    {
        return;
    }
    auto const& keys = mgiInputState.keys;
    presses.push_back({key, keys[kShift] || keys[kLeftShift] || keys[kRightShift], keys[kCapsLockModifier]});
}

void SetKey(Key const& key, bool down)
{
    if (!IsValidKey(key) || mgiInputState.keys[key] == down)
    {
        return;
    }
    mgiInputState.keys[key] = down;
    (down ? mgiInputState.wentDown : mgiInputState.wentUp)[key] = true;
    if (down)
    {
        ++mgiInputState.pressCounts[key];
        RecordPress(key);
    }
}

void ClearKeys()
{
    for (auto* table : {&mgiInputState.keys, &mgiInputState.wentDown, &mgiInputState.wentUp})
    {
        table->fill(false);
    }
    mgiInputState.presses.clear();
}
} // namespace

void OnPressKey(Key const& key)
{
    SetKey(key, true);
}

void OnReleaseKey(Key const& key)
{
    SetKey(key, false);
}

MapleGrove::uint32 KeyPressCount(Key const& key)
{
    return IsValidKey(key) ? mgiInputState.pressCounts[key] : 0;
}

void UpdateMousePosition(int x, int y)
{
    mgiInputState.mouseX = x;
    mgiInputState.mouseY = y;
}

void UpdateMouseWheelDelta(int delta)
{
    mgiInputState.wheelAccumulator += delta;
    mgiInputState.lastWheelDelta = delta;
}

void StartNewFrame()
{
    InputStateData& state = mgiInputState;
    if (!state.started)
    {
        ClearKeys();
        state.started = true;
    }
    state.wentDown.fill(false);
    state.wentUp.fill(false);
    state.presses.clear();
    state.previousMouseX = state.mouseX;
    state.previousMouseY = state.mouseY;
    // Keep the part notch (with its sign) so slow scrolling still adds up to whole notches.
    state.wheelAccumulator %= kWheelUnitsPerNotch;
    state.lastWheelDelta = 0;
}

void ResetInputState()
{
    ClearKeys();
}

void CheckKeyModifiers()
{
    using namespace MapleGrove::Application;
    auto const& keys = mgiInputState.keys;
    SetKey(kControl, keys[kLeftControl] || keys[kRightControl]);
    SetKey(kShift, keys[kLeftShift] || keys[kRightShift]);
    SetKey(kAlt, keys[kLeftAlt] || keys[kRightAlt]);
}
} // namespace mgImplementation

namespace MapleGrove::Application::Input
{
using mgImplementation::mgiInputState;

bool IsKeyPressed(Key const& key)
{
    return mgImplementation::IsValidKey(key) && mgiInputState.wentDown[key];
}

bool IsKeyReleased(Key const& key)
{
    return mgImplementation::IsValidKey(key) && mgiInputState.wentUp[key];
}

bool IsKeyDown(Key const& key)
{
    return mgImplementation::IsValidKey(key) && mgiInputState.keys[key];
}

std::vector<KeyPress> const& GetKeyPresses()
{
    return mgiInputState.presses;
}

void GetMousePosition(int* x, int* y)
{
    *x = mgiInputState.mouseX;
    *y = mgiInputState.mouseY;
}

bool GetMouseMovement(int* dx, int* dy)
{
    *dx = mgiInputState.mouseX - mgiInputState.previousMouseX;
    *dy = mgiInputState.mouseY - mgiInputState.previousMouseY;
    return *dx != 0 || *dy != 0;
}

void SetMousePosition(int x, int y)
{
    mgImplementation::SetMousePosition(x, y);
}

int GetMouseWheelDelta()
{
    return mgiInputState.wheelAccumulator / mgImplementation::kWheelUnitsPerNotch;
}

float GetMouseWheelDeltaPrecise()
{
    return static_cast<float>(mgiInputState.lastWheelDelta) / 120.0f;
}
} // namespace MapleGrove::Application::Input
