/*
 * Tests the splash scene through the fixture's fixed steps, each adding 10 ms to its clock, as 400
 * steps reaching 4000 ms shows. The tests read its alpha through the fade-in and fade-out, and
 * count steps until it requests the title. They tap skip keys, which move the clock to the
 * fade-out, and reopen the scene to restart it.
 */
#include "scenes/splash_scene.hpp"

#include "scene_steps.hpp"

namespace
{
using namespace SceneTestSupport;

class SplashSceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        splash = &SceneManager::GetSceneAs<SplashScene>(kSplashScene);
        splash->OnOpen();
    }
    float Alpha() const { return splash->GetColor().GetAlpha(); }

    SplashScene* splash = nullptr;
};

TEST_F(SplashSceneTest, WithoutInputTheTitleFollowsAfterFourSeconds)
{
    EXPECT_EQ(0.0f, Alpha()) << "opens transparent";
    EXPECT_EQ(400, StepsUntilChangeTo(*splash, kTitleScene, 1000));
    EXPECT_EQ(4000u, splash->GetElapsedTime());
}

TEST_F(SplashSceneTest, FadesInOverTheFirstSecondAndOutOverTheLastHalf)
{
    const struct
    {
        unsigned int elapsed;
        float alpha;
    } cases[] = {{500, 0.5f}, {990, 0.99f}, {1000, 1.0f}, {3490, 1.0f}, {3500, 1.0f}, {3750, 0.5f}, {3990, 0.02f}};
    unsigned int elapsed = 0;
    for (auto const& entry : cases)
    {
        // At 10 ms per step, 1000 to 3490 ms is 249 steps. The ASSERT stops the loop if the clock
        // drifts, so no alpha is checked at the wrong time.
        const int steps = int(entry.elapsed - elapsed) / 10;
        Step(*splash, steps);
        elapsed = entry.elapsed;
        ASSERT_EQ(entry.elapsed, splash->GetElapsedTime());
        EXPECT_NEAR(entry.alpha, Alpha(), 0.01f) << entry.elapsed << " ms";
    }
}

TEST_F(SplashSceneTest, SkippingJumpsToTheFadeOutOnce)
{
    const MapleGrove::Application::Key skipKeys[] = {MapleGrove::Application::kEscape, MapleGrove::Application::kSpace,
                                                     MapleGrove::Application::kLeftMouse};
    for (MapleGrove::Application::Key key : skipKeys)
    {
        splash->OnOpen();
        mgImplementation::mgiNextScene = nullptr;
        Step(*splash, 49);
        // The release lands in the 51st step, at 500 ms.
        Tap(*splash, key);
        EXPECT_EQ(3510u, splash->GetElapsedTime()) << "key " << key;
        // From 3510 ms, 49 more steps of 10 ms reach the 4000 ms at which the title is requested.
        EXPECT_EQ(49, StepsUntilChangeTo(*splash, kTitleScene, 60)) << "key " << key;
    }

    // After 3500 ms a skip changes nothing.
    splash->OnOpen();
    // 369 steps plus the tap's two make 3710 ms, the same as with no skip, so the late skip left
    // the clock alone.
    Step(*splash, 369);
    Tap(*splash, MapleGrove::Application::kSpace);
    EXPECT_EQ(3710u, splash->GetElapsedTime());
}

TEST_F(SplashSceneTest, ReopeningStartsOver)
{
    Step(*splash, 200);
    splash->OnOpen();
    EXPECT_EQ(0u, splash->GetElapsedTime());
    EXPECT_EQ(0.0f, Alpha());
}
} // namespace
