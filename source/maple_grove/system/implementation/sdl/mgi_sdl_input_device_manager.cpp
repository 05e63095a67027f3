// Controllers through SDL's joystick layer: raw buttons and axes of every joystick or game pad, without the
// game-controller remapping, so button and axis numbers are those the device itself reports.

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/system/unstable/mgu_input_device_manager.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace mgImplementation
{
namespace
{
using MapleGrove::uint8;
using MapleGrove::Core::Debug::LogIf;

// What the back end holds of one device number.
struct SdlDeviceData
{
    // Owned once opened; DisconnectFromDevice closes it and resets the record.
    SDL_Joystick* joystick = nullptr;
    // SDL's instance id, which stays the same while the device stays plugged in, unlike the device
    // index; -1 while no device is open.
    SDL_JoystickID instance = -1;
    // Stored already cut to kMaximumDeviceButtons and kMaximumDeviceAxes.
    uint8 buttonCount = 0;
    uint8 axisCount = 0;
    // Only a connected record is read. A released record is free for the next device that arrives.
    bool connected = false;
};

// Indexed by device number, which is the deviceHandle of the matching InputDevice.
SdlDeviceData mgiSdlDevices[kMaximumInputDevices];
// True between a successful SDL_InitSubSystem and DisconnectFromInputDevices; polling and
// disconnecting do nothing while it is false.
bool mgiIsInitialized = false;
// Devices that would not open, so a broken device is not retried (and logged) every frame.
std::vector<SDL_JoystickID> mgiRefusedInstances;

// Opens the joystick at SDL's device index into an empty record and fills the record in. On
// failure the instance goes into mgiRefusedInstances, so later scans skip it.
bool ConnectWithDevice(SdlDeviceData& record, int deviceIndex)
{
    mg_error_if(record.connected, "mgInternalError: This device has already been connected.");
    mg_error_if(record.buttonCount != 0, "mgInternalError: Expected the device to have 0 buttons at this point.");
    mg_error_if(record.axisCount != 0, "mgInternalError: Expected the device to have 0 axes at this point.");

    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr)
    {
        LogIf(true, "mgWarning: Could not open input device %d: %s\n", deviceIndex, SDL_GetError());
        mgiRefusedInstances.push_back(SDL_JoystickGetDeviceInstanceID(deviceIndex));
        return false;
    }

    const char* name = SDL_JoystickName(joystick);
    LogIf(true, "mgInfo: Input Device found:\nmgInfo:    Product Key: %s\n", name != nullptr ? name : "");
    LogIf(true, "mgInfo:    Vendor ID: %d\n", SDL_JoystickGetVendor(joystick));
    LogIf(true, "mgInfo:    Product ID: %d\n", SDL_JoystickGetProduct(joystick));

    // Taking the maximum with 0 turns SDL's negative error result into no buttons or axes.
    const int buttons = std::max(SDL_JoystickNumButtons(joystick), 0);
    const int axes = std::max(SDL_JoystickNumAxes(joystick), 0);
    LogIf(buttons > kMaximumDeviceButtons, "mgWarning: Input device has %d buttons, only the first %d are read.\n",
          buttons, kMaximumDeviceButtons);
    LogIf(axes > kMaximumDeviceAxes, "mgWarning: Input device has %d axes, only the first %d are read.\n", axes,
          kMaximumDeviceAxes);

    record.joystick = joystick;
    record.instance = SDL_JoystickInstanceID(joystick);
    // For example, with a limit of 16, a pad that reports 20 buttons is logged above and stored as
    // 16, so buttons 16 to 19 are never read.
    record.buttonCount = static_cast<uint8>(std::min(buttons, kMaximumDeviceButtons));
    record.axisCount = static_cast<uint8>(std::min(axes, kMaximumDeviceAxes));
    record.connected = true;

    if (record.buttonCount == 0 && record.axisCount == 0)
    {
        LogIf(true, "mgWarning: Connected input device with 0 buttons and 0 axes.\n");
        // The device stays connected even with no inputs, so it keeps its number and is not opened
        // again every frame.
        return true;
    }
    for (int axis = 0; axis < record.axisCount; ++axis)
    {
        LogIf(true, "mgInfo:    Axis Range: %d to %d\n", SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX);
    }
    LogIf(true, "mgInfo:    Number of Buttons: %d\nmgInfo:    Number of Axes: %d\n", record.buttonCount,
          record.axisCount);
    return true;
}

void DisconnectFromDevice(SdlDeviceData& record)
{
    if (record.joystick != nullptr)
    {
        SDL_JoystickClose(record.joystick);
    }
    // Resetting to defaults sets connected to false and instance to -1, which frees the number and
    // stops IsKnownInstance from matching the device.
    record = SdlDeviceData{};
}

InputDevice MakeDeviceRecord(uint8 handle)
{
    InputDevice device;
    device.deviceHandle = handle;
    device.buttonCount = mgiSdlDevices[handle].buttonCount;
    device.axisCount = mgiSdlDevices[handle].axisCount;
    return device;
}

// An instance is known when a connected record holds it or it was refused; either way the scan
// must not open it again.
bool IsKnownInstance(SDL_JoystickID instance)
{
    for (const SdlDeviceData& record : mgiSdlDevices)
    {
        if (record.connected && record.instance == instance)
        {
            return true;
        }
    }
    return std::find(mgiRefusedInstances.begin(), mgiRefusedInstances.end(), instance) != mgiRefusedInstances.end();
}

// Device numbers are what bindings refer to, so a device that leaves keeps its number (its record reads as
// released) and an arriving one takes the first free number, or a new one while there are fewer than eight.
void TakeInArrivedDevices(std::vector<InputDevice>& devices)
{
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        if (IsKnownInstance(SDL_JoystickGetDeviceInstanceID(index)))
        {
            continue;
        }
        // Looks only at numbers already handed out. When all of them are taken, handle equals
        // devices.size() and a new number is appended.
        size_t handle = 0;
        while (handle < devices.size() && mgiSdlDevices[handle].connected)
        {
            ++handle;
        }
        // With every number in use, the remaining devices stay unopened. They are not marked
        // refused, so the next scan tries them again.
        if (handle >= static_cast<size_t>(kMaximumInputDevices))
        {
            return;
        }
        if (!ConnectWithDevice(mgiSdlDevices[handle], index))
        {
            // A refused device takes no number, and the free handle stays open for the next index.
            continue;
        }
        LogIf(true, "mgInfo: Input device %d connected.\n", static_cast<int>(handle));
        // handle is at most devices.size() here, so this either appends exactly one new entry or
        // overwrites a released one.
        if (handle == devices.size())
        {
            devices.push_back(MakeDeviceRecord(static_cast<uint8>(handle)));
        }
        else
        {
            devices[handle] = MakeDeviceRecord(static_cast<uint8>(handle));
        }
        // The connection read: a button already held does not count as pressed afterwards.
        UpdateInputDeviceState(devices[handle]);
    }
}

void LetGoOfLeftDevices(std::vector<InputDevice> const& devices)
{
    for (const InputDevice& device : devices)
    {
        SdlDeviceData& record = mgiSdlDevices[device.deviceHandle];
        // Once a device is unplugged its record is released, but devices keeps its entry so the
        // number stays valid for bindings.
        if (record.connected && !SDL_JoystickGetAttached(record.joystick))
        {
            LogIf(true, "mgInfo: Input device %d disconnected.\n", static_cast<int>(device.deviceHandle));
            DisconnectFromDevice(record);
        }
    }
}
} // namespace

uint8 ConnectWithInputDevices(std::vector<InputDevice>& devices)
{
    // Starts from no devices; any earlier session is shut first, so each call rescans from
    // scratch.
    devices.clear();
    if (mgiIsInitialized)
    {
        DisconnectFromInputDevices();
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    {
        LogIf(true, "mgWarning: Controllers are not available: %s\n", SDL_GetError());
        return 0;
    }
    // The frame loop polls the devices itself; queued joystick events would only pile up unread.
    SDL_JoystickEventState(SDL_IGNORE);
    mgiIsInitialized = true;
    // Refusals from an earlier session are forgotten, so a device that failed before may be tried
    // again.
    mgiRefusedInstances.clear();

    // With joystick events ignored, this call is what refreshes SDL's joystick state before the
    // first scan.
    SDL_JoystickUpdate();
    TakeInArrivedDevices(devices);
    // At most kMaximumInputDevices, because TakeInArrivedDevices stops at that limit.
    return static_cast<uint8>(devices.size());
}

void DisconnectFromInputDevices()
{
    if (!mgiIsInitialized)
    {
        return;
    }
    for (SdlDeviceData& record : mgiSdlDevices)
    {
        DisconnectFromDevice(record);
    }
    mgiRefusedInstances.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    mgiIsInitialized = false;
}

void PollInputDeviceStates(std::vector<InputDevice>& devices)
{
    if (!mgiIsInitialized)
    {
        return;
    }
    // The order matters. Departures are released first so their numbers are free for devices
    // arriving in the same frame; then every device, gone ones included, gets its state update.
    SDL_JoystickUpdate();
    LetGoOfLeftDevices(devices);
    TakeInArrivedDevices(devices);
    for (InputDevice& device : devices)
    {
        UpdateInputDeviceState(device);
    }
}

void UpdateInputDeviceState(InputDevice& device)
{
    // A handle out of range would index past mgiSdlDevices, so such a device is left untouched.
    if (device.deviceHandle >= kMaximumInputDevices)
    {
        return;
    }
    const SdlDeviceData& record = mgiSdlDevices[device.deviceHandle];
    if (!record.connected)
    {
        // Gone: buttons let go (so actions see a release), axes stay where they were rather than jump.
        for (auto& button : device.buttons)
        {
            button.wasDown = button.isDown;
            button.isDown = false;
        }
        for (auto& axis : device.axes)
        {
            axis.previous = axis.current;
        }
        return;
    }

    mg_error_if(device.buttonCount != record.buttonCount, "mgInternalError: Mismatch number of buttons.");
    mg_error_if(device.axisCount != record.axisCount, "mgInternalError: Mismatch number of axis.");
    // Taking the minimum keeps the loops inside both counts even when the checks above report a
    // mismatch.
    const int buttons = std::min(device.buttonCount, record.buttonCount);
    const int axes = std::min(device.axisCount, record.axisCount);

    for (int button = 0; button < buttons; ++button)
    {
        auto& state = device.buttons[button];
        state.wasDown = state.isDown;
        state.isDown = SDL_JoystickGetButton(record.joystick, button) == 1;
    }
    for (int axis = 0; axis < axes; ++axis)
    {
        auto& state = device.axes[axis];
        state.previous = state.current;
        // SDL's -32768..32767 moved up to the framework's 0..65535.
        state.current = static_cast<MapleGrove::int32>(SDL_JoystickGetAxis(record.joystick, axis)) + 32768;
        // lowest and highest keep the extremes seen so far across every update of this device.
        state.lowest = std::min(state.lowest, state.current);
        state.highest = std::max(state.highest, state.current);
    }
}
} // namespace mgImplementation
