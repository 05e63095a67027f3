#pragma once
// Every menu widget and every screen is an Element: a small state machine (hidden, disabled, idle, focused,
// active) with a graphic list per state, four navigation links, a pixel size for pointer hit tests and up to
// three activation listeners (a handler object, a function given the element's handle, a plain callback).
//
// The focused element receives the user events a screen routes; navigation moves the focus along the links,
// skipping elements that are hidden or disabled. An element owns only the graphics handed to it by pointer.
// Destroying a focused element leaves no element focused; the links of its neighbours are left as they are, so
// its owner unlinks or destroys them with it.

#include "maple_grove/express/interface/mgx_interface.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"

#include <functional>

namespace MapleGroveExpress::Interface::Unstable
{
class Element
{
public:
    // States below Idle make an element unavailable: navigation skips it and the default handling ignores it.
    enum State : MapleGrove::int32
    {
        Hidden = 0,
        Disabled = 1,
        Idle = 2,
        Focused = 3,
        Active = 4,
    };
    static constexpr size_t kStateCount = 5;

    // Idle, with the Idle graphics showing.
    Element();
    virtual ~Element();
    Element(Element const&) = delete;
    Element& operator=(Element const&) = delete;

    void Render() const;
    void HandleUserEvent(UserEvent const& event);

    void SetPosition(MapleGrove::uint16 const& x, MapleGrove::uint16 const& y);
    // The position of the graphics, each coordinate reported when negative.
    Point GetPosition() const;
    // The area the pointer hit test uses, from the position.
    void SetPixelSize(MapleGrove::uint16 const& width, MapleGrove::uint16 const& height);
    Point const& GetPixelSize() const { return mPixelSize; }

    // Always drawn, over the state graphics. By reference borrowed, by pointer owned.
    void AddGraphic(MapleGrove::Graphics::Graphic& graphic);
    void AddGraphic(MapleGrove::Graphics::Graphic* graphic);
    void ClearGraphics();
    // Drawn only in that state.
    void AddGraphic(State const& state, MapleGrove::Graphics::Graphic& graphic);
    void AddGraphic(State const& state, MapleGrove::Graphics::Graphic* graphic);
    void ClearGraphics(State const& state);

    State const& GetState() const { return mState; }
    // A different state is stored and announced through OnStateChange; Focused also takes the focus.
    void SetState(State const& state);

    // Links this element to other in that direction and, when other has no link back, other to this one.
    // Either side may refuse (CanLinkWithNeighbor); then nothing is linked and a warning is logged.
    void LinkToNeighbor(NavigationDirection const& direction, Element* other);
    // The neighbour in that direction; with skipUnavailable, the first available one along that chain.
    Element* FindNextElementInDirection(NavigationDirection const& direction, bool skipUnavailable);

    // Each listener can be set once; the handle given to the handler and the function must agree.
    void SetHandler(InterfaceHandlerInterface* handler, unsigned const& elementHandle);
    void SetFunction(std::function<void(unsigned)> function, unsigned elementHandle);
    void SetFunction(std::function<void()> callback);

    virtual void OnRender() const;
    // Makes the element Active (announced once) and calls every listener, also when it already was Active.
    virtual void OnActivate();
    // Strictly inside the pixel area: the left and top edge pixels are outside, as are x + width and y + height.
    virtual bool ContainsPointer(Point const& pointer) const;
    virtual bool CanLinkWithNeighbor(NavigationDirection const& direction) const;
    // Shows the state's graphics; everything is hidden in the Hidden state.
    virtual void OnStateChange(State const& state);
    // The state machine: navigation and activation while focused, the active handler while active, and the
    // pointer (hover focuses, press activates without listeners, release focuses).
    virtual void OnHandleUserEvent(UserEvent const& event);
    // The widget's own reaction while active, and while focused for navigation along an axis without links.
    virtual void OnHandleActiveUserEvent(UserEvent const& event);

protected:
    MapleGrove::Graphics::GraphicList mGraphics;
    MapleGrove::Graphics::GraphicList mStateGraphics[kStateCount];
    Element* mNeighbors[4];
    Point mPixelSize;
    InterfaceHandlerInterface* mHandler;
    std::function<void(unsigned)> mFunction;
    std::function<void()> mCallback;
    unsigned mElementHandle;
    State mState;

private:
    void HandlePointer(UserEvent const& event);
    Element* Neighbor(NavigationDirection const& direction) const;
};
} // namespace MapleGroveExpress::Interface::Unstable
