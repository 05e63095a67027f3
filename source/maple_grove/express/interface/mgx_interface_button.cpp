#include "maple_grove/express/interface/mgx_interface_button.hpp"

namespace MapleGroveExpress::Interface::Unstable
{
Button::Button() = default;

Button::~Button() = default;

void Button::OnActivate()
{
    SetState(Focused);
    Element::OnActivate();
}

void Button::OnHandleUserEvent(UserEvent const& event)
{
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
    if (event.mType == UserEventType::PointerRelease && ContainsPointer(event.mPointer))
    {
        OnActivate();
    }
}
} // namespace MapleGroveExpress::Interface::Unstable
