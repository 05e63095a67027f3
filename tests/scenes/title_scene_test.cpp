// The title: where "Race" leads for each player name, a second choice during the fade-out, the notice that
// must be dismissed once, and the fades.

#include "scenes/title_scene.hpp"

#include "game/track_manager.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "scene_steps.hpp"
#include "scenes/player_name_scene.hpp"
#include "support/test_support.hpp"

#include <cstdlib>

namespace
{
using namespace SceneTestSupport;

class TitleSceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", mUserFolder.Path().c_str(), 1);
        SceneFixture::SetUp();
        mgImplementation::mgiActualWindowWidth = 1920;
        mgImplementation::mgiActualWindowHeight = 1080;
        title = &SceneManager::GetSceneAs<TitleScene>(kTitleScene);
        title->OnOpen();
        mgImplementation::mgiNextScene = nullptr;
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        TrackManager::SetUsername(TrackManager::theDefaultUsername);
        unsetenv("XDG_DATA_HOME");
    }

    TestSupport::TemporaryDirectory mUserFolder;
    TitleScene* title = nullptr;
};

TEST_F(TitleSceneTest, RaceLeadsToTheNameSceneUntilANameIsChosen)
{
    const struct
    {
        std::string name;
        SceneId next;
    } cases[] = {{"SpeedyComet", kPlayerNameScene}, {"Zoe", kLevelSelectScene}, {"Racer99", kLevelSelectScene}};
    for (auto const& c : cases)
    {
        TrackManager::SetUsername(c.name);
        title->OnOpen();
        title->ChooseRace();
        EXPECT_EQ(title->GetNextScene(), c.next) << c.name;
        EXPECT_EQ(StepsUntilChangeTo(*title, c.next, 60), 50) << c.name;
        mgImplementation::mgiNextScene = nullptr;
    }
}

TEST_F(TitleSceneTest, AcceptingThePrefilledNameCountsAsChoosingIt)
{
    TrackManager::SetUsername(TrackManager::theDefaultUsername);
    SceneManager::GetSceneAs<PlayerNameScene>(kPlayerNameScene).AcceptName();
    title->ChooseRace();
    EXPECT_EQ(title->GetNextScene(), kLevelSelectScene);
}

TEST_F(TitleSceneTest, ASecondChoiceDuringTheFadeOutChangesOnlyWhereItLeads)
{
    TrackManager::SetUsername("Zoe");
    title->ChooseRace();
    Step(*title, 20);
    title->ChooseSetup();
    EXPECT_EQ(StepsUntilChangeTo(*title, kSettingsScene, 60), 30) << "the fade keeps its time";
}

TEST_F(TitleSceneTest, FadesInOnOpeningAndOutWhenLeaving)
{
    EXPECT_FLOAT_EQ(title->GetColor().GetAlpha(), 0.0f);
    Step(*title, 25);
    EXPECT_NEAR(title->GetColor().GetAlpha(), 0.5f, 0.03f);
    Step(*title, 25);
    EXPECT_FLOAT_EQ(title->GetColor().GetAlpha(), 1.0f);
    title->ChooseSetup();
    Step(*title, 25);
    EXPECT_NEAR(title->GetColor().GetAlpha(), 0.5f, 0.03f);
}

TEST_F(TitleSceneTest, TheNoticeGoesOnlyThroughItsKeysOrAClickOnItsButton)
{
    AlphaNoticeEntity& notice = title->GetNotice();
    ASSERT_TRUE(notice.IsVisible());
    mgImplementation::StartNewFrame();
    // A click away from the notice's button leaves it.
    mgImplementation::UpdateMousePosition(10, 10);
    mgImplementation::OnPressKey(MapleGrove::Application::kLeftMouse);
    notice.OnUpdate(0.016f);
    mgImplementation::OnReleaseKey(MapleGrove::Application::kLeftMouse);
    mgImplementation::StartNewFrame();
    EXPECT_TRUE(notice.IsVisible());

    // The click strictly inside the button, 133 + 1 pixels in from the sprite's left edge.
    const float left = 960.0f - notice.GetSprite().GetPixelWidth() * 0.5f + 134.0f;
    const float top = 540.0f - notice.GetSprite().GetPixelHeight() * 0.5f + 500.0f;
    mgImplementation::UpdateMousePosition(int(left), int(top));
    mgImplementation::OnPressKey(MapleGrove::Application::kLeftMouse);
    notice.OnUpdate(0.016f);
    mgImplementation::OnReleaseKey(MapleGrove::Application::kLeftMouse);
    mgImplementation::StartNewFrame();
    EXPECT_FALSE(notice.IsVisible());

    // Nothing shows it again, also when the title reopens.
    title->OnClose();
    title->OnOpen();
    EXPECT_FALSE(notice.IsVisible());
}

TEST_F(TitleSceneTest, ReturnDismissesTheNotice)
{
    AlphaNoticeEntity& notice = title->GetNotice();
    notice.SetVisible(true);
    mgImplementation::StartNewFrame();
    mgImplementation::OnPressKey(MapleGrove::Application::kEnter);
    mgImplementation::UpdateInputActions(0.016f);
    notice.OnUpdate(0.016f);
    mgImplementation::StartNewFrame();
    EXPECT_TRUE(notice.IsVisible()) << "on the release";
    mgImplementation::OnReleaseKey(MapleGrove::Application::kEnter);
    mgImplementation::UpdateInputActions(0.016f);
    notice.OnUpdate(0.016f);
    EXPECT_FALSE(notice.IsVisible());
}
} // namespace
