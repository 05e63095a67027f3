#pragma once
// The state colours every ready-made widget is drawn in: white hidden, grey disabled, pebble blue idle,
// pebble orange focused, green active; and the state boxes that show them.

#include "maple_grove/express/interface/mgx_interface_element.hpp"
#include "maple_grove/graphics/mg_color.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
MapleGrove::Graphics::Color SimpleWidgetColor(Element::State const& state);

// Adds to each state's graphics an owned box of the element's size at (0, 0) in the state colour.
void AddStateBoxes(Element& element, MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);
} // namespace MapleGroveExpress::Interface::Unstable
