#include "maple_grove/game/mg_input_action.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"

#include <cmath>
#include <vector>

namespace mgImplementation
{
using MapleGrove::Application::Key;
using MapleGrove::Game::InputSignalConverterInterface;
using MapleGrove::System::Unstable::InputDeviceManager;
using MapleGrove::System::Unstable::theInputDeviceManager;

// The converter of every new action: down is 1, up is 0, an axis is down beyond half way.
class StoopidDefaultConverter : public InputSignalConverterInterface
{
public:
    float DigitalToAnalogConverter(bool isDown, float) override { return isDown ? 1.0f : 0.0f; }
    bool AnalogToDigitalConverter(float value, float) override { return value > 0.5f; }
    float AnalogToAnalogConverter(float value, float) override { return value; }
};

StoopidDefaultConverter mDefaultConverter;

namespace
{
enum BindingKind : MapleGrove::int32
{
    kKeyBinding = 0,
    kButtonBinding = 1,
    kAxisBinding = 2,
};

constexpr float kAxisMovementTolerance = 0.00001f;
} // namespace

struct InputBinding
{
    BindingKind kind = kKeyBinding;
    Key key = MapleGrove::Application::kNoKey;
    MapleGrove::uint8 device = MapleGrove::System::Unstable::InvalidDeviceHandle();
    MapleGrove::uint8 button = MapleGrove::System::Unstable::InvalidButton();
    MapleGrove::uint8 axis = MapleGrove::System::Unstable::InvalidAxis();
    float lastAxisValue = 0.0f;
    bool invert = false;
    // Per pass, the key's press count at the latest poll.
    MapleGrove::uint32 seenPresses[2] = {0, 0};
};

struct InputActionData
{
    std::vector<InputBinding> bindings;
    size_t activeBinding = 0;
    InputSignalConverterInterface* converter = &mDefaultConverter;
    // Per pass (0 simulate, 1 update): bit 0 the state at the latest poll, bit 1 at the poll before.
    MapleGrove::uint8 history[2] = {0, 0};
    // Per pass: down since before the latest settle, so its release belongs to what came before.
    bool heldOver[2] = {false, false};
    float analogValue[2] = {0.0f, 0.0f};
    int currentPass = 0;

    void Poll(float deltaTime);
    void Settle();
    void CopyStateFrom(InputActionData const& other);
    // Overwrites each match with the last binding and drops the last, until no binding matches.
    template <typename Matches> void RemoveMatching(Matches const& matches);
};

namespace
{
// Never destroyed: an action held by another file's static unregisters itself as the program ends, which may be
// after this file's statics are gone.
std::vector<InputActionData*>& InputActions()
{
    static auto* const mgiInputActions = new std::vector<InputActionData*>;
    return *mgiInputActions;
}

void Register(InputActionData* data)
{
    InputActions().push_back(data);
}

void Unregister(InputActionData* data)
{
    auto& actions = InputActions();
    for (size_t index = 0; index < actions.size(); ++index)
    {
        if (actions[index] == data)
        {
            actions[index] = actions.back();
            actions.pop_back();
            return;
        }
    }
}

void PollAll(int pass, float deltaTime)
{
    for (InputActionData* data : InputActions())
    {
        data->currentPass = pass;
        data->Poll(deltaTime);
    }
}
} // namespace

void InputActionData::Poll(float deltaTime)
{
    const int pass = currentPass;
    history[pass] = static_cast<MapleGrove::uint8>(history[pass] << 1);

    for (size_t index = 0; index < bindings.size(); ++index)
    {
        InputBinding& binding = bindings[index];
        switch (binding.kind)
        {
        case kKeyBinding:
        case kButtonBinding:
        {
            bool down = false;
            if (binding.kind == kKeyBinding)
            {
                // A key that went down since this pass's previous poll counts as down even when it is up again:
                // a tap between two polls then still presses the action, and releases it at the next poll.
                const MapleGrove::uint32 presses = KeyPressCount(binding.key);
                down = MapleGrove::Application::Input::IsKeyDown(binding.key) || presses != binding.seenPresses[pass];
                binding.seenPresses[pass] = presses;
            }
            else
            {
                down = theInputDeviceManager.IsButtonDown(binding.device, binding.button);
            }
            if (down)
            {
                activeBinding = index;
                history[pass] |= 1;
            }
            if (index == activeBinding)
            {
                analogValue[pass] = converter->DigitalToAnalogConverter(down, deltaTime);
            }
            break;
        }
        case kAxisBinding:
        {
            float value = theInputDeviceManager.GetAxisPercentage(binding.device, binding.axis,
                                                                  InputDeviceManager::kPositiveRange);
            if (binding.invert)
            {
                value = converter->InvertAnalogValue(value);
            }
            if (std::fabs(binding.lastAxisValue - value) > kAxisMovementTolerance)
            {
                activeBinding = index;
            }
            binding.lastAxisValue = value;
            if (index == activeBinding)
            {
                if (converter->AnalogToDigitalConverter(value, deltaTime))
                {
                    history[pass] |= 1;
                }
                analogValue[pass] = converter->AnalogToAnalogConverter(value, deltaTime);
            }
            break;
        }
        }
    }
    if (heldOver[pass] && (history[pass] & 1) == 0)
    {
        // Let go after being held through a settle: up, but no release of this pass's own.
        history[pass] = 0;
        heldOver[pass] = false;
    }
}

void InputActionData::Settle()
{
    bool down = false;
    for (InputBinding& binding : bindings)
    {
        switch (binding.kind)
        {
        case kKeyBinding:
            binding.seenPresses[0] = binding.seenPresses[1] = KeyPressCount(binding.key);
            down = down || MapleGrove::Application::Input::IsKeyDown(binding.key);
            break;
        case kButtonBinding:
            down = down || theInputDeviceManager.IsButtonDown(binding.device, binding.button);
            break;
        case kAxisBinding:
            // A stick has no taps to forget: it is as over or under half way as it was at the latest poll.
            down = down || (history[currentPass] & 1) != 0;
            break;
        }
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        history[pass] = down ? 0b11 : 0b00;
        heldOver[pass] = down;
    }
}

void InputActionData::CopyStateFrom(InputActionData const& other)
{
    bindings = other.bindings;
    activeBinding = other.activeBinding;
    converter = other.converter;
    history[0] = other.history[0];
    history[1] = other.history[1];
    heldOver[0] = other.heldOver[0];
    heldOver[1] = other.heldOver[1];
    analogValue[0] = other.analogValue[0];
    analogValue[1] = other.analogValue[1];
    currentPass = other.currentPass;
}

template <typename Matches> void InputActionData::RemoveMatching(Matches const& matches)
{
    size_t index = 0;
    while (index < bindings.size())
    {
        if (matches(bindings[index]))
        {
            const size_t last = bindings.size() - 1;
            if (index == activeBinding)
            {
                activeBinding = 0;
            }
            else if (last == activeBinding)
            {
                // The active binding moves into the freed place; losing track of it would leave the action
                // without an analog value until some other binding went down.
                activeBinding = index;
            }
            bindings[index] = bindings[last];
            bindings.pop_back();
            // The binding moved in is examined in turn, or a second match would stay bound.
            continue;
        }
        ++index;
    }
}

void SimulateInputActions(float deltaTime)
{
    PollAll(0, deltaTime);
}

void UpdateInputActions(float deltaTime)
{
    PollAll(1, deltaTime);
}

void SettleInputActions()
{
    for (InputActionData* data : InputActions())
    {
        data->Settle();
    }
}
} // namespace mgImplementation

namespace MapleGrove::Game
{
using mgImplementation::InputActionData;
using mgImplementation::InputBinding;

InputAction::InputAction() : mData(new InputActionData)
{
    mgImplementation::Register(mData);
}

InputAction::InputAction(Application::Key const& key) : InputAction()
{
    AddBinding(key);
}

InputAction::InputAction(InputAction const& other) : InputAction()
{
    mData->CopyStateFrom(*other.mData);
}

InputAction& InputAction::operator=(InputAction const& other)
{
    if (this != &other)
    {
        mData->CopyStateFrom(*other.mData);
    }
    return *this;
}

InputAction::~InputAction()
{
    mgImplementation::Unregister(mData);
    delete mData;
}

bool InputAction::IsDown() const
{
    return (mData->history[mData->currentPass] & 1) != 0;
}

bool InputAction::IsPressed() const
{
    return (mData->history[mData->currentPass] & 3) == 1;
}

bool InputAction::IsReleased() const
{
    return (mData->history[mData->currentPass] & 3) == 2;
}

float InputAction::GetAnalogValue() const
{
    return mData->analogValue[mData->currentPass];
}

bool InputAction::IsAnalog() const
{
    return mData->activeBinding < mData->bindings.size() &&
           mData->bindings[mData->activeBinding].kind == mgImplementation::kAxisBinding;
}

bool InputAction::IsDigital() const
{
    return mData->activeBinding < mData->bindings.size() &&
           mData->bindings[mData->activeBinding].kind != mgImplementation::kAxisBinding;
}

void InputAction::ClearBindings()
{
    mData->bindings.clear();
    mData->activeBinding = 0;
}

void InputAction::AddBinding(Application::Key const& key)
{
    InputBinding binding;
    binding.kind = mgImplementation::kKeyBinding;
    binding.key = key;
    // Presses from before the binding existed are not the action's.
    binding.seenPresses[0] = mgImplementation::KeyPressCount(key);
    binding.seenPresses[1] = binding.seenPresses[0];
    mData->bindings.push_back(binding);
}

void InputAction::AddBinding(unsigned char const& device, unsigned char const& button)
{
    InputBinding binding;
    binding.kind = mgImplementation::kButtonBinding;
    binding.device = device;
    binding.button = button;
    mData->bindings.push_back(binding);
}

void InputAction::AddAnalogBinding(unsigned char const& device, unsigned char const& axis, bool invert)
{
    InputBinding binding;
    binding.kind = mgImplementation::kAxisBinding;
    binding.device = device;
    binding.axis = axis;
    binding.invert = invert;
    // The axis's present value, before inversion: the first poll of an inverted binding then sees a change
    // unless the axis sits exactly half way.
    binding.lastAxisValue = System::Unstable::theInputDeviceManager.GetAxisPercentage(
        device, axis, System::Unstable::InputDeviceManager::kPositiveRange);
    mData->bindings.push_back(binding);
}

void InputAction::RemoveBinding(Application::Key const& key)
{
    mData->RemoveMatching([&](InputBinding const& binding)
                          { return binding.kind == mgImplementation::kKeyBinding && binding.key == key; });
}

void InputAction::RemoveBinding(unsigned char const& device, unsigned char const& button)
{
    mData->RemoveMatching(
        [&](InputBinding const& binding) {
            return binding.kind == mgImplementation::kButtonBinding && binding.device == device &&
                   binding.button == button;
        });
}

void InputAction::RemoveAnalogBinding(unsigned char const& device, unsigned char const& axis)
{
    mData->RemoveMatching(
        [&](InputBinding const& binding)
        { return binding.kind == mgImplementation::kAxisBinding && binding.device == device && binding.axis == axis; });
}

void InputAction::SetInputSignalConverter(InputSignalConverterInterface* converter)
{
    mData->converter = converter != nullptr ? converter : &mgImplementation::mDefaultConverter;
}
} // namespace MapleGrove::Game
