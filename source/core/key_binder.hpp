#pragma once
// The game's vocabulary of controls. The settings file keeps every binding as a short name: a key's full name
// ("UpArrow"), a controller button ("j0_5": controller 0, button 5) or a controller axis ("axis0_3"). The key
// binder turns names into input actions and back, labels them for the settings screen and captures the next
// input the player presses while a control is being rebound.

#include "maple_grove/application/mg_key.hpp"
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/game/mg_input_action.hpp"

#include <array>
#include <string>

namespace MapleGroveExpress::Interface::Unstable
{
class Controller;
} // namespace MapleGroveExpress::Interface::Unstable

namespace Core::KeyBinder
{
struct KeyTableEntry
{
    MapleGrove::Application::Key mKey;
    // Short label for menus.
    char const* mDisplayName;
    // The binding name stored in the settings file.
    char const* mFullName;
};

// One row for every key 0..109, in the order of the settings screen's lists; no row for kNoKey.
extern std::array<KeyTableEntry, MapleGrove::Application::kKeyCount> const theKeyTable;

// Bindings read back from the settings file name controllers 0..7, buttons 0..31 and axes 0..7.
constexpr int kMaximumControllers = 8;
constexpr int kMaximumButtons = 32;
constexpr int kMaximumAxes = 8;

// "---" for a key without a row.
std::string KeyDisplayName(MapleGrove::Application::Key const& key);
// "InvalidKey" for a key without a row.
std::string KeyFullName(MapleGrove::Application::Key const& key);
// Exact, case-sensitive match of a full name; kNoKey when none matches.
MapleGrove::Application::Key KeyFromName(std::string const& fullName);

// The action a binding name stands for; invertAxis turns an axis binding around. A name that stands for no
// key, button or axis, such as a hand-edited one, gives an action without bindings and one log line.
MapleGrove::Game::InputAction ActionFromName(std::string const& bindingName, bool invertAxis);
// The label of a key's full name; button and axis names come back as they are, anything else as "---".
std::string FullNameToDisplayName(std::string const& bindingName);
bool IsAnalogControl(std::string const& bindingName);
std::string ButtonDisplayName(MapleGrove::uint8 device, MapleGrove::uint8 button);
std::string AxisDisplayName(MapleGrove::uint8 device, MapleGrove::uint8 axis);

// Gives the menus their six actions: controller 0's buttons 0 to 3 and the arrow keys move, its button 10,
// Enter and the numpad's Enter activate, its button 11 and Escape go back.
void AssignInterfaceControls(MapleGroveExpress::Interface::Unstable::Controller& controller);

// Captures the next input while a control is being rebound: call ResetAxisValues when the capture starts,
// then PollForBinding once a frame until it reports an input, then GetBindingName.
struct ActionBinder
{
    // Where the capture starts, so that a stick resting off centre is not taken for a movement.
    void ResetAxisValues();
    // A key of the capture list pressed this frame wins over a controller button, a button over an axis moved
    // more than a tenth of its range from where it was at the start. Finding nothing clears the record.
    bool PollForBinding();
    // "InvalidKey" when nothing was captured.
    std::string GetBindingName() const;

    MapleGrove::Application::Key mKey = MapleGrove::Application::kNoKey;
    MapleGrove::uint8 mDevice = 255;
    MapleGrove::uint8 mButton = 255;
    MapleGrove::uint8 mAxis = 255;
    // An axis without a baseline (a controller plugged in during the capture) reads as moved at once.
    float mAxisBaselines[kMaximumControllers][kMaximumAxes] = {};
};
} // namespace Core::KeyBinder
