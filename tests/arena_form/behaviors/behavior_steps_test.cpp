/*
 * Checks the delay, flicker and translate behaviors one step at a time on a counting entity. Each
 * case pushes a behavior over a bottom one and records position and visibility after every step.
 * The expected numbers assume a step of 10 ms, as the delay cases show: 30 ms takes three steps,
 * and 25 ms rounds up to three. The later tests push behaviors by hand, checking that a paused
 * tween restarts from where the entity is on resume and that a flicker popped from outside still
 * leaves the asked visibility.
 */
#include "arena_form/behaviors/delay_behavior.hpp"
#include "arena_form/behaviors/flicker_for_behavior.hpp"
#include "arena_form/behaviors/translate_behavior.hpp"
#include "arena_form/behaviors/translate_for_behavior.hpp"
#include "arena_form/behaviors/translate_to_behavior.hpp"
#include "arena_form/behaviors/translate_tween_behavior.hpp"

#include "behavior_stepper.hpp"

#include <gtest/gtest.h>

using namespace ArenaForm::Behaviors;
using BehaviorStepper::Factory;
using BehaviorStepper::StepEntity;
using MapleGrove::Math::Vector3;
namespace Interpolation = MapleGrove::Math::Interpolation;

namespace
{
// Compares each axis within 1e-5 and tags any failure with the case name.
void ExpectNear(Vector3 const& actual, Vector3 const& expected, char const* name)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << name;
}

TEST(BehaviorSteps, EachBehaviorPopsOnItsStepAndLeavesTheEntityWhereItShould)
{
    struct Case
    {
        const char* name;
        Factory make;
        // A never-popping case runs the full 20-step limit, and its final position is checked
        // after that.
        int popStep; // 0: never pops
        Vector3 finalPosition;
    };
    const Case cases[] = {
        {"delay of 30 ms", [](auto& e) { return new DelayBehavior(e, 30); }, 3, {}},
        {"delay of 0 ms", [](auto& e) { return new DelayBehavior(e, 0); }, 1, {}},
        {"delay of 25 ms rounds up to whole steps", [](auto& e) { return new DelayBehavior(e, 25); }, 3, {}},
        {"flicker for 100 ms", [](auto& e) { return new FlickerForBehavior(e, 20, 100, true); }, 10, {}},
        {"flicker for 0 ms", [](auto& e) { return new FlickerForBehavior(e, 20, 0, true); }, 1, {}},
        {"translate never stops",
         [](auto& e) { return new TranslateBehavior(e, Vector3(1.0f, 2.0f, -3.0f)); },
         0,
         {0.2f, 0.4f, -0.6f}},
        {"translate for 50 ms",
         [](auto& e) { return new TranslateForBehavior(e, Vector3(1.0f, 0.0f, 0.0f), 50); },
         5,
         {0.05f, 0.0f, 0.0f}},
        {"translate for 0 ms still moves once",
         [](auto& e) { return new TranslateForBehavior(e, Vector3(0.0f, 0.0f, 3.0f), 0); },
         1,
         {0.0f, 0.0f, 0.03f}},
        {"translate to a target 0.25 m away at 10 m/s",
         [](auto& e) { return new TranslateToBehavior(e, Vector3(0.25f, 0.0f, 0.0f), 10.0f); },
         3,
         {0.25f, 0.0f, 0.0f}},
        {"translate to a target already reached",
         [](auto& e) { return new TranslateToBehavior(e, Vector3(), 1.0f); },
         1,
         {}},
        {"translate to, diagonally",
         [](auto& e) { return new TranslateToBehavior(e, Vector3(0.27f, 0.0f, 0.36f), 10.0f); },
         5,
         {0.27f, 0.0f, 0.36f}},
        {"tween over 100 ms",
         [](auto& e) { return new TranslateTweenBehavior(e, Vector3(10.0f, 0.0f, 0.0f), 100, Interpolation::Linear); },
         10,
         {10.0f, 0.0f, 0.0f}},
        {"tween over 0 ms lands at once",
         [](auto& e) { return new TranslateTweenBehavior(e, Vector3(0.0f, 4.0f, 0.0f), 0, Interpolation::OutBounce); },
         1,
         {0.0f, 4.0f, 0.0f}},
        {"eased tween still ends on the target",
         [](auto& e)
         { return new TranslateTweenBehavior(e, Vector3(-2.0f, 1.0f, 5.0f), 70, Interpolation::InOutElastic); },
         7,
         {-2.0f, 1.0f, 5.0f}},
    };
    for (const Case& c : cases)
    {
        StepEntity entity;
        // Each case gets a fresh entity, so positions start at the origin and no behavior carries
        // over.
        const BehaviorStepper::Run run = BehaviorStepper::RunUntilPopped(entity, c.make, 20);
        EXPECT_EQ(run.popStep, c.popStep) << c.name;
        ExpectNear(run.positions.back(), c.finalPosition, c.name);
    }
}

// The start transform has a non-identity upper part and a translation of (1, 2, 3). A 100 m/s move
// along x for 30 ms adds 1.0 on each of three steps, so x goes 2, 3, 4. The test expects exactly
// one virtual set per step and expects the rest of the matrix to be left untouched.
TEST(BehaviorSteps, MovesChangeOnlyTheTranslationThroughTheVirtualSetter)
{
    StepEntity entity;
    MapleGrove::Math::Matrix4 turned(0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                                     2.0f, 3.0f, 1.0f);
    entity.SetObjectToWorldTransform(turned);
    // The counter is reset so that only the sets made by the behavior are counted.
    entity.transformsSet = 0;
    const BehaviorStepper::Run run = BehaviorStepper::RunUntilPopped(
        entity, [](auto& e) { return new TranslateForBehavior(e, Vector3(100.0f, 0.0f, 0.0f), 30); }, 10);
    EXPECT_EQ(entity.transformsSet, 3);
    turned.SetPosition(4.0f, 2.0f, 3.0f);
    EXPECT_EQ(entity.GetObjectToWorldTransform(), turned);
    ExpectNear(run.positions[0], Vector3(2.0f, 2.0f, 3.0f), "after the first step");
}

TEST(BehaviorSteps, LinearTweenPositionsStepByStep)
{
    StepEntity entity;
    MapleGrove::Math::Matrix4 start;
    start.SetPosition(0.0f, 1.0f, 0.0f);
    entity.SetObjectToWorldTransform(start);
    const BehaviorStepper::Run run = BehaviorStepper::RunUntilPopped(
        entity,
        [](auto& e) { return new TranslateTweenBehavior(e, Vector3(10.0f, 1.0f, -5.0f), 100, Interpolation::Linear); },
        20);
    // 100 ms at 10 ms a step gives ten positions. Step i is at fraction i/10 of the way from (0,
    // 1, 0), so y stays at 1.
    ASSERT_EQ(run.positions.size(), 10u);
    for (size_t step = 0; step < run.positions.size(); ++step)
    {
        const float done = static_cast<float>(step + 1) / 10.0f;
        ExpectNear(run.positions[step], Vector3(10.0f * done, 1.0f, -5.0f * done), "linear step");
    }
}

// Over 40 ms the progress runs 0.25, 0.5, 0.75, 1. InSquared squares it, and times 8 that gives
// 0.5, 2, 4.5 and 8.
TEST(BehaviorSteps, EasedTweenFollowsItsCurve)
{
    StepEntity entity;
    const BehaviorStepper::Run run = BehaviorStepper::RunUntilPopped(
        entity,
        [](auto& e) { return new TranslateTweenBehavior(e, Vector3(0.0f, 0.0f, 8.0f), 40, Interpolation::InSquared); },
        20);
    ASSERT_EQ(run.positions.size(), 4u);
    const float expected[] = {0.5f, 2.0f, 4.5f, 8.0f};
    for (size_t step = 0; step < 4; ++step)
    {
        EXPECT_NEAR(run.positions[step].z, expected[step], 1e-5f) << "step " << step + 1;
    }
}

// With a 20 ms interval the visibility flips every second step. The last step, at 100 ms, sets the
// asked final visibility instead of flipping.
TEST(BehaviorSteps, FlickerTogglesEveryIntervalAndEndsAsAsked)
{
    for (const bool visibleWhenDone : {true, false})
    {
        StepEntity entity;
        const BehaviorStepper::Run run = BehaviorStepper::RunUntilPopped(
            entity, [=](auto& e) { return new FlickerForBehavior(e, 20, 100, visibleWhenDone); }, 20);
        const std::vector<bool> expected{true, false, false, true, true, false, false, true, true, visibleWhenDone};
        EXPECT_EQ(run.visibility, expected) << "toggles on steps 2, 4, 6 and 8; step 10 ends it";
    }
}

// With a 10 ms interval the entity flips on every step: hidden after step 1, shown after step 2.
// Popping from outside must still apply the asked final state, hidden here.
TEST(BehaviorSteps, FlickerPoppedFromOutsideStillLeavesTheVisibilityAsked)
{
    StepEntity entity;
    entity.PushBehavior(new FlickerForBehavior(entity, 10, 1000, false));
    entity.Simulate();
    EXPECT_FALSE(entity.IsVisible());
    entity.Simulate();
    EXPECT_TRUE(entity.IsVisible());
    entity.PopAllBehaviors();
    EXPECT_FALSE(entity.IsVisible());
}

// The tween is at 5 of 10 after five steps. The pushed move then carries it 1.0 up in y on each of
// two steps. When the tween resumes it keeps its own progress but restarts from the current
// position. Its sixth tenth from (5, 2, 0) toward (10, 0, 0) gives (8, 0.8, 0). Four more steps
// finish it, and it pops, leaving no active behavior.
TEST(BehaviorSteps, PausedTweenEasesOnFromWhereTheEntityIsWhenResumed)
{
    StepEntity entity;
    entity.PushBehavior(new TranslateTweenBehavior(entity, Vector3(10.0f, 0.0f, 0.0f), 100, Interpolation::Linear));
    for (int step = 0; step < 5; ++step)
    {
        entity.Simulate();
    }
    ExpectNear(entity.GetObjectToWorldTransform().GetPosition(), Vector3(5.0f, 0.0f, 0.0f), "half way");
    // Something else carries the entity away meanwhile.
    entity.PushBehavior(new TranslateForBehavior(entity, Vector3(0.0f, 100.0f, 0.0f), 20));
    entity.Simulate();
    entity.Simulate();
    ExpectNear(entity.GetObjectToWorldTransform().GetPosition(), Vector3(5.0f, 2.0f, 0.0f), "carried away");
    entity.Simulate();
    // The progress is the tween's own (six tenths), applied from the new start.
    ExpectNear(entity.GetObjectToWorldTransform().GetPosition(), Vector3(8.0f, 0.8f, 0.0f), "from the new start");
    for (int step = 0; step < 4; ++step)
    {
        entity.Simulate();
    }
    ExpectNear(entity.GetObjectToWorldTransform().GetPosition(), Vector3(10.0f, 0.0f, 0.0f), "on the target");
    EXPECT_EQ(entity.GetActiveBehavior(), nullptr);
}
} // namespace
