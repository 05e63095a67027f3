/*
 * Forwards connect, disconnect and poll to the controller back end, which fills the device list.
 * Every query then reads only that list. A device number is an index into the list, and the button
 * and axis numbers are checked against the fixed array sizes. Any out-of-range query gets 0 or
 * false instead of touching memory.
 */
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"

namespace mgImplementation
{
// The single global instance; theInputDeviceManager is a reference bound to it.
MapleGrove::System::Unstable::InputDeviceManager mgiInputDeviceManager;
} // namespace mgImplementation

namespace MapleGrove::System::Unstable
{
InputDeviceManager& theInputDeviceManager = mgImplementation::mgiInputDeviceManager;

uint8 InputDeviceManager::ConnectWithDevices()
{
    return mgImplementation::ConnectWithInputDevices(mDevices);
}

void InputDeviceManager::DisconnectFromDevices()
{
    mgImplementation::DisconnectFromInputDevices();
    // The list is emptied after the back end lets go, so numbering starts again at 0.
    mDevices.clear();
}

void InputDeviceManager::PollInputDevices()
{
    mgImplementation::PollInputDeviceStates(mDevices);
}

mgImplementation::InputDevice const* InputDeviceManager::FindDevice(uint8 const& device) const
{
    // A null result here makes every accessor below return its 0 or false fallback.
    return device < mDevices.size() ? &mDevices[device] : nullptr;
}

uint8 InputDeviceManager::GetButtonCount(uint8 const& device) const
{
    const auto* record = FindDevice(device);
    return record != nullptr ? record->buttonCount : 0;
}

uint8 InputDeviceManager::GetAxisCount(uint8 const& device) const
{
    const auto* record = FindDevice(device);
    return record != nullptr ? record->axisCount : 0;
}

// Button and axis numbers come from settings files and key bindings: an out-of-range one reads as
// released or at rest instead of reading past the record.
bool InputDeviceManager::IsButtonDown(uint8 const& device, uint8 const& button) const
{
    const auto* record = FindDevice(device);
    // The bound is the array size of 32, not buttonCount, so buttons from buttonCount up to 31 are
    // read from the record as it stands.
    return record != nullptr && button < mgImplementation::kMaximumDeviceButtons && record->buttons[button].isDown;
}

bool InputDeviceManager::IsButtonPressed(uint8 const& device, uint8 const& button) const
{
    const auto* record = FindDevice(device);
    // True only on the first poll where the button is down after being up.
    return record != nullptr && button < mgImplementation::kMaximumDeviceButtons && record->buttons[button].isDown &&
           !record->buttons[button].wasDown;
}

bool InputDeviceManager::IsButtonReleased(uint8 const& device, uint8 const& button) const
{
    const auto* record = FindDevice(device);
    // True only on the first poll where the button is up after being down.
    return record != nullptr && button < mgImplementation::kMaximumDeviceButtons && !record->buttons[button].isDown &&
           record->buttons[button].wasDown;
}

int32 InputDeviceManager::GetCurrentAxisValue(uint8 const& device, uint8 const& axis) const
{
    const auto* record = FindDevice(device);
    // Checked against the eight-slot axis array, in the same way as the buttons.
    return record != nullptr && axis < mgImplementation::kMaximumDeviceAxes ? record->axes[axis].current : 0;
}

float InputDeviceManager::GetAxisPercentage(uint8 const& device, uint8 const& axis, PercentageRange const& range) const
{
    const float value = static_cast<float>(GetCurrentAxisValue(device, axis));
    switch (range)
    {
    case kPositiveRange:
        // 0 gives 0, 65535 gives 1, and a centred 32768 gives about 0.5.
        return value / 65535.0f;
    case kCenteredRange:
        // 32768 gives 0 and 65535 gives 1, but 0 gives about -1.00003, because the halves are
        // uneven.
        return (value - 32768.0f) / 32767.0f;
    default:
        // Any other enum value reports an error and reads as 0.
        Core::TriggerError(__FILE__, __LINE__, "mgExternalError: Invalid value for parameter range.");
        return 0.0f;
    }
}
} // namespace MapleGrove::System::Unstable
