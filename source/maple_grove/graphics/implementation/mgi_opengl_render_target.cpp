/*
 * Builds and drives offscreen render targets on OpenGL. CreateRenderTarget makes a framebuffer
 * with colour and/or depth attachments, fills them with ones and leaves the screen framebuffer
 * bound. DestroyRenderTarget gives the attachments back. BindTargetFrameBuffer and
 * BindScreenFrameBuffer switch where drawing goes, and CopyTargetColorToScreen blits the colour
 * into the window. ReadTargetPixels copies attachments into the RenderTargetData's kept vectors,
 * and LoadDataIntoTexture uploads those vectors back into the target's textures.
 */
#include "maple_grove/graphics/implementation/mgi_opengl_render_target.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"

#include <GL/glew.h>

namespace
{
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Core::Error::TriggerErrorIf;
using MapleGrove::Graphics::theTextureManager;
using mgImplementation::TargetHasColor;
using mgImplementation::TargetHasDepth;

// Reads the renderer's flag, which is false while there is no GL context to create or delete
// objects in.
bool IsRendererAvailable()
{
    return mgImplementation::Renderer::mgiIsRendererAvailable;
}

// Storage of the target's size comes from the texture manager, so the attachment is an ordinary
// texture handle that can be bound and sampled like any other; its slot index is logged on every
// creation.
void CreateColorTexture(mgImplementation::RenderTargetData& data)
{
    data.colorTexture = mgImplementation::CreateTextureStorage(data.width, data.height, MapleGrove::Graphics::kColorTexture);
    MapleGrove::Core::Debug::LogIf(true, "Created RenderTarget [color] texture: %d\n",
                                   static_cast<int>(data.colorTexture.GetSlotIndex()));
}

// Same as CreateColorTexture, for the depth attachment.
void CreateDepthTexture(mgImplementation::RenderTargetData& data)
{
    data.depthTexture = mgImplementation::CreateTextureStorage(data.width, data.height, MapleGrove::Graphics::kDepthTexture);
    MapleGrove::Core::Debug::LogIf(true, "Created RenderTarget [depth] texture: %d\n",
                                   static_cast<int>(data.depthTexture.GetSlotIndex()));
}
// Storage made without contents reads as whatever the driver leaves there: a new target's textures hold every
// byte 255 instead (white with full alpha, the farthest depth), cleared on the GPU through its bound framebuffer.
// The state the clear needs is put back afterwards.
void FillWithOnes(mgImplementation::RenderTargetData const& data)
{
    // Everything the clear below changes is saved first: the clear values, the write masks, the
    // scissor state and the viewport.
    GLfloat clearColor[4] = {};
    GLfloat clearDepth = 1.0f;
    GLboolean colorMask[4] = {};
    GLboolean depthMask = GL_TRUE;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);

    // glClear is limited by the scissor box and by the write masks, so both are opened up to reach
    // every pixel and channel of the attachments.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, data.width, data.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClearDepth(1.0);
    // Depth is cleared for every target type: a colour target has its depth renderbuffer, a depth
    // target its depth texture; colour is cleared only when there is a colour attachment.
    GLbitfield buffers = GL_DEPTH_BUFFER_BIT;
    if (TargetHasColor(data.type))
    {
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    glClear(buffers);

    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClearDepth(clearDepth);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glDepthMask(depthMask);
    // Scissoring was turned off above, so it only needs turning back on when it was on before.
    if (scissor == GL_TRUE)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
} // namespace

namespace mgImplementation
{
// Creates the GL objects for data.type at data.width x data.height; the renderbuffer name stays 0
// for the types that make none, and DestroyRenderTarget takes 0 to mean nothing to delete.
void CreateRenderTarget(RenderTargetData& data)
{
    if (Renderer::IsLegacyRenderer())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgInternalError: RenderTarget not supported or implemented in Legacy OpenGL.");
        return;
    }
    // Fresh attachments hold none of the kept pixels, so neither flag says they are loaded; this
    // runs before the context check so the flags are right either way.
    data.colorPixelsLoaded = false;
    data.depthPixelsLoaded = false;
    // Without a context there is nothing to create; the next CreateGraphicsContext makes the GL objects.
    if (!IsRendererAvailable())
    {
        return;
    }

    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    data.frameBuffer = frameBuffer;
    // Bound while the attachments are added, since glFramebufferTexture2D and
    // glFramebufferRenderbuffer act on the bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

    GLuint renderBuffer = 0;
    switch (data.type)
    {
    // A colour texture plus a depth renderbuffer, so depth testing works while drawing into the
    // target though its depth is never sampled.
    case MapleGrove::Graphics::kColorTarget:
        CreateColorTexture(data);
        glGenRenderbuffers(1, &renderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, data.width, data.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               TextureHandleToID(data.colorTexture), 0);
        break;
    case MapleGrove::Graphics::kDepthTarget:
        CreateDepthTexture(data);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, TextureHandleToID(data.depthTexture),
                               0);
        // With no colour attachment, the draw and read buffers are set to none so that the
        // framebuffer can be complete with depth alone.
        glDrawBuffers(0, nullptr);
        glReadBuffer(GL_NONE);
        break;
    case MapleGrove::Graphics::kColorAndDepthTarget:
        CreateColorTexture(data);
        CreateDepthTexture(data);
        glGenRenderbuffers(1, &renderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, TextureHandleToID(data.depthTexture),
                               0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               TextureHandleToID(data.colorTexture), 0);
        break;
    default:
        break;
    }
    // 0 unless a case above generated a renderbuffer.
    data.renderBuffer = renderBuffer;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    // Filled only when complete, since clearing an incomplete framebuffer only raises a GL error.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    TriggerErrorIf(!complete, __FILE__, __LINE__, "mgError: RenderTarget FrameBuffer was not used, won't work.");
    if (complete)
    {
        FillWithOnes(data);
    }
    // The screen framebuffer is bound afterwards, whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DestroyRenderTarget(RenderTargetData& data)
{
    // The texture handles are given back in any case, so no slot outlives its target; the texture manager
    // deletes GL names only while there is a context.
    if (data.colorTexture.IsValid())
    {
        theTextureManager.DestroyTexture(data.colorTexture);
        data.colorTexture = MapleGrove::Graphics::InvalidTexture();
    }
    if (data.depthTexture.IsValid())
    {
        theTextureManager.DestroyTexture(data.depthTexture);
        data.depthTexture = MapleGrove::Graphics::InvalidTexture();
    }
    if (IsRendererAvailable())
    {
        // Copied into GLuint locals for the pointers glDelete* takes; a name of 0 was never
        // created.
        const GLuint renderBuffer = data.renderBuffer;
        const GLuint frameBuffer = data.frameBuffer;
        if (renderBuffer != 0)
        {
            glDeleteRenderbuffers(1, &renderBuffer);
        }
        if (frameBuffer != 0)
        {
            glDeleteFramebuffers(1, &frameBuffer);
        }
    }
    // Reset whether or not anything was deleted, so a later CopyTargetColorToScreen sees no
    // framebuffer and returns.
    data.renderBuffer = 0;
    data.frameBuffer = 0;
    data.colorPixelsLoaded = false;
    data.depthPixelsLoaded = false;
}

// Replaces level 0 of each of the target's textures with a new image of the target's size made
// from the kept pixels. Each expected texture and its pixels are checked, and that part's upload
// is skipped when either is missing, so the call stays harmless if the error does not stop it.
void LoadDataIntoTexture(RenderTargetData& data)
{
    const bool color = TargetHasColor(data.type);
    const bool depth = TargetHasDepth(data.type);
    TriggerErrorIf(color && !data.colorTexture.IsValid(), __FILE__, __LINE__,
                   "mgInternalError: Expected to have a valid target for color texture.");
    TriggerErrorIf(color && data.colorPixels.empty(), __FILE__, __LINE__,
                   "mgInternalError: Expected to have a valid pixel data for color texture.");
    TriggerErrorIf(depth && !data.depthTexture.IsValid(), __FILE__, __LINE__,
                   "mgInternalError: Expected to have a valid target for depth texture.");
    TriggerErrorIf(depth && data.depthPixels.empty(), __FILE__, __LINE__,
                   "mgInternalError: Expected to have a valid pixel data for depth texture.");

    // Depth rows of 16-bit values are not 4-byte aligned for an odd width (a width of 3 gives
    // 6-byte rows); 4, the GL default, is put back afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (color && data.colorTexture.IsValid() && !data.colorPixels.empty())
    {
        theTextureManager.BindTexture(data.colorTexture, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data.colorPixels.data());
        data.colorPixelsLoaded = true;
        // Runs after the upload so the smaller levels are generated from the new image.
        SetupMipmappingOnBoundTexture(data.mipmap);
    }
    if (depth && data.depthTexture.IsValid() && !data.depthPixels.empty())
    {
        theTextureManager.BindTexture(data.depthTexture, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, data.width, data.height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, data.depthPixels.data());
        data.depthPixelsLoaded = true;
        SetupMipmappingOnBoundTexture(data.mipmap);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Unbinding through the texture manager keeps its record of unit 0 in step with GL.
    theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture(), 0);
}

// Linear filtering either way; with mipmaps the minifier blends between levels, and
// glGenerateMipmap rebuilds them from the bound texture's level 0, so it must follow each upload.
void SetupMipmappingOnBoundTexture(bool mipmap)
{
    if (mipmap)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    else
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
}

// The driver's largest renderbuffer width or height; stays 0 if the query writes nothing.
MapleGrove::uint32 MaximumRenderBufferSize()
{
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maximum);
    return static_cast<MapleGrove::uint32>(maximum);
}

// Unlike FillWithOnes, this clear goes through whatever write masks and scissor box are set, and
// leaves the clear colour as set here.
void BindTargetFrameBuffer(RenderTargetData const& data, bool clear)
{
    glBindFramebuffer(GL_FRAMEBUFFER, data.frameBuffer);
    glViewport(0, 0, data.width, data.height);
    if (clear)
    {
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void BindScreenFrameBuffer(MapleGrove::Graphics::PixelSpace width, MapleGrove::Graphics::PixelSpace height)
{
    // Draws go to the window again, over width x height from its bottom-left corner.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void CopyTargetColorToScreen(RenderTargetData const& data, MapleGrove::Graphics::PixelSpace windowHeight,
                             MapleGrove::Graphics::PixelSpace width, MapleGrove::Graphics::PixelSpace height)
{
    // A target made without a context, or destroyed, has framebuffer 0; a depth-only target has no
    // colour to copy.
    if (data.frameBuffer == 0 || !TargetHasColor(data.type))
    {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, data.frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Nearest filtering keeps a one-to-one copy exact; linear smooths any scaling.
    const GLenum filter = data.width == width && data.height == height ? GL_NEAREST : GL_LINEAR;
    // Both keep their first row at the bottom; the window's top-left corner is row windowHeight.
    const GLint bottom = GLint(windowHeight) - GLint(height);
    // For example, a 720-high window and a 600-high rectangle give bottom 120, so rows 120 to 720
    // are written, the top of the window.
    glBlitFramebuffer(0, 0, data.width, data.height, 0, bottom, width, bottom + GLint(height), GL_COLOR_BUFFER_BIT,
                      filter);
    // Both the read and the draw bindings go back to the screen framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The caller binds the target's framebuffer for reading first. Each requested vector is resized to
// the target before reading: width x height depth values, and four bytes per pixel of colour; for
// 3 x 2 that is 6 values and 24 bytes.
void ReadTargetPixels(RenderTargetData& data, bool color, bool depth)
{
    const size_t pixelCount = static_cast<size_t>(data.width) * data.height;
    // Alignment 1 packs rows tightly; at 4, the 6-byte depth rows of a width of 3 would be padded
    // to 8 and would not fit the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (depth)
    {
        data.depthPixels.assign(pixelCount, 0);
        glReadPixels(0, 0, data.width, data.height, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, data.depthPixels.data());
    }
    if (color)
    {
        data.colorPixels.assign(pixelCount * 4, 0);
        glReadPixels(0, 0, data.width, data.height, GL_RGBA, GL_UNSIGNED_BYTE, data.colorPixels.data());
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}
} // namespace mgImplementation
