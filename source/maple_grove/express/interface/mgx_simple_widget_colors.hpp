#pragma once
// The state colours every ready-made widget is drawn in: white hidden, grey disabled, pebble blue idle,
// pebble orange focused, green active.

#include "maple_grove/express/interface/mgx_interface_element.hpp"
#include "maple_grove/graphics/mg_color.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
MapleGrove::Graphics::Color SimpleWidgetColor(Element::State const& state);
} // namespace MapleGroveExpress::Interface::Unstable
