#pragma once
// A checkbox toggles on the activate event or a pointer release inside it, tells its listeners with the new
// value already set and ends Focused. It starts checked; the checked graphics show exactly while checked.

#include "maple_grove/express/interface/mgx_interface_element.hpp"

#include <string>

namespace MapleGroveExpress::Interface::Unstable
{
class Checkbox : public Element
{
public:
    Checkbox();
    ~Checkbox() override = 0;

    // No listener is called.
    void SetChecked(bool checked);
    bool IsChecked() const { return mIsChecked; }

    // Drawn over the state graphics while checked. By reference borrowed, by pointer owned.
    void AddCheckedGraphic(MapleGrove::Graphics::Graphic& graphic);
    void AddCheckedGraphic(MapleGrove::Graphics::Graphic* graphic);
    void RemoveCheckedGraphic(MapleGrove::Graphics::Graphic* graphic);

    // Toggles, activates (listeners read the new value), then returns to Focused.
    void OnActivate() override;
    void OnHandleUserEvent(UserEvent const& event) override;
    void OnHandleActiveUserEvent(UserEvent const& event) override;

protected:
    MapleGrove::Graphics::GraphicList mCheckedGraphics;
    bool mIsChecked;
};

// A checkbox drawn as a box in the state colour with a black well on the left, a green mark in it while checked,
// and its text ending 10 pixels from the right edge.
class SimpleCheckbox : public Checkbox
{
public:
    SimpleCheckbox(std::string const& text, MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);
    ~SimpleCheckbox() override;

protected:
    std::string mText;
};
} // namespace MapleGroveExpress::Interface::Unstable
