#pragma once
// The vocabulary of the interface layer (points, navigation directions, user events, interface events and their
// handlers) and the one focused element of the process, which receives the user events a screen routes.

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
#include <string>

namespace MapleGroveExpress::Interface::Unstable
{
class Element;

// A pixel of the interface's coordinate space: origin at the top left, y down.
struct Point
{
    Point() = default;
    Point(MapleGrove::uint16 const& x, MapleGrove::uint16 const& y) : x(x), y(y) {}

    bool operator==(Point const& other) const { return x == other.x && y == other.y; }
    bool operator!=(Point const& other) const { return !(*this == other); }

    MapleGrove::uint16 x = 0;
    MapleGrove::uint16 y = 0;
};

enum class NavigationDirection : MapleGrove::int32
{
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

// The four directions in the order navigation tries them: Up, Down, Left, Right.
extern NavigationDirection const theRealNavigationDirections[4];
extern NavigationDirection const* const theNavigationDirections;

// 0..3 by position in the direction array; anything else is reported and gives 4.
size_t DirectionToIndex(NavigationDirection const& direction);
// An index above 3 is reported and gives Up.
NavigationDirection DirectionFromIndex(size_t const& index);
// Up and Down, Left and Right swapped; anything else is reported and gives Up.
NavigationDirection OppositeDirection(NavigationDirection const& direction);

// The first four share their numbers with the navigation directions.
enum class UserEventType : MapleGrove::int32
{
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Activate = 4,
    Cancel = 5,
    PointerMove = 6,
    PointerDrag = 7,
    PointerPress = 8,
    PointerRelease = 9,
    TextTyped = 10,
};

// What the user did, where the pointer was at the time, and for typed text the characters.
struct UserEvent
{
    UserEvent() = default;
    UserEvent(UserEventType const& type, Point const& pointer, std::string const& text)
        : mType(type), mPointer(pointer), mText(text)
    {
    }

    // True when the event asks to move in that direction.
    bool IsNavigating(NavigationDirection const& direction) const;

    UserEventType mType = UserEventType::Up;
    Point mPointer;
    std::string mText;
};

enum class InterfaceEvent : MapleGrove::int32
{
    Activated = 0,
};

// Implemented by whatever owns a menu, to hear when its elements activate.
class InterfaceHandlerInterface
{
public:
    virtual ~InterfaceHandlerInterface() = default;
    void HandleEvent(InterfaceEvent const& event, unsigned const& elementHandle)
    {
        OnHandleInterfaceEvent(event, elementHandle);
    }
    virtual void OnHandleInterfaceEvent(InterfaceEvent const& event, unsigned const& elementHandle) = 0;
};

// The focused element; reported when none is set.
Element const& GetFocusedElement();
Element& GetMutableFocusedElement();
// The focused element or null, never reported.
Element* GetFocusedElementPointer();
// The previously focused element, when another, goes Idle; the new one's own state is left as it is.
void SetFocusedElement(Element* element);
} // namespace MapleGroveExpress::Interface::Unstable

namespace mgxImplementation
{
extern MapleGroveExpress::Interface::Unstable::Element* theFocusedElement;
void SetFocusedElement(MapleGroveExpress::Interface::Unstable::Element* element);
} // namespace mgxImplementation
