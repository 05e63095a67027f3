/*
 * Makes, deletes and binds the single-channel GL texture of a text record. CreateTextTexture
 * uploads one coverage byte per pixel at the record's texture size and stores the new name in the
 * record. DestroyTextTexture flushes pending drawing before deleting that name.
 */
#include "maple_grove/graphics/implementation/mgi_opengl_text.hpp"

#include "maple_grove/graphics/implementation/mgi_font.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <GL/glew.h>

namespace mgImplementation
{
void CreateTextTexture(std::vector<MapleGrove::uint8> const& image, TextData& record)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    // Left bound on the active unit after creation.
    glBindTexture(GL_TEXTURE_2D, name);
    const GLfloat border[] = {1.0f, 0.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Rows of one byte per pixel are not 4-byte aligned in general.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The image must hold textureWidth x textureHeight bytes; GL_RED keeps a single channel, so
    // sampling gives the coverage in red.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, record.textureWidth, record.textureHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 image.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    record.textureName = name;
}

void DestroyTextTexture(TextData& record)
{
    // 2D drawing that waits may still show the old image.
    Renderer::Flush();
    const GLuint name = record.textureName;
    glDeleteTextures(1, &name);
    // Zeroed so the record no longer names a deleted texture.
    record.textureName = 0;
}

void BindTextTexture(TextData const& record)
{
    glBindTexture(GL_TEXTURE_2D, record.textureName);
}
} // namespace mgImplementation
