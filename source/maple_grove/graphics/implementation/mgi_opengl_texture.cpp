#include "maple_grove/graphics/implementation/mgi_opengl_texture.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <GL/glew.h>

#include <cstring>

using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;

namespace
{
// Storage of one level-0 image of the record's format, with the smaller levels of a colour texture when asked
// for. Depth travels as 16-bit values so a depth texture keeps its precision through a read-back. Without pixels
// the storage is made without contents.
void UploadImage(void const* pixels, GLenum type, mgImplementation::TextureData const& data, bool mipmaps = true)
{
    // Rows are tightly packed: 16-bit depth rows of an odd width are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data.format == MapleGrove::Graphics::kColorTexture)
    {
        // The filter is set first: a driver may size the storage by it, and a mipmapped filter at the time of
        // the upload can get a whole chain of levels that nothing ever fills or samples.
        if (!mipmaps)
        {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, type, pixels);
        if (mipmaps)
        {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    else
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, data.width, data.height, 0, GL_DEPTH_COMPONENT, type,
                     pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

bool IsOneColour(MapleGrove::uint8 const* pixels, mgImplementation::TextureData const& data)
{
    const size_t bytes = static_cast<size_t>(data.width) * data.height * 4;
    for (size_t at = 4; at < bytes; at += 4)
    {
        if (std::memcmp(pixels + at, pixels, 4) != 0)
        {
            return false;
        }
    }
    return true;
}

bool CreateNamedTexture(mgImplementation::TextureData& data)
{
    if (data.format != MapleGrove::Graphics::kColorTexture && data.format != MapleGrove::Graphics::kDepthTexture)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Unspecified texture format.");
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Failed assumption that no gl texture names can be 0.");
        return false;
    }
    data.textureID = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const GLfloat border[] = {1.0f, 0.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    return true;
}
} // namespace

void GenerateTextureFromOpenGL(MapleGrove::uint8 const* pixels, mgImplementation::TextureData& data)
{
    if (pixels == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Invalid imageData passed to GenerateTextureFromOpenGL()");
        return;
    }
    if (data.bytesPerPixel != 4)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Invalid bytes per pixel passed to GenerateTextureFromOpenGL()");
        return;
    }
    if (CreateNamedTexture(data))
    {
        // An image of one colour (the blank texture, a plain material's) gets no smaller levels: they would hold
        // that colour again, and sampling a single level is cheaper for every pixel drawn with it.
        UploadImage(pixels, GL_UNSIGNED_BYTE, data, !IsOneColour(pixels, data));
    }
}

void GenerateTextureStorage(mgImplementation::TextureData& data)
{
    if (data.bytesPerPixel != 4)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: Invalid bytes per pixel passed to GenerateTextureFromOpenGL()");
        return;
    }
    if (CreateNamedTexture(data))
    {
        UploadImage(nullptr, GL_UNSIGNED_BYTE, data, false);
    }
}

void DestroyTextureFromOpenGL(mgImplementation::TextureData& data)
{
    if (data.textureID != 0 && mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        // 2D drawing that waits may still sample it.
        mgImplementation::Renderer::Flush();
        const GLuint name = data.textureID;
        glDeleteTextures(1, &name);
    }
    data.textureID = 0;
}

namespace mgImplementation
{
void BindTextureOnUnit(MapleGrove::uint32 textureID, MapleGrove::uint8 textureUnit)
{
    if (textureUnit != 0)
    {
        glActiveTexture(GL_TEXTURE0 + textureUnit);
    }
    glBindTexture(GL_TEXTURE_2D, textureID);
    if (textureUnit != 0)
    {
        glActiveTexture(GL_TEXTURE0);
    }
}

std::vector<MapleGrove::uint8> ReadTexturePixels(TextureData const& data)
{
    const bool depth = data.format == MapleGrove::Graphics::kDepthTexture;
    std::vector<MapleGrove::uint8> pixels(static_cast<size_t>(data.width) * data.height * (depth ? 2 : 4));
    glBindTexture(GL_TEXTURE_2D, data.textureID);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (depth)
    {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, pixels.data());
    }
    else
    {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

void RestoreTextureFromPixels(std::vector<MapleGrove::uint8> const& pixels, TextureData& data)
{
    const bool depth = data.format == MapleGrove::Graphics::kDepthTexture;
    if (CreateNamedTexture(data))
    {
        UploadImage(pixels.data(), depth ? GL_UNSIGNED_SHORT : GL_UNSIGNED_BYTE, data);
    }
}
} // namespace mgImplementation
