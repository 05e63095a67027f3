#pragma once
// The back icon near the top of the menu screens. A left click on it changes to its scene, or calls its callback
// instead when one is set (the pause menu closes its settings page that way). It answers the mouse only: each
// scene handles the keyboard's and the controllers' back actions itself.

#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "scenes/scene_manager.hpp"

#include <functional>

class BackButtonEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "BackButtonEntity";

    explicit BackButtonEntity(SceneId backToScene);
    ~BackButtonEntity() override;

    void SetBackToScene(SceneId backToScene) { mBackToScene = backToScene; }
    // An empty function clears the callback again.
    void SetBackToCallback(std::function<void()> callback) { mCallback = std::move(callback); }

    void OnSimulate() override;
    // Follows the pointer on the interface: the face lights up under it, and a press inside the face (strictly,
    // its edges excluded) acts once, in the frame of the press.
    void OnUpdate(float deltaTime) override;
    void OnRender() const override;
    void OnCollide(MapleGrove::Game::Entity const& other) override;
    void OnAdd() override;
    void OnRemove() override;

    SceneId GetBackToScene() const { return mBackToScene; }
    // Whether the face shows the pointer over it.
    bool IsLit() const { return mIsLit; }

private:
    void SetLit(bool lit);

    std::function<void()> mCallback;
    MapleGrove::Graphics::Sprite mFace;
    MapleGrove::Graphics::Sprite mIcon;
    SceneId mBackToScene;
    bool mIsLit;
};
