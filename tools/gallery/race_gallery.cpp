// Pictures of the race as a player sees it, so that it can be looked at without playing: on several generated
// tracks the race scene runs as the game's frame loop runs it, at 1280 x 720 with shadows and particles on, and
// the window is saved at the start and after two seconds with the throttle held. Then every track is seen from
// the chase camera at the race's start, so that the tracks' openings can be compared side by side, and with the
// car put on its centre line at a quarter, half and three quarters of its length; the pictures go onto contact
// sheets of eight tracks each.
//
// Usage, under a display (Xvfb will do), from the folder that holds the generated data/:
//     race_gallery <content root> <output folder> [track number...]   (tracks 1, 8, 14, 20 and 40 by default)
// It writes <output folder>/race/track_NN_start.png and track_NN_middle.png, and without track numbers the
// contact sheets <output folder>/race/tracks_NN_MM.png of all the tracks.

#include "canvas.hpp"
#include "centre_line.hpp"
#include "content_fonts.hpp"
#include "content_output.hpp"
#include "entities/racecar_entity.hpp"
#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_screen.hpp"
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

// The contact sheets' tiles: the window shrunk by three, and the tracks on one sheet.
constexpr int kShrink = 3;
constexpr int kTileWidth = kWidth / kShrink;
constexpr int kTileHeight = kHeight / kShrink;
constexpr int kTracksPerSheet = 8;
constexpr float kMoments[] = {0.25f, 0.5f, 0.75f};

// The window as it was last presented, shrunk by averaging squares of pixels, top row first.
Content::Canvas ShrunkWindow()
{
    std::vector<unsigned char> window(static_cast<size_t>(kWidth) * kHeight * 4);
    mgImplementation::ReadScreenPixels(kWidth, kHeight, window.data());
    std::vector<unsigned char> tile(static_cast<size_t>(kTileWidth) * kTileHeight * 4);
    for (int y = 0; y < kTileHeight; ++y)
    {
        for (int x = 0; x < kTileWidth; ++x)
        {
            for (int channel = 0; channel < 3; ++channel)
            {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                {
                    // The window's first row is its bottom.
                    const size_t row = static_cast<size_t>(kHeight - 1 - (y * kShrink + dy));
                    for (int dx = 0; dx < kShrink; ++dx)
                    {
                        sum += window[(row * kWidth + static_cast<size_t>(x * kShrink + dx)) * 4 + channel];
                    }
                }
                tile[(static_cast<size_t>(y) * kTileWidth + x) * 4 + channel] =
                    static_cast<unsigned char>(sum / (kShrink * kShrink));
            }
            tile[(static_cast<size_t>(y) * kTileWidth + x) * 4 + 3] = 255;
        }
    }
    return Content::Canvas::FromPremultipliedRgba(kTileWidth, kTileHeight, tile);
}

// The car's transform at a point of the centre line, heading along it, a little above the road.
MapleGrove::Math::Matrix4 OnTheLine(std::vector<CentreLinePoint> const& line, size_t index)
{
    using MapleGrove::Math::Vector3;
    const size_t next = std::min(index + 1, line.size() - 1);
    const size_t from = next == index ? index - 1 : index;
    Vector3 forward = line[next].position - line[from].position;
    forward.y = 0.0f;
    forward = forward.GetNormalized();
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 right = (forward ^ up).GetNormalized();
    const Vector3 at = line[index].position + Vector3(0.0f, 0.4f, 0.0f);
    const float elements[16] = {right.x,    right.y,    right.z,    0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                -forward.x, -forward.y, -forward.z, 0.0f, at.x, at.y, at.z, 1.0f};
    return MapleGrove::Math::Matrix4(elements);
}

// Every track from the chase camera at its start and at three points of its length, eight tracks to a sheet, each
// column headed by its moment.
bool ContactSheets(GameplayScene& scene, std::string const& folder)
{
    const int trackCount = TrackManager::GetNumberOfTracks();
    const int labelHeight = 30;
    const int headingHeight = 28;
    const int rowHeight = kTileHeight + labelHeight + 6;
    const int columns = 1 + static_cast<int>(std::size(kMoments));
    const char* const headings[] = {"start", "1/4", "1/2", "3/4"};
    static_assert(std::size(headings) == 1 + std::size(kMoments));
    Content::Output output(folder);
    // The camera goes straight to its place behind the car in one step instead of easing there.
    const LapCraft::CameraSettings easing = LapCraft::theCameraSettings;
    LapCraft::theCameraSettings.smoothingFactor = 1.0f;
    for (int first = 1; first <= trackCount; first += kTracksPerSheet)
    {
        const int last = std::min(first + kTracksPerSheet - 1, trackCount);
        Content::Canvas sheet(columns * (kTileWidth + 6) + 6, headingHeight + (last - first + 1) * rowHeight + 6,
                              0xFF202428);
        for (int column = 0; column < columns; ++column)
        {
            sheet.Text(Content::RegularFont(), headings[column], static_cast<float>(6 + column * (kTileWidth + 6)),
                       22.0f, 20, 0xFFE8E8E8);
        }
        for (int track = first; track <= last; ++track)
        {
            scene.SetTrackNumber(track);
            MapleGrove::Game::GameScene::ChangeToScene(scene);
            // The race's first frames: the car waits on the grid, the shadow maps are drawn.
            Frames(kStartFrames);
            const std::vector<CentreLinePoint> line = CentreLineOfTrack(*scene.GetRacetrack());
            const int top = headingHeight + (track - first) * rowHeight;
            char label[128];
            std::snprintf(label, sizeof(label), "%d  %s  (%zu m)", track,
                          TrackManager::GetTrackDisplayName(track).c_str(), line.size());
            sheet.Text(Content::RegularFont(), label, 6.0f, static_cast<float>(top + 21), 18, 0xFFE8E8E8);
            sheet.Draw(ShrunkWindow(), 6, top + labelHeight);
            for (size_t moment = 0; moment < std::size(kMoments) && line.size() > 2; ++moment)
            {
                const size_t index = static_cast<size_t>(kMoments[moment] * static_cast<float>(line.size() - 1));
                scene.GetRacecar().ResetCar(OnTheLine(line, index));
                // The car settles on the road; the shadow maps and the camera follow it.
                Frames(4);
                sheet.Draw(ShrunkWindow(), 6 + static_cast<int>(moment + 1) * (kTileWidth + 6), top + labelHeight);
            }
        }
        char name[48];
        std::snprintf(name, sizeof(name), "tracks_%02d_%02d.png", first, last);
        output.WritePng(name, sheet.Width(), sheet.Height(), sheet.ToStraightRgba());
    }
    LapCraft::theCameraSettings = easing;
    return output.Succeeded();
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
    // The contact sheets of every track come with the default race pictures, not with a chosen few.
    const bool allTracks = argc == 3;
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
        if (allTracks)
        {
            written = ContactSheets(scene, output) && written;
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
