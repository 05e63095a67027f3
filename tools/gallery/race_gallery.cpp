// Pictures of the race as a player sees it, so that it can be looked at without playing: on several generated
// tracks the race scene runs as the game's frame loop runs it, at 1280 x 720 with shadows and particles on, and
// the window is saved at the start and after two seconds with the throttle held.
//
// Usage, under a display (Xvfb will do), from the folder that holds the generated data/:
//     race_gallery <content root> <output folder> [track number...]   (tracks 1, 8, 14, 20 and 40 by default)
// It writes <output folder>/track_NN_start.png and track_NN_middle.png.

#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/mg_screenshot.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Frames before the start picture (the environment map and the first shadow maps are drawn), then the frames
// of 10 ms with the throttle held before the picture of the race under way.
constexpr int kStartFrames = 10;
constexpr int kDrivingFrames = 200;

void Frames(int count)
{
    const float step = MapleGrove::Game::GameTimer::GetSecondsPerStep();
    for (int frame = 0; frame < count; ++frame)
    {
        MapleGrove::Game::GameScene::PerformFrame(step);
    }
}

bool Picture(std::string const& folder, int track, char const* moment)
{
    char name[32];
    std::snprintf(name, sizeof(name), "track_%02d_%s.png", track, moment);
    const std::string path = folder + "/" + name;
    if (!MapleGrove::Graphics::Unstable::SaveScreenshot(path))
    {
        std::fprintf(stderr, "race_gallery: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: race_gallery <content root> <output folder> [track number...]\n");
        return 2;
    }
    const std::string output = (std::filesystem::absolute(argv[2]) / "race").string();
    std::filesystem::create_directories(output);
    std::filesystem::current_path(argv[1]);
    // A user folder of its own, so that the player's settings and times are neither read nor written.
    char home[] = "/tmp/race_gallery_XXXXXX";
    if (mkdtemp(home) == nullptr)
    {
        std::fprintf(stderr, "race_gallery: no temporary folder\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", home, 1);
    TrackManager::LoadTrackInformation();
    GameSettings::LoadSettings();
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.show_shadows = true;
    settings.show_particles = true;
    settings.show_ghost = false;
    GameSettings::SetSettings(settings);

    std::vector<int> tracks;
    for (int index = 3; index < argc; ++index)
    {
        tracks.push_back(std::clamp(std::atoi(argv[index]), 1, TrackManager::GetNumberOfTracks()));
    }
    if (tracks.empty())
    {
        tracks = {1, 8, 14, 20, 40};
    }

    bool written = true;
    {
        MapleGrove::Game::GameApplication application(MapleGrove::Application::kWindowed, kWidth, kHeight, false,
                                                      false);
        ZingoDash::LoadSharedResources();
        SceneManager::CreateSceneManager();
        GameplayScene& scene = SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
        for (const int track : tracks)
        {
            scene.SetTrackNumber(track);
            MapleGrove::Game::GameScene::ChangeToScene(scene);
            Frames(kStartFrames);
            written = Picture(output, track, "start") && written;
            mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
            Frames(kDrivingFrames);
            written = Picture(output, track, "middle") && written;
            mgImplementation::OnReleaseKey(MapleGrove::Application::kUpArrow);
            Frames(1);
        }
        scene.OnClose();
        mgImplementation::mgiCurrentScene = nullptr;
        SceneManager::DestroySceneManager();
        Shaders::UnloadShaders();
        OrchidForge::theParticleManager.UnloadAllSheets();
        ZingoDash::UnloadSharedSounds();
    }
    std::filesystem::remove_all(home);
    std::printf("race_gallery: %zu tracks in %s\n", tracks.size(), output.c_str());
    return written ? 0 : 1;
}
