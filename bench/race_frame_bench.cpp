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
#include "maple_grove/game/mg_game_application.hpp"
#include "scenes/gameplay_scene.hpp"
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

// The race scene with its parts timed; the times of the current frame add up here.
class TimedGameplayScene : public GameplayScene
{
public:
    void OnSimulate() override
    {
        const Clock::time_point start = Clock::now();
        GameplayScene::OnSimulate();
        simulation += MillisecondsSince(start);
    }
    void OnUpdate(float deltaTime) override
    {
        const Clock::time_point start = Clock::now();
        GameplayScene::OnUpdate(deltaTime);
        glFinish();
        update += MillisecondsSince(start);
    }
    void OnRender() const override
    {
        const Clock::time_point start = Clock::now();
        GameplayScene::OnRender();
        glFinish();
        render += MillisecondsSince(start);
    }
    void OnOrthographicRender() const override
    {
        glFinish();
        const Clock::time_point start = Clock::now();
        GameplayScene::OnOrthographicRender();
        glFinish();
        orthographic += MillisecondsSince(start);
    }

    void Clear() { simulation = update = render = orthographic = 0.0; }

    double simulation = 0.0;
    double update = 0.0;
    mutable double render = 0.0;
    mutable double orthographic = 0.0;
};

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
    std::vector<LinePoint> line;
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
    {
        TimedGameplayScene scene;
        scene.SetTrackNumber(1);
        scene.OnOpen();
        mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
        MapleGrove::Game::GameScene::PerformFrame(scene, 0.0105f);
        glFinish();
        const double firstFrame = MillisecondsSince(start);

        // The environment map is drawn in the first frames; then the steady frames.
        for (int frame = 0; frame < 5; ++frame)
        {
            MapleGrove::Game::GameScene::PerformFrame(scene, 0.0105f);
        }
        std::vector<double> frames;
        std::vector<double> simulation;
        std::vector<double> update;
        std::vector<double> world;
        std::vector<double> overlay;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            scene.Clear();
            const Clock::time_point frameStart = Clock::now();
            MapleGrove::Game::GameScene::PerformFrame(scene, 0.01f);
            glFinish();
            frames.push_back(MillisecondsSince(frameStart));
            simulation.push_back(scene.simulation);
            update.push_back(scene.update);
            world.push_back(scene.render - scene.orthographic);
            overlay.push_back(scene.orthographic);
        }
        const double frame = Median(frames);
        std::printf("start to the first race frame: %.0f ms (plus %.0f ms writing the test data)\n", firstFrame,
                    dataMilliseconds);
        std::printf("race frame at %dx%d, shadows and particles on: median %.2f ms, fastest %.2f ms (%d frames, car "
                    "at %.1f m/s)\n",
                    kWidth, kHeight, frame, *std::min_element(frames.begin(), frames.end()), kFrames,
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
    }
    Shaders::UnloadShaders();
    return 0;
}
