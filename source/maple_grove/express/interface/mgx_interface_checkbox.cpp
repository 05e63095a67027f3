/*
 * Keeps a checked flag and a graphic list that is visible only while the box is checked.
 * Activation toggles the flag before the listeners run and then returns the checkbox to Focused.
 * SimpleCheckbox stacks its look in the constructor: a label aligned to the right, the state
 * boxes, a black well for each state, and a green mark placed in the checked list.
 */
#include "maple_grove/express/interface/mgx_interface_checkbox.hpp"

#include "maple_grove/express/interface/mgx_simple_widget_colors.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_text.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
namespace
{
// One test serves both the normal and the active handler: the activate event anywhere, or a
// pointer release inside the element.
bool IsActivation(Element const& element, UserEvent const& event)
{
    return event.mType == UserEventType::Activate ||
           (event.mType == UserEventType::PointerRelease && element.ContainsPointer(event.mPointer));
}
} // namespace

Checkbox::Checkbox() : mIsChecked(true)
{
    // The checked list is added to the element's graphics, so it draws with them. Its visibility
    // is whatever the list starts with until SetChecked runs.
    mGraphics.AddGraphic(mCheckedGraphics);
}

Checkbox::~Checkbox() = default;

void Checkbox::SetChecked(bool checked)
{
    mIsChecked = checked;
    mCheckedGraphics.SetVisible(checked);
}

void Checkbox::AddCheckedGraphic(MapleGrove::Graphics::Graphic& graphic)
{
    mCheckedGraphics.AddGraphic(graphic);
}

void Checkbox::AddCheckedGraphic(MapleGrove::Graphics::Graphic* graphic)
{
    mCheckedGraphics.AddGraphic(graphic);
}

void Checkbox::RemoveCheckedGraphic(MapleGrove::Graphics::Graphic* graphic)
{
    mCheckedGraphics.RemoveGraphic(graphic);
}

void Checkbox::OnActivate()
{
    // The toggle comes before the element's activation so that listeners read the new value. The
    // state is then forced back to Focused, unlike a button, which stays Active.
    SetChecked(!mIsChecked);
    Element::OnActivate();
    SetState(Focused);
}

void Checkbox::OnHandleUserEvent(UserEvent const& event)
{
    if (IsActivation(*this, event))
    {
        OnActivate();
        return;
    }
    Element::OnHandleUserEvent(event);
}

void Checkbox::OnHandleActiveUserEvent(UserEvent const& event)
{
    // Unlike a button, the activate event also toggles while the checkbox is Active.
    if (IsActivation(*this, event))
    {
        OnActivate();
    }
}

SimpleCheckbox::SimpleCheckbox(std::string const& text, MapleGrove::uint16 const& width,
                               MapleGrove::uint16 const& height)
    : mText(text)
{
    using MapleGrove::Graphics::BoxShape;
    using MapleGrove::Graphics::Color;
    using MapleGrove::Graphics::Text;
    using MapleGrove::Math::Vector2;
    auto* label = new Text(text, Text::kDefaultFontSize, Text::kDefaultFontFile);
    label->SetOrigin(MapleGrove::Graphics::kAnchorCenterRight, Vector2(0.0f, 0.0f));
    // The right edge of the label sits 10 pixels from the right edge, centred vertically.
    label->SetPosition(width - 10.0f, height * 0.5f);
    AddGraphic(label);

    AddStateBoxes(*this, width, height);
    // The well and the mark are squares sized from the height. With a height of 40, the well is 32
    // by 32 at (4, 4) and the mark is 28 by 28 at (6, 6), 2 pixels inside the well.
    const float side = static_cast<float>(height);
    // A separate well is created for each state, so one shows whichever state is current.
    for (size_t state = 0; state < kStateCount; ++state)
    {
        AddGraphic(static_cast<State>(state),
                   new BoxShape(side - 8.0f, side - 8.0f, Color(MapleGrove::Graphics::kBlack), Vector2(4.0f, 4.0f)));
    }
    AddCheckedGraphic(
        new BoxShape(side - 12.0f, side - 12.0f, Color(MapleGrove::Graphics::kGreen), Vector2(6.0f, 6.0f)));
    SetPixelSize(width, height);
}

SimpleCheckbox::~SimpleCheckbox() = default;
} // namespace MapleGroveExpress::Interface::Unstable
