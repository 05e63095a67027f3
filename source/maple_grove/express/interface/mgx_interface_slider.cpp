/*
 * Keeps a slider value in 0..1 and places the knob graphics at value times the pixel width along
 * the element. A press or drag inside the element turns the pointer's horizontal offset into a
 * value, while Left and Right in the active state step it by kStep. SimpleSlider builds the look
 * from state boxes, a track bar and a knob, then fixes the size before the first SetValue so that
 * the knob lands at the left edge.
 */
#include "maple_grove/express/interface/mgx_interface_slider.hpp"

#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::Graphics::BoxShape;
using MapleGrove::Graphics::Color;
using MapleGrove::Math::Vector2;

Slider::Slider() : mValue(1.0f)
{
    // The knob list is one graphic inside the element's own graphics, so it draws with the
    // element; SetValue moves only this list.
    mGraphics.AddGraphic(mSliderGraphics);
}

Slider::~Slider() = default;

void Slider::SetValue(float value)
{
    // NaN would stick and move the knob nowhere; it counts as the low end.
    mValue = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // The width is read at call time: with a width of 200, a value of 0.25 puts the knob 50 pixels
    // in. A value set before SetPixelSize keeps the old placement until it is set again.
    mSliderGraphics.SetPosition(mValue * static_cast<float>(mPixelSize.x), 0.0f);
}

void Slider::AddSliderGraphic(MapleGrove::Graphics::Graphic& graphic)
{
    mSliderGraphics.AddGraphic(graphic);
}

void Slider::AddSliderGraphic(MapleGrove::Graphics::Graphic* graphic)
{
    mSliderGraphics.AddGraphic(graphic);
}

void Slider::RemoveSliderGraphic(MapleGrove::Graphics::Graphic* graphic)
{
    mSliderGraphics.RemoveGraphic(graphic);
}

void Slider::OnActivate()
{
    Element::OnActivate();
}

void Slider::OnHandleUserEvent(UserEvent const& event)
{
    if (event.mType == UserEventType::PointerDrag || event.mType == UserEventType::PointerPress)
    {
        // The width test keeps the division below away from zero.
        if (ContainsPointer(event.mPointer) && mPixelSize.x > 0)
        {
            // With the element at x 100, a width of 200 and the pointer at x 150, the offset is 50
            // and the value is 0.25; SetValue clamps an offset past either end.
            const float offset = static_cast<float>(event.mPointer.x) - static_cast<float>(GetPosition().x);
            SetValue(offset / static_cast<float>(mPixelSize.x));
            // Activation comes after the value is stored, so whatever reacts to it sees the new
            // value.
            OnActivate();
        }
        return;
    }
    // Events other than press and drag go through the base element's handling.
    Element::OnHandleUserEvent(event);
}

void Slider::OnHandleActiveUserEvent(UserEvent const& event)
{
    switch (event.mType)
    {
    case UserEventType::Activate:
        OnActivate();
        break;
    case UserEventType::PointerPress:
        if (ContainsPointer(event.mPointer))
        {
            OnActivate();
        }
        break;
    case UserEventType::Right:
        // Steps go through SetValue and do not activate: from 0.98 a Right gives 1.03, which is
        // clamped to 1.
        SetValue(mValue + kStep);
        break;
    case UserEventType::Left:
        SetValue(mValue - kStep);
        break;
    default:
        break;
    }
}

SimpleSlider::SimpleSlider(MapleGrove::uint16 const& width, MapleGrove::uint16 const& height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    AddStateBoxes(*this, width, height);
    for (size_t state = 0; state < kStateCount; ++state)
    {
        // Each state gets a track 10 pixels high, centred vertically: with a height of 40 it
        // covers y 15 to 25.
        AddGraphic(static_cast<State>(state),
                   new BoxShape(w, 10.0f, Color(MapleGrove::Graphics::kBlack), Vector2(0.0f, h * 0.5f - 5.0f)));
    }
    // The knob is 20 wide and shifted left by 10, so its middle sits on the value point; it is
    // inset 10 pixels from the top and bottom.
    AddSliderGraphic(new BoxShape(20.0f, h - 20.0f, Color(MapleGrove::Graphics::kRed), Vector2(-10.0f, 10.0f)));
    // The size is set before SetValue(0), which reads mPixelSize.x to place the knob.
    SetPixelSize(width, height);
    SetValue(0.0f);
}
} // namespace MapleGroveExpress::Interface::Unstable
