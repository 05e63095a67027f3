#pragma once
// A dropdown chooses one of at least two items. Closed it is any focusable element; activated (or pressed) it
// opens a list of every item, starting at its own top edge and one element height per row, in which up and
// down move the selection and the pointer picks a row. Derived classes draw it through OnSelectionChange.

#include "maple_grove/express/interface/mgx_interface_element.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <string>
#include <vector>

namespace MapleGroveExpress::Interface::Unstable
{
class Dropdown : public Element, public InterfaceHandlerInterface
{
public:
    Dropdown(std::vector<std::string> items, size_t selectedIndex);
    ~Dropdown() override = 0;

    // Also when the index does not change, so a derived class can redraw.
    void SetSelectedIndex(size_t selectedIndex);
    size_t GetSelectedIndex() const { return mSelectedIndex; }
    size_t GetHoveredIndex() const { return mHoveredIndex; }
    std::vector<std::string> const& GetItems() const { return mItems; }

    // The element's activation, which opens the list, then forgets any press on it.
    void OnActivate() override;
    // Closed: the box. Open: everything (so the state machine never closes the list on its own), except while
    // the list itself is being tested, when the open list's area counts.
    bool ContainsPointer(Point const& pointer) const override;
    // Opening tells the listeners, whichever way it was opened.
    void OnStateChange(State const& state) override;
    // The open list: pointer presses, releases and moves over its rows, and up and down.
    void OnHandleActiveUserEvent(UserEvent const& event) override;
    // The selection, or for a new hovered row the unchanged selection, so the highlight can be redrawn.
    virtual void OnSelectionChange(size_t selectedIndex) = 0;
    // Accepted and ignored.
    void OnHandleInterfaceEvent(InterfaceEvent const& event, unsigned const& elementHandle) override;

protected:
    // The open list's row under the pointer; the pointer must be inside the open list.
    size_t RowUnderPointer(Point const& pointer) const;

    std::vector<std::string> mItems;
    size_t mSelectedIndex;
    size_t mHoveredIndex;
    size_t mItemCount;
    bool mIsPressed;
    bool mIsTestingList;
};

// A filled triangle of side s pointing down: (0, 0), (s, 0) and (s / 2, s).
class TriangleShape : public MapleGrove::Graphics::PolygonShape
{
public:
    TriangleShape(MapleGrove::Graphics::Color const& color, MapleGrove::Math::Vector2 const& position, float size);
};

// A dropdown drawn as a box in the state colour with the selected item and a triangle; open, a dark grey list
// of every item with the hovered row lit and the selected item in pebble blue.
class SimpleDropdown : public Dropdown
{
public:
    SimpleDropdown(std::vector<std::string> items, size_t selectedIndex, MapleGrove::uint16 const& width,
                   MapleGrove::uint16 const& height);
    ~SimpleDropdown() override;

    // Rebuilds the open list and shows the item at index in the closed box.
    void RecreateActiveGraphics(size_t index);
    void OnSelectionChange(size_t selectedIndex) override;

protected:
    MapleGrove::Graphics::Text mText;
    MapleGrove::Graphics::BoxShape mListBox;
    MapleGrove::Graphics::BoxShape mHoverBox;
};
} // namespace MapleGroveExpress::Interface::Unstable
