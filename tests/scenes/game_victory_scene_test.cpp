/*
 * Tests the victory scene's timing. Opening it fades it in over about 50 steps, and it then waits
 * for input. Escape, Space or the left mouse button starts a 50-step fade-out that ends in the
 * title scene, and a second continue does not restart that fade-out.
 */
#include "scenes/game_victory_scene.hpp"

#include "scene_steps.hpp"

namespace
{
using namespace SceneTestSupport;
using MapleGrove::Application::Key;

class GameVictorySceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        victory = &SceneManager::GetSceneAs<GameVictoryScene>(kVictoryScene);
        victory->OnOpen();
    }
    // The fade is read from the alpha of the scene's colour.
    float Alpha() const { return victory->GetColor().GetAlpha(); }

    GameVictoryScene* victory = nullptr;
};

TEST_F(GameVictorySceneTest, FadesInAndWaitsForContinue)
{
    EXPECT_EQ(0.0f, Alpha());
    Step(*victory, 25);
    EXPECT_NEAR(0.5f, Alpha(), 0.03f);
    Step(*victory, 25);
    EXPECT_EQ(1.0f, Alpha());
    EXPECT_EQ(-1, StepsUntilChangeTo(*victory, kTitleScene, 1000));
}

TEST_F(GameVictorySceneTest, ContinueFadesOutToTheTitleHalfASecondLater)
{
    for (Key key :
         {MapleGrove::Application::kEscape, MapleGrove::Application::kSpace, MapleGrove::Application::kLeftMouse})
    {
        victory->OnOpen();
        mgImplementation::mgiNextScene = nullptr;
        // After 60 steps the fade-in is done before the key goes down.
        Step(*victory, 60);
        mgImplementation::OnPressKey(key);
        Step(*victory);
        mgImplementation::OnReleaseKey(key);
        EXPECT_EQ(1.0f, Alpha()) << "opaque as the fade-out starts";
        Step(*victory, 25);
        EXPECT_NEAR(0.5f, Alpha(), 0.03f);
        // The fade-out reaches the title 25 steps after its halfway point, so it lasts 50 steps.
        EXPECT_EQ(25, StepsUntilChangeTo(*victory, kTitleScene, 100)) << "key " << key;
        EXPECT_EQ(0.0f, Alpha());
    }
}

TEST_F(GameVictorySceneTest, ContinueDuringTheFadeInWinsAndASecondOneDoesNotRestart)
{
    Step(*victory, 10);
    mgImplementation::OnPressKey(MapleGrove::Application::kSpace);
    Step(*victory);
    mgImplementation::OnReleaseKey(MapleGrove::Application::kSpace);
    // From the next step both fades run, and the fade-out's colour is the one that shows.
    Step(*victory);
    EXPECT_EQ(1.0f, Alpha());
    // The second tap comes 20 steps into the fade-out; only 28 steps remain, well short of a fresh
    // 50, so the fade-out kept running.
    Step(*victory, 19);
    Tap(*victory, MapleGrove::Application::kSpace);
    EXPECT_EQ(28, StepsUntilChangeTo(*victory, kTitleScene, 100));
}
} // namespace
