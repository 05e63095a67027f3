/*
 * Maps each element state to its widget colour through a fixed table and adds one full-size box
 * per state in that colour to an element. Both are used by the ready-made widgets to build their
 * state backgrounds.
 */
#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"

#include "maple_grove/graphics/mg_basic_shapes.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
MapleGrove::Graphics::Color SimpleWidgetColor(Element::State const& state)
{
    using namespace MapleGrove::Graphics;
    static constexpr ColorPalette kStateColors[Element::kStateCount] = {kWhite, kGray, kPebbleBlue, kPebbleOrange,
                                                                        kGreen};
    // A state outside 0..kStateCount - 1 gets white instead of a read past the table.
    return Color(state >= 0 && static_cast<size_t>(state) < Element::kStateCount ? kStateColors[state] : kWhite);
}

void AddStateBoxes(Element& element, MapleGrove::uint16 const& width, MapleGrove::uint16 const& height)
{
    for (size_t index = 0; index < Element::kStateCount; ++index)
    {
        const auto state = static_cast<Element::State>(index);
        // Each box is created with new and handed to AddGraphic for that state.
        element.AddGraphic(state, new MapleGrove::Graphics::BoxShape(width, height, SimpleWidgetColor(state),
                                                                     MapleGrove::Math::Vector2(0.0f, 0.0f)));
    }
}
} // namespace MapleGroveExpress::Interface::Unstable
