/*
 * Holds the shared scene state and runs frames. A pending scene is switched in when a frame
 * starts. The current scene, or the default splash scene while none is current, then advances its
 * reload timer and runs whole fixed steps from its saved-up time. Networking, the update pass, the
 * camera update and the render follow. A close request ends the frame by closing the scene and
 * leaving none current. The destructor clears each global that still points at the scene being
 * destroyed.
 */
#include "maple_grove/game/mg_game_scene.hpp"

#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/development/mg_config_object.hpp"
#include "maple_grove/game/mg_input_action.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/network/unstable/mg_network_update.hpp"

namespace mgImplementation
{
bool mgiMarkedForClosing = false;
MapleGrove::Game::GameScene* mgiCurrentScene = nullptr;
MapleGrove::Game::GameScene* mgiNextScene = nullptr;
float mgiRuntimeReloadWaitTime = 5.0f;
float mgiRuntimeReloadTimer = 0.0f;
} // namespace mgImplementation

namespace MapleGrove::Game
{
using namespace mgImplementation;

GameScene::GameScene() = default;

GameScene::~GameScene()
{
    if (mgiCurrentScene == this)
    {
        mgiCurrentScene = nullptr;
    }
    // A destroyed scene must not be switched to, nor leave its camera active.
    if (mgiNextScene == this)
    {
        mgiNextScene = nullptr;
    }
    // Compared by address: only the scene's own camera is cleared, never another scene's.
    if (&MapleGrove::Graphics::GetActiveCamera() == &mCamera)
    {
        MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
    }
}

void GameScene::OnSimulate()
{
    EntityManager::OnSimulate();
}

void GameScene::OnUpdate(float deltaTime)
{
    EntityManager::OnUpdate(deltaTime);
}

void GameScene::OnRender() const
{
    namespace Renderer = mgImplementation::Renderer;
    // Moving to the centre, rotating, then moving back turns the picture about the screen centre
    // rather than about the origin.
    const MapleGrove::Math::Vector2 center = MapleGrove::Graphics::ScreenCenter();
    Renderer::PushMatrix();
    Renderer::Translate(center.x, center.y, 0.0f);
    Renderer::Rotate(-MapleGrove::Graphics::GetActiveCamera().GetRotation(), 0.0f, 0.0f, 1.0f);
    Renderer::Translate(-center.x, -center.y, 0.0f);
    GraphicList::OnRender();
    // Restores the matrix so graphics drawn after the scene are not rotated.
    Renderer::PopMatrix();
}

void GameScene::OnOpen()
{
    mAccumulatedTime = 0.0f;
    // Set on each open, so the active camera follows the current scene.
    MapleGrove::Graphics::SetActiveCamera(mCamera);
}

void GameScene::OnClose()
{
    MapleGrove::Graphics::SetActiveCamera(static_cast<MapleGrove::Graphics::Camera*>(nullptr));
}

void GameScene::OnRuntimeReload()
{
    MapleGrove::Development::ConfigObject::CheckAndReloadConfigurationFiles();
}

void GameScene::ChangeToScene(GameScene& scene)
{
    mgiNextScene = &scene;
}

void GameScene::PerformFrame(float deltaTime)
{
    if (mgiNextScene != nullptr)
    {
        if (mgiCurrentScene != nullptr)
        {
            mgiCurrentScene->OnClose();
        }
        mgiCurrentScene = mgiNextScene;
        mgiNextScene = nullptr;
        // Settled between OnClose and OnOpen, so a key held across the switch neither presses nor
        // releases an action in the new scene.
        SettleInputActions();
        mgiCurrentScene->OnOpen();
    }
    PerformFrame(mgiCurrentScene != nullptr ? *mgiCurrentScene : *theDefaultScene, deltaTime);
}

void GameScene::PerformFrame(GameScene& scene, float deltaTime)
{
    // With the 5 s default and 16 ms frames, a reload runs on the 313th frame (5.008 s); the 8 ms
    // overshoot is kept, so the period does not drift.
    if (mgiRuntimeReloadWaitTime >= 1.0f)
    {
        mgiRuntimeReloadTimer += deltaTime;
        if (mgiRuntimeReloadTimer > mgiRuntimeReloadWaitTime)
        {
            mgiRuntimeReloadTimer -= mgiRuntimeReloadWaitTime;
            scene.OnRuntimeReload();
        }
    }

    // Whole steps only, so simulation, input and audio do not depend on the tick rate. What a frame cannot
    // run is carried to the next one. A frame of zero time runs no step but still updates and draws.
    const float step = GameTimer::GetSecondsPerStep();
    scene.mAccumulatedTime += deltaTime;
    // With 10 ms steps, 25 ms saved up runs two steps and keeps 5 ms; exactly 10 ms runs none,
    // because the test is strictly greater; 0.1 s runs 5 steps and keeps 50 ms.
    for (int steps = 0; steps < kMaximumStepsPerFrame && scene.mAccumulatedTime > step; ++steps)
    {
        // The simulate pass is polled before each step, so each step sees its own press and
        // release edges.
        SimulateInputActions(step);
        scene.Simulate();
        MapleGrove::Audio::UpdateAudioDevice();
        scene.mAccumulatedTime -= step;
    }

    MapleGrove::Network::Unstable::UpdateNetworking(deltaTime);
    UpdateInputActions(deltaTime);
    scene.Update(deltaTime);
    MapleGrove::Graphics::GetActiveCamera().Update(deltaTime);

    if (Renderer::mgiIsRendererAvailable)
    {
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        Renderer::BeginDraw();
        scene.Render();
        Renderer::EndDraw();
    }

    // The window itself closes after this frame returns, when OnRealtimeUpdate checks the same
    // flag.
    if (mgiMarkedForClosing)
    {
        scene.OnClose();
        mgiCurrentScene = nullptr;
    }
}
} // namespace MapleGrove::Game
