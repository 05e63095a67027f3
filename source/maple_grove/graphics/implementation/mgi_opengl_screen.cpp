#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"

#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <GL/glew.h>

namespace mgImplementation
{
void ReadScreenPixels(int width, int height, MapleGrove::uint8* pixels)
{
    mgImplementation::Renderer::Flush();
    // A render target may be bound for reading; it is bound again afterwards.
    GLint readFrameBuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFrameBuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFrameBuffer));
}
} // namespace mgImplementation
