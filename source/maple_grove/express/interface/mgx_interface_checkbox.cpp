#include "maple_grove/express/interface/mgx_interface_checkbox.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
namespace
{
bool IsActivation(Element const& element, UserEvent const& event)
{
    return event.mType == UserEventType::Activate ||
           (event.mType == UserEventType::PointerRelease && element.ContainsPointer(event.mPointer));
}
} // namespace

Checkbox::Checkbox() : mIsChecked(true)
{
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
    if (IsActivation(*this, event))
    {
        OnActivate();
    }
}
} // namespace MapleGroveExpress::Interface::Unstable
