/*
 * Builds every scene in number order into one vector owned by a single manager, which a global
 * pointer exposes, and routes look-ups, scene changes and quitting through it. CreateSceneManager
 * must run before any GetScene or ChangeToScene, since each look-up goes through IsValidSceneId
 * and checks that pointer. DestroySceneManager frees the scenes from the highest number down and
 * then clears the pointer. FindSceneId walks the same vector to turn a scene back into its number.
 */
#include "scenes/scene_manager.hpp"

#include "game_main.hpp"
#include "scenes/game_victory_scene.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_information_scene.hpp"
#include "scenes/level_select_scene.hpp"
#include "scenes/player_name_scene.hpp"
#include "scenes/settings_scene.hpp"
#include "scenes/splash_scene.hpp"
#include "scenes/title_scene.hpp"

namespace ZingoDash
{
SceneManager* theSceneManager = nullptr;
} // namespace ZingoDash

using ZingoDash::theSceneManager;

namespace
{
// Maps a number to a newly built scene. kVictoryScene has no case of its own and is built by the
// default branch.
std::unique_ptr<MapleGrove::Game::GameScene> CreateScene(int id)
{
    switch (id)
    {
    case kSplashScene:
        return std::make_unique<SplashScene>();
    case kTitleScene:
        return std::make_unique<TitleScene>();
    case kPlayerNameScene:
        return std::make_unique<PlayerNameScene>();
    case kSettingsScene:
        return std::make_unique<SettingsScene>();
    case kLevelSelectScene:
        return std::make_unique<LevelSelectScene>();
    case kLevelInformationScene:
        return std::make_unique<LevelInformationScene>();
    case kGameplayScene:
        return std::make_unique<GameplayScene>();
    default:
        return std::make_unique<GameVictoryScene>();
    }
}

// The checks every look-up and change makes first.
bool IsValidSceneId(SceneId const& id)
{
    // Each check reports through mg_error_if and also returns false, so a caller still gets an
    // answer when the report returns instead of ending the run.
    mg_error_if(theSceneManager == nullptr,
                "Expected theSceneManager to be created and valid before GetScene() is called.");
    if (theSceneManager == nullptr)
    {
        return false;
    }
    // Example: id 8 fails the second report and the final test, since kNumberOfScenes is 8 and
    // valid numbers run from 0 to 7.
    mg_error_if(id < 0, "Expected a valid sceneIdentifier, below zero is out of range.");
    mg_error_if(id >= kNumberOfScenes,
                "Expected a valid sceneIdentifier, out of range.  Was the scene added to manager?");
    return id >= 0 && id < kNumberOfScenes;
}
} // namespace

void SceneManager::CreateSceneManager()
{
    mg_error_if(theSceneManager != nullptr,
                "Expected theSceneManager to be null when calling create, seems create has been called twice.");
    if (theSceneManager != nullptr)
    {
        return;
    }
    // Published only once complete: scene constructors must not look up other scenes.
    std::unique_ptr<SceneManager> manager(new SceneManager());
    // The vector is sized first so that each scene sits at the index equal to its number, which
    // GetScene and FindSceneId rely on.
    manager->mScenes.resize(kNumberOfScenes);
    for (int id = 0; id < kNumberOfScenes; ++id)
    {
        manager->mScenes[id] = CreateScene(id);
    }
    // release hands ownership to the raw global, and DestroySceneManager deletes it.
    theSceneManager = manager.release();
}

void SceneManager::DestroySceneManager()
{
    mg_error_if(theSceneManager == nullptr, "Expected theSceneManager to be a valid pointer when calling destroy, "
                                            "seems destroy has been called twice, or without create.");
    if (theSceneManager == nullptr)
    {
        return;
    }
    std::vector<std::unique_ptr<MapleGrove::Game::GameScene>>& scenes = theSceneManager->mScenes;
    // Popping from the back destroys the scenes from the highest number down: 7 first and 0 last.
    while (!scenes.empty())
    {
        // Out of the list before it goes, so that nothing finds a scene being destroyed.
        std::unique_ptr<MapleGrove::Game::GameScene> scene = std::move(scenes.back());
        scenes.pop_back();
        scene.reset();
    }
    delete theSceneManager;
    // Cleared so that a later create is accepted and later look-ups report instead of reaching a
    // deleted manager.
    theSceneManager = nullptr;
}

MapleGrove::Game::GameScene& SceneManager::GetScene(SceneId const& id)
{
    if (!IsValidSceneId(id))
    {
        // Reached only when a report returns (throw-on-error is off and no handler ends the program).
        std::abort();
    }
    return *theSceneManager->mScenes[id];
}

void SceneManager::ChangeToScene(SceneId const& id)
{
    // The framework's ChangeToScene takes the scene object itself. GetScene aborts on a bad number
    // before this call is reached.
    MapleGrove::Game::GameScene::ChangeToScene(GetScene(id));
}

void SceneManager::QuitGame()
{
    mg_error_if(theSceneManager == nullptr,
                "Expected theSceneManager to be created and valid before ChangeToScene is called.");
    // Without an application there is nothing to mark, and the call does nothing.
    if (ZingoDash::theGameApplication != nullptr)
    {
        ZingoDash::theGameApplication->MarkForClose();
    }
}

int SceneManager::FindSceneId(MapleGrove::Game::GameScene const& scene)
{
    // This method makes no reports: a missing manager and a scene the manager does not own both
    // give -1.
    if (theSceneManager == nullptr)
    {
        return -1;
    }
    for (int id = 0; id < kNumberOfScenes; ++id)
    {
        if (theSceneManager->mScenes[id].get() == &scene)
        {
            return id;
        }
    }
    return -1;
}
