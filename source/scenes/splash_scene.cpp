/*
 * Drives the logo splash with one timer counted up each step. Its elapsed time picks the scene
 * colour: the logo fades in up to kFadeInEnd, holds opaque until kFadeOutStart, then fades out up
 * to kSplashEnd, when the title scene is requested. A skip moves the timer straight to the
 * fade-out start, and closing sets the logo's texture aside.
 */
#include "scenes/splash_scene.hpp"

#include "scenes/scene_manager.hpp"

#include "maple_grove/graphics/mg_texture_manager.hpp"

using MapleGrove::Graphics::Color;

namespace
{
const Color kTransparentWhite(0x00FFFFFFu);
const Color kOpaqueWhite(0xFFFFFFFFu);
} // namespace

SplashScene::SplashScene() : mLogo("data/copperleaf_logo_512.png", 0, 0, 0, 0)
{
    mLogo.SetScale(0.5f);
    mLogo.SetOrigin(MapleGrove::Graphics::kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    mLogo.SetPosition(MapleGrove::Graphics::ScreenCenter());
    AddGraphic(mLogo);
    mSkipAction.AddBinding(MapleGrove::Application::kEscape);
    mSkipAction.AddBinding(MapleGrove::Application::kSpace);
    mSkipAction.AddBinding(MapleGrove::Application::kLeftMouse);
}

SplashScene::~SplashScene() = default;

void SplashScene::OnOpen()
{
    GameScene::OnOpen();
    SetColor(kTransparentWhite);
    mSplashTimer = MapleGrove::Game::GameTimer::Zero();
}

// The splash shows once a run: its logo's storage goes with it.
void SplashScene::OnClose()
{
    MapleGrove::Graphics::theTextureManager.SetTextureAside(mLogo.GetSpriteFrame().GetTextureHandle());
    GameScene::OnClose();
}

void SplashScene::OnSimulate()
{
    GameScene::OnSimulate();
    // The elapsed-time test stops a skip during the fade-out from restarting it. Example: a
    // release at 1200 ms jumps to 3500 ms and leaves 500 ms of fade.
    if (mSkipAction.IsReleased() && mSplashTimer.GetElapsedTime() < kFadeOutStart)
    {
        mSplashTimer = MapleGrove::Game::GameTimer(kFadeOutStart);
    }
    if (mSplashTimer.IncrementStep(MapleGrove::Game::GameTimer(kSplashEnd)))
    {
        SceneManager::ChangeToScene(kTitleScene);
    }

    const unsigned int elapsed = mSplashTimer.GetElapsedTime();
    Color color;
    if (elapsed < kFadeInEnd)
    {
        // Example: at 500 ms the fraction is 500 / 1000 = 0.5, halfway from transparent to opaque.
        color.SetColor(float(elapsed) / float(kFadeInEnd), kTransparentWhite, kOpaqueWhite);
    }
    else if (elapsed < kFadeOutStart)
    {
        color = kOpaqueWhite;
    }
    else
    {
        // Example: at 3750 ms the fraction is (3750 - 3500) / 500 = 0.5, halfway back to
        // transparent.
        color.SetColor(float(elapsed - kFadeOutStart) / float(kSplashEnd - kFadeOutStart), kOpaqueWhite,
                       kTransparentWhite);
    }
    SetColor(color);
}
