#include "maple_grove/express/interface/mgx_interface_controller.hpp"

#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_game_input.hpp"

#include <cmath>

namespace mgxImplementation
{
bool theTextBoxControllerHack = false;
} // namespace mgxImplementation

namespace MapleGroveExpress::Interface::Unstable
{
using namespace MapleGrove::Application;
namespace Input = MapleGrove::Game::Input;

namespace
{
// One interface coordinate from a window coordinate. Out-of-range values wrap at 16 bits, as the pointer type
// does; the float is brought into int range first, since converting a float beyond it would be undefined.
MapleGrove::uint16 ToInterfaceCoordinate(MapleGrove::uint16 offset, float windowCoordinate, float scale)
{
    const double value = double(offset) + double(windowCoordinate) * double(scale);
    if (!std::isfinite(value))
    {
        return offset;
    }
    const double truncated = std::trunc(std::fmod(value, 65536.0));
    return static_cast<MapleGrove::uint16>(static_cast<MapleGrove::int32>(truncated));
}

constexpr char kBackspaceCharacter = '\b';

// The character a typing key gives, or 0 for a key that types nothing.
char TypedCharacter(MapleGrove::Application::Input::KeyPress const& press)
{
    const int key = press.key;
    if (key >= kA && key <= kZ)
    {
        const bool upperCase = press.shift != press.capsLock;
        return static_cast<char>((upperCase ? 'A' : 'a') + (key - kA));
    }
    for (const int first : {int(kKey0), int(kNumpad0)})
    {
        if (key >= first && key <= first + 9)
        {
            return static_cast<char>('0' + (key - first));
        }
    }
    switch (key)
    {
    case kPeriod:
    case kNumpadPeriod:
        return '.';
    case kSpace:
        return ' ';
    case kBackspace:
        return kBackspaceCharacter;
    default:
        return 0;
    }
}
} // namespace

Controller::Controller() : mPointerScale(1.0f)
{
    mUpAction.AddBinding(kUpArrow);
    mDownAction.AddBinding(kDownArrow);
    mLeftAction.AddBinding(kLeftArrow);
    mRightAction.AddBinding(kRightArrow);
    mActivateAction.AddBinding(kEnter);
    mActivateAction.AddBinding(kNumpadEnter);
    mCancelAction.AddBinding(kEscape);
}

Controller::~Controller() = default;

void Controller::SetInterfaceActions(InterfaceActions const& actions)
{
    mUpAction = actions.mUpAction;
    mDownAction = actions.mDownAction;
    mLeftAction = actions.mLeftAction;
    mRightAction = actions.mRightAction;
    mActivateAction = actions.mActivateAction;
    mCancelAction = actions.mCancelAction;
}

void Controller::PollControls()
{
    const MapleGrove::Math::Vector2 mouse = Input::GetMousePosition();
    const Point pointer(ToInterfaceCoordinate(mPointerOffset.x, mouse.x, mPointerScale),
                        ToInterfaceCoordinate(mPointerOffset.y, mouse.y, mPointerScale));
    // A move is the mouse's own across the window since the previous poll. A pointer resting where the window
    // opened, over a button of the first menu say, has not moved, nor has one that a menu of another alignment or
    // a window of a new size maps elsewhere on the interface: it leaves the focus where the menu puts it.
    const bool moved = mHasPolledPointer && (mouse.x != mLastMouse.x || mouse.y != mLastMouse.y);
    mHasPolledPointer = true;
    mLastMouse = mouse;
    mLastPointer = pointer;

    if (mgxImplementation::theTextBoxControllerHack)
    {
        PollTypingControls(pointer);
    }

    const struct
    {
        MapleGrove::Game::InputAction const& action;
        UserEventType type;
    } pressedActions[] = {
        {mUpAction, UserEventType::Up},
        {mDownAction, UserEventType::Down},
        {mLeftAction, UserEventType::Left},
        {mRightAction, UserEventType::Right},
        {mActivateAction, UserEventType::Activate},
    };
    for (auto const& entry : pressedActions)
    {
        if (entry.action.IsPressed())
        {
            PushEvent(entry.type, pointer, std::string());
        }
    }
    // Cancel on release: the Escape that ends a menu must not also reach whatever the menu gives way to.
    if (mCancelAction.IsReleased())
    {
        PushEvent(UserEventType::Cancel, pointer, std::string());
    }

    // A drag moves with the button held from an earlier frame. A pointer that moves in the frame its button goes
    // down arrived with the press (a tap of a touch screen or a pen, a remote desktop's click, a mouse on a long
    // frame): it moved there first, as a mouse is moved before it clicks, so a button left active elsewhere lets
    // go and the press acts on what the pointer landed on.
    if (moved)
    {
        const bool held = Input::IsKeyDown(kLeftMouse) && !Input::IsKeyPressed(kLeftMouse);
        PushEvent(held ? UserEventType::PointerDrag : UserEventType::PointerMove, pointer, std::string());
    }
    // A click shorter than a frame brings both the press and the release, in the order they happened: a button
    // that is down now went up before it went down again.
    const bool pressed = Input::IsKeyPressed(kLeftMouse);
    const bool released = Input::IsKeyReleased(kLeftMouse);
    const bool releasedFirst = released && Input::IsKeyDown(kLeftMouse);
    if (releasedFirst)
    {
        PushEvent(UserEventType::PointerRelease, pointer, std::string());
    }
    if (pressed)
    {
        PushEvent(UserEventType::PointerPress, pointer, std::string());
    }
    if (released && !releasedFirst)
    {
        PushEvent(UserEventType::PointerRelease, pointer, std::string());
    }
}

void Controller::PollTypingControls(Point const& pointer)
{
    // In the order the keys went down, each press once: a name typed quickly on a slow frame keeps its letters.
    for (auto const& press : MapleGrove::Application::Input::GetKeyPresses())
    {
        if (const char typed = TypedCharacter(press))
        {
            PushEvent(UserEventType::TextTyped, pointer, std::string(1, typed));
        }
    }
}

void Controller::PushEvent(UserEventType const& type, Point const& pointer, std::string const& text)
{
    mEventQueue.emplace_back(type, pointer, text);
}

bool Controller::PopEvent(UserEvent& event)
{
    if (mEventQueue.empty())
    {
        return false;
    }
    event = std::move(mEventQueue.front());
    mEventQueue.pop_front();
    return true;
}
} // namespace MapleGroveExpress::Interface::Unstable
