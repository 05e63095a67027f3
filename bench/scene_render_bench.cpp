// What a 3D frame costs: the test scene of the engine's window tests (a ground plane, a box, 300 instanced cubes,
// debug lines, the sky and its environment map) drawn at 1280 x 720 through the framework's frame loop, with
// shadows on (single pass and four passes) and off, and with nothing but the sky as the floor under all of them.
//
// Each figure is the median (and the fastest) of the frames' times, glFinish closing every frame so the GPU's
// share is counted, with the draw calls of one frame: instanced draws (the render queue), other indexed draws and
// array draws (the debug lines and the 2D batch that lays the 3D image on the screen), counted by a shim around
// the GL entry points. Differences between the rows say
// where the time goes. Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" scene_render_bench

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/ofe_cube_render_target.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_mesh_manager.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "support/test_scene.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 40;

struct DrawCounts
{
    long instanced = 0;
    long elements = 0;
    long arrays = 0;
};
DrawCounts theCounts;
PFNGLDRAWELEMENTSINSTANCEDPROC theDrawElementsInstanced = nullptr;

void GLAPIENTRY CountDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                           GLsizei instances)
{
    ++theCounts.instanced;
    theDrawElementsInstanced(mode, count, type, indices, instances);
}

class BenchHandler : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    void CollectWindowProperties(MapleGrove::Application::WindowProperties& properties) override
    {
        properties.mWindowWidth = kWidth;
        properties.mWindowHeight = kHeight;
        properties.mVerticalSync = false;
    }
    void OnCreateGraphicsContext() override
    {
        MapleGrove::Graphics::TextureManager::CreateGraphicsContext();
        MapleGrove::Graphics::RenderTarget::CreateGraphicsContext();
        MapleGrove::Graphics::Text::CreateGraphicsContext();
        OrchidForge::theShaderManager.CreateGraphicsContext();
        OrchidForge::theMeshManager.CreateGraphicsContext();
        OrchidForge::CubeRenderTarget::CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        OrchidForge::CubeRenderTarget::DestroyGraphicsContext();
        OrchidForge::theParticleManager.DestroyGraphicsContext();
        OrchidForge::TheRenderQueue().DestroyGraphicsContext();
        OrchidForge::theMeshManager.DestroyGraphicsContext();
        OrchidForge::theShaderManager.DestroyGraphicsContext();
        MapleGrove::Graphics::Text::DestroyGraphicsContext();
        MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
        MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
    }
};

enum class Shadows
{
    kOff,
    kSinglePass,
    kFourPasses,
    // One comparison per fragment instead of eight: what the soft edges cost.
    kOneSample,
    // The cascades drawn but not read (the lit program without shadows): what the shadow pass alone costs.
    kNotSampled,
};

void Measure(char const* name, bool showcase, Shadows shadows)
{
    SceneTestSupport::TestScene scene;
    scene.OnOpen();
    // As the race sets it up: the environment map is drawn once.
    scene.EnableEnvironmentMap(0, {256, false});
    if (shadows == Shadows::kOff)
    {
        scene.DisableShadows();
    }
    else
    {
        OrchidForge::ShadowSettings settings;
        settings.singlePass = shadows != Shadows::kFourPasses;
        settings.poissonSampleCount = shadows == Shadows::kOneSample ? 1 : settings.poissonSampleCount;
        scene.EnableShadows(settings);
        if (shadows == Shadows::kNotSampled)
        {
            scene.SetHighDetailShader(ofeShaders::theLowDetailShader);
        }
    }
    if (showcase)
    {
        SceneTestSupport::BuildShowcase(scene);
    }
    else
    {
        scene.Look(MapleGrove::Math::Vector3(0.0f, 4.0f, 9.0f), MapleGrove::Math::Vector3(0.0f, 4.0f, 0.0f));
    }
    // The first frame draws the environment map: not a steady frame.
    MapleGrove::Game::GameScene::PerformFrame(scene, 0.016f);
    glFinish();

    std::vector<double> times;
    const DrawCounts before = theCounts;
    const size_t batchesBefore = mgImplementation::Renderer::GetDrawCount();
    for (int frame = 0; frame < kFrames; ++frame)
    {
        const Clock::time_point start = Clock::now();
        MapleGrove::Game::GameScene::PerformFrame(scene, 0.016f);
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double perFrame = 1.0 / kFrames;
    const double batches = static_cast<double>(mgImplementation::Renderer::GetDrawCount() - batchesBefore) * perFrame;
    // The renderer's own draws (the 2D batch and the debug lines' vertex arrays) are array draws.
    const double arrays = static_cast<double>(theCounts.arrays - before.arrays) * perFrame;
    std::printf("%-40s %8.2f ms (fastest %7.2f)  draws/frame: %4.1f instanced, %3.1f indexed, %3.1f arrays "
                "(%3.1f by the renderer)\n",
                name, times[times.size() / 2], times.front(),
                static_cast<double>(theCounts.instanced - before.instanced) * perFrame,
                static_cast<double>(theCounts.elements - before.elements) * perFrame, arrays, batches);
    scene.OnClose();
}
} // namespace

// The linker sends every call of these GL 1.1 entry points here (see the benchmark's link options).
extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++theCounts.arrays;
    __real_glDrawArrays(mode, first, count);
}
extern "C" void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
extern "C" void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++theCounts.elements;
    __real_glDrawElements(mode, count, type, indices);
}

int main()
{
    BenchHandler handler;
    MapleGrove::Application::RealtimeApplication application(handler);
    application.Open();
    if (!mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        std::fprintf(stderr, "scene_render_bench: no window with an OpenGL 3.2 core context (run under Xvfb)\n");
        return 1;
    }
    OrchidForge::LoadInternalShaders();
    theDrawElementsInstanced = __glewDrawElementsInstanced;
    __glewDrawElementsInstanced = &CountDrawElementsInstanced;

    std::printf("3D scene at %d x %d (%s); median of %d frames\n", kWidth, kHeight,
                reinterpret_cast<char const*>(glGetString(GL_RENDERER)), kFrames);
    Measure("sky only, shadows off", false, Shadows::kOff);
    Measure("sky only, shadows on (one pass)", false, Shadows::kSinglePass);
    Measure("scene, shadows off", true, Shadows::kOff);
    Measure("scene, shadows on (one pass)", true, Shadows::kSinglePass);
    Measure("scene, shadows on (four passes)", true, Shadows::kFourPasses);
    Measure("scene, shadows on (one pass, one sample)", true, Shadows::kOneSample);
    Measure("scene, shadow pass only (maps not read)", true, Shadows::kNotSampled);

    __glewDrawElementsInstanced = theDrawElementsInstanced;
    application.Close();
    return 0;
}
