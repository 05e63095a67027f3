#pragma once
// A screen is an element holding child elements: it draws them and, once per frame, drains a controller and
// routes the user events to the focused element. The column screens lay out what is added to them, one element
// (or one pair) below the other, and link them into a ring for up and down navigation. Screens nest, since a
// screen is itself an element.

#include "maple_grove/express/interface/mgx_interface_element.hpp"

#include <list>
#include <memory>
#include <utility>

namespace MapleGroveExpress::Interface::Unstable
{
class Controller;

class Screen : public Element
{
public:
    Screen();
    ~Screen() override;

    // Moves the child to the point and appends it, borrowed: it must outlive the screen or be removed first.
    void AddElement(Element& element, Point const& position);
    // The same, owned: the caller's pointer is left empty.
    void AddElement(std::unique_ptr<Element>& element, Point const& position);
    // Removes every entry of that child, deleting it when owned. Links and the focus are left as they are.
    void RemoveElement(Element* element);

    // Polls the controller and hands each event to the focused element; a pointer move also goes to every
    // child, so that the element under the pointer can take the focus. A press acts where the pointer is at the
    // press: unless the focused element is in use (active), the element under it takes the focus first, whether
    // or not the pointer moved since the screen showed. With nothing focused, pointer events go to the element
    // under the pointer and the others are dropped.
    void Update(Controller& controller);

    // The children in insertion order, later ones over earlier ones; the screen's own graphics are not drawn.
    void OnRender() const override;
    bool ContainsPointer(Point const& pointer) const override;
    bool CanLinkWithNeighbor(NavigationDirection const& direction) const override;
    // Every child in insertion order; the screen's own state machine does not run.
    void OnHandleUserEvent(UserEvent const& event) override;

protected:
    struct Entry
    {
        Element* element;
        std::unique_ptr<Element> owned;
    };

    // The topmost available element that contains the pointer, looking into nested screens; null when none.
    Element* FindElementUnderPointer(Point const& pointer);
    // The element under the pointer, focused as a hover would focus it, or the focused element when there is none
    // or it is that one; the element that has the focus afterwards.
    Element* FocusElementUnderPointer(Point const& pointer, Element& focused);
    // A pointer event for the element under the pointer, which keeps the focus when the event leaves it active.
    void SendToElementUnderPointer(UserEvent const& event);

    std::list<Entry> mElements;
};

// What both column screens share: the column's position and the navigation ring of the elements laid out in it.
class ColumnScreen : public Screen
{
public:
    explicit ColumnScreen(Point topCenter);

    // Links the element below the last one and above the first, closing the ring. An element that refuses
    // links stays out of the ring, yet still becomes the last one.
    void CreateLinks(Element& element);
    // Focusing the screen hands the focus to its first element; nothing else changes its look.
    void OnStateChange(State const& state) override;

    // x: the column's centre line (for two columns the line between them); y: the top of the next element.
    Point mColumnPosition;
    Element* mFirstElement;
    Element* mLastElement;
};

// One column centred on a line: each element goes below the previous one.
class SingleColumnScreen : public ColumnScreen
{
public:
    SingleColumnScreen(MapleGrove::uint16 spacing, Point topCenter);

    using Screen::AddElement;
    // Centred on the column at its next top, appended and linked into the ring.
    void AddElement(Element& element);
    void AddElement(std::unique_ptr<Element>& element);

    MapleGrove::uint16 mSpacing;

private:
    // The element's place at the column's next top, advancing the column past it.
    Point TakePlace(Element const& element);
};

// Rows of two elements either side of a centre line; only the right-hand ones take part in navigation.
class DoubleColumnScreen : public ColumnScreen
{
public:
    DoubleColumnScreen(MapleGrove::uint16 spacing, Point topCenter);

    using Screen::AddElement;
    // One row: the left element ends the horizontal gap left of the centre line, the right one starts the gap
    // right of it; the row is as high as the taller of the two. Only the right element is linked.
    void AddElement(Element& left, Element& right);
    void AddElement(std::unique_ptr<Element>& left, std::unique_ptr<Element>& right);
    void AddElement(Element& left, std::unique_ptr<Element>& right);
    void AddElement(std::unique_ptr<Element>& left, Element& right);

    // x: each column's distance from the centre line (half the spacing); y: the vertical gap (the spacing).
    Point mGap;

private:
    // The places of the row's two elements at the column's next top, advancing the column past the row.
    std::pair<Point, Point> TakePlaces(Element const& left, Element const& right);
};
} // namespace MapleGroveExpress::Interface::Unstable
