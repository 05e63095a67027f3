// Rebinding a control in the real game loop: the binder captures the key a player presses on the keyboard.

#include "core/key_binder.hpp"

#include "game_support/game_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Core::KeyBinder::ActionBinder;

TEST(KeyBinderWindowTest, BindingIsCapturedFromTheNextListedKeyPressed)
{
    GameTestSupport::ScriptedScene scene;
    ActionBinder binder;
    std::vector<int> capturedInFrame;
    std::vector<std::string> names;
    scene.onFrame = [&](int frame, float)
    {
        if (frame == 2)
        {
            binder.ResetAxisValues();
        }
        if (frame >= 2 && binder.PollForBinding())
        {
            capturedInFrame.push_back(frame);
            names.push_back(binder.GetBindingName());
        }
        // Escape is a menu key and is passed over; the semicolon key is "Colon".
        if (frame == 5)
        {
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        }
        if (frame == 10)
        {
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON);
        }
        if (frame == 15)
        {
            GameTestSupport::PushKey(SDL_KEYUP, SDL_SCANCODE_SEMICOLON);
            GameTestSupport::PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
            GameTestSupport::PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_7);
        }
        if (frame == 20)
        {
            scene.Finish();
        }
    };
    GameTestSupport::RunInGameWindow(scene);

    EXPECT_EQ((std::vector<int>{11, 16}), capturedInFrame);
    EXPECT_EQ((std::vector<std::string>{"Colon", "Numpad7"}), names);
}
} // namespace
