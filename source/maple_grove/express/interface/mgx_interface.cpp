/*
 * Maps navigation directions to array indices and back, gives each one's opposite, and tests
 * whether a user event is a navigation. It also keeps the process's focused element in one
 * pointer, mgxImplementation::theFocusedElement, which every focus function reads or writes.
 * Setting a new focus through mgxImplementation::SetFocusedElement moves the previous element to
 * Idle. Error paths report through TriggerError and still return a fallback, so callers carry on
 * if the report returns.
 */
#include "maple_grove/express/interface/mgx_interface.hpp"

#include "maple_grove/express/interface/mgx_interface_element.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::Core::TriggerError;

NavigationDirection const theRealNavigationDirections[4] = {
    NavigationDirection::Up,
    NavigationDirection::Down,
    NavigationDirection::Left,
    NavigationDirection::Right,
};
NavigationDirection const* const theNavigationDirections = theRealNavigationDirections;

size_t DirectionToIndex(NavigationDirection const& direction)
{
    // A linear search over the four entries: Left, for example, is found at index 2.
    for (size_t index = 0; index < 4; ++index)
    {
        if (theNavigationDirections[index] == direction)
        {
            return index;
        }
    }
    TriggerError(__FILE__, __LINE__, "mgxError: Invalid/unhandled direction!");
    // 4 is one past the last slot of the four-entry array, so a caller must check it before
    // indexing.
    return 4;
}

NavigationDirection DirectionFromIndex(size_t const& index)
{
    if (index > 3)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: Invalid/unhandled direction index, must be <= %d.", 3);
        return NavigationDirection::Up;
    }
    // The index order Up, Down, Left, Right matches the enum values 0 to 3.
    return theNavigationDirections[index];
}

NavigationDirection OppositeDirection(NavigationDirection const& direction)
{
    switch (direction)
    {
    case NavigationDirection::Up:
        return NavigationDirection::Down;
    case NavigationDirection::Down:
        return NavigationDirection::Up;
    case NavigationDirection::Left:
        return NavigationDirection::Right;
    case NavigationDirection::Right:
        return NavigationDirection::Left;
    }
    // Reached only with a value outside the four enumerators, such as one cast from an integer.
    TriggerError(__FILE__, __LINE__, "mgxError: Unhandled case for direction.");
    return NavigationDirection::Up;
}

bool UserEvent::IsNavigating(NavigationDirection const& direction) const
{
    // Relies on UserEventType sharing the numbers 0 to 3 with the directions: Left is 2, so only
    // an event of type Left matches it. The range check stops an out-of-range direction cast from
    // matching Activate (4) through TextTyped (10).
    const MapleGrove::int32 number = static_cast<MapleGrove::int32>(direction);
    return number >= 0 && number <= 3 && static_cast<MapleGrove::int32>(mType) == number;
}

Element const& GetFocusedElement()
{
    // Goes through the mutable getter, so the null check and its report live in one place.
    return GetMutableFocusedElement();
}

Element& GetMutableFocusedElement()
{
    if (mgxImplementation::theFocusedElement == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: theFocusedElement is currently unset.");
        // Only reached when the report returned (tools, tests): there is no element to hand out, and a null
        // reference would be worse than an exception the caller can see.
        throw std::logic_error("mgxError: theFocusedElement is currently unset.");
    }
    return *mgxImplementation::theFocusedElement;
}

Element* GetFocusedElementPointer()
{
    return mgxImplementation::theFocusedElement;
}

void SetFocusedElement(Element* element)
{
    mgxImplementation::SetFocusedElement(element);
}
} // namespace MapleGroveExpress::Interface::Unstable

namespace mgxImplementation
{
MapleGroveExpress::Interface::Unstable::Element* theFocusedElement = nullptr;

void SetFocusedElement(MapleGroveExpress::Interface::Unstable::Element* element)
{
    using MapleGroveExpress::Interface::Unstable::Element;
    Element* previous = theFocusedElement;
    // Setting the same element again leaves its state alone. Passing null clears the focus after
    // moving the previous element to Idle.
    if (previous != nullptr && previous != element)
    {
        previous->SetState(Element::Idle);
    }
    theFocusedElement = element;
}
} // namespace mgxImplementation
