#pragma once
// Drives a scene's fixed steps as the frame loop does: the input actions' simulate pass, then the scene's step.
// Keys go down and up through the framework's input state as the platform layer reports them.

#include "game/track_manager.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "scenes/scene_manager.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace SceneTestSupport
{
inline void Step(MapleGrove::Game::GameScene& scene, int count = 1)
{
    for (int i = 0; i < count; ++i)
    {
        mgImplementation::SimulateInputActions(0.01f);
        scene.Simulate();
    }
}

// One step with the key going down, one with it coming up.
inline void Tap(MapleGrove::Game::GameScene& scene, MapleGrove::Application::Key key)
{
    mgImplementation::OnPressKey(key);
    Step(scene);
    mgImplementation::OnReleaseKey(key);
    Step(scene);
}

// How many steps until the scene asks for the change to that scene (0 when the request is already there);
// -1 when it has not within the limit.
inline int StepsUntilChangeTo(MapleGrove::Game::GameScene& scene, SceneId target, int limit)
{
    for (int steps = 0; steps <= limit; ++steps)
    {
        if (mgImplementation::mgiNextScene == &SceneManager::GetScene(target))
        {
            return steps;
        }
        Step(scene);
    }
    return -1;
}

// The generated data folder as the working directory and the sprite sheets loaded, as the game starts.
inline void UseGameData()
{
    ASSERT_EQ(0, chdir(ZINGO_CONTENT_ROOT));
    const struct
    {
        char const* name;
        char const* file;
    } sheets[] = {{"interface_sheet", "data/interface/interface_sheet.json"},
                  {"game_icons_sheet", "data/interface/game_icons_sheet.json"},
                  {"alpha_notice_sheet", "data/alpha_notice_sheet.json"}};
    for (auto const& sheet : sheets)
    {
        if (!MapleGrove::Graphics::theSpriteManager.HasSpriteSheet(sheet.name))
        {
            ASSERT_TRUE(MapleGrove::Graphics::theSpriteManager.LoadSpriteSheetFromFile(sheet.name, sheet.file));
        }
    }
    // The track table too: the level select shows the tracks from its construction on.
    if (TrackManager::theTrackInformation.empty())
    {
        TrackManager::LoadTrackInformation();
    }
}

// The eight scenes, with the input state and any pending change cleared around each test.
class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseGameData();
        mgImplementation::ResetInputState();
        SceneManager::CreateSceneManager();
    }
    void TearDown() override
    {
        mgImplementation::mgiNextScene = nullptr;
        SceneManager::DestroySceneManager();
        mgImplementation::ResetInputState();
    }
};
} // namespace SceneTestSupport
