#pragma once
// A piece of text in a menu that never takes the focus: it refuses every link and never contains the pointer.
// It shows its text while Idle and a dark grey copy while Disabled; its pixel size stays 0 x 0.

#include "maple_grove/express/interface/mgx_interface_element.hpp"

#include <string>

namespace MapleGroveExpress::Interface::Unstable
{
class Label : public Element
{
public:
    explicit Label(std::string const& text);
    ~Label() override;

    bool ContainsPointer(Point const& pointer) const override;
    bool CanLinkWithNeighbor(NavigationDirection const& direction) const override;
};
} // namespace MapleGroveExpress::Interface::Unstable
