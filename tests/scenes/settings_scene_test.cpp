// The settings scene: it fades in, and once its settings screen has closed itself it fades out and returns to
// the title 50 steps later; reopening shows the screen again.

#include "scenes/settings_scene.hpp"

#include "maple_grove/express/behaviors/mgx_basic_behaviors.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"
#include "scene_steps.hpp"
#include "support/test_support.hpp"

#include <cstdlib>

namespace
{
using namespace SceneTestSupport;

// Opens the settings scene with a per-test user folder and a 1280 x 720 window. Before the fixture
// destroys the scenes, it closes the scene and clears interface focus.
class SettingsSceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        // Set before the fixture's setup, which creates the scenes, so anything they read or write
        // under the user data folder goes to the temporary directory.
        setenv("XDG_DATA_HOME", mUserFolder.Path().c_str(), 1);
        SceneFixture::SetUp();
        mgImplementation::mgiActualWindowWidth = 1280;
        mgImplementation::mgiActualWindowHeight = 720;
        scene = &SceneManager::GetSceneAs<SettingsScene>(kSettingsScene);
        scene->OnOpen();
        // Clears any change requested during opening, so StepsUntilChangeTo counts only the
        // request the test causes.
        mgImplementation::mgiNextScene = nullptr;
    }
    void TearDown() override
    {
        scene->OnClose();
        MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
        SceneFixture::TearDown();
        unsetenv("XDG_DATA_HOME");
    }

    TestSupport::TemporaryDirectory mUserFolder;
    SettingsScene* scene = nullptr;
};

TEST_F(SettingsSceneTest, TheTitleFollowsFiftyStepsAfterTheScreenCloses)
{
    EXPECT_FLOAT_EQ(scene->GetColor().GetAlpha(), 0.0f);
    EXPECT_EQ(scene->GetEntitiesByType(SettingsScreenEntity::kEntityType).size(), 1u);
    EXPECT_EQ(scene->GetEntitiesByType(BackButtonEntity::kEntityType).size(), 1u);
    Step(*scene, 60);
    EXPECT_FLOAT_EQ(scene->GetColor().GetAlpha(), 1.0f);
    EXPECT_FALSE(scene->IsClosing());

    scene->GetSettingsScreen().OnAcceptSettings();
    // The 52 below is 1 + 1 + 50: the fade-out's 50 steps start only after the screen is gone.
    scene->GetSettingsScreen().PushBehavior(new MapleGroveExpress::Behaviors::KillBehavior(scene->GetSettingsScreen()));
    // The kill step, then the step that notices.
    EXPECT_EQ(StepsUntilChangeTo(*scene, kTitleScene, 100), 52);
    EXPECT_TRUE(scene->GetAllEntities().empty()) << "the back button left with the screen";

    scene->OnClose();
    // Reopening builds a new settings screen, as the count of one shows, and clears the closing
    // state.
    scene->OnOpen();
    EXPECT_FALSE(scene->IsClosing());
    EXPECT_EQ(scene->GetEntitiesByType(SettingsScreenEntity::kEntityType).size(), 1u);
}
} // namespace
