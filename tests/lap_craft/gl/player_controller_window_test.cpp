// The player's controller in the real game loop, fed keys through SDL as a keyboard delivers them: every step
// its state is what the key ramps give for the time that passed, both passes of the input actions counted.

#include "lap_craft/racecar_controller_interface.hpp"

#include "game_support/game_window.hpp"
#include "game_support/racecar_controller_model.hpp"
#include "maple_grove/application/mg_input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace MapleGrove::Application;
using namespace GameTestSupport;

TEST(PlayerControllerWindowTest, StateFollowsTheKeyRampsStepByStep)
{
    GameTestSupport::ScriptedScene scene;
    LapCraft::PlayerRacecarController controller;
    float throttle = 0.0f;
    float left = 0.0f;
    int steps = 0;
    std::vector<std::string> mismatches;
    int highestThrottle = 0;
    bool sawPartThrottle = false;
    int lastThrottle = -1;
    // The keys follow the ramps' state, not a count of frames: the throttle is let go once it has been full for a
    // while, and the run ends once a few steps have found everything back at rest, however unevenly the ticks fall
    // on a busy machine.
    int fullSince = -1;
    int releasedAt = -1;
    int stepsAtRest = 0;

    scene.onStep = [&]
    {
        controller.UpdateControls();
        throttle = Ramp(throttle, Input::IsKeyDown(kW), 0.01f);
        left = Ramp(left, Input::IsKeyDown(kLeftArrow), 0.01f);
        const int throttleValue = PedalValue(controller.GetThrottlePercentage());
        if (throttleValue != FixedPedal(throttle) || SteeringValue(controller) != FixedSteering(left, 0.0f))
        {
            mismatches.push_back("step " + std::to_string(steps) + ": throttle " + std::to_string(throttleValue) +
                                 " for " + std::to_string(FixedPedal(throttle)) + ", steering " +
                                 std::to_string(SteeringValue(controller)) + " for " +
                                 std::to_string(FixedSteering(left, 0.0f)));
        }
        highestThrottle = std::max(highestThrottle, throttleValue);
        lastThrottle = throttleValue;
        if (releasedAt >= 0 && throttleValue == 0 && FixedPedal(throttle) == 0 && left <= 0.0f)
        {
            ++stepsAtRest;
        }
        sawPartThrottle = sawPartThrottle || (throttleValue > 0 && throttleValue < 255);
        ++steps;
    };
    scene.onFrame = [&](int frame, float deltaTime)
    {
        // The update pass of the frame moved both ramps too.
        throttle = Ramp(throttle, Input::IsKeyDown(kW), deltaTime);
        left = Ramp(left, Input::IsKeyDown(kLeftArrow), deltaTime);
        if (frame == 5)
        {
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
        }
        if (frame == 20)
        {
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
        }
        if (frame == 30)
        {
            GameTestSupport::PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
        }
        if (fullSince < 0 && throttle >= 1.0f)
        {
            fullSince = frame;
        }
        if (releasedAt < 0 && frame > 30 && fullSince >= 0 && frame >= fullSince + 5)
        {
            GameTestSupport::PushKey(SDL_KEYUP, SDL_SCANCODE_W);
            releasedAt = frame;
        }
        if (stepsAtRest >= 3)
        {
            scene.Finish();
        }
    };
    GameTestSupport::RunInGameWindow(scene);

    EXPECT_GT(steps, 20);
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " mismatches, first: " << mismatches.front();
    EXPECT_TRUE(sawPartThrottle) << "the throttle ramps instead of jumping";
    EXPECT_EQ(255, highestThrottle) << "a key held long enough gives full throttle";
    EXPECT_EQ(0, lastThrottle) << "and let go it falls back to nothing";
}
} // namespace
