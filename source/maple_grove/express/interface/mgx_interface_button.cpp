/*
 * Turns the activate event, or a pointer release inside the button, into OnActivate. SimpleButton
 * builds its look in the constructor: a label centred on the per-state boxes. It logs each press
 * before the shared activation runs.
 */
#include "maple_grove/express/interface/mgx_interface_button.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"
#include "maple_grove/graphics/mg_text.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
Button::Button() = default;

Button::~Button() = default;

void Button::OnActivate()
{
    // Focused is set first because the element's activation then makes the button Active.
    // Reversing the two calls would leave it Focused.
    SetState(Focused);
    Element::OnActivate();
}

void Button::OnHandleUserEvent(UserEvent const& event)
{
    // A pointer release outside the button falls through to the element's own handling.
    if (event.mType == UserEventType::Activate ||
        (event.mType == UserEventType::PointerRelease && ContainsPointer(event.mPointer)))
    {
        OnActivate();
        return;
    }
    Element::OnHandleUserEvent(event);
}

void Button::OnHandleActiveUserEvent(UserEvent const& event)
{
    // In this override, events other than a release inside the button do nothing.
    if (event.mType == UserEventType::PointerRelease && ContainsPointer(event.mPointer))
    {
        OnActivate();
    }
}

SimpleButton::SimpleButton(std::string const& text, MapleGrove::uint16 const& width, MapleGrove::uint16 const& height)
    : mText(text)
{
    using MapleGrove::Graphics::Text;
    auto* label = new Text(text, Text::kDefaultFontSize, Text::kDefaultFontFile);
    label->SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    // A centre anchor at half the size puts the label's middle on the button's middle: a 200 by 50
    // button places it at (100, 25).
    label->SetPosition(width * 0.5f, height * 0.5f);
    AddGraphic(label);
    AddStateBoxes(*this, width, height);
    SetPixelSize(width, height);
}

SimpleButton::~SimpleButton() = default;

void SimpleButton::OnActivate()
{
    MapleGrove::Core::Debug::Log("Button pressed: %s\n", mText.c_str());
    Button::OnActivate();
}
} // namespace MapleGroveExpress::Interface::Unstable
