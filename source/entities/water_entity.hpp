#pragma once
// The sea below the tracks: a single large square of animated water, drawn with the game's water program. A
// square of finite size would show its border, so every frame it is re-centred on the spot the camera looks at on
// the water, snapped to a grid of 1/32 of the square's size; it only slides sideways, at a depth set by the first
// water parameter. The water has no body: a car's fall into it is the driving model's height test.

#include "arena_form/game_entity.hpp"
#include "ofe/ofe_graphic.hpp"
#include "ofe/ofe_shader_manager.hpp"

namespace OrchidForge
{
class Camera;
} // namespace OrchidForge

class WaterEntity : public ArenaForm::Game::Entity
{
public:
    static constexpr const char* kEntityType = "WaterEntity";
    static constexpr const char* kMeshFile = "data/meshes/water_plane.msh";
    static constexpr const char* kMaterialFile = "data/materials/water_plane.json";
    static constexpr float kPlaneSize = 125.0f;

    // The race hands in the game's water program; the water's uniforms go to it every frame.
    explicit WaterEntity(OrchidForge::ShaderHandle const& waterShader);

    // Re-centres the plane under the camera's line of sight. A camera that looks level or upwards never meets
    // the water, so the plane stays where it is.
    void SetCamera(OrchidForge::Camera const& camera);
    // Advances the animation, sends the water's uniforms and places the graphic.
    void OnUpdate(float deltaTime) override;

    OrchidForge::Graphic const& GetGraphic() const { return mGraphic; }
    float GetTime() const { return mTime; }

private:
    OrchidForge::Graphic mGraphic;
    OrchidForge::ShaderHandle mWaterShader;
    float mTime = 0.0f;
    // Sent after the time as "uWaterSettings"; the first also lowers the plane.
    float mWaterParameters[3] = {11.633f, 0.616f, 0.232f};
    float mPlaneSize = kPlaneSize;
    // Sent as the rows of "uNoiseSettings".
    float mNoiseLayers[4][4] = {
        {0.491f, 0.041f, 1.0f, 0.0f}, {0.049f, 0.011f, 0.799f, 0.741f}, {0.0f, 0.008f, 0.45f, 0.926f}, {0, 0, 0, 0}};
};
