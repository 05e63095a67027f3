#pragma once
// A window with a live GL context for the 2D drawing tests: opened once per suite, with the texture manager and
// render targets rebuilding their GL objects in the window's context callbacks, as the game application does.

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace GraphicsTestSupport
{
class GraphicsContextHandler : public MapleGrove::Application::ApplicationHandlerInterface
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
        MapleGrove::Graphics::Text::CreateGraphicsContext();
        ++contextsCreated;
    }
    void OnDestroyGraphicsContext() override
    {
        MapleGrove::Graphics::Text::DestroyGraphicsContext();
        MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
        MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
    }

    int contextsCreated = 0;
};

class GraphicsWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        handler = std::make_unique<GraphicsContextHandler>();
        application = std::make_unique<MapleGrove::Application::RealtimeApplication>(*handler);
        ::testing::internal::CaptureStdout();
        application->Open();
        ::testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite()
    {
        application->Close();
        application.reset();
        handler.reset();
    }

    // Level 0 of a texture as RGBA bytes, first row the bottom one of a render target.
    static std::vector<MapleGrove::uint8> ReadTexture(MapleGrove::Graphics::TextureHandle const& texture)
    {
        const MapleGrove::Graphics::PixelSpace width = MapleGrove::Graphics::theTextureManager.GetTextureWidth(texture);
        const MapleGrove::Graphics::PixelSpace height =
            MapleGrove::Graphics::theTextureManager.GetTextureHeight(texture);
        std::vector<MapleGrove::uint8> pixels(static_cast<size_t>(width) * height * 4);
        glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(texture));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Put back what the texture manager believes is bound.
        const MapleGrove::Graphics::TextureHandle bound = mgImplementation::theBoundTextures[0];
        glBindTexture(GL_TEXTURE_2D, bound.IsValid() ? mgImplementation::TextureHandleToID(bound) : 0);
        return pixels;
    }

    static inline std::unique_ptr<GraphicsContextHandler> handler;
    static inline std::unique_ptr<MapleGrove::Application::RealtimeApplication> application;
};
} // namespace GraphicsTestSupport
