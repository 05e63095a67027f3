#pragma once
// A button activates on the activate event or on a pointer release inside it, and stays Active afterwards until
// a cancel, a pointer press or move outside it, or its owner changes its state. Derived classes give it a look.

#include "maple_grove/express/interface/mgx_interface_element.hpp"

#include <string>

namespace MapleGroveExpress::Interface::Unstable
{
class Button : public Element
{
public:
    Button();
    ~Button() override = 0;

    // Focused first, then the element's activation: Active, with every listener called.
    void OnActivate() override;
    // The activate event in any state, or a pointer release inside, activates; the rest is the element's.
    void OnHandleUserEvent(UserEvent const& event) override;
    // A pointer release inside activates again.
    void OnHandleActiveUserEvent(UserEvent const& event) override;
};

// A button drawn as a box in the state colour with its text centred on it.
class SimpleButton : public Button
{
public:
    SimpleButton(std::string const& text, MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);
    ~SimpleButton() override;

    // Logs the press, then activates as any button.
    void OnActivate() override;

protected:
    std::string mText;
};
} // namespace MapleGroveExpress::Interface::Unstable
