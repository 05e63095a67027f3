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
    std::array<bool, kKeyCount> previousKeys{};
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
} // namespace

void OnPressKey(Key const& key)
{
    if (IsValidKey(key))
    {
        mgiInputState.keys[key] = true;
    }
}

void OnReleaseKey(Key const& key)
{
    if (IsValidKey(key))
    {
        mgiInputState.keys[key] = false;
    }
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
        state.keys.fill(false);
        state.previousKeys.fill(false);
        state.started = true;
    }
    state.previousKeys = state.keys;
    state.previousMouseX = state.mouseX;
    state.previousMouseY = state.mouseY;
    // Keep the part notch (with its sign) so slow scrolling still adds up to whole notches.
    state.wheelAccumulator %= kWheelUnitsPerNotch;
    state.lastWheelDelta = 0;
}

void ResetInputState()
{
    mgiInputState.keys.fill(false);
    mgiInputState.previousKeys.fill(false);
}

void CheckKeyModifiers()
{
    using namespace MapleGrove::Application;
    auto& keys = mgiInputState.keys;
    keys[kControl] = keys[kLeftControl] || keys[kRightControl];
    keys[kShift] = keys[kLeftShift] || keys[kRightShift];
    keys[kAlt] = keys[kLeftAlt] || keys[kRightAlt];
}
} // namespace mgImplementation

namespace MapleGrove::Application::Input
{
using mgImplementation::mgiInputState;

bool IsKeyPressed(Key const& key)
{
    return mgImplementation::IsValidKey(key) && mgiInputState.keys[key] && !mgiInputState.previousKeys[key];
}

bool IsKeyReleased(Key const& key)
{
    return mgImplementation::IsValidKey(key) && !mgiInputState.keys[key] && mgiInputState.previousKeys[key];
}

bool IsKeyDown(Key const& key)
{
    return mgImplementation::IsValidKey(key) && mgiInputState.keys[key];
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
