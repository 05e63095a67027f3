#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
MapleGrove::Graphics::Color SimpleWidgetColor(Element::State const& state)
{
    using namespace MapleGrove::Graphics;
    static constexpr ColorPalette kStateColors[Element::kStateCount] = {kWhite, kGray, kPebbleBlue, kPebbleOrange,
                                                                        kGreen};
    return Color(state >= 0 && static_cast<size_t>(state) < Element::kStateCount ? kStateColors[state] : kWhite);
}
} // namespace MapleGroveExpress::Interface::Unstable
