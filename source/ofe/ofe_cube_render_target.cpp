/*
 * Keeps the GL side of every cube render target. Each target's data joins one shared list at
 * construction, so losing and rebuilding the context can destroy and remake all their textures and
 * framebuffers together. Creation makes a cube texture for colour, for depth or for both, attaches
 * each whole (layered) cube to a framebuffer, and adds its bytes to the texture-memory count.
 * Drawing runs as bind, then per-face binds, then unbind: the bind clears, each face bind
 * reattaches one face, and the unbind builds the colour mipmaps and marks the target valid.
 */
#include "ofe/ofe_cube_render_target.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <GL/glew.h>

#include <algorithm>

namespace ofeImplementation
{
using MapleGrove::Core::TriggerError;
using MapleGrove::Graphics::TargetType;
namespace Renderer = mgImplementation::Renderer;

// Raw pointers to the data of every live target; each target adds its own at construction and
// removes it in its destructor, so the entries stay usable while their targets live.
std::vector<CubeRenderTargetData*> theRenderTargets;

namespace
{
constexpr char kNotBound[] =
    "ofeExternalError: CubeRenderTarget is not yet bound for rendering, call BindRenderTarget() first.";

bool HasColor(TargetType type)
{
    return type == MapleGrove::Graphics::kColorTarget || type == MapleGrove::Graphics::kColorAndDepthTarget;
}

bool HasDepth(TargetType type)
{
    return type == MapleGrove::Graphics::kDepthTarget || type == MapleGrove::Graphics::kColorAndDepthTarget;
}

// Bytes of all six faces at level 0, with the per-texel count already multiplied by six: 24 is six
// RGBA8 faces of 4 bytes, 12 is six 16-bit depth faces. A 512 colour cube counts 512 × 512 × 24 =
// 6,291,456 bytes.
MapleGrove::uint32 FaceBytes(CubeRenderTargetData const& data, MapleGrove::uint32 bytesPerTexel)
{
    return static_cast<MapleGrove::uint32>(data.size) * data.size * bytesPerTexel;
}

// Leaves the new texture bound to the cube target for the caller. All six faces get storage at
// level 0 with no data, and clamping on all three axes keeps lookups near a face border from
// wrapping.
GLuint CreateCubeTexture(GLint size, GLint minification, GLint internalFormat, GLenum format, GLenum type)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    for (GLenum face = 0; face < 6; ++face)
    {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, internalFormat, size, size, 0, format, type, nullptr);
    }
    return texture;
}

// Gives back the same byte counts that CreateRenderTarget added, and zeroes each name, so a second
// call neither deletes nor subtracts twice.
void DeleteTextures(CubeRenderTargetData& data)
{
    if (data.colorTexture != 0)
    {
        glDeleteTextures(1, &data.colorTexture);
        mgImplementation::DecreaseUsedTextureMemory(FaceBytes(data, 24));
        data.colorTexture = 0;
    }
    if (data.depthTexture != 0)
    {
        glDeleteTextures(1, &data.depthTexture);
        mgImplementation::DecreaseUsedTextureMemory(FaceBytes(data, 12));
        data.depthTexture = 0;
    }
}
} // namespace

void RegisterRenderTarget(CubeRenderTargetData* data)
{
    theRenderTargets.push_back(data);
}

void UnregisterRenderTarget(CubeRenderTargetData* data)
{
    // Removes every entry equal to the pointer; an unregistered pointer leaves the list unchanged.
    theRenderTargets.erase(std::remove(theRenderTargets.begin(), theRenderTargets.end(), data), theRenderTargets.end());
}

void CreateRenderTarget(CubeRenderTargetData& data)
{
    if (Renderer::IsLegacyRenderer())
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeInternalError: CubeRenderTarget not supported or implemented in Legacy OpenGL.");
        return;
    }
    // Cleared before the early returns, so calling this on a target already made (as
    // CreateGraphicsContext does for every registered one) still marks its contents stale and gets
    // it drawn again.
    data.textureValid = false;
    // Without a renderer nothing is made and created stays false, so BindRenderTarget or the next
    // context rebuild tries again.
    if (!Renderer::mgiIsRendererAvailable || data.created)
    {
        return;
    }
    // This is context-wide state: filtering then blends across face edges of every cube map
    // sampled afterwards, not only this one.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    if (HasColor(data.type))
    {
        // Trilinear minification, hence the mipmap chain built below and rebuilt in
        // UnbindRenderTarget.
        data.colorTexture = CreateCubeTexture(data.size, GL_LINEAR_MIPMAP_LINEAR, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
        // Its smaller levels are made with it, as the first unbind after drawing would make them: a driver may
        // allocate the whole chain anew then, which would fall on the first frame that renders the map.
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        mgImplementation::IncreaseUsedTextureMemory(FaceBytes(data, 24));
    }
    if (HasDepth(data.type))
    {
        data.depthTexture =
            CreateCubeTexture(data.size, GL_LINEAR, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
        mgImplementation::IncreaseUsedTextureMemory(FaceBytes(data, 12));
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

    // Whole cubes are attached here, so the framebuffer is layered and the completeness check
    // covers all six faces; BindCubeFaceRenderTarget later swaps in single faces.
    glGenFramebuffers(1, &data.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, data.frameBuffer);
    if (data.colorTexture != 0)
    {
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, data.colorTexture, 0);
    }
    if (data.depthTexture != 0)
    {
        glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, data.depthTexture, 0);
    }
    // A depth-only target draws and reads no colour, which a framebuffer without a colour
    // attachment needs in order to be complete.
    const GLenum drawBuffer = data.colorTexture != 0 ? GL_COLOR_ATTACHMENT0 : GL_NONE;
    glDrawBuffers(1, &drawBuffer);
    glReadBuffer(drawBuffer);
    // The failure is reported, yet the target still counts as created below.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        TriggerError(__FILE__, __LINE__, "mgError: RenderTarget FrameBuffer was not used, won't work.");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    data.created = true;
    Renderer::ClearErrors("ofe Cube Render Target Create");
}

void DestroyRenderTarget(CubeRenderTargetData& data)
{
    // GL names are deleted only while a context exists and the target was made; otherwise the
    // zeroing below just drops them.
    if (Renderer::mgiIsRendererAvailable && data.created)
    {
        DeleteTextures(data);
        if (data.renderBuffer != 0)
        {
            glDeleteRenderbuffers(1, &data.renderBuffer);
        }
        if (data.frameBuffer != 0)
        {
            glDeleteFramebuffers(1, &data.frameBuffer);
        }
    }
    // Names of a context that went away are forgotten, never deleted in the next one.
    data.colorTexture = data.depthTexture = data.renderBuffer = data.frameBuffer = 0;
    data.created = false;
    data.textureValid = false;
}

void LoadDataIntoTexture(CubeRenderTargetData&)
{
    TriggerError(__FILE__, __LINE__, "ofeInternalError: Not Yet Implemented, need to hold a lot more pixel data.");
}
} // namespace ofeImplementation

namespace OrchidForge
{
using namespace ofeImplementation;

// The size check runs only with a context; a size that is too large is reported and the target is
// still built.
CubeRenderTarget::CubeRenderTarget(MapleGrove::uint16 const& size, MapleGrove::Graphics::TargetType const& type)
    : mData(std::make_unique<CubeRenderTargetData>())
{
    if (mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        GLint maximum = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maximum);
        if (size > maximum)
        {
            TriggerError(__FILE__, __LINE__, "mgExternalError: Expected size to be less than max render buffer size.");
        }
    }
    mData->owner = this;
    mData->size = size;
    mData->type = type;
    // Registered before creation, so a target built with no context is still made later by
    // CreateGraphicsContext.
    RegisterRenderTarget(mData.get());
    CreateRenderTarget(*mData);
}

CubeRenderTarget::~CubeRenderTarget()
{
    // Destroyed before unregistering; the list entry has to go because the data it points at is
    // freed with mData.
    DestroyRenderTarget(*mData);
    UnregisterRenderTarget(mData.get());
}

// Remakes every registered target once a new context exists; targets that were never destroyed
// keep their objects but are marked invalid by CreateRenderTarget.
void CubeRenderTarget::CreateGraphicsContext()
{
    for (CubeRenderTargetData* data : theRenderTargets)
    {
        CreateRenderTarget(*data);
        if (data->keepPixelData)
        {
            LoadDataIntoTexture(*data);
        }
    }
}

// Each target's names are deleted if the renderer is still available and forgotten either way,
// leaving created and textureValid false.
void CubeRenderTarget::DestroyGraphicsContext()
{
    for (CubeRenderTargetData* data : theRenderTargets)
    {
        DestroyRenderTarget(*data);
    }
}

void CubeRenderTarget::BindRenderTarget() const
{
    // Binds do not nest: a second bind without an unbind is reported and ignored.
    if (mData->bound)
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: CubeRenderTarget is already bound for rendering.");
        return;
    }
    if (!mData->created)
    {
        CreateRenderTarget(*mData);
    }
    mData->bound = true;
    // The flush comes before the framebuffer changes, so whatever it sends still goes to the
    // previous target.
    mgImplementation::Renderer::Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, mData->frameBuffer);
    glViewport(0, 0, mData->size, mData->size);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    // The clear covers whatever is attached: all six faces while the whole cubes are attached, or
    // one face once BindCubeFaceRenderTarget has run.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CubeRenderTarget::BindCubeFaceRenderTarget(size_t face) const
{
    if (!mData->bound)
    {
        TriggerError(__FILE__, __LINE__, kNotBound);
        return;
    }
    // face is unsigned, so this one test catches every value outside 0 to 5.
    if (face > 5)
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: A cube has faces 0 to 5, not %zu.", face);
        return;
    }
    // Face enums are consecutive from +X, so face 3 gives GL_TEXTURE_CUBE_MAP_NEGATIVE_Y.
    const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
    if (mData->colorTexture != 0)
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, mData->colorTexture, 0);
    }
    if (mData->depthTexture != 0)
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, mData->depthTexture, 0);
    }
}

void CubeRenderTarget::UnbindRenderTarget() const
{
    if (!mData->bound)
    {
        TriggerError(__FILE__, __LINE__, kNotBound);
        return;
    }
    if (mData->keepPixelData)
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeInternalError: Not Yet Implemented, need to hold more pixel data and implement "
                     "LoadDataIntoTexture().");
        return;
    }
    // The colour texture's minification reads mipmaps, so the levels are rebuilt from the faces
    // just drawn before anything samples them.
    if (mData->colorTexture != 0)
    {
        glBindTexture(GL_TEXTURE_CUBE_MAP, mData->colorTexture);
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A target whose objects were never made (no context) stays invalid even after a full
    // bind-unbind cycle.
    mData->textureValid = mData->created;
    mData->bound = false;
    // The full-screen viewport is set whatever viewport was active before the bind.
    glViewport(0, 0, MapleGrove::Graphics::ScreenWidth(), MapleGrove::Graphics::ScreenHeight());
    mData->pixelBuffer.reset();
}

void CubeRenderTarget::ManagePixelData(bool keep)
{
    if (keep)
    {
        TriggerError(__FILE__, __LINE__, "ofeInternalError: This is not fully implemented or tested.");
        mData->keepPixelData = true;
        return;
    }
    // Turning retention off frees any held pixels at once.
    mData->keepPixelData = false;
    mData->pixelBuffer.reset();
}

bool CubeRenderTarget::IsTextureValid() const
{
    return mData->textureValid;
}

void CubeRenderTarget::BindCubeMapColorTexture(bool bind, MapleGrove::uint8 textureUnit) const
{
    // The type test tells a target never meant to have colour apart from one whose texture is not
    // made yet, such as before a context exists or after DestroyGraphicsContext.
    if (mData->type == MapleGrove::Graphics::kDepthTarget)
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Cannot bind color texture as it was not created.");
        return;
    }
    if (mData->colorTexture == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeInternalError: CubeRenderTarget Color texture not created as it should be.");
        return;
    }
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, bind ? mData->colorTexture : 0);
    glActiveTexture(GL_TEXTURE0);
}

void CubeRenderTarget::BindCubeMapDepthTexture(bool bind, MapleGrove::uint8 textureUnit) const
{
    if (mData->type == MapleGrove::Graphics::kColorTarget)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Cannot bind depth texture as it was not created.");
        return;
    }
    if (mData->depthTexture == 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeInternalError: CubeRenderTarget Depth texture not created as it should be.");
        return;
    }
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, bind ? mData->depthTexture : 0);
    glActiveTexture(GL_TEXTURE0);
}

MapleGrove::uint16 CubeRenderTarget::GetWidth() const
{
    return mData->size;
}

MapleGrove::uint16 CubeRenderTarget::GetHeight() const
{
    return mData->size;
}

MapleGrove::uint32 CubeRenderTarget::GetColorTextureName() const
{
    return mData->colorTexture;
}

MapleGrove::uint32 CubeRenderTarget::GetDepthTextureName() const
{
    return mData->depthTexture;
}
} // namespace OrchidForge
