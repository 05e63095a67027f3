#pragma once
// The single owner of the game's eight scenes. They are built once, at start-up, in number order and destroyed
// in reverse order at shut-down; every move from one scene to another is a ChangeToScene by number, taking
// effect at the start of the next frame, and every scene that needs another one looks it up here by number.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/game/mg_game_scene.hpp"

#include <memory>
#include <vector>

enum SceneId : MapleGrove::int32
{
    kSplashScene = 0,
    kTitleScene = 1,
    kPlayerNameScene = 2,
    kSettingsScene = 3,
    kLevelSelectScene = 4,
    kLevelInformationScene = 5,
    kGameplayScene = 6,
    kVictoryScene = 7,
};

constexpr int kNumberOfScenes = 8;

class SceneManager
{
public:
    // Builds the manager and its eight scenes; a second call is reported.
    static void CreateSceneManager();
    // Deletes the scenes, the victory scene first and the splash scene last; without a manager it is reported.
    static void DestroySceneManager();

    // The scene of that number; a missing manager or a number out of 0..7 is reported.
    static MapleGrove::Game::GameScene& GetScene(SceneId const& id);
    // The scene of that number as its own class; a scene of another class is reported.
    template <typename SceneType> static SceneType& GetSceneAs(SceneId const& id);

    // The scene opens at the start of the next frame (closing the current one, even when it is the same).
    static void ChangeToScene(SceneId const& id);
    // The current frame finishes, then the current scene closes and the run ends.
    static void QuitGame();

    // The number of a scene this manager owns, or -1.
    static int FindSceneId(MapleGrove::Game::GameScene const& scene);

private:
    SceneManager() = default;

    std::vector<std::unique_ptr<MapleGrove::Game::GameScene>> mScenes;
};

namespace ZingoDash
{
// Null before CreateSceneManager and after DestroySceneManager.
extern SceneManager* theSceneManager;
} // namespace ZingoDash

template <typename SceneType> SceneType& SceneManager::GetSceneAs(SceneId const& id)
{
    MapleGrove::Game::GameScene& scene = GetScene(id);
    SceneType* typed = dynamic_cast<SceneType*>(&scene);
    mg_error_if(typed == nullptr, "Expected the scene from identifier to match Type.");
    return *typed;
}
