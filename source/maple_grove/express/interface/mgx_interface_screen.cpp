#include "maple_grove/express/interface/mgx_interface_screen.hpp"

#include "maple_grove/express/interface/mgx_interface_controller.hpp"
#include "maple_grove/express/interface/mgx_interface_textbox.hpp"

#include <algorithm>

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::uint16;

namespace
{
bool IsPointerEvent(UserEventType const& type)
{
    return type == UserEventType::PointerMove || type == UserEventType::PointerDrag ||
           type == UserEventType::PointerPress || type == UserEventType::PointerRelease;
}
} // namespace

Screen::Screen() = default;

Screen::~Screen() = default;

void Screen::AddElement(Element& element, Point const& position)
{
    element.SetPosition(position.x, position.y);
    mElements.push_back(Entry{&element, nullptr});
}

void Screen::AddElement(std::unique_ptr<Element>& element, Point const& position)
{
    element->SetPosition(position.x, position.y);
    Element* child = element.get();
    mElements.push_back(Entry{child, std::move(element)});
}

void Screen::RemoveElement(Element* element)
{
    mElements.remove_if([element](Entry const& entry) { return entry.element == element; });
}

void Screen::Update(Controller& controller)
{
    controller.PollControls();
    UserEvent event;
    while (controller.PopEvent(event))
    {
        Element* focused = GetFocusedElementPointer();
        if (focused == nullptr)
        {
            // Before any menu has the focus, only the pointer can give it: the event goes to the element under
            // it, and keys have nobody to go to.
            if (!IsPointerEvent(event.mType))
            {
                continue;
            }
            SendToElementUnderPointer(event);
            continue;
        }
        if (event.mType == UserEventType::PointerPress && focused->GetState() != Active)
        {
            focused = FocusElementUnderPointer(event.mPointer, *focused);
        }
        const bool wasTyping = focused->GetState() == Active && dynamic_cast<Textbox const*>(focused) != nullptr;
        focused->HandleUserEvent(event);
        if (event.mType == UserEventType::PointerMove)
        {
            HandleUserEvent(event);
        }
        else if (event.mType == UserEventType::PointerPress && wasTyping && focused->GetState() != Active)
        {
            // A press beside a text box being typed in ends the typing and is a press on whatever lies under the
            // pointer too: one click on "Done" beside a name box both ends the typing and clicks the button.
            // Every other press goes to the focused element alone: one beside an open list only closes it, and
            // one while a button stays active after the activate key only ends that.
            SendToElementUnderPointer(event);
        }
    }
}

Element* Screen::FocusElementUnderPointer(Point const& pointer, Element& focused)
{
    Element* under = FindElementUnderPointer(pointer);
    if (under == nullptr || under == &focused)
    {
        return &focused;
    }
    // The pointer is reported only when it moves between two polls: one resting there since before the screen
    // showed has not taken the focus by hovering.
    under->SetState(Focused);
    return under;
}

void Screen::SendToElementUnderPointer(UserEvent const& event)
{
    Element* under = FindElementUnderPointer(event.mPointer);
    if (under == nullptr)
    {
        return;
    }
    under->HandleUserEvent(event);
    // A press activates without focusing; the active element must be the focused one, or nothing would route
    // the release and the moves that end its active state back to it.
    if (under->GetState() == Active && GetFocusedElementPointer() != under)
    {
        mgxImplementation::SetFocusedElement(under);
    }
}

void Screen::OnRender() const
{
    for (Entry const& entry : mElements)
    {
        entry.element->Render();
    }
}

bool Screen::ContainsPointer(Point const&) const
{
    return false;
}

bool Screen::CanLinkWithNeighbor(NavigationDirection const&) const
{
    return false;
}

void Screen::OnHandleUserEvent(UserEvent const& event)
{
    for (Entry const& entry : mElements)
    {
        entry.element->HandleUserEvent(event);
    }
}

Element* Screen::FindElementUnderPointer(Point const& pointer)
{
    for (auto entry = mElements.rbegin(); entry != mElements.rend(); ++entry)
    {
        Element* element = entry->element;
        if (element->GetState() < Idle)
        {
            continue;
        }
        if (auto* screen = dynamic_cast<Screen*>(element))
        {
            if (Element* found = screen->FindElementUnderPointer(pointer))
            {
                return found;
            }
        }
        else if (element->ContainsPointer(pointer))
        {
            return element;
        }
    }
    return nullptr;
}

ColumnScreen::ColumnScreen(Point topCenter) : mColumnPosition(topCenter), mFirstElement(nullptr), mLastElement(nullptr)
{
}

void ColumnScreen::CreateLinks(Element& element)
{
    if (mFirstElement != nullptr && mLastElement != nullptr)
    {
        mLastElement->LinkToNeighbor(NavigationDirection::Down, &element);
        mFirstElement->LinkToNeighbor(NavigationDirection::Up, &element);
    }
    else
    {
        MapleGrove::Core::TriggerErrorIf(mFirstElement != nullptr || mLastElement != nullptr, __FILE__, __LINE__,
                                         "mgxInternalError: Expected both first and last to be null at same time.");
        mFirstElement = &element;
    }
    mLastElement = &element;
}

void ColumnScreen::OnStateChange(State const& state)
{
    if (state == Focused && mFirstElement != nullptr)
    {
        SetState(Idle);
        mFirstElement->SetState(Focused);
    }
}

SingleColumnScreen::SingleColumnScreen(uint16 spacing, Point topCenter) : ColumnScreen(topCenter), mSpacing(spacing) {}

void SingleColumnScreen::AddElement(Element& element)
{
    Screen::AddElement(element, TakePlace(element));
    CreateLinks(element);
}

void SingleColumnScreen::AddElement(std::unique_ptr<Element>& element)
{
    Element& child = *element;
    Screen::AddElement(element, TakePlace(child));
    CreateLinks(child);
}

Point SingleColumnScreen::TakePlace(Element const& element)
{
    const Point size = element.GetPixelSize();
    const Point place(static_cast<uint16>(mColumnPosition.x - size.x / 2), mColumnPosition.y);
    mColumnPosition.y = static_cast<uint16>(mColumnPosition.y + mSpacing + size.y);
    return place;
}

DoubleColumnScreen::DoubleColumnScreen(uint16 spacing, Point topCenter)
    : ColumnScreen(topCenter), mGap(static_cast<uint16>(spacing / 2), spacing)
{
}

void DoubleColumnScreen::AddElement(Element& left, Element& right)
{
    const std::pair<Point, Point> places = TakePlaces(left, right);
    Screen::AddElement(left, places.first);
    Screen::AddElement(right, places.second);
    CreateLinks(right);
}

void DoubleColumnScreen::AddElement(std::unique_ptr<Element>& left, std::unique_ptr<Element>& right)
{
    Element& rightChild = *right;
    const std::pair<Point, Point> places = TakePlaces(*left, rightChild);
    Screen::AddElement(left, places.first);
    Screen::AddElement(right, places.second);
    CreateLinks(rightChild);
}

void DoubleColumnScreen::AddElement(Element& left, std::unique_ptr<Element>& right)
{
    Element& rightChild = *right;
    const std::pair<Point, Point> places = TakePlaces(left, rightChild);
    Screen::AddElement(left, places.first);
    Screen::AddElement(right, places.second);
    CreateLinks(rightChild);
}

void DoubleColumnScreen::AddElement(std::unique_ptr<Element>& left, Element& right)
{
    const std::pair<Point, Point> places = TakePlaces(*left, right);
    Screen::AddElement(left, places.first);
    Screen::AddElement(right, places.second);
    CreateLinks(right);
}

std::pair<Point, Point> DoubleColumnScreen::TakePlaces(Element const& left, Element const& right)
{
    const Point leftSize = left.GetPixelSize();
    const Point rightSize = right.GetPixelSize();
    const Point leftPlace(static_cast<uint16>(mColumnPosition.x - leftSize.x - mGap.x), mColumnPosition.y);
    const Point rightPlace(static_cast<uint16>(mColumnPosition.x + mGap.x), mColumnPosition.y);
    mColumnPosition.y = static_cast<uint16>(mColumnPosition.y + std::max(leftSize.y, rightSize.y) + mGap.y);
    return {leftPlace, rightPlace};
}
} // namespace MapleGroveExpress::Interface::Unstable
