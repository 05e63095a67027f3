#pragma once
// One stage of the game's flow: an entity manager that also owns a camera and the frame time saved up towards the
// next fixed step.
//
// At most one scene is current; while none is, the framework splash runs. ChangeToScene only records the request,
// and the switch happens when the next frame starts: OnClose of the scene being left, then OnOpen of the one taking
// over. Each frame runs as many fixed 10 ms steps as the saved-up time covers, 5 at most (what is left waits for
// the next frame), then the network update, the update pass and the render pass.

#include "maple_grove/game/mg_entity_manager.hpp"
#include "maple_grove/graphics/mg_camera.hpp"

namespace MapleGrove::Game
{
class GameScene : public EntityManager
{
public:
    GameScene();
    // A scene destroyed while current leaves no scene current.
    ~GameScene() override = 0;

    void OnSimulate() override;
    void OnUpdate(float deltaTime) override;
    // Draws the children turned about the screen centre by the active camera's rotation.
    void OnRender() const override;

    // Restarts the accumulator and makes the scene's own camera the active one.
    virtual void OnOpen();
    virtual void OnClose();
    // Every few seconds of frame time: reloads the configuration files that changed.
    virtual void OnRuntimeReload();

    // The scene becomes current at the start of the next frame; the last request before it wins.
    static void ChangeToScene(GameScene& scene);
    // One frame: the pending scene switch, then the current scene (or the splash while none is current).
    static void PerformFrame(float deltaTime);
    // One frame of the given scene.
    static void PerformFrame(GameScene& scene, float deltaTime);

    MapleGrove::Graphics::Camera& GetCamera() { return mCamera; }
    float GetAccumulatedTime() const { return mAccumulatedTime; }

private:
    MapleGrove::Graphics::Camera mCamera;
    float mAccumulatedTime = 0.0f;
};
} // namespace MapleGrove::Game

namespace mgImplementation
{
extern bool mgiMarkedForClosing;
extern MapleGrove::Game::GameScene* mgiCurrentScene;
extern MapleGrove::Game::GameScene* mgiNextScene;
// The scene performed while none is current: the framework splash.
extern MapleGrove::Game::GameScene* theDefaultScene;
// Seconds of frame time between runtime reloads; below 1 the hook is off.
extern float mgiRuntimeReloadWaitTime;
extern float mgiRuntimeReloadTimer;
// At most this many fixed steps run in one frame.
constexpr int kMaximumStepsPerFrame = 5;
} // namespace mgImplementation
