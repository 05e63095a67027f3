/*
 * Drives the game scene frame loop directly: PerformFrame adds a frame's time to the scene's
 * accumulator, runs one simulate step for each 0.01 s the accumulator exceeds, at most five per
 * frame, carries the rest, then runs one update pass with the frame's time. Scene changes are only
 * requests that the next frame applies. The loop also polls input actions before each step and
 * before the update, runs a reload hook on frame time, and closes the current scene at the end of
 * a frame once closing is marked. Its state lives in mgImplementation globals, which the fixture
 * resets around every test.
 */
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/game/mgi_default_scene.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MapleGrove::Game::GameScene;

namespace
{
// Open and close events from every logging scene, in order; it is global so the scenes need no
// reference to the test.
std::vector<std::string> theSceneEvents;

// Scene that counts simulate steps, records each update's time and logs opens and closes, calling
// the base versions so the base scene's own handling still runs.
class CountingScene : public GameScene
{
public:
    explicit CountingScene(std::string name) : mName(std::move(name)) {}
    ~CountingScene() override = default;

    void OnSimulate() override
    {
        ++steps;
        GameScene::OnSimulate();
    }
    void OnUpdate(float deltaTime) override
    {
        updates.push_back(deltaTime);
        GameScene::OnUpdate(deltaTime);
    }
    void OnOpen() override
    {
        theSceneEvents.push_back(mName + ".open");
        GameScene::OnOpen();
    }
    void OnClose() override
    {
        theSceneEvents.push_back(mName + ".close");
        GameScene::OnClose();
    }
    // Only counts reloads; the base hook is not called.
    void OnRuntimeReload() override { ++reloads; }

    int steps = 0;
    int reloads = 0;
    std::vector<float> updates;

private:
    std::string mName;
};

// Every test starts with no scene current, nothing requested and the reload clock at zero.
class FrameLoopTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        theSceneEvents.clear();
        mgImplementation::mgiCurrentScene = nullptr;
        mgImplementation::mgiNextScene = nullptr;
        mgImplementation::mgiMarkedForClosing = false;
        mgImplementation::mgiRuntimeReloadTimer = 0.0f;
        // Reload hook every 5 s of frame time unless a test changes it.
        mgImplementation::mgiRuntimeReloadWaitTime = 5.0f;
    }
};

TEST_F(FrameLoopTest, LongFrameRunsFiveStepsAndCarriesTheRest)
{
    CountingScene scene("s");
    // 0.25 s holds 25 steps of time, but only five run: 0.05 s is used and 0.2 s is carried.
    GameScene::PerformFrame(scene, 0.25f);
    EXPECT_EQ(scene.steps, 5);
    EXPECT_NEAR(scene.GetAccumulatedTime(), 0.2f, 1e-5f);
    EXPECT_EQ(scene.updates, std::vector<float>{0.25f});

    // The carried time is never dropped: a short frame next still runs its five steps.
    GameScene::PerformFrame(scene, 0.0f);
    EXPECT_EQ(scene.steps, 10);
    // 0.2 s carried plus 0 runs five more steps and leaves 0.15 s.
    EXPECT_NEAR(scene.GetAccumulatedTime(), 0.15f, 1e-5f);
}

TEST_F(FrameLoopTest, AStepRunsOnlyWhenTheAccumulatorExceedsIt)
{
    CountingScene scene("s");
    // 0.01 s equals one step, and a step needs the accumulator strictly above that, so nothing
    // runs.
    GameScene::PerformFrame(scene, 0.01f);
    EXPECT_EQ(scene.steps, 0) << "exactly one step of time waits for more";
    // 0.015 s runs one step and keeps 0.005 s; then 0.005 + 0.01 = 0.015 runs one more and again
    // keeps 0.005.
    GameScene::PerformFrame(scene, 0.005f);
    EXPECT_EQ(scene.steps, 1);
    GameScene::PerformFrame(scene, 0.01f);
    EXPECT_EQ(scene.steps, 2) << "one step's time after a carried remainder runs one step";
    EXPECT_NEAR(scene.GetAccumulatedTime(), 0.005f, 1e-5f);
}

TEST_F(FrameLoopTest, ZeroTimeFrameRunsNoStepButStillUpdates)
{
    CountingScene scene("s");
    GameScene::PerformFrame(scene, 0.0f);
    EXPECT_EQ(scene.steps, 0);
    EXPECT_EQ(scene.updates, std::vector<float>{0.0f});
}

TEST_F(FrameLoopTest, LastSceneRequestBeforeTheFrameWins)
{
    CountingScene first("first");
    CountingScene second("second");
    // A second request replaces the pending one, so first is never opened or stepped.
    GameScene::ChangeToScene(first);
    GameScene::ChangeToScene(second);
    EXPECT_TRUE(theSceneEvents.empty()) << "nothing happens before the next frame";
    // 0.02 s runs one step; the 0.01 s left over is not above a step.
    GameScene::PerformFrame(0.02f);
    EXPECT_EQ(theSceneEvents, std::vector<std::string>{"second.open"});
    EXPECT_EQ(mgImplementation::mgiCurrentScene, &second);
    EXPECT_EQ(second.steps, 1);
    EXPECT_EQ(first.steps, 0);
}

TEST_F(FrameLoopTest, ChangingToTheCurrentSceneClosesAndReopensIt)
{
    CountingScene scene("s");
    GameScene::ChangeToScene(scene);
    // 0.015 s leaves 0.005 s in the accumulator, so the zero after reopening shows the reopen
    // reset it.
    GameScene::PerformFrame(0.015f);
    EXPECT_GT(scene.GetAccumulatedTime(), 0.0f);
    GameScene::ChangeToScene(scene);
    GameScene::PerformFrame(0.0f);
    EXPECT_EQ(theSceneEvents, (std::vector<std::string>{"s.open", "s.close", "s.open"}));
    EXPECT_EQ(scene.GetAccumulatedTime(), 0.0f);
}

// What each pass sees of an action: the steps poll it right before each simulate pass, the frame polls it once
// before the update pass.
class ActionWatchingScene : public GameScene
{
public:
    // Bound to space; what it reports is whatever the last poll before the running pass left.
    ActionWatchingScene() : action(MapleGrove::Application::kSpace) {}
    void OnSimulate() override { pressedInSteps.push_back(action.IsPressed()); }
    void OnUpdate(float) override { pressedInUpdates.push_back(action.IsPressed()); }

    MapleGrove::Game::InputAction action;
    std::vector<bool> pressedInSteps;
    std::vector<bool> pressedInUpdates;
};

TEST_F(FrameLoopTest, EachStepPollsTheActionsBeforeSimulatingAndTheFrameBeforeUpdating)
{
    mgImplementation::ResetInputState();
    mgImplementation::StartNewFrame();
    ActionWatchingScene scene;
    mgImplementation::OnPressKey(MapleGrove::Application::kSpace);
    // 0.025 s runs two steps (0.015 s, then 0.005 s left): the first step sees the press, the
    // second sees it held, and the update sees the press once; the next frame's 0.015 s runs one
    // step that sees it held.
    GameScene::PerformFrame(scene, 0.025f);
    mgImplementation::StartNewFrame();
    GameScene::PerformFrame(scene, 0.01f);
    mgImplementation::OnReleaseKey(MapleGrove::Application::kSpace);
    mgImplementation::StartNewFrame();

    EXPECT_EQ((std::vector<bool>{true, false, false}), scene.pressedInSteps);
    EXPECT_EQ((std::vector<bool>{true, false}), scene.pressedInUpdates);
}

// Goes to its next scene when its Escape action is released: in the steps, or in the update pass.
class LeavingScene : public GameScene
{
public:
    LeavingScene(std::string name, bool inSteps) : mName(std::move(name)), mInSteps(inSteps), back(kEscape) {}
    void OnOpen() override { theSceneEvents.push_back(mName + ".open"); }
    void OnSimulate() override { LeaveOnRelease(mInSteps); }
    void OnUpdate(float) override { LeaveOnRelease(!mInSteps); }

    GameScene* next = nullptr;

private:
    static constexpr MapleGrove::Application::Key kEscape = MapleGrove::Application::kEscape;
    // Leaves only in the pass it watches, only when Escape is released, and only when a next scene
    // is set; the change itself is a request that the next frame applies.
    void LeaveOnRelease(bool watching)
    {
        if (watching && back.IsReleased() && next != nullptr)
        {
            ChangeToScene(*next);
        }
    }

    std::string mName;
    bool mInSteps;
    MapleGrove::Game::InputAction back;
};

TEST_F(FrameLoopTest, AKeyTapThatLeavesOneSceneDoesNotActOnTheSceneItOpens)
{
    // The steps see a tap's press and release a poll apart, so within one frame of two steps; the update pass sees
    // the release a frame later, when the next scene is already open and would take it as its own.
    mgImplementation::ResetInputState();
    mgImplementation::StartNewFrame();
    LeavingScene information("information", true);
    LeavingScene select("select", false);
    CountingScene title("title");
    information.next = &select;
    select.next = &title;
    GameScene::ChangeToScene(information);
    // Opens the information scene and runs one step with 0.01 s left over, so the next frame's
    // 0.025 s makes 0.035 s and runs three steps.
    GameScene::PerformFrame(0.02f);
    mgImplementation::StartNewFrame();

    // Press and release fall between the same two polls, so the first step sees the press and the
    // second sees the release, and information requests select within that one frame.
    mgImplementation::OnPressKey(MapleGrove::Application::kEscape);
    mgImplementation::OnReleaseKey(MapleGrove::Application::kEscape);
    // Four frames give the tap every chance to reach select's update pass; select staying current
    // shows it never acted on that release.
    for (int frame = 0; frame < 4; ++frame)
    {
        GameScene::PerformFrame(0.025f);
        mgImplementation::StartNewFrame();
    }
    EXPECT_EQ(theSceneEvents, (std::vector<std::string>{"information.open", "select.open"}));
    EXPECT_EQ(mgImplementation::mgiCurrentScene, &select);
}

TEST_F(FrameLoopTest, ReloadHookRunsEveryFiveSecondsOfFrameTime)
{
    CountingScene scene("s");
    for (int frame = 0; frame < 120; ++frame)
    {
        GameScene::PerformFrame(scene, 0.1f); // 12 s of frame time
    }
    // Reloads at 5 s and 10 s of frame time; the steps cover only 0.05 s a frame (6 s in all), so
    // two reloads show the clock counts full frame time.
    EXPECT_EQ(scene.reloads, 2);

    // A wait below one second turns the hook off, and the timer stays where it was instead of
    // advancing.
    mgImplementation::mgiRuntimeReloadWaitTime = 0.5f;
    const float timer = mgImplementation::mgiRuntimeReloadTimer;
    for (int frame = 0; frame < 100; ++frame)
    {
        GameScene::PerformFrame(scene, 0.1f);
    }
    EXPECT_EQ(scene.reloads, 2) << "below one second the hook is off";
    EXPECT_EQ(mgImplementation::mgiRuntimeReloadTimer, timer);
}

TEST_F(FrameLoopTest, MarkedForClosingClosesTheSceneAtTheEndOfTheFrame)
{
    CountingScene scene("s");
    GameScene::ChangeToScene(scene);
    // A zero-time frame opens the pending scene without stepping it.
    GameScene::PerformFrame(0.0f);
    mgImplementation::mgiMarkedForClosing = true;
    // 0.02 s runs one step, and the close comes after it at the frame's end.
    GameScene::PerformFrame(0.02f);
    EXPECT_EQ(scene.steps, 1) << "the closing frame still runs in full";
    EXPECT_EQ(theSceneEvents, (std::vector<std::string>{"s.open", "s.close"}));
    EXPECT_EQ(mgImplementation::mgiCurrentScene, nullptr);
}

TEST_F(FrameLoopTest, DestroyedSceneIsNeitherCurrentNorPending)
{
    {
        CountingScene scene("s");
        GameScene::ChangeToScene(scene);
        GameScene::PerformFrame(0.0f);
        CountingScene pending("p");
        GameScene::ChangeToScene(pending);
    }
    EXPECT_EQ(mgImplementation::mgiCurrentScene, nullptr);
    EXPECT_EQ(mgImplementation::mgiNextScene, nullptr);
}

TEST_F(FrameLoopTest, SplashRequestsTheFirstSceneAfterTwoAndAHalfSecondsOfSteps)
{
    CountingScene first("first");
    // The default splash scene becomes pending, with first as the scene it later requests.
    mgImplementation::SetDefaultSceneToNextScene(&first);
    const auto& splash = mgImplementation::mgiDefaultScene;
    // Half a step of lead, then frames of one step each: exactly one step a frame.
    GameScene::PerformFrame(0.015f);
    // Steps 2 to 249, one per frame; 249 steps make 2.49 s, still short of 2.5 s.
    for (int step = 1; step < 249; ++step)
    {
        GameScene::PerformFrame(0.01f);
        ASSERT_TRUE(theSceneEvents.empty()) << "opened early, at step " << step;
    }
    // Fading over the last 350 ms: part transparent by now.
    EXPECT_LT(splash.GetLogoColor().GetAlpha(), 1.0f);
    EXPECT_GT(splash.GetLogoColor().GetAlpha(), 0.0f);
    GameScene::PerformFrame(0.01f); // the 250th step requests the scene
    EXPECT_TRUE(theSceneEvents.empty());
    GameScene::PerformFrame(0.01f); // which opens at the start of the next frame
    EXPECT_EQ(theSceneEvents, std::vector<std::string>{"first.open"});
    EXPECT_EQ(splash.GetLogoColor().GetAlpha(), 0.0f);
}
} // namespace
