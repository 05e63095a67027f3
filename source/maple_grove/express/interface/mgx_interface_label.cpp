/*
 * Label creates two text graphics that the element owns and turns off both pointer hits and
 * navigation links.
 */
#include "maple_grove/express/interface/mgx_interface_label.hpp"

#include "maple_grove/graphics/mg_text.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::Graphics::Text;

Label::Label(std::string const& text)
{
    // The text is handed over by pointer, so the element owns it.
    AddGraphic(Idle, new Text(text, Text::kDefaultFontSize, Text::kDefaultFontFile));
    auto* disabled = new Text(text, Text::kDefaultFontSize, Text::kDefaultFontFile);
    disabled->SetColor(MapleGrove::Graphics::Color(MapleGrove::Graphics::kDarkGray));
    AddGraphic(Disabled, disabled);
}

Label::~Label() = default;

bool Label::ContainsPointer(Point const&) const
{
    return false;
}

bool Label::CanLinkWithNeighbor(NavigationDirection const&) const
{
    // A refused link makes LinkToNeighbor log a warning on either side.
    return false;
}
} // namespace MapleGroveExpress::Interface::Unstable
