// Express behaviors stepped on a real entity: when each one ends, the values it leaves each step, and how a
// behavior pushed above another pauses it.

#include "maple_grove/express/behaviors/mgx_basic_behaviors.hpp"
#include "maple_grove/express/behaviors/mgx_fade_color_behavior.hpp"
#include "maple_grove/express/behaviors/mgx_rotate_behaviors.hpp"
#include "maple_grove/express/behaviors/mgx_scale_behaviors.hpp"
#include "maple_grove/express/behaviors/mgx_translate_behaviors.hpp"
#include "maple_grove/game/mg_entity_manager.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace MapleGroveExpress::Behaviors;
using MapleGrove::Game::EntityManager;
using MapleGrove::Math::Vector2;
using MapleGrove::Math::Interpolation::InterpolationMode;

namespace
{
// The tween checks below expect straight-line progress with this mode, a tenth of the way per 10
// ms step over 100 ms.
const InterpolationMode kLinear = static_cast<InterpolationMode>(0);

// A concrete Entity with a fixed name, since the tests only need something to push behaviors on.
class TestEntity : public Entity
{
public:
    TestEntity() : Entity("test") {}
};

// An EntityManager with nothing added, built directly for the kill test.
class TestManager : public EntityManager
{
};

// Steps the entity until the given behavior is on top again; the number of steps that took.
int StepsUntilPopped(TestEntity& entity, EntityBehaviorInterface* base, int limit = 10000)
{
    // The limit stops a behavior that never pops from looping forever; reaching it returns the
    // limit, which then fails the step count checks.
    int steps = 0;
    while (entity.GetActiveBehavior() != base && steps < limit)
    {
        entity.Simulate();
        ++steps;
    }
    return steps;
}

// The bottom of every stack here, so that a behavior popping itself leaves something to resume.
class IdleBehavior : public EntityBehaviorInterface
{
public:
    explicit IdleBehavior(Entity& entity) : EntityBehaviorInterface(entity) {}
};

class BehaviorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pushed first, so every behavior a test pushes on entity has something to return to, and
        // seeing idle on top again shows the pushed one finished.
        idle = new IdleBehavior(entity);
        entity.PushBehavior(idle);
    }

    TestEntity entity;
    IdleBehavior* idle = nullptr;
};

TEST_F(BehaviorsTest, TimedBehaviorsEndOnTheirStep)
{
    // Each step simulates 10 ms, so 25 ms needs 3 steps and 15 ms needs 2 because leftover time
    // rounds up to a whole step, while a zero delay still takes one; 10 degrees at 100 per second
    // is 0.1 s, so 10 steps.
    const struct
    {
        char const* name;
        std::function<EntityBehaviorInterface*(Entity&)> make;
        int steps;
    } cases[] = {
        {"delay 25 ms", [](Entity& e) { return new DelayBehavior(e, GameTimer(25)); }, 3},
        {"delay 15 ms", [](Entity& e) { return new DelayBehavior(e, GameTimer(15)); }, 2},
        {"delay of one step", [](Entity& e) { return new DelayBehavior(e, GameTimer(10)); }, 1},
        {"delay 0", [](Entity& e) { return new DelayBehavior(e, GameTimer(0)); }, 1},
        {"rotate for 100 ms", [](Entity& e) { return new RotateForBehavior(e, 90.0f, GameTimer(100)); }, 10},
        {"translate for 50 ms", [](Entity& e) { return new TranslateForBehavior(e, Vector2(1, 0), GameTimer(50)); }, 5},
        {"flicker 100 ms for 1 s",
         [](Entity& e) { return new FlickerForBehavior(e, GameTimer(100), GameTimer(1000), true); }, 100},
        {"scale tween 100 ms", [](Entity& e) { return new ScaleTweenBehavior(e, 2.0f, GameTimer(100), kLinear); }, 10},
        {"fade 30 ms",
         [](Entity& e) { return new FadeColorBehavior(e, e, MapleGrove::Graphics::Color(0u), GameTimer(30)); }, 3},
        {"rotate to 10 degrees at 100 per second", [](Entity& e) { return new RotateToBehavior(e, 10.0f, 100.0f); },
         10},
    };
    for (auto const& test : cases)
    {
        // A fresh entity per case, so one case cannot leave behaviors or values behind for the
        // next.
        TestEntity subject;
        IdleBehavior* base = new IdleBehavior(subject);
        subject.PushBehavior(base);
        subject.PushBehavior(test.make(subject));
        EXPECT_EQ(StepsUntilPopped(subject, base), test.steps) << test.name;
    }
}

TEST_F(BehaviorsTest, TweenAppliesTheEasedValueAndExactlyTheTargetOnItsLastStep)
{
    entity.SetScale(1.0f);
    entity.PushBehavior(new ScaleTweenBehavior(entity, 2.0f, GameTimer(100), kLinear));
    // A linear scale from 1 to 2 over 10 steps: step 3 leaves 1.3, and the behavior stays on top
    // until step 10.
    for (int step = 1; step <= 10; ++step)
    {
        entity.Simulate();
        if (step < 10)
        {
            EXPECT_NEAR(entity.GetScale().x, 1.0f + 0.1f * step, 1e-5f) << step;
            EXPECT_NE(entity.GetActiveBehavior(), idle) << step;
        }
    }
    // The last step sets exactly 2 on both axes, not a sum of float increments.
    EXPECT_EQ(entity.GetScale().x, 2.0f);
    EXPECT_EQ(entity.GetScale().y, 2.0f);
    EXPECT_EQ(entity.GetActiveBehavior(), idle);
}

TEST_F(BehaviorsTest, TweenPausedByADelayResumesFromWhereTheEntityIs)
{
    entity.SetPosition(0.0f, 0.0f);
    // Five 10 ms steps cover half of the 100 ms, taking x from 0 to 50.
    entity.PushBehavior(new TranslateTweenBehavior(entity, Vector2(100.0f, 0.0f), GameTimer(100), kLinear));
    for (int step = 0; step < 5; ++step)
    {
        entity.Simulate();
    }
    EXPECT_NEAR(entity.GetPosition().x, 50.0f, 1e-3f);

    // The delay on top pauses the tween, and the position is moved by hand while it is paused.
    entity.PushBehavior(new DelayBehavior(entity, GameTimer(30)));
    entity.SetPosition(80.0f, 20.0f);
    for (int step = 0; step < 3; ++step)
    {
        entity.Simulate();
    }
    EXPECT_EQ(entity.GetPosition().x, 80.0f) << "a paused tween does not move its entity";

    // Half the time is left and half the progress made: from (80, 20) the next step goes a tenth of the way
    // towards where an eased run from there ends, the target.
    entity.Simulate();
    // Both axes move the same share of what is left: x goes 12 of its 20 units towards 100 and y
    // 12 of its 20 towards 0.
    EXPECT_NEAR(entity.GetPosition().x, 80.0f + 20.0f * 0.6f, 1e-3f);
    EXPECT_NEAR(entity.GetPosition().y, 20.0f - 20.0f * 0.6f, 1e-3f);
    // Four more steps complete the ten-step run, which ends exactly on the target.
    EXPECT_EQ(StepsUntilPopped(entity, idle), 4);
    EXPECT_EQ(entity.GetPosition().x, 100.0f);
    EXPECT_EQ(entity.GetPosition().y, 0.0f);
}

TEST_F(BehaviorsTest, RemovingATweenOrTranslateToEarlySnapsToTheTarget)
{
    const struct
    {
        char const* name;
        std::function<EntityBehaviorInterface*(Entity&)> make;
        std::function<bool(Entity const&)> atTarget;
    } cases[] = {
        {"rotate tween", [](Entity& e) { return new RotateTweenBehavior(e, 90.0f, GameTimer(1000), kLinear); },
         [](Entity const& e) { return e.GetRotation() == 90.0f; }},
        {"scale tween",
         [](Entity& e) { return new ScaleTweenBehavior(e, Vector2(3.0f, 2.0f), GameTimer(1000), kLinear); },
         [](Entity const& e) { return e.GetScale().x == 3.0f && e.GetScale().y == 2.0f; }},
        {"translate to", [](Entity& e) { return new TranslateToBehavior(e, Vector2(40.0f, 30.0f), 1.0f); },
         [](Entity const& e) { return e.GetPosition().x == 40.0f && e.GetPosition().y == 30.0f; }},
    };
    for (auto const& test : cases)
    {
        TestEntity subject;
        subject.PushBehavior(new IdleBehavior(subject));
        subject.PushBehavior(test.make(subject));
        // One step leaves the entity short of its target, and only the early pop below puts it
        // there.
        subject.Simulate();
        EXPECT_FALSE(test.atTarget(subject)) << test.name;
        subject.PopBehavior();
        EXPECT_TRUE(test.atTarget(subject)) << test.name;
    }
}

TEST_F(BehaviorsTest, FlickerTogglesEveryIntervalAndLeavesTheRequestedVisibility)
{
    for (bool visibleWhenDone : {true, false})
    {
        TestEntity subject;
        IdleBehavior* base = new IdleBehavior(subject);
        subject.PushBehavior(base);
        subject.PushBehavior(new FlickerForBehavior(subject, GameTimer(100), GameTimer(1000), visibleWhenDone));
        std::vector<int> toggles;
        bool visible = subject.IsVisible();
        // Visibility flips every 100 ms; a change on the step that pops the behavior is not
        // counted, because that step sets the requested final visibility.
        for (int step = 1; subject.GetActiveBehavior() != base; ++step)
        {
            subject.Simulate();
            if (subject.GetActiveBehavior() != base && subject.IsVisible() != visible)
            {
                toggles.push_back(step);
                visible = subject.IsVisible();
            }
        }
        // Nine toggles, one per 100 ms interval, with the tenth interval ending the behavior
        // instead of toggling.
        EXPECT_EQ(toggles, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90})) << visibleWhenDone;
        EXPECT_EQ(subject.IsVisible(), visibleWhenDone);
    }

    // Popped early by its owner, it still leaves the visibility it was told to.
    entity.PushBehavior(new FlickerForBehavior(entity, GameTimer(10), GameTimer(1000), false));
    entity.Simulate();
    entity.PopBehavior();
    EXPECT_FALSE(entity.IsVisible());
}

TEST_F(BehaviorsTest, FlickerResumesAfterAPushedDelay)
{
    // With a 20 ms interval, two steps are enough to toggle it hidden.
    auto* flicker = new FlickerForBehavior(entity, GameTimer(20), GameTimer(100), true);
    entity.PushBehavior(flicker);
    entity.Simulate();
    entity.Simulate();
    EXPECT_FALSE(entity.IsVisible());

    entity.PushBehavior(new DelayBehavior(entity, GameTimer(50)));
    // The 50 ms delay takes 5 steps before the flicker is on top again.
    EXPECT_EQ(StepsUntilPopped(entity, flicker), 5);
    EXPECT_FALSE(entity.IsVisible()) << "no toggling while paused";

    // Its countdowns went on where they stopped: the next toggle two steps later, the end six steps later.
    entity.Simulate();
    EXPECT_FALSE(entity.IsVisible());
    entity.Simulate();
    EXPECT_TRUE(entity.IsVisible());
    EXPECT_EQ(StepsUntilPopped(entity, idle), 6);
}

TEST_F(BehaviorsTest, ConstantRateMovesAndApproaches)
{
    entity.SetRotation(350.0f);
    // At 1000 degrees a second one step is 10 degrees, and from 350 towards 10 the rotation goes
    // down rather than through 360.
    entity.PushBehavior(new RotateToBehavior(entity, 10.0f, 1000.0f));
    entity.Simulate();
    EXPECT_FLOAT_EQ(entity.GetRotation(), 340.0f) << "never wraps: 350 to 10 turns backwards";

    TestEntity scaled;
    IdleBehavior* base = new IdleBehavior(scaled);
    scaled.PushBehavior(base);
    scaled.PushBehavior(new ScaleToBehavior(scaled, 2.0f, 1.0f));
    scaled.Simulate();
    // Scaling from (1, 1) to (2, 2) moves 1 unit per second along the diagonal, so each 10 ms step
    // adds 0.01 divided by the square root of 2 to each axis, and the diagonal length of about
    // 1.414 takes 142 steps, counting the step above.
    EXPECT_NEAR(scaled.GetScale().x, 1.0f + 0.01f / std::sqrt(2.0f), 1e-5f) << "along the diagonal";
    const int steps = 1 + StepsUntilPopped(scaled, base);
    EXPECT_EQ(steps, 142) << "about 1.42 s at one unit of length per second";
    EXPECT_EQ(scaled.GetScale().x, 2.0f);

    TestEntity moved;
    // Moves by the given velocity per second with no end: ten 10 ms steps cover a tenth of it,
    // (10, -5).
    moved.PushBehavior(new TranslateBehavior(moved, Vector2(100.0f, -50.0f)));
    for (int step = 0; step < 10; ++step)
    {
        moved.Simulate();
    }
    EXPECT_NEAR(moved.GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(moved.GetPosition().y, -5.0f, 1e-4f);
}

TEST_F(BehaviorsTest, SpeedsBelowTheirMinimumAreReported)
{
    TestSupport::ErrorRecorder errors;
    // Only the two slower speeds are reported, at construction; a TranslateTo speed of exactly 0.1
    // is accepted.
    ScaleToBehavior slowScale(entity, 2.0f, 0.0005f);
    TranslateToBehavior slowMove(entity, Vector2(1.0f, 1.0f), 0.05f);
    TranslateToBehavior slowestAllowed(entity, Vector2(1.0f, 1.0f), 0.1f);
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Invalid value for parameter scaleSpeed, expected >= 0.001");
    EXPECT_EQ(errors.messages[1], "mgExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1");
}

TEST_F(BehaviorsTest, KillPopsItselfAndTheManagerRemovesTheEntityAfterThePass)
{
    TestManager manager;
    TestEntity* doomed = new TestEntity();
    // After one manager pass the entity is gone even though a 1000 ms delay lies under the kill
    // behavior.
    manager.AddEntity(doomed);
    doomed->PushBehavior(new IdleBehavior(*doomed));
    doomed->PushBehavior(new DelayBehavior(*doomed, GameTimer(1000)));
    doomed->PushBehavior(new KillBehavior(*doomed));
    manager.Simulate();
    EXPECT_TRUE(manager.GetAllEntities().empty());
}

TEST_F(BehaviorsTest, FadeBlendsFromTheColourOfTheMoment)
{
    using MapleGrove::Graphics::Color;
    entity.SetColor(Color(1.0f, 0.0f, 0.0f, 0.0f));
    // The blend starts from the colour at the first step: over 40 ms each step covers a quarter,
    // so green, blue and alpha go from 0 to 0.25 while red stays 1.
    entity.PushBehavior(new FadeColorBehavior(entity, entity, Color(1.0f, 1.0f, 1.0f, 1.0f), GameTimer(40)));
    entity.Simulate();
    EXPECT_EQ(entity.GetColor().GetColorABGR(), Color(1.0f, 0.25f, 0.25f, 0.25f).GetColorABGR());
    // Three more steps complete the four, ending on full white.
    EXPECT_EQ(StepsUntilPopped(entity, idle), 3);
    EXPECT_EQ(entity.GetColor().GetColorABGR(), 0xFFFFFFFFu);
}

TEST_F(BehaviorsTest, InstantBehaviorsFireOnceOnTheirFirstStepOrWhenResumedFirst)
{
    // A white 64 by 16 texture gives four 16 by 16 frames for the spin sequence.
    const std::vector<MapleGrove::uint32> pixels(64 * 16, 0xFFFFFFFFu);
    const auto texture = MapleGrove::Graphics::theTextureManager.CreateTextureFromPixelData(
        reinterpret_cast<MapleGrove::uint8 const*>(pixels.data()), 64, 16);
    MapleGrove::Graphics::AnimatedSprite sprite(MapleGrove::Graphics::SpriteFrame::CreateWith(texture, 0, 0, 16, 16));
    sprite.AddMappedSequence("spin", MapleGrove::Graphics::SpriteMap(texture, 16, 16, 0, 0, 0, 0), 0, 4);

    entity.PushBehavior(new PlayAnimationBehavior(entity, sprite, "spin", true, false));
    // One step starts the animation and the behavior pops itself straight away.
    entity.Simulate();
    EXPECT_TRUE(sprite.IsAnimationPlaying("spin"));
    EXPECT_EQ(sprite.GetCurrentFrameIndex(), 3u) << "backward starts on the last frame";
    EXPECT_EQ(entity.GetActiveBehavior(), idle);

    // Resumed before its first step: the delay above it is popped from outside.
    sprite.StopAnimation();
    entity.PushBehavior(new PlayAnimationBehavior(entity, sprite, "spin", false, true));
    entity.PushBehavior(new DelayBehavior(entity, GameTimer(1000)));
    // Popping the delay resumes the play behavior, which starts the animation then, without a step
    // of its own, and pops itself.
    entity.PopBehavior();
    EXPECT_TRUE(sprite.IsAnimationPlaying("spin"));
    EXPECT_EQ(entity.GetActiveBehavior(), idle);

    MapleGrove::Graphics::Camera camera;
    // The shake acts on the active camera, so one is set first and cleared at the end along with
    // the texture.
    MapleGrove::Graphics::SetActiveCamera(camera);
    entity.PushBehavior(new ShakeScreenBehavior(entity, MapleGrove::Graphics::Camera::kHeavy, 0.5f));
    entity.Simulate();
    camera.Update(0.01f);
    // A non-zero sum of the shaken position shows the shake reached the camera.
    EXPECT_NE(camera.GetPositionWithShake().x + camera.GetPositionWithShake().y, 0.0f);
    MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
    MapleGrove::Graphics::theTextureManager.DestroyTexture(texture);
}
} // namespace
