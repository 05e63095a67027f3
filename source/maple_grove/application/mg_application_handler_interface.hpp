#pragma once
// The platform layer's callbacks into the application. The order the platform keeps is part of the contract:
// opening calls CollectWindowProperties, OnCreateGraphicsContext and OnWindowOpen, then every tick calls
// OnRealtimeUpdate; closing calls OnDestroyGraphicsContext and then OnWindowClose.

#include "maple_grove/application/mg_window_properties.hpp"

namespace MapleGrove::Application
{
class ApplicationHandlerInterface
{
public:
    ApplicationHandlerInterface() = default;
    virtual ~ApplicationHandlerInterface() = 0;

    virtual void OnWindowOpen() {}
    virtual void OnWindowClose() {}
    // Asked when the user closes the window; false keeps it open (the application then closes when it likes).
    virtual bool OnWindowRequestClose() { return true; }
    virtual bool CanWindowResize() const { return true; }
    // Stores the size as the actual window size and sets the GL viewport to it.
    virtual void OnWindowResize(unsigned short& width, unsigned short& height);
    virtual void OnBecomeActive() {}
    virtual void OnBecomeInactive() {}
    // One tick: the whole frame.
    virtual void OnRealtimeUpdate() {}
    virtual void OnMenuAction(unsigned short const&, unsigned short const&) {}
    virtual void OnDialogAction(unsigned short const&, unsigned short const&) {}
    // The record arrives default-constructed; what the handler leaves in it opens the window.
    virtual void CollectWindowProperties(WindowProperties&) {}
    // Right after the GL context exists and the renderer has started, and before both go.
    virtual void OnCreateGraphicsContext() {}
    virtual void OnDestroyGraphicsContext() {}
};
} // namespace MapleGrove::Application
