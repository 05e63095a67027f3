#pragma once
// A slider holds a value from 0 to 1, set by pressing or dragging along its width (every press and drag step
// inside tells the listeners) or stepped by 0.05 with left and right. The slider graphics (the knob) sit at
// value x width from the element's left edge.

#include "maple_grove/express/interface/mgx_interface_element.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
class Slider : public Element
{
public:
    // The value starts at 1.
    Slider();
    ~Slider() override = 0;

    // Clamped to 0..1; moves the knob and calls no listener.
    void SetValue(float value);
    float GetValue() const { return mValue; }

    void AddSliderGraphic(MapleGrove::Graphics::Graphic& graphic);
    void AddSliderGraphic(MapleGrove::Graphics::Graphic* graphic);
    void RemoveSliderGraphic(MapleGrove::Graphics::Graphic* graphic);

    void OnActivate() override;
    // A press or drag inside sets the value from the pointer and activates; outside it is ignored altogether.
    void OnHandleUserEvent(UserEvent const& event) override;
    // Left and right step the value; the activate event and a press inside activate.
    void OnHandleActiveUserEvent(UserEvent const& event) override;

    static constexpr float kStep = 0.05f;

protected:
    MapleGrove::Graphics::GraphicList mSliderGraphics;
    float mValue;
};

// A slider drawn with boxes: the state colour, a black track bar across the middle and a red knob.
class SimpleSlider : public Slider
{
public:
    // The value starts at 0.
    SimpleSlider(MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);
};
} // namespace MapleGroveExpress::Interface::Unstable
