/*
 * Builds the centred "You Win!" text and a continue action bound to Escape, Space, the left mouse
 * button and three buttons of controller 0, then drives the whole scene's tint on each simulation
 * step. Opening restarts the fade-in and clears the fade-out. A continue input starts the
 * fade-out, and when it ends the scene turns transparent and changes to the title scene.
 */
#include "scenes/game_victory_scene.hpp"

#include "scenes/scene_manager.hpp"

using MapleGrove::Graphics::Color;

namespace
{
const Color kTransparentWhite(0x00FFFFFFu);
const Color kOpaqueWhite(0xFFFFFFFFu);
} // namespace

GameVictoryScene::GameVictoryScene() : mVictoryText("You Win!", 85.0f)
{
    mVictoryText.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mVictoryText.SetPosition(MapleGrove::Graphics::ScreenCenter());
    AddGraphic(mVictoryText);
    mContinueAction.AddBinding(MapleGrove::Application::kEscape);
    mContinueAction.AddBinding(MapleGrove::Application::kSpace);
    mContinueAction.AddBinding(MapleGrove::Application::kLeftMouse);
    for (unsigned char button : {4, 10, 11})
    {
        mContinueAction.AddBinding(0, button);
    }
}

GameVictoryScene::~GameVictoryScene() = default;

void GameVictoryScene::OnOpen()
{
    GameScene::OnOpen();
    mFadeInTimer = MapleGrove::Game::GameTimer(kFadeInTime);
    mFadeOutTimer = MapleGrove::Game::GameTimer::Zero();
    SetColor(kTransparentWhite);
}

void GameVictoryScene::OnSimulate()
{
    // Both fades may run at once (continue during the fade-in); the fade-out's colour is set last and shows.
    if (!mFadeInTimer.IsZero())
    {
        Color color;
        // The fraction runs from 1 when the scene opens down towards 0 as the timer counts down:
        // 250 ms left of 500 gives 0.5, halfway between the two whites.
        color.SetColor(float(mFadeInTimer.GetRemainingTime()) / float(kFadeInTime), kOpaqueWhite, kTransparentWhite);
        SetColor(color);
        if (mFadeInTimer.DecrementStep())
        {
            // Once the step reports the timer done, opaque white is set outright, so the fade ends
            // on the exact colour rather than the last blended step.
            SetColor(kOpaqueWhite);
        }
    }

    if (mFadeOutTimer.IsZero())
    {
        if (mContinueAction.IsPressed())
        {
            // Only while no fade-out runs, so a second press during the fade-out does not restart
            // it.
            mFadeOutTimer = MapleGrove::Game::GameTimer(kFadeOutTime);
        }
    }
    else
    {
        Color color;
        color.SetColor(float(mFadeOutTimer.GetRemainingTime()) / float(kFadeOutTime), kTransparentWhite, kOpaqueWhite);
        SetColor(color);
        if (mFadeOutTimer.DecrementStep())
        {
            SetColor(kTransparentWhite);
            // Left transparent, which matches the colour OnOpen sets again at the next showing.
            SceneManager::ChangeToScene(kTitleScene);
        }
    }
    GameScene::OnSimulate();
}
