/*
 * Shows the framework's logo as a splash before the game's first scene. SetNextScene, reached
 * through SetDefaultSceneToNextScene, stores the scene and restarts a 2500 ms logo timer and a 250
 * ms jingle timer. Each OnSimulate step counts both timers down and fades the logo colour once
 * under 350 ms remain. It plays the jingle when that timer runs out and changes to the stored
 * scene when the logo timer does. OnRender draws the logo at the screen centre in the current
 * colour.
 */
#include "maple_grove/game/mgi_default_scene.hpp"

#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

namespace mgImplementation
{
using MapleGrove::Game::GameTimer;
using MapleGrove::Graphics::Color;

namespace
{
constexpr unsigned int kLogoMilliseconds = 2500;
constexpr unsigned int kJingleMilliseconds = 250;
constexpr unsigned int kFadeMilliseconds = 350;
constexpr unsigned int kOpaqueWhite = 0xFFFFFFFF;
constexpr unsigned int kTransparentWhite = 0x00FFFFFF;

// Created on the first draw and kept for the life of the process.
MapleGrove::Graphics::TextureHandle theLogoTexture = MapleGrove::Graphics::InvalidTexture();
} // namespace

DefaultScene mgiDefaultScene;
MapleGrove::Game::GameScene* theDefaultScene = &mgiDefaultScene;
bool mgiShowMapleGroveSplashScene = true;

DefaultScene::DefaultScene() : mLogoColor(MapleGrove::Graphics::ColorPalette(2)) {}

DefaultScene::~DefaultScene() {}

void DefaultScene::SetNextScene(MapleGrove::Game::GameScene* scene)
{
    mNextScene = scene;
    // Calling SetNextScene again restarts both timers, so the splash starts over.
    mLogoTimer = GameTimer(kLogoMilliseconds);
    mJingleTimer = GameTimer(kJingleMilliseconds);
}

void DefaultScene::OnSimulate()
{
    // Once the scene has been changed, mNextScene is null and the countdown and fade stop.
    if (mNextScene != nullptr && !mLogoTimer.IsZero())
    {
        if (mLogoTimer.DecrementStep())
        {
            mLogoColor.SetColor(kTransparentWhite);
            ChangeToScene(*mNextScene);
            mNextScene = nullptr;
        }
        if (mLogoTimer.GetRemainingTime() < kFadeMilliseconds)
        {
            // The fade factor comes from the logo timer's remaining time, taken against a 350 ms
            // timer.
            const float remaining = mLogoTimer.GetPercentageOf(GameTimer(kFadeMilliseconds));
            mLogoColor.SetColor(1.0f - remaining, Color(kOpaqueWhite), Color(kTransparentWhite));
        }
    }
    // The IsZero check keeps the jingle from playing again once its timer has run out.
    if (!mJingleTimer.IsZero() && mJingleTimer.DecrementStep())
    {
        MapleGrove::Audio::theAudioManager.PlaySound(mgiMapleGroveJingleAudio, false, false);
    }
}

void DefaultScene::OnRender() const
{
    using namespace MapleGrove::Graphics;
    if (theLogoTexture == InvalidTexture())
    {
        theLogoTexture =
            theTextureManager.CreateTextureFromFileData(theMapleGroveLogoSourceData, theMapleGroveLogoSourceSize);
    }
    Sprite logo(theLogoTexture, 0, 0, 0, 0);
    logo.SetOrigin(kAnchorCenter, MapleGrove::Math::Vector2(0.0f, 0.0f));
    logo.SetPosition(ScreenCenter());
    logo.SetColor(mLogoColor);
    logo.Render();
}

void SetDefaultSceneToNextScene(MapleGrove::Game::GameScene* scene)
{
    mgiDefaultScene.SetNextScene(scene);
}
} // namespace mgImplementation
