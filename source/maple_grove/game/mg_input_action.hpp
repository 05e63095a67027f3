#pragma once
// A game action (accelerate, menu up, ...) bound to any number of keys, controller buttons and controller axes.
//
// Every live action is polled twice per frame loop, with a separate history for each pass: once per fixed step
// (the simulate pass) and once per frame (the update pass). Queries read the pass that polled last, so inside
// a step "pressed" means since the previous step, and in the update and render passes since the previous frame.
// A key that went down and up again between two polls of a pass counts as down at the later poll, so that a tap
// shorter than a frame or a step still presses the action once.
// A signal converter turns digital inputs into analog values and analog inputs into down states.

#include "maple_grove/application/mg_key.hpp"

namespace mgImplementation
{
struct InputActionData;
} // namespace mgImplementation

namespace MapleGrove::Game
{
// Shapes an action's signals. deltaTime is the pass's time slice in seconds (one step in the simulate pass, the
// frame time in the update pass); converters that keep state use it, for example to raise a value gradually for
// as long as a key stays down.
class InputSignalConverterInterface
{
public:
    virtual ~InputSignalConverterInterface() = default;
    virtual float DigitalToAnalogConverter(bool isDown, float deltaTime) = 0;
    virtual bool AnalogToDigitalConverter(float value, float deltaTime) = 0;
    virtual float AnalogToAnalogConverter(float value, float deltaTime) = 0;
    virtual float InvertAnalogValue(float value) { return 1.0f - value; }
};

class InputAction
{
public:
    InputAction();
    explicit InputAction(Application::Key const& key);
    // A copy is polled on its own from now on; it shares nothing with the original.
    InputAction(InputAction const& other);
    InputAction& operator=(InputAction const& other);
    ~InputAction();

    bool IsDown() const;
    // Down at the latest poll of the current pass and up at the poll before.
    bool IsPressed() const;
    bool IsReleased() const;
    float GetAnalogValue() const;

    // Whether the binding that last went down or moved is an axis (analog) or a key or button (digital);
    // both false without bindings.
    bool IsAnalog() const;
    bool IsDigital() const;

    void ClearBindings();
    void AddBinding(Application::Key const& key);
    void AddBinding(unsigned char const& device, unsigned char const& button);
    // The axis is read 0..1; invert turns it through the converter's InvertAnalogValue.
    void AddAnalogBinding(unsigned char const& device, unsigned char const& axis, bool invert);
    void RemoveBinding(Application::Key const& key);
    void RemoveBinding(unsigned char const& device, unsigned char const& button);
    void RemoveAnalogBinding(unsigned char const& device, unsigned char const& axis);

    // The converter is borrowed and must outlive the action; null restores the default converter.
    void SetInputSignalConverter(InputSignalConverterInterface* converter);

private:
    mgImplementation::InputActionData* mData;
};
} // namespace MapleGrove::Game

namespace mgImplementation
{
// Polls every live action for the simulate pass (once per fixed step) or the update pass (once per frame).
void SimulateInputActions(float deltaTime);
void UpdateInputActions(float deltaTime);
// Forgets every press and release that came before now, in both passes of every live action: the next polls
// report only what happens from here on. An action whose key is down stays down, and the release of that hold
// is not reported. Called when a scene opens, so that the tap which closed one scene does not also act on the
// next (one scene acting on the press, the next on the release, or the passes seeing a tap a poll apart).
void SettleInputActions();
} // namespace mgImplementation
