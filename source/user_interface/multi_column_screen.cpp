/*
 * Places a label and two controls on one row around the divide at mColumnPosition.x, moves the row
 * cursor below the row, then links the first control into the base screen's navigation and the
 * second control to its right.
 */
#include "user_interface/multi_column_screen.hpp"

#include <algorithm>

using MapleGrove::uint16;
using MapleGroveExpress::Interface::Unstable::NavigationDirection;

MultiColumnScreen::MultiColumnScreen(uint16 spacing, Point position) : DoubleColumnScreen(spacing, position) {}

void MultiColumnScreen::AddElement(Element& label, Element& control, Element& second)
{
    const Point labelSize = label.GetPixelSize();
    const Point controlSize = control.GetPixelSize();
    const Point secondSize = second.GetPixelSize();
    const uint16 x = mColumnPosition.x;
    const uint16 y = mColumnPosition.y;
    Screen::AddElement(label, Point(static_cast<uint16>(x - labelSize.x - mGap.x), y));
    Screen::AddElement(control, Point(static_cast<uint16>(x + mGap.x), y));
    Screen::AddElement(second, Point(static_cast<uint16>(x + 2 * mGap.x + controlSize.x), y));
    // The tallest of the three sets the step: heights 30, 44 and 36 with mGap.y 10 move the cursor
    // from y to y + 54.
    const uint16 rowHeight = std::max({labelSize.y, controlSize.y, secondSize.y});
    mColumnPosition.y = static_cast<uint16>(y + rowHeight + mGap.y);
    CreateLinks(control, second);
}

void MultiColumnScreen::CreateLinks(Element& control, Element& second)
{
    CreateLinks(control);
    control.LinkToNeighbor(NavigationDirection::Right, &second);
}
