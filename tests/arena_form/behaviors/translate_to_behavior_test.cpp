/*
 * Checks that constructing a TranslateToBehavior with a speed below 0.1 reports one error, and
 * that 0.1 itself is accepted.
 */
#include "arena_form/behaviors/translate_to_behavior.hpp"

#include "behavior_stepper.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ArenaForm::Behaviors::TranslateToBehavior;
using MapleGrove::Math::Vector3;

namespace
{
TEST(TranslateToBehavior, SpeedsBelowATenthAreReported)
{
    struct Case
    {
        float speed;
        bool reported;
    };
    // The 0.09 and 0.1 cases pin the boundary at 0.1 exactly. Zero and negative speeds are
    // reported as well.
    const Case cases[] = {{0.0f, true}, {-5.0f, true}, {0.09f, true}, {0.1f, false}, {25.0f, false}};
    for (const Case& c : cases)
    {
        // A recorder per case keeps each case's messages apart.
        TestSupport::ErrorRecorder errors;
        BehaviorStepper::StepEntity entity;
        TranslateToBehavior behavior(entity, Vector3(1.0f, 0.0f, 0.0f), c.speed);
        EXPECT_EQ(errors.messages.size(), c.reported ? 1u : 0u) << c.speed;
        if (c.reported)
        {
            EXPECT_EQ(errors.messages[0],
                      "mgExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1");
        }
    }
}
} // namespace
