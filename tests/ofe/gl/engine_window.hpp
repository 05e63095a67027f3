#pragma once
// The framework's test window, with the engine's programs and meshes rebuilt and released in the context
// callbacks as a game does, and the engine's built-in programs made once the context exists.

#include "gl/graphics_window.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_mesh_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace EngineTestSupport
{
class EngineContextHandler : public GraphicsTestSupport::GraphicsContextHandler
{
public:
    void OnCreateGraphicsContext() override
    {
        GraphicsContextHandler::OnCreateGraphicsContext();
        OrchidForge::theShaderManager.CreateGraphicsContext();
        OrchidForge::theMeshManager.CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        OrchidForge::theMeshManager.DestroyGraphicsContext();
        OrchidForge::theShaderManager.DestroyGraphicsContext();
        GraphicsContextHandler::OnDestroyGraphicsContext();
    }
};

using Pixel = std::array<MapleGrove::uint8, 4>;

class EngineWindowTest : public GraphicsTestSupport::GraphicsWindowTest
{
protected:
    static void SetUpTestSuite() { OpenWindow(std::make_unique<EngineContextHandler>()); }

    // Opens the suite's window with the handler of its context callbacks.
    static void OpenWindow(std::unique_ptr<GraphicsTestSupport::GraphicsContextHandler> contextHandler)
    {
        handler = std::move(contextHandler);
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
    void TearDown() override
    {
        // Every test leaves the default program bound, as it found it.
        OrchidForge::theShaderManager.BindShader(OrchidForge::InvalidShader());
    }

    static std::vector<MapleGrove::uint8> ReadTarget(MapleGrove::Graphics::RenderTarget const& target)
    {
        return ReadTexture(target.GetTextureHandle());
    }

    // The pixel at (x, y) counted from the target's top-left corner.
    static Pixel At(std::vector<MapleGrove::uint8> const& image, int size, int x, int y)
    {
        const size_t index = (static_cast<size_t>(size - 1 - y) * size + x) * 4;
        return {image[index], image[index + 1], image[index + 2], image[index + 3]};
    }
};
} // namespace EngineTestSupport
