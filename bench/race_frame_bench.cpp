// What a race frame costs in the game itself: the race scene at 1280 x 720 with shadows and particles on, the
// throttle held along a long track of the race tests' tiles, each frame one fixed step. Prints the time from the
// program's start to the first race frame on screen (window, shared resources, race scene, track, first frame;
// without the splash and the menus, which wait on purpose), then the median frame and where it goes: the
// simulation step, the frame update (race logic, display layout, the interface image), the 3D part of the render
// (environment map, shadow cascades, the lit world) and the 2D part (the 3D image laid on the screen, the display
// and the menus over it). glFinish closes every timed part so the GPU's share counts where it is spent.
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" race_frame_bench

#include "entities/racecar_entity.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "game_support/race_data_folder.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"
#include "support/test_support.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 60;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One part of a frame, closed by glFinish so that the GPU's share counts where it is spent; milliseconds.
template <typename Part> double Time(Part const& part)
{
    const Clock::time_point start = Clock::now();
    part();
    glFinish();
    return MillisecondsSince(start);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteTrack(std::string const& path)
{
    using namespace RaceFixtures;
    std::vector<Tile> tiles{kStartTile};
    for (int i = 0; i < 4; ++i)
    {
        tiles.insert(tiles.end(), {kStraightTile, kStraightTile, kStraightTile, kLeftCurveTile, kRightCurveTile});
    }
    tiles.push_back(kFinalTile);
    std::vector<CentreLinePoint> line;
    WriteTrack(path, tiles, {}, line);
}
} // namespace

int main()
{
    const Clock::time_point programStart = Clock::now();
    TestSupport::TemporaryDirectory work;
    TestSupport::TemporaryDirectory home;
    GameTestSupport::MakeRaceDataFolder(work.Path(), ZINGO_CONTENT_ROOT "/data");
    if (chdir(work.Path().c_str()) != 0)
    {
        return 1;
    }
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    TrackManager::LoadTrackInformation();
    WriteTrack(TrackManager::GetTrackFilepath(1));
    const double dataMilliseconds = MillisecondsSince(programStart);

    const Clock::time_point start = Clock::now();
    GameSettings::LoadSettings();
    MapleGrove::Game::GameApplication application(MapleGrove::Application::kWindowed, kWidth, kHeight, false, false);
    ZingoDash::LoadSharedResources();
    SceneManager::CreateSceneManager();
    GameplayScene& scene = SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
    scene.SetTrackNumber(1);
    MapleGrove::Game::GameScene::ChangeToScene(scene);
    mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
    MapleGrove::Game::GameScene::PerformFrame(0.0105f);
    glFinish();
    const double firstFrame = MillisecondsSince(start);

    // The environment map is drawn in the first frames; then the steady frames, each one step, run as the frame
    // loop runs them.
    for (int frame = 0; frame < 5; ++frame)
    {
        MapleGrove::Game::GameScene::PerformFrame(0.0105f);
    }
    namespace Renderer = mgImplementation::Renderer;
    const float step = 0.01f;
    std::vector<double> frames;
    std::vector<double> simulation;
    std::vector<double> update;
    std::vector<double> world;
    std::vector<double> overlay;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        const double simulate = Time(
            [&]
            {
                mgImplementation::SimulateInputActions(step);
                scene.Simulate();
                MapleGrove::Audio::UpdateAudioDevice();
            });
        const double frameUpdate = Time(
            [&]
            {
                mgImplementation::UpdateInputActions(step);
                scene.Update(step);
                MapleGrove::Graphics::GetActiveCamera().Update(step);
            });
        const double render = Time(
            [&]
            {
                Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
                Renderer::BeginDraw();
                scene.Render();
                Renderer::EndDraw();
            });
        // The 2D part once more on its own: the 3D image laid on the screen, the display and the menu layer.
        const double orthographic = Time(
            [&]
            {
                Renderer::BeginDraw();
                scene.OnOrthographicRender();
                Renderer::EndDraw();
            });
        frames.push_back(simulate + frameUpdate + render);
        simulation.push_back(simulate);
        update.push_back(frameUpdate);
        world.push_back(render - orthographic);
        overlay.push_back(orthographic);
    }
    const double frame = Median(frames);
    std::printf("start to the first race frame: %.0f ms (plus %.0f ms writing the test data)\n", firstFrame,
                dataMilliseconds);
    std::printf("race frame at %dx%d, shadows %s, particles %s: median %.2f ms, fastest %.2f ms (%d frames, car at "
                "%.1f m/s)\n",
                kWidth, kHeight, scene.AreShadowsEnabled() ? "on" : "off", scene.AreParticlesEnabled() ? "on" : "off",
                frame, *std::min_element(frames.begin(), frames.end()), kFrames,
                scene.GetRacecar().GetVelocity().Magnitude());
    const struct
    {
        char const* name;
        double median;
    } parts[] = {{"simulation step", Median(simulation)},
                 {"frame update", Median(update)},
                 {"3D render", Median(world)},
                 {"2D render", Median(overlay)}};
    for (auto const& part : parts)
    {
        std::printf("  %-16s %8.2f ms  %5.1f %%\n", part.name, part.median, 100.0 * part.median / frame);
    }
    scene.OnClose();
    mgImplementation::mgiCurrentScene = nullptr;
    SceneManager::DestroySceneManager();
    Shaders::UnloadShaders();
    return 0;
}
