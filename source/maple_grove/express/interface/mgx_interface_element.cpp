/*
 * Carries out the element state machine. The constructor puts one graphic list per state inside
 * the always-drawn list and shows only the Idle one. SetState and OnActivate change the state, and
 * OnStateChange switches which state list is visible. OnHandleUserEvent routes each event by the
 * current state to navigation, activation, the widget's active handler and then HandlePointer.
 * SetState(Focused) sets the shared focused-element pointer, and the destructor clears it.
 */
#include "maple_grove/express/interface/mgx_interface_element.hpp"

#include "maple_grove/core/mg_debug.hpp"

#include <algorithm>
#include <vector>

namespace MapleGroveExpress::Interface::Unstable
{
using MapleGrove::uint16;
using MapleGrove::Core::TriggerError;
using MapleGrove::Graphics::Graphic;

namespace
{
bool IsAvailable(Element const& element)
{
    // This relies on the enum order: Hidden (0) and Disabled (1) sort below Idle (2), and Focused
    // and Active above it.
    return element.GetState() >= Element::Idle;
}
} // namespace

Element::Element() : mNeighbors{nullptr, nullptr, nullptr, nullptr}, mHandler(nullptr), mElementHandle(0), mState(Idle)
{
    // The state lists are added before any other graphic, so one Render of mGraphics draws the
    // visible state list first and the always-drawn graphics over it.
    for (MapleGrove::Graphics::GraphicList& list : mStateGraphics)
    {
        mGraphics.AddGraphic(list);
        list.SetVisible(false);
    }
    // This matches mState(Idle) from the initialiser list, since OnStateChange is not called here.
    mStateGraphics[Idle].SetVisible(true);
}

Element::~Element()
{
    // An owner that forgets to hand the focus on first would leave every later event routed to freed memory;
    // with no focus, only the pointer can give it again.
    if (mgxImplementation::theFocusedElement == this)
    {
        mgxImplementation::theFocusedElement = nullptr;
    }
}

void Element::Render() const
{
    OnRender();
}

void Element::HandleUserEvent(UserEvent const& event)
{
    OnHandleUserEvent(event);
}

void Element::SetPosition(uint16 const& x, uint16 const& y)
{
    mGraphics.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

Point Element::GetPosition() const
{
    using MapleGrove::Core::SignedToUnsignedCast;
    const MapleGrove::Math::Vector2& position = mGraphics.GetPosition();
    return Point(SignedToUnsignedCast<uint16>(position.x), SignedToUnsignedCast<uint16>(position.y));
}

void Element::SetPixelSize(uint16 const& width, uint16 const& height)
{
    mPixelSize = Point(width, height);
}

void Element::AddGraphic(Graphic& graphic)
{
    mGraphics.AddGraphic(graphic);
}

void Element::AddGraphic(Graphic* graphic)
{
    mGraphics.AddGraphic(graphic);
}

void Element::ClearGraphics()
{
    mGraphics.ClearGraphics();
}

void Element::AddGraphic(State const& state, Graphic& graphic)
{
    mStateGraphics[state].AddGraphic(graphic);
}

void Element::AddGraphic(State const& state, Graphic* graphic)
{
    mStateGraphics[state].AddGraphic(graphic);
}

void Element::ClearGraphics(State const& state)
{
    mStateGraphics[state].ClearGraphics();
}

void Element::SetState(State const& state)
{
    // Repeating the current state does nothing, so OnStateChange runs and the focus moves only on
    // a real change.
    if (state == mState)
    {
        return;
    }
    mState = state;
    if (state == Focused)
    {
        // The focus is taken before OnStateChange runs, so an override can pass it on; a column
        // screen hands it to its first element this way.
        mgxImplementation::SetFocusedElement(this);
    }
    OnStateChange(mState);
}

void Element::LinkToNeighbor(NavigationDirection const& direction, Element* other)
{
    const NavigationDirection opposite = OppositeDirection(direction);
    const size_t index = DirectionToIndex(direction);
    // A null other passes the check and clears only this side's link; an index of 4 or more is
    // refused.
    if (index < 4 && CanLinkWithNeighbor(direction) && (other == nullptr || other->CanLinkWithNeighbor(opposite)))
    {
        mNeighbors[index] = other;
        const size_t back = DirectionToIndex(opposite);
        // An existing back link is kept. When a column adds B below A and then links the first
        // element Up to B, B's Up stays A and only its empty Down is set, which closes the ring.
        if (other != nullptr && other->mNeighbors[back] == nullptr)
        {
            other->mNeighbors[back] = this;
        }
        return;
    }
    MapleGrove::Core::Debug::Log("mgxWarning: Attempting to link neighbor in direction(%d) - cannot perform link.\n",
                                 static_cast<int>(index));
}

Element* Element::FindNextElementInDirection(NavigationDirection const& direction, bool skipUnavailable)
{
    Element* next = Neighbor(direction);
    if (!skipUnavailable)
    {
        return next;
    }
    // A chain may close on itself without passing an available element; stop once an element comes round again
    // rather than walking the ring for ever.
    std::vector<Element const*> seen;
    // Example: the Down chain A→B→C→B with B and C disabled records B and C, meets B again and
    // returns null.
    while (next != nullptr && !IsAvailable(*next))
    {
        if (std::find(seen.begin(), seen.end(), next) != seen.end())
        {
            return nullptr;
        }
        seen.push_back(next);
        next = next->Neighbor(direction);
    }
    return next;
}

void Element::SetHandler(InterfaceHandlerInterface* handler, unsigned const& elementHandle)
{
    // Any second handler, or a handle other than the one already stored, is reported through
    // TriggerError; 0 counts as no handle yet.
    if (mHandler != nullptr)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: ?? The InterfaceHandler has already been set on this Element.");
    }
    if (mElementHandle != 0 && mElementHandle != elementHandle)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: Expected elementHandle %d to match previous elementHandle: %d.",
                     elementHandle, mElementHandle);
    }
    mHandler = handler;
    mElementHandle = elementHandle;
}

void Element::SetFunction(std::function<void(unsigned)> function, unsigned elementHandle)
{
    if (mFunction)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: ?? The FunctionHandler has already been set on this Element.");
    }
    if (mElementHandle != 0 && mElementHandle != elementHandle)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: Expected elementHandle %d to match previous elementHandle: %d.",
                     elementHandle, mElementHandle);
    }
    mFunction = std::move(function);
    mElementHandle = elementHandle;
}

void Element::SetFunction(std::function<void()> callback)
{
    if (mCallback)
    {
        TriggerError(__FILE__, __LINE__, "mgxError: ?? The FunctionCallback has already been set on this Element.");
    }
    mCallback = std::move(callback);
}

void Element::OnRender() const
{
    mGraphics.Render();
}

void Element::OnActivate()
{
    // The state is set directly, so a repeated activation announces nothing, yet every listener is
    // called again below.
    if (mState != Active)
    {
        mState = Active;
        OnStateChange(mState);
    }
    if (mHandler != nullptr)
    {
        mHandler->HandleEvent(InterfaceEvent::Activated, mElementHandle);
    }
    if (mFunction)
    {
        mFunction(mElementHandle);
    }
    if (mCallback)
    {
        mCallback();
    }
}

bool Element::ContainsPointer(Point const& pointer) const
{
    const Point position = GetPosition();
    // In int, so that an element reaching the end of the 16-bit space does not wrap round to the left edge.
    const int right = int(position.x) + int(mPixelSize.x);
    const int bottom = int(position.y) + int(mPixelSize.y);
    // The comparisons are strict. With x 10 and width 20, pointer x 10 and 30 are outside and 11
    // to 29 are inside.
    return position.x < pointer.x && pointer.x < right && position.y < pointer.y && pointer.y < bottom;
}

bool Element::CanLinkWithNeighbor(NavigationDirection const&) const
{
    return true;
}

void Element::OnStateChange(State const&)
{
    for (MapleGrove::Graphics::GraphicList& list : mStateGraphics)
    {
        list.SetVisible(false);
    }
    // Only states inside the enum index the array; Hidden also hides mGraphics, so the
    // always-drawn graphics vanish too.
    if (mState >= Hidden && mState <= Active)
    {
        mStateGraphics[mState].SetVisible(true);
    }
    mGraphics.SetVisible(mState != Hidden);
}

void Element::OnHandleUserEvent(UserEvent const& event)
{
    switch (mState)
    {
    case Focused:
        for (size_t index = 0; index < 4; ++index)
        {
            const NavigationDirection direction = theNavigationDirections[index];
            if (!event.IsNavigating(direction))
            {
                continue;
            }
            Element* found = FindNextElementInDirection(direction, true);
            if (found != nullptr)
            {
                // This element goes Idle before the found one takes the shared focus; a found
                // element that is already Focused is left as it is.
                SetState(Idle);
                if (found->GetState() != Focused)
                {
                    found->SetState(Focused);
                }
            }
            else if (Neighbor(direction) == nullptr && Neighbor(OppositeDirection(direction)) == nullptr)
            {
                // No neighbour on this axis at all: the widget uses the direction itself (a lone slider's steps).
                OnHandleActiveUserEvent(event);
            }
        }
        // Activate while focused opens the Active state through OnActivate; a second Activate
        // while Active comes back to Focused through the case below.
        if (event.mType == UserEventType::Activate)
        {
            OnActivate();
        }
        break;
    case Active:
        switch (event.mType)
        {
        case UserEventType::Activate:
        case UserEventType::Cancel:
            SetState(Focused);
            break;
        case UserEventType::PointerPress:
        case UserEventType::PointerMove:
            // A press or move outside the element's own area ends the active state, so an override
            // of ContainsPointer decides how far an active widget reaches.
            if (ContainsPointer(event.mPointer))
            {
                OnHandleActiveUserEvent(event);
            }
            else
            {
                SetState(Focused);
            }
            break;
        default:
            // A release, a drag and any other event reach the widget's handler.
            OnHandleActiveUserEvent(event);
            break;
        }
        break;
    case Idle:
        break;
    default:
        // A Hidden or Disabled element ignores the event entirely, including the pointer handling
        // below.
        return;
    }
    // This tests the state after the switch, so an element that just fell back from Active to
    // Focused gets the same event's pointer handling as well.
    if (mState == Idle || mState == Focused)
    {
        HandlePointer(event);
    }
}

void Element::OnHandleActiveUserEvent(UserEvent const&) {}

void Element::HandlePointer(UserEvent const& event)
{
    if (ContainsPointer(event.mPointer))
    {
        if (event.mType == UserEventType::PointerMove)
        {
            // Hovering takes the focus unless another element is busy (a slider being dragged, an open list).
            // With nothing focused at all there is nobody to be busy, so the hovered element simply takes it.
            Element const* focused = GetFocusedElementPointer();
            if (focused == nullptr || focused->GetState() != Active)
            {
                // An element that is already focused returns early and does not re-enter SetState.
                if (mState == Focused)
                {
                    return;
                }
                SetState(Focused);
            }
        }
        else if (event.mType == UserEventType::PointerPress && mState != Active)
        {
            // A press goes through SetState and not OnActivate, so no listener is called for it.
            SetState(Active);
        }
    }
    // This does not check ContainsPointer, so any release reaching a non-focused element makes it
    // Focused, even an Idle one.
    if (event.mType == UserEventType::PointerRelease && mState != Focused)
    {
        SetState(Focused);
    }
}

Element* Element::Neighbor(NavigationDirection const& direction) const
{
    const size_t index = DirectionToIndex(direction);
    // A direction that does not map to one of the four slots has no neighbour.
    return index < 4 ? mNeighbors[index] : nullptr;
}
} // namespace MapleGroveExpress::Interface::Unstable
