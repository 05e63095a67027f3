#pragma once
// Up to eight game controllers as numbered devices with buttons and axes.
//
// The front keeps one state record per device, read once per frame by PollInputDevices; everything else reads
// only those records, so a frame sees one consistent picture of every controller. Axes are scaled to 0..65535
// with the rest position of a centred stick near 32768. Device numbers are indexes into the record list and
// stay stable while connected: a controller that goes away keeps its number (reading as released) and the next
// controller to arrive takes the first free number.

#include "maple_grove/core/mg_defines.hpp"

#include <vector>

namespace mgImplementation
{
constexpr int kMaximumInputDevices = 8;
constexpr int kMaximumDeviceButtons = 32;
constexpr int kMaximumDeviceAxes = 8;

// The state of one device as of the latest poll.
struct InputDevice
{
    struct ButtonState
    {
        bool isDown = false;
        bool wasDown = false;
    };
    struct AxisState
    {
        MapleGrove::int32 current = 0;
        MapleGrove::int32 previous = 0;
        MapleGrove::int32 lowest = 0;
        MapleGrove::int32 highest = 0;
    };

    MapleGrove::uint8 deviceHandle = 0;
    MapleGrove::uint8 buttonCount = 0;
    MapleGrove::uint8 axisCount = 0;
    ButtonState buttons[kMaximumDeviceButtons];
    AxisState axes[kMaximumDeviceAxes];
};

// The controller back end. Connect fills the list (device handle = index) and reads every device once;
// PollInputDeviceStates takes in controllers that arrived or left since the previous poll and reads every
// device; UpdateInputDeviceState reads one device from what the system last delivered.
MapleGrove::uint8 ConnectWithInputDevices(std::vector<InputDevice>& devices);
void DisconnectFromInputDevices();
void PollInputDeviceStates(std::vector<InputDevice>& devices);
void UpdateInputDeviceState(InputDevice& device);
} // namespace mgImplementation

namespace MapleGrove::System::Unstable
{
class InputDeviceManager : public MapleGrove::Core::Noncopyable
{
public:
    enum PercentageRange : int32
    {
        kPositiveRange = 0, // 0..1
        kCenteredRange = 1, // about -1..1
    };

    InputDeviceManager() = default;
    ~InputDeviceManager() = default;

    // Starts looking for controllers and returns how many are connected. Connecting while connected starts over.
    uint8 ConnectWithDevices();
    // Releases every controller and empties the list; device numbers restart at 0 on the next connection.
    void DisconnectFromDevices();
    // Reads every controller once; also takes in controllers plugged in or out since the previous poll.
    void PollInputDevices();

    // Counts of a listed device; 0 for any other device number.
    uint8 GetButtonCount(uint8 const& device) const;
    uint8 GetAxisCount(uint8 const& device) const;

    // False for a device that is not listed and for a button number outside the record.
    bool IsButtonDown(uint8 const& device, uint8 const& button) const;
    bool IsButtonPressed(uint8 const& device, uint8 const& button) const;
    bool IsButtonReleased(uint8 const& device, uint8 const& button) const;

    // 0..65535; 0 for a device that is not listed and for an axis number outside the record.
    int32 GetCurrentAxisValue(uint8 const& device, uint8 const& axis) const;
    // The current value v as v / 65535 (positive range) or (v - 32768) / 32767 (centred range).
    float GetAxisPercentage(uint8 const& device, uint8 const& axis, PercentageRange const& range) const;

private:
    mgImplementation::InputDevice const* FindDevice(uint8 const& device) const;

    std::vector<mgImplementation::InputDevice> mDevices;
};

extern InputDeviceManager& theInputDeviceManager;

constexpr uint8 InvalidDeviceHandle()
{
    return 255;
}
constexpr uint8 InvalidButton()
{
    return 255;
}
constexpr uint8 InvalidAxis()
{
    return 255;
}
} // namespace MapleGrove::System::Unstable

namespace mgImplementation
{
extern MapleGrove::System::Unstable::InputDeviceManager mgiInputDeviceManager;
} // namespace mgImplementation
