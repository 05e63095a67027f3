#pragma once
// The settings screen's layout: rows of a label left of a centre line and one or two controls right of it, the
// first control of each row linked into an up/down ring that wraps around. The second control of a row is
// reached only sideways from the first.

#include "maple_grove/express/interface/mgx_interface_screen.hpp"

class MultiColumnScreen : public MapleGroveExpress::Interface::Unstable::DoubleColumnScreen
{
public:
    using Element = MapleGroveExpress::Interface::Unstable::Element;
    using Point = MapleGroveExpress::Interface::Unstable::Point;

    // Labels end half the spacing left of the divide at position.x, controls start half of it right of it, and
    // rows lie the spacing apart below the taller element of the row above.
    MultiColumnScreen(MapleGrove::uint16 spacing, Point position);

    using DoubleColumnScreen::AddElement;
    // The second control starts half the spacing right of the first control's right edge.
    void AddElement(Element& label, Element& control, Element& second);

    using DoubleColumnScreen::CreateLinks;
    // Appends control to the ring and links second to its right.
    void CreateLinks(Element& control, Element& second);
};
