#pragma once
// A window with a live GL context for the engine's tests, opened once per suite. Its context callbacks rebuild
// and release the framework's textures and render targets and the engine's programs and meshes, as a game does,
// and the engine's built-in programs are made once the context exists.

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_mesh_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace EngineTestSupport
{
class EngineContextHandler : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    void CollectWindowProperties(MapleGrove::Application::WindowProperties& properties) override
    {
        properties.mVerticalSync = false;
    }
    void OnCreateGraphicsContext() override
    {
        MapleGrove::Graphics::TextureManager::CreateGraphicsContext();
        MapleGrove::Graphics::RenderTarget::CreateGraphicsContext();
        OrchidForge::theShaderManager.CreateGraphicsContext();
        OrchidForge::theMeshManager.CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        OrchidForge::theMeshManager.DestroyGraphicsContext();
        OrchidForge::theShaderManager.DestroyGraphicsContext();
        MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
        MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
    }
};

using Pixel = std::array<MapleGrove::uint8, 4>;

class EngineWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        handler = std::make_unique<EngineContextHandler>();
        application = std::make_unique<MapleGrove::Application::RealtimeApplication>(*handler);
        ::testing::internal::CaptureStdout();
        application->Open();
        // Made once per process; later windows rebuild them through the context callbacks.
        if (!ofeShaders::theShadersCreated)
        {
            OrchidForge::LoadInternalShaders();
        }
        ::testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite()
    {
        application->Close();
        application.reset();
        handler.reset();
    }
    void TearDown() override
    {
        // Every test leaves the default program bound, as it found it.
        OrchidForge::theShaderManager.BindShader(OrchidForge::InvalidShader());
    }

    // The whole colour texture of a square target as RGBA bytes.
    static std::vector<MapleGrove::uint8> ReadTarget(MapleGrove::Graphics::RenderTarget const& target)
    {
        const MapleGrove::Graphics::TextureHandle texture = target.GetTextureHandle();
        std::vector<MapleGrove::uint8> pixels(static_cast<size_t>(target.GetWidth()) * target.GetHeight() * 4);
        glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(texture));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const MapleGrove::Graphics::TextureHandle bound = mgImplementation::theBoundTextures[0];
        glBindTexture(GL_TEXTURE_2D, bound.IsValid() ? mgImplementation::TextureHandleToID(bound) : 0);
        return pixels;
    }

    // The pixel at (x, y) counted from the target's top-left corner.
    static Pixel At(std::vector<MapleGrove::uint8> const& image, int size, int x, int y)
    {
        const size_t index = (static_cast<size_t>(size - 1 - y) * size + x) * 4;
        return {image[index], image[index + 1], image[index + 2], image[index + 3]};
    }

    static inline std::unique_ptr<EngineContextHandler> handler;
    static inline std::unique_ptr<MapleGrove::Application::RealtimeApplication> application;
};
} // namespace EngineTestSupport
