#pragma once
// The engine's test window with the 3D scene's GL objects (cube targets, the render queue's and the particles'
// buffers) rebuilt and released in the context callbacks, a test scene, frames run through the framework's
// frame loop, and a recorder of the instanced draws made while it is alive.

#include "engine_window.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/ofe_cube_render_target.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "support/test_scene.hpp"

#include <GL/glew.h>

#include <vector>

namespace SceneTestSupport
{
class SceneContextHandler : public EngineTestSupport::EngineContextHandler
{
public:
    void OnCreateGraphicsContext() override
    {
        EngineContextHandler::OnCreateGraphicsContext();
        OrchidForge::CubeRenderTarget::CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        OrchidForge::CubeRenderTarget::DestroyGraphicsContext();
        OrchidForge::theParticleManager.DestroyGraphicsContext();
        OrchidForge::TheRenderQueue().DestroyGraphicsContext();
        EngineContextHandler::OnDestroyGraphicsContext();
    }
};

// Every glDrawElementsInstanced while alive, by its instance count and the program current for it; the driver's
// function is put back after.
class InstancedDrawRecorder
{
public:
    InstancedDrawRecorder() : mOriginal(__glewDrawElementsInstanced)
    {
        theRecorder = this;
        __glewDrawElementsInstanced = &Record;
    }
    ~InstancedDrawRecorder()
    {
        __glewDrawElementsInstanced = mOriginal;
        theRecorder = nullptr;
    }
    InstancedDrawRecorder(InstancedDrawRecorder const&) = delete;
    InstancedDrawRecorder& operator=(InstancedDrawRecorder const&) = delete;

    std::vector<int> instanceCounts;
    std::vector<MapleGrove::uint32> programs;

private:
    static void GLAPIENTRY Record(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances)
    {
        theRecorder->instanceCounts.push_back(instances);
        theRecorder->programs.push_back(mgImplementation::Renderer::GetCurrentProgram());
        theRecorder->mOriginal(mode, count, type, indices, instances);
    }

    PFNGLDRAWELEMENTSINSTANCEDPROC mOriginal;
    static inline InstancedDrawRecorder* theRecorder = nullptr;
};

struct Image
{
    int width = 0;
    int height = 0;
    // RGBA rows, the first one the bottom row.
    std::vector<MapleGrove::uint8> pixels;

    // The pixel at (x, y) counted from the top-left corner.
    EngineTestSupport::Pixel At(int x, int y) const
    {
        const size_t index = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[index], pixels[index + 1], pixels[index + 2], pixels[index + 3]};
    }
};

inline int Brightness(EngineTestSupport::Pixel const& pixel)
{
    return pixel[0] + pixel[1] + pixel[2];
}

class SceneWindowTest : public EngineTestSupport::EngineWindowTest
{
protected:
    static void SetUpTestSuite() { OpenWindow(std::make_unique<SceneContextHandler>()); }

    // A scene leaves its light, shadow and sky values cached on the built-in programs, as the game wants; the
    // next suites get the programs fresh, as a process starts with them.
    static void TearDownTestSuite()
    {
        ofeShaders::DestroyShaders();
        ofeShaders::CreateShaders();
        MapleGrove::Graphics::theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture(), 3);
        EngineWindowTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        scene = std::make_unique<TestScene>();
        scene->OnOpen();
        // Small shadow maps keep the software renderer quick; the arithmetic does not depend on their size.
        OrchidForge::ShadowSettings settings;
        settings.mapSize = 512;
        scene->EnableShadows(settings);
        // As the race has it: drawn once, at the first frame.
        scene->EnableEnvironmentMap(0, {64, false});
    }

    void TearDown() override
    {
        scene->OnClose();
        scene.reset();
        EngineWindowTest::TearDown();
    }

    // One frame of the scene through the framework's frame loop: update, then render.
    void Frame(float seconds = 0.016f) { MapleGrove::Game::GameScene::PerformFrame(*scene, seconds); }

    // The scene's 3D image as the last frame drew it, before the 2D overlay.
    Image SceneImage() const
    {
        MapleGrove::Graphics::RenderTarget const& target = scene->GetSceneTarget();
        return {target.GetWidth(), target.GetHeight(), ReadTarget(target)};
    }

    // What the window shows after the frame: the 3D image with the 2D graphics on top.
    static Image WindowImage()
    {
        Image image;
        image.width = MapleGrove::Graphics::ScreenWidth();
        image.height = MapleGrove::Graphics::ScreenHeight();
        image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        return image;
    }

    // The screen pixel of a world point for the scene's camera as last applied.
    EngineTestSupport::Pixel AtWorld(Image const& image, MapleGrove::Math::Vector3 const& point) const
    {
        const MapleGrove::Math::Vector3 screen = scene->WorldPositionToScreenPosition(
            point, static_cast<float>(image.width), static_cast<float>(image.height));
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    std::unique_ptr<TestScene> scene;
};
} // namespace SceneTestSupport
