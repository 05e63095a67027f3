// The race HUD's worst case for text: 200 labels whose strings change every frame (each renders its image and
// uploads a new texture) against 200 labels set to the same strings every frame (which must cost no more than
// drawing them). Both draw into the same off-screen target in a real window's GL context; the ratio of the two
// times is the figure to watch, as absolute times drift on shared machines.
//
// Run under a display (xvfb-run on a headless machine).

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Graphics::Text;
constexpr int kLabelCount = 200;

class ContextHandler : public MapleGrove::Application::ApplicationHandlerInterface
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
        Text::CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        Text::DestroyGraphicsContext();
        MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
        MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
    }
};

// A race clock reading for the frame, different for every label.
std::string ClockText(int frame, int label)
{
    const int hundredths = frame * 7 + label * 131;
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d.%02d", (hundredths / 6000) % 100, (hundredths / 100) % 60,
                  hundredths % 100);
    return text;
}

void DrawLabels(benchmark::State& state, bool changeEveryFrame)
{
    std::vector<std::unique_ptr<Text>> labels;
    for (int label = 0; label < kLabelCount; ++label)
    {
        labels.push_back(std::make_unique<Text>(ClockText(0, label), 24.0f));
        labels.back()->SetPosition(static_cast<float>((label % 10) * 100), static_cast<float>((label / 10) * 30));
    }
    MapleGrove::Graphics::RenderTarget target(1024, 640, MapleGrove::Graphics::kColorTarget);
    const MapleGrove::uint64 renderedBefore = mgImplementation::mgiTextImagesRendered;

    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        target.BindRenderTarget();
        mgImplementation::Renderer::BeginDraw();
        mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        for (int label = 0; label < kLabelCount; ++label)
        {
            labels[label]->SetText(ClockText(changeEveryFrame ? frame : 0, label));
            labels[label]->Render();
        }
        target.UnbindRenderTarget();
        // The frame is done only when GL has drawn it.
        glFinish();
    }
    state.counters["renders/frame"] =
        static_cast<double>(mgImplementation::mgiTextImagesRendered - renderedBefore) / static_cast<double>(frame);
}

void BM_LabelsChangingEveryFrame(benchmark::State& state)
{
    DrawLabels(state, true);
}

void BM_LabelsUnchanged(benchmark::State& state)
{
    DrawLabels(state, false);
}

BENCHMARK(BM_LabelsChangingEveryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsUnchanged)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ContextHandler handler;
    MapleGrove::Application::RealtimeApplication application(handler);
    application.Open();
    MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    application.Close();
    return 0;
}
