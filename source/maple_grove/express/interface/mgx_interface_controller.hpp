#pragma once
// Reads the interface's six actions and the mouse, plus the typing keys whenever a text box is in edit mode, and
// queues what it finds as user events. Each frame a screen polls it once and then takes every queued event.
//
// The game keeps one controller for all its menus; the key binder replaces the default actions with its own
// record, and the owner sets the pointer offset and scale so that window pixels map to the interface's space.

#include "maple_grove/express/interface/mgx_interface.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <deque>

namespace MapleGroveExpress::Interface::Unstable
{
// The six bindable actions of the interface, unbound when made; the key binder adds the bindings.
struct InterfaceActions
{
    MapleGrove::Game::InputAction mUpAction;
    MapleGrove::Game::InputAction mDownAction;
    MapleGrove::Game::InputAction mLeftAction;
    MapleGrove::Game::InputAction mRightAction;
    MapleGrove::Game::InputAction mActivateAction;
    MapleGrove::Game::InputAction mCancelAction;
};

class Controller
{
public:
    // Arrow keys navigate, Enter or the numpad's Enter activates, Escape cancels.
    Controller();
    ~Controller();
    Controller(Controller const&) = delete;
    Controller& operator=(Controller const&) = delete;

    // Copies of the record's actions, bindings and state included, replace the current ones.
    void SetInterfaceActions(InterfaceActions const& actions);

    // Reads the devices once and queues what happened since the previous frame; call once per frame, in the
    // update pass (the actions answer for the pass that polled last). The pointer moves or drags only when the
    // mouse moved across the window since the previous poll; the first finds it where it rests.
    void PollControls();
    // One typed-text event per typing key pressed since the previous frame, in the order they were pressed.
    void PollTypingControls(Point const& pointer);

    void PushEvent(UserEventType const& type, Point const& pointer, std::string const& text);
    // The oldest event, removed from the queue; false when the queue is empty.
    bool PopEvent(UserEvent& event);
    // The pointer position of the latest poll.
    Point GetPointerPosition() const { return mLastPointer; }

    MapleGrove::Game::InputAction mUpAction;
    MapleGrove::Game::InputAction mDownAction;
    MapleGrove::Game::InputAction mLeftAction;
    MapleGrove::Game::InputAction mRightAction;
    MapleGrove::Game::InputAction mActivateAction;
    MapleGrove::Game::InputAction mCancelAction;

private:
    std::deque<UserEvent> mEventQueue;
    Point mLastPointer;
    // The mouse in window pixels at the latest poll, and whether a poll has read it yet: before the first there is
    // no earlier position to move from.
    MapleGrove::Math::Vector2 mLastMouse;
    bool mHasPolledPointer = false;

public:
    // Interface pointer = offset + window pixels * scale; written by the owner before each poll.
    Point mPointerOffset;
    float mPointerScale;
};
} // namespace MapleGroveExpress::Interface::Unstable

namespace mgxImplementation
{
// True while a text box is being edited: every controller then also reports the typing keys.
extern bool theTextBoxControllerHack;
} // namespace mgxImplementation
