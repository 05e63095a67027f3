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

// One frame of the game's loop: the step, the actions' frame pass, the scene's update with its buttons.
void Frame(TitleScene& title)
{
    Step(title);
    mgImplementation::UpdateInputActions(0.016f);
    title.OnUpdate(0.016f);
    mgImplementation::StartNewFrame();
}

// The key or button down in one frame and up in the next.
void Press(TitleScene& title, MapleGrove::Application::Key key)
{
    mgImplementation::OnPressKey(key);
    Frame(title);
    mgImplementation::OnReleaseKey(key);
    Frame(title);
}

// The first choice made by the keys leaves its button active while the title fades out; the second, by the keys
// or by a click where the pointer has rested since the title showed, must still reach the buttons.
TEST_F(TitleSceneTest, ASecondChoiceByKeysOrByAClickUnderTheRestingPointerChangesWhereTheFadeLeads)
{
    using MapleGrove::Application::Key;
    const struct
    {
        const char* name;
        std::vector<Key> second;
    } cases[] = {{"Up, Return", {Key::kUpArrow, Key::kEnter}}, {"a click", {Key::kLeftMouse}}};
    TrackManager::SetUsername("Zoe");
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.name);
        title->GetNotice().SetVisible(false);
        // "Race" lies at (1342, 692), 480 x 86: the pointer rests on it from the start.
        mgImplementation::UpdateMousePosition(1580, 735);
        title->OnOpen();
        Step(*title, 50);
        Frame(*title);
        Press(*title, Key::kDownArrow);
        Press(*title, Key::kEnter);
        ASSERT_EQ(title->GetNextScene(), kSettingsScene);
        for (const Key key : c.second)
        {
            Press(*title, key);
        }
        EXPECT_EQ(title->GetNextScene(), kLevelSelectScene);
        // The fade keeps the time it had from the first choice, made as Return went down: a step has passed since
        // with its release, and two with each key of the second.
        const int stepsSinceTheFirstChoice = 1 + 2 * int(c.second.size());
        EXPECT_EQ(StepsUntilChangeTo(*title, kLevelSelectScene, 60), 50 - stepsSinceTheFirstChoice);
        mgImplementation::mgiNextScene = nullptr;
        title->OnClose();
    }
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
