/*
 * Gives the handler its default resize behaviour: it records the new actual window size and fits
 * the GL viewport to the whole window.
 */
#include "maple_grove/application/mg_application_handler_interface.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"

#include <GL/glew.h>

namespace MapleGrove::Application
{
// Even though it is pure virtual, the destructor needs this body, because every derived destructor
// calls it.
ApplicationHandlerInterface::~ApplicationHandlerInterface() {}

void ApplicationHandlerInterface::OnWindowResize(unsigned short& width, unsigned short& height)
{
    mgImplementation::mgiActualWindowWidth = width;
    mgImplementation::mgiActualWindowHeight = height;
    glViewport(0, 0, width, height);
}
} // namespace MapleGrove::Application
