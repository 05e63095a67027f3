#pragma once
// The game's scenes in a real window with the game's programs and data loaded as the game loads them before its
// scenes, the race scene at hand, and every error reported after the window opened recorded.

#include "scenes/gameplay_scene.hpp"

#include "game/game_settings.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"
#include "scenes/scene_steps.hpp"
#include "shaders.hpp"
#include "support/test_support.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace SceneTestSupport
{
using Pixel = std::array<MapleGrove::uint8, 3>;

// The target's colour, as rows of RGB from the bottom one up.
inline std::vector<Pixel> ReadColor(MapleGrove::Graphics::RenderTarget const& target)
{
    std::vector<Pixel> pixels(static_cast<size_t>(target.GetWidth()) * target.GetHeight());
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(target.GetTextureHandle()));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    MapleGrove::Graphics::theTextureManager.BindTexture(MapleGrove::Graphics::InvalidTexture());
    return pixels;
}

class RaceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", mHome.Path().c_str(), 1);
        // The application opens the window and the sound output (OpenAL's null output in the tests).
        mApplication = std::make_unique<MapleGrove::Game::GameApplication>(MapleGrove::Application::kWindowed, 1920,
                                                                           1080, false, false);
        ASSERT_TRUE(MapleGrove::Audio::theAudioManager.IsAudioAvailable()) << "no OpenAL output";
        // From here on: a test program's second application reports that it goes on in the first one's window.
        mErrors = std::make_unique<TestSupport::ErrorRecorder>();
        UseGameData();
        // What the game loads before its scenes.
        Shaders::LoadShaders();
        OrchidForge::LoadInternalShaders();
        ASSERT_TRUE(MapleGrove::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json"));
        ASSERT_TRUE(OrchidForge::theParticleManager.LoadParticleSheetFromFile("particles", "data/particles.json"));
        mgImplementation::ResetInputState();
        SceneManager::CreateSceneManager();
        mRace = &SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
    }

    void TearDown() override
    {
        if (mRace != nullptr && mRace->IsRaceActive())
        {
            mRace->OnClose();
        }
        mgImplementation::mgiCurrentScene = nullptr;
        SceneManager::DestroySceneManager();
        OrchidForge::theParticleManager.UnloadAllSheets();
        MapleGrove::Audio::theAudioManager.UnloadEventTable("audio_events");
        Shaders::UnloadShaders();
        mApplication.reset();
        unsetenv("XDG_DATA_HOME");
        if (mErrors)
        {
            EXPECT_TRUE(mErrors->messages.empty()) << mErrors->messages.front();
            mErrors.reset();
        }
    }

    TestSupport::TemporaryDirectory mHome;
    std::unique_ptr<TestSupport::ErrorRecorder> mErrors;
    std::unique_ptr<MapleGrove::Game::GameApplication> mApplication;
    GameplayScene* mRace = nullptr;
};

// The race stepped frame by frame as the loop steps it, with the game's settings read and the chase camera going
// straight to its place behind the car instead of easing there, so that a few frames show the car from where the
// camera comes to rest.
class SteppedRaceTest : public RaceWindowTest
{
protected:
    void SetUp() override
    {
        RaceWindowTest::SetUp();
        GameSettings::LoadSettings();
        mEasing = LapCraft::theCameraSettings;
        LapCraft::theCameraSettings.smoothingFactor = 1.0f;
    }

    void TearDown() override
    {
        LapCraft::theCameraSettings = mEasing;
        RaceWindowTest::TearDown();
    }

    static void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            MapleGrove::Game::GameScene::PerformFrame(MapleGrove::Game::GameTimer::GetSecondsPerStep());
        }
    }

private:
    LapCraft::CameraSettings mEasing;
};
} // namespace SceneTestSupport
