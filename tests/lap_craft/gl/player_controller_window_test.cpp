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
        sawPartThrottle = sawPartThrottle || (throttleValue > 0 && throttleValue < 255);
        ++steps;
    };
    scene.onFrame = [&](int frame, float deltaTime)
    {
        // The update pass of the frame moved both ramps too.
        throttle = Ramp(throttle, Input::IsKeyDown(kW), deltaTime);
        left = Ramp(left, Input::IsKeyDown(kLeftArrow), deltaTime);
        switch (frame)
        {
        case 5:
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
            break;
        case 20:
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
            break;
        case 30:
            GameTestSupport::PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
            break;
        case 45:
            GameTestSupport::PushKey(SDL_KEYUP, SDL_SCANCODE_W);
            break;
        case 70:
            scene.Finish();
            break;
        }
    };
    GameTestSupport::RunInGameWindow(scene);

    EXPECT_GT(steps, 20);
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " mismatches, first: " << mismatches.front();
    EXPECT_TRUE(sawPartThrottle) << "the throttle ramps instead of jumping";
    EXPECT_EQ(255, highestThrottle) << "a key held long enough gives full throttle";
    EXPECT_EQ(0, FixedPedal(throttle)) << "and let go it falls back to nothing";
}
} // namespace
