/*
 * Tests SceneManager's static interface against a manager created before each test and destroyed
 * after it if still alive. Each SceneId must map to its scene class and back, and bad ids, a wrong
 * type, double create or destroy, and use without a manager must each be reported with a known
 * message. ReportedError turns a report into a returned message so a case can check it.
 * ChangeToScene only records the wanted scene in mgiNextScene, and a later request overwrites an
 * earlier one.
 */
#include "scenes/scene_manager.hpp"

#include "scene_steps.hpp"
#include "scenes/game_victory_scene.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_information_scene.hpp"
#include "scenes/level_select_scene.hpp"
#include "scenes/player_name_scene.hpp"
#include "scenes/settings_scene.hpp"
#include "scenes/splash_scene.hpp"
#include "scenes/title_scene.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace
{
// Runs the call and gives the message of the error it reported, or "" when it reported none.
std::string ReportedError(std::function<void()> const& call)
{
    // The scope is held across the call so that the report can be caught below as an exception.
    TestSupport::ThrowOnErrorScope throwing;
    try
    {
        call();
    }
    catch (std::exception const& error)
    {
        return error.what();
    }
    // A call that reports nothing gives "", so a Contains check against an expected message then
    // fails.
    return "";
}

// Matches any part of the text, so the cases need only the key phrase of a reported message.
bool Contains(std::string const& text, std::string const& part)
{
    return text.find(part) != std::string::npos;
}

class SceneManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SceneTestSupport::UseGameData();
        SceneManager::CreateSceneManager();
    }
    void TearDown() override
    {
        // A request left by one test must not reach the next through mgiNextScene.
        mgImplementation::mgiNextScene = nullptr;
        // A test may destroy the manager itself, and a second destroy would be reported.
        if (ZingoDash::theSceneManager != nullptr)
        {
            SceneManager::DestroySceneManager();
        }
    }
};

TEST_F(SceneManagerTest, EveryNumberNamesItsSceneClass)
{
    const struct
    {
        SceneId id;
        std::type_info const& type;
    } cases[] = {
        {kSplashScene, typeid(SplashScene)},           {kTitleScene, typeid(TitleScene)},
        {kPlayerNameScene, typeid(PlayerNameScene)},   {kSettingsScene, typeid(SettingsScene)},
        {kLevelSelectScene, typeid(LevelSelectScene)}, {kLevelInformationScene, typeid(LevelInformationScene)},
        {kGameplayScene, typeid(GameplayScene)},       {kVictoryScene, typeid(GameVictoryScene)},
    };
    for (auto const& entry : cases)
    {
        MapleGrove::Game::GameScene& scene = SceneManager::GetScene(entry.id);
        EXPECT_TRUE(typeid(scene) == entry.type) << "scene " << entry.id;
        // FindSceneId must invert GetScene for every id.
        EXPECT_EQ(entry.id, SceneManager::FindSceneId(scene));
    }
    // GetSceneAs must give the same object as GetScene, not a copy.
    EXPECT_EQ(&SceneManager::GetScene(kGameplayScene), &SceneManager::GetSceneAs<GameplayScene>(kGameplayScene));
}

TEST_F(SceneManagerTest, LookUpsOutsideTheTableAreReported)
{
    const struct
    {
        int id;
        char const* message;
    } cases[] = {
        {-1, "Expected a valid sceneIdentifier, below zero is out of range."},
        {8, "Expected a valid sceneIdentifier, out of range.  Was the scene added to manager?"},
        {1000, "Expected a valid sceneIdentifier, out of range.  Was the scene added to manager?"},
    };
    for (auto const& entry : cases)
    {
        const SceneId id = static_cast<SceneId>(entry.id);
        EXPECT_TRUE(Contains(ReportedError([&] { SceneManager::GetScene(id); }), entry.message)) << entry.id;
        // ChangeToScene must check the range just as GetScene does.
        EXPECT_TRUE(Contains(ReportedError([&] { SceneManager::ChangeToScene(id); }), entry.message)) << entry.id;
    }
    // An id in range whose scene has another class is reported too.
    EXPECT_TRUE(Contains(ReportedError([] { SceneManager::GetSceneAs<TitleScene>(kSplashScene); }),
                         "Expected the scene from identifier to match Type."));
}

TEST_F(SceneManagerTest, CreateTwiceAndUseWithoutAManagerAreReported)
{
    EXPECT_TRUE(
        Contains(ReportedError([] { SceneManager::CreateSceneManager(); }), "seems create has been called twice."));
    SceneManager::DestroySceneManager();
    EXPECT_EQ(nullptr, ZingoDash::theSceneManager);
    EXPECT_TRUE(Contains(ReportedError([] { SceneManager::DestroySceneManager(); }),
                         "seems destroy has been called twice, or without create."));
    EXPECT_TRUE(Contains(ReportedError([] { SceneManager::GetScene(kTitleScene); }),
                         "Expected theSceneManager to be created and valid before GetScene() is called."));
    // QuitGame without a manager reports the message naming ChangeToScene.
    EXPECT_TRUE(Contains(ReportedError([] { SceneManager::QuitGame(); }),
                         "Expected theSceneManager to be created and valid before ChangeToScene is called."));
}

TEST_F(SceneManagerTest, ChangeToSceneRequestsTheSwitchForTheNextFrame)
{
    SceneManager::ChangeToScene(kVictoryScene);
    EXPECT_EQ(&SceneManager::GetScene(kVictoryScene), mgImplementation::mgiNextScene);
    // The last request before the frame wins.
    SceneManager::ChangeToScene(kTitleScene);
    EXPECT_EQ(&SceneManager::GetScene(kTitleScene), mgImplementation::mgiNextScene);
}
} // namespace
