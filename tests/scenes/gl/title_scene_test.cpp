// The title scene in a real window of the interface's own 1080 rows: its picture reaches the window's top and bottom
// rows whole, as smooth there as the sky and the sea it shows further in.

#include "scenes/title_scene.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "scenes/scene_steps.hpp"
#include "shaders.hpp"
#include "support/test_screen.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace
{
namespace Renderer = mgImplementation::Renderer;

// The window's rows of RGB, the bottom one first.
std::vector<std::array<MapleGrove::uint8, 3>> ReadWindow(int width, int height)
{
    std::vector<std::array<MapleGrove::uint8, 3>> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST(TitleSceneGlTest, ThePictureReachesTheTopAndBottomRowsOfAWindowOf1080RowsWhole)
{
    SKIP_UNLESS_ON_THE_TEST_SCREEN(kAtLeast);
    MapleGrove::Game::GameApplication application(MapleGrove::Application::kWindowed, 1920, 1080, false, false);
    SceneTestSupport::UseGameData();
    // What the game loads before its scenes.
    Shaders::LoadShaders();
    OrchidForge::LoadInternalShaders();
    ASSERT_TRUE(MapleGrove::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json"));
    ASSERT_TRUE(OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json"));
    SceneManager::CreateSceneManager();
    TitleScene& title = SceneManager::GetSceneAs<TitleScene>(kTitleScene);
    title.OnUpdate(0.01f);
    Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    Renderer::BeginDraw();
    title.Render();
    Renderer::EndDraw();
    const int width = MapleGrove::Graphics::ScreenWidth();
    const int height = MapleGrove::Graphics::ScreenHeight();
    const auto pixels = ReadWindow(width, height);
    SceneManager::DestroySceneManager();
    OrchidForge::theParticleManager.UnloadAllSheets();
    MapleGrove::Audio::theAudioManager.UnloadEventTable("audio_events");
    Shaders::UnloadShaders();
    // The window of the program's first application, which later ones go on in.
    ASSERT_EQ(height, 1080);
    // The largest step in any channel between a row (counted from the top) and the row four further in, across
    // the sea on the right (beside the car and the road, below the buttons) and the sky above it.
    const auto largestStep = [&](int row, int inner)
    {
        int largest = 0;
        for (int x = 1100; x < 1900; ++x)
        {
            auto const& edge = pixels[static_cast<size_t>(height - 1 - row) * size_t(width) + size_t(x)];
            auto const& in = pixels[static_cast<size_t>(height - 1 - inner) * size_t(width) + size_t(x)];
            for (size_t channel = 0; channel < 3; ++channel)
            {
                largest = std::max(largest, std::abs(int(edge[channel]) - int(in[channel])));
            }
        }
        return largest;
    };
    for (const int row : {height - 1, height - 2})
    {
        EXPECT_LE(largestStep(row, height - 5), 2) << "a dark line along the bottom at row " << row;
    }
    for (const int row : {0, 1})
    {
        EXPECT_LE(largestStep(row, 4), 2) << "a line along the top at row " << row;
    }
}
} // namespace
