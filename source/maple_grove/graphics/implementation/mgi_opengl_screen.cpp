#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"

#include <GL/glew.h>

namespace mgImplementation
{
void ReadScreenPixels(int width, int height, MapleGrove::uint8* pixels)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}
} // namespace mgImplementation
